#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// Lists the folders directly under the player's data folder into `directoriesInfoText`, 2 s after
// it starts and every 2 s after that. Its object is kept across scene loads.
class DirectoryDebugger : public engine::Component {
public:
    static constexpr float kInterval = 2;

    engine::Ref<engine::Text> directoriesInfoText;

    void Awake() override;
    void Update() override;

    // "Count: N", then each folder's path on its own line (in name order).
    static std::string Describe(const std::string& folder);

private:
    float untilNext_ = kInterval;
};
