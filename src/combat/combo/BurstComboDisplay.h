#pragma once
#include <vector>

#include "combat/fighter/RangeBasedObject.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class DataRegistry;
class Text;
}  // namespace engine

// The burst special's damage total with a caption for the range it is in.
class BurstComboDisplay : public engine::Component {
public:
    engine::Ref<engine::Text> countText;
    std::vector<RangeBasedObject> flavorTexts;

    // Nothing for a total of 0 or less; otherwise the count pops and the captions follow.
    void ShowBurstDamage(int current, int previous);
    // A caption leaving its range goes off, one entering it (re)starts, one staying is left alone.
    void DetermineFlavorText(int current, int previous);
    void OnEnd();

    // One caption label per range of the design data, under the display's object, off.
    void BuildCaptions(const engine::DataRegistry& data);
};
