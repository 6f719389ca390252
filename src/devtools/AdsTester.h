#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// A developer panel: shows OVER_WORLD adverts and writes what became of each into `logText`
// (and the log).
class AdsTester : public engine::Component {
public:
    engine::Ref<engine::Text> logText;

    // The overlay at 0.7, this tester's handlers added to the advert slots, an OVER_WORLD advert.
    void ShowTestAd();
    void Clear();
    // A line break, then `text`.
    void AddText(const std::string& text);

    void OnAdFinished();
    void OnAdSkipped();
    void OnAdFailed();
    void OnAdClose();
    void OnAdSwitched(const std::string& t);

    KLONDERS_METHODS(AdsTester, engine::Component, {"ShowTestAd", &AdsTester::ShowTestAd},
                     {"Clear", &AdsTester::Clear})

private:
    // Closes the overlay and takes this tester's handlers out of the slots.
    void EndAdvert();
};
