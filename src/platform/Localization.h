#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace platform {

// The game's texts by term, per language. Languages come from <data>/localisation/languages.json
// ([{"name":"English","code":"en","enabled":true}, ...]; disabled ones are left out) and each
// language's terms from <data>/localisation/<name>.json (a flat object term -> text). The
// current language is not stored here: the game stores it and sets it at start.
class Localization {
public:
    // A longer language list is refused (the design-data check stops the start; here only the
    // first ones are kept): the settings walk the whole list.
    static constexpr std::size_t kMaxLanguages = 64;

    struct Language {
        std::string name;
        std::string code;
    };

    // `designDataDir` is the design data folder (the one holding localisation/).
    explicit Localization(std::string designDataDir);

    // Re-reads the language list and the current language's terms. A missing or broken list
    // leaves English alone, with an error line.
    void Reload();

    const std::vector<Language>& Languages() const { return languages_; }
    std::vector<std::string> LanguageNames() const;
    const std::string& CurrentLanguage() const { return current_; }
    std::string CurrentLanguageCode() const;
    // Index of the current language in Languages(), -1 when it is not among them.
    int CurrentLanguageIndex() const;
    // By name or code. Unknown languages are refused with a warning; a change loads the
    // language's terms and raises LanguageChanged.
    bool SetLanguage(std::string_view nameOrCode);

    // The term's text in the current language; nullopt ("none") for a term without text.
    std::optional<std::string> Find(std::string_view term) const;
    bool HasTerm(std::string_view term) const { return Find(term).has_value(); }
    // The text, or "" for a term without text (logged once per term).
    std::string Get(std::string_view term) const;

    // Puts a term's text in for the current language (tests and developer tools).
    void SetTerm(const std::string& term, const std::string& text) { terms_[term] = text; }

    const std::string& DesignDataDir() const { return dir_; }

    engine::Event<const std::string&> LanguageChanged;  // the new language's name

private:
    void LoadLanguages();
    void LoadTerms();

    std::string dir_;
    std::vector<Language> languages_;
    std::string current_;
    std::map<std::string, std::string, std::less<>> terms_;
    mutable std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace platform
