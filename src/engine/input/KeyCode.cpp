/*
 * Translates between key names and KeyCode values in both directions. Letters, digits and function
 * keys are computed as offsets from the first code of their run, so those enum runs must stay
 * consecutive. The other keys share one table that both directions search from the top, so a new
 * entry there works both ways. Matching is exact and case-sensitive.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <utility>

namespace engine {

namespace {

using Named = std::pair<std::string_view, KeyCode>;
// Names must be unique here, and so must codes: each search stops at its first match.
constexpr std::array kNamed = {
    Named{"Backspace", KeyCode::Backspace},
    Named{"Tab", KeyCode::Tab},
    Named{"Return", KeyCode::Return},
    Named{"Escape", KeyCode::Escape},
    Named{"Space", KeyCode::Space},
    Named{"Quote", KeyCode::Quote},
    Named{"Comma", KeyCode::Comma},
    Named{"Minus", KeyCode::Minus},
    Named{"Period", KeyCode::Period},
    Named{"Slash", KeyCode::Slash},
    Named{"Semicolon", KeyCode::Semicolon},
    Named{"Equals", KeyCode::Equals},
    Named{"LeftBracket", KeyCode::LeftBracket},
    Named{"Backslash", KeyCode::Backslash},
    Named{"RightBracket", KeyCode::RightBracket},
    Named{"BackQuote", KeyCode::BackQuote},
    Named{"Delete", KeyCode::Delete},
    Named{"UpArrow", KeyCode::UpArrow},
    Named{"DownArrow", KeyCode::DownArrow},
    Named{"RightArrow", KeyCode::RightArrow},
    Named{"LeftArrow", KeyCode::LeftArrow},
    Named{"Insert", KeyCode::Insert},
    Named{"Home", KeyCode::Home},
    Named{"End", KeyCode::End},
    Named{"PageUp", KeyCode::PageUp},
    Named{"PageDown", KeyCode::PageDown},
    Named{"RightShift", KeyCode::RightShift},
    Named{"LeftShift", KeyCode::LeftShift},
    Named{"RightControl", KeyCode::RightControl},
    Named{"LeftControl", KeyCode::LeftControl},
    Named{"RightAlt", KeyCode::RightAlt},
    Named{"LeftAlt", KeyCode::LeftAlt},
    Named{"Mouse0", KeyCode::Mouse0},
    Named{"Mouse1", KeyCode::Mouse1},
    Named{"Mouse2", KeyCode::Mouse2},
};

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // "C" gives A + 2. A lower-case letter matches no branch and ends as nullopt.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'A'));
    // The length test comes first, so name[5] exists; "Alpha7" gives Alpha0 + 7.
    if (name.size() == 6 && name.starts_with("Alpha") && name[5] >= '0' && name[5] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[5] - '0'));
    // A lone "F" was already taken as the letter above, so this branch needs at least one
    // character after it.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        int n = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            // For "F12", n goes from 0 to 1 and then to 1 * 10 + 2 = 12.
            n = n * 10 + (c - '0');
        }
        // F1 is offset 0, hence the - 1: "F12" gives F1 + 11, while "F0" and "F13" are rejected.
        if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
        return std::nullopt;
    }
    for (const auto& [n, key] : kNamed)
        if (n == name) return key;
    return std::nullopt;
}

// The inverse of KeyCodeFromName for the keys that function knows.
std::string KeyCodeName(KeyCode key) {
    const int k = static_cast<int>(key);
    if (k >= static_cast<int>(KeyCode::A) && k <= static_cast<int>(KeyCode::Z))
        return std::string(1, static_cast<char>('A' + (k - static_cast<int>(KeyCode::A))));
    if (k >= static_cast<int>(KeyCode::Alpha0) && k <= static_cast<int>(KeyCode::Alpha9))
        return "Alpha" + std::to_string(k - static_cast<int>(KeyCode::Alpha0));
    if (k >= static_cast<int>(KeyCode::F1) && k <= static_cast<int>(KeyCode::F12))
        return "F" + std::to_string(k - static_cast<int>(KeyCode::F1) + 1);
    for (const auto& [n, named] : kNamed)
        if (named == key) return std::string(n);
    // KeyCodeFromName has no entry for "None", so this result does not convert back to a key.
    return "None";
}

}  // namespace engine
