#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// A text showing a localisation term in the current language, following language changes.
class LocalizedText : public engine::Component {
public:
    std::string term;
    engine::Ref<engine::Text> text;  // the text on the same object when not set

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetTerm(const std::string& newTerm);
    // Shows the term's text now.
    void OnLocalize();

    // Calls onLocalize after every change of the current language, until StopListening(owner).
    static void ListenForLanguage(const void* owner, std::function<void()> onLocalize);
    static void StopListening(const void* owner);

    KLONDERS_METHODS(LocalizedText, engine::Component, {"OnLocalize", &LocalizedText::OnLocalize},
                     {"SetTerm", &LocalizedText::SetTerm})
};
