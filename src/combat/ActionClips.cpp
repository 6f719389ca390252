/*
 * Rebuilds mAttackClips from attackClips, clearing it first so that repeated calls add no
 * duplicates.
 */
#include "combat/ActionClips.h"

void ActionClips::CopyAttackClipsToModified() {
    mAttackClips.clear();
    for (const auto* clip : attackClips) mAttackClips.emplace_back(clip);
}
void ActionClips::Register(engine::DataRegistry&) {}
