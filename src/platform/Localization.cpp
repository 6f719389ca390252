/*
 * Reads the language list and the current language's texts from JSON files, then answers lookups
 * from memory. A reload takes the list first and settles the current language against it before
 * reading terms, because the path of the terms file is built from that language's name. Changing
 * the language repeats just the last step, then raises the event. Unreadable files are logged and
 * leave a usable object: English alone for the list, no texts for the terms.
 */
#include "platform/Localization.h"

#include <fstream>
#include <sstream>

#include "engine/util/Log.h"
#include "platform/JsonRecord.h"

namespace platform {
namespace {

// An empty file gives an empty string, not nullopt, so it is ParseJson that turns it down.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Language names become file names: no separators, control characters or leading dot.
bool IsSafeName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name.front() == '.') return false;
    // With a signed char, UTF-8 bytes from 0x80 up would be negative and fail the `< 0x20` test,
    // refusing names with accents.
    for (unsigned char c : name)
        if (c < 0x20 || c == '/' || c == '\\' || c == 0x7f) return false;
    return true;
}

}  // namespace

Localization::Localization(std::string designDataDir) : dir_(std::move(designDataDir)) {
    Reload();
}

void Localization::Reload() {
    LoadLanguages();
    // A current language that is still listed is kept. On the first load current_ is empty, which
    // matches no listed name, so the first enabled language is taken. LanguageChanged is not
    // raised from here.
    bool known = false;
    for (auto& l : languages_) known = known || l.name == current_;
    if (!known) current_ = languages_.empty() ? "English" : languages_.front().name;
    LoadTerms();
}

void Localization::LoadLanguages() {
    languages_.clear();
    const std::string path = dir_ + "/localisation/languages.json";
    auto text = ReadFile(path);
    if (!text) {
        engine::Log::Error("Localization: cannot read " + path + "; only English is available");
        languages_.push_back({"English", "en"});
        return;
    }
    auto parsed = ParseJson(*text, path);
    if (!parsed || !parsed->is_array()) {
        engine::Log::Error("Localization: " + path +
                           " is not a list of languages; only English is available");
        languages_.push_back({"English", "en"});
        return;
    }
    if (parsed->size() > kMaxLanguages)
        engine::Log::Error("Localization: " + path + " lists " + std::to_string(parsed->size()) +
                           " languages; only the first " + std::to_string(kMaxLanguages) + " are read");
    for (const auto& entry : *parsed) {
        if (languages_.size() == kMaxLanguages) break;
        JsonReader r(entry, path);
        std::string name = r.GetString("name");
        // An entry that is not an object reads as an empty name and is refused here too.
        if (!IsSafeName(name)) {
            engine::Log::Error("Localization: " + path + " has a language with a bad name; skipped");
            continue;
        }
        if (!r.GetBool("enabled", true)) continue;
        languages_.push_back({name, r.GetString("code")});
    }
    if (languages_.empty()) {
        engine::Log::Error("Localization: " + path + " enables no language; only English is available");
        languages_.push_back({"English", "en"});
    }
}

void Localization::LoadTerms() {
    terms_.clear();
    // Forgotten along with the terms, so a term missing in the new language is reported again.
    reportedMissing_.clear();
    const std::string path = dir_ + "/localisation/" + current_ + ".json";
    auto text = ReadFile(path);
    if (!text) {
        engine::Log::Error("Localization: cannot read the terms of " + current_ + " (" + path + ")");
        return;
    }
    auto parsed = ParseJson(*text, path);
    if (!parsed || !parsed->is_object()) {
        engine::Log::Error("Localization: " + path + " is not an object of terms; no texts for " + current_);
        return;
    }
    for (auto it = parsed->begin(); it != parsed->end(); ++it) {
        if (it.value().is_string())
            terms_[it.key()] = it.value().get<std::string>();
        else
            engine::Log::Warning("Localization: term \"" + it.key() + "\" in " + path +
                                 " is not text; skipped");
    }
}

std::vector<std::string> Localization::LanguageNames() const {
    std::vector<std::string> names;
    for (auto& l : languages_) names.push_back(l.name);
    return names;
}

std::string Localization::CurrentLanguageCode() const {
    for (auto& l : languages_)
        if (l.name == current_) return l.code;
    return {};
}

int Localization::CurrentLanguageIndex() const {
    for (std::size_t i = 0; i < languages_.size(); ++i)
        if (languages_[i].name == current_) return static_cast<int>(i);
    return -1;
}

bool Localization::SetLanguage(std::string_view nameOrCode) {
    for (auto& l : languages_) {
        // An empty code is not compared, so asking for "" cannot pick a language that has no code.
        if (l.name != nameOrCode && (l.code.empty() || l.code != nameOrCode)) continue;
        if (l.name == current_) return true;
        current_ = l.name;
        // The terms are in place before the event, so a handler that calls Get reads the new
        // language. If their file cannot be read, the change still stands, with no texts.
        LoadTerms();
        engine::Log::Info("Localization: language set to " + current_);
        LanguageChanged.Invoke(current_);
        return true;
    }
    engine::Log::Warning("Localization: unknown language \"" + std::string(nameOrCode) + "\"; keeping " +
                         current_);
    return false;
}

std::optional<std::string> Localization::Find(std::string_view term) const {
    // std::less<> lets the map be searched by string_view without building a string.
    auto it = terms_.find(term);
    if (it == terms_.end()) return std::nullopt;
    return it->second;
}

std::string Localization::Get(std::string_view term) const {
    if (auto text = Find(term)) return *text;
    // insert reports true just the first time a term is added, which limits the warning to one per
    // term for each load.
    if (reportedMissing_.insert(std::string(term)).second)
        engine::Log::Warning("Localization: no text for term \"" + std::string(term) + "\" in " + current_);
    return {};
}

}  // namespace platform
