/*
 * Awake records the sprite's local position and colour; OnEnable writes them back and logs the
 * alpha.
 */
#include "core/helpers/AppearanceRefresher.h"

#include <sstream>

#include "engine/util/Log.h"

void AppearanceRefresher::Awake() {
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (!spriteRenderer) return;
    spritePosition = spriteRenderer->transform()->localPosition();
    spriteColor = spriteRenderer->color;
    recorded_ = true;
}

void AppearanceRefresher::OnEnable() {
    // Before a successful Awake the fields hold no recorded look, and writing them would overwrite
    // the sprite's own.
    if (!recorded_ || !spriteRenderer) return;
    std::ostringstream line;
    line << "Alpha " << spriteColor.a;
    engine::Log::Info(line.str());
    spriteRenderer->transform()->SetLocalPosition(spritePosition);
    spriteRenderer->color = spriteColor;
}
