/*
 * Keeps a label showing its term in the current language, and offers the same language
 * subscription to other components.
 */
#include "ui/widgets/LocalizedText.h"

#include "core/settings/LocalizationTermConstants.h"
#include "engine/ui/Text.h"
#include "platform/Platform.h"

// The owner pointer is only a tag; StopListening needs the same one to remove the callback.
void LocalizedText::ListenForLanguage(const void* owner, std::function<void()> onLocalize) {
    platform::Platform::Localization().LanguageChanged.Add(
        [onLocalize = std::move(onLocalize)](const std::string&) { onLocalize(); }, owner);
}

void LocalizedText::StopListening(const void* owner) {
    platform::Platform::Localization().LanguageChanged.RemoveTag(owner);
}

void LocalizedText::Awake() {
    if (!text) text = GetComponent<engine::Text>();
}

void LocalizedText::OnEnable() {
    // Catches up with language changes missed while disabled.
    OnLocalize();
    ListenForLanguage(this, [this] { OnLocalize(); });
}

void LocalizedText::OnDisable() {
    StopListening(this);
}

void LocalizedText::SetTerm(const std::string& newTerm) {
    term = newTerm;
    OnLocalize();
}

void LocalizedText::OnLocalize() {
    // An empty term leaves the label's text alone.
    if (text && !term.empty()) text->SetText(LocalizationTermConstants::GetLocalized(term));
}
