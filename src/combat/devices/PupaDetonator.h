#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Pupa;

// A trigger area that activates its pupa at once when a fighter of a listed tag enters it, on the
// ground (or in the air too, with hitsAirborne), while the pupa still waits.
class PupaDetonator : public engine::Component {
public:
    engine::Ref<Pupa> pupa;
    std::vector<std::string> hitTags;
    bool hitsAirborne = false;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
};
