#include "shell/LogEcho.h"

#include <cstdio>

namespace app {

namespace {

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

bool LogEcho::IsDeveloperNoise(std::string_view m) {
    // Every hit taken, every basic attack's crit check, every auto-walk's end and blocking
    // collider, every panel closed.
    if (m == "Getting damage;" || m == "Disabling" || m == "CLOSED") return true;
    if (StartsWith(m, "Checking critrate: ") || StartsWith(m, "Blocked by: ")) return true;
    // "scene NAME loaded!" (the scene loader) and "Game: scene "NAME" loaded" (the game's entry).
    if (StartsWith(m, "scene ") && EndsWith(m, " loaded!")) return true;
    if (StartsWith(m, "Game: scene \"") && (EndsWith(m, "\" loaded") || EndsWith(m, "\" loaded (additive)")))
        return true;
    return false;
}

void LogEcho::Write(const engine::LogEntry& e) {
    if (e.level == engine::LogLevel::Info && (!verbose_ || IsDeveloperNoise(e.message))) return;
    std::lock_guard lock(mutex_);
    std::fprintf(stderr, "[%s] %s\n", engine::Log::LevelName(e.level), e.message.c_str());
}

}  // namespace app
