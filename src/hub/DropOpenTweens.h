#pragma once
#include "engine/tween/Sequence.h"

namespace engine {
class RectTransform;
}

// The moves a chapter panel and a difficulty menu share: a bounce into place, then a border (or
// mask) that drops open beneath.
namespace DropOpenTweens {

// Over its resting height by maxBump, under it by minBump, then at it (0.1 s).
void AppendBounce(engine::Sequence& sequence, engine::RectTransform* rect, float rest, float maxBump,
                  float maxBumpTime, float minBump, float minBumpTime);
// Grows by `grow` in height (shrinks when negative) while moving down by half of it.
void AppendBorderMove(engine::Sequence& sequence, engine::RectTransform* border, float grow, float seconds);

}  // namespace DropOpenTweens
