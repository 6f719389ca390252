/*
 * Sets the font size of up to two labels from a per-language list, on enable and on each language
 * change while enabled.
 */
#include "ui/widgets/LocalizeFontSizeChanger.h"

#include <algorithm>
#include <cctype>

#include "core/settings/LocalizationTermConstants.h"
#include "engine/ui/Text.h"
#include "ui/widgets/LocalizedText.h"

namespace {

// Trims and lowercases for comparison, so " English " becomes "english".
std::string Folded(const std::string& s) {
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(s.begin(), s.end(), blank);
    // The backward search stops at begin, so an all-blank string gives an empty result instead of
    // a reversed range.
    auto end = std::find_if_not(s.rbegin(), std::make_reverse_iterator(begin), blank).base();
    std::string out(begin, end);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

void LocalizeFontSizeChanger::OnEnable() {
    OnLocalize();
    LocalizedText::ListenForLanguage(this, [this] { OnLocalize(); });
}

void LocalizeFontSizeChanger::OnDisable() {
    LocalizedText::StopListening(this);
}

void LocalizeFontSizeChanger::OnLocalize() {
    const std::string current = Folded(LocalizationTermConstants::GetCurrentLanguage());
    for (const LanguageDataInt& entry : data) {
        if (Folded(entry.language) != current) continue;
        if (t) t->SetFontSize(entry.dataInt);
        if (tmpro) tmpro->SetFontSize(entry.dataInt);
        return;
    }
}
