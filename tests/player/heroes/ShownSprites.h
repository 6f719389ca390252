#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

// The renderers in play (switched on) that show the sprite `id`: effects the heroes' clips spawn.
inline std::vector<engine::SpriteRenderer*> ShownSprites(std::string_view id) {
    std::vector<engine::SpriteRenderer*> found;
    for (engine::SpriteRenderer* r : engine::Object::FindObjectsOfType<engine::SpriteRenderer>())
        if (r->sprite && r->sprite->id == id) found.push_back(r);
    return found;
}
