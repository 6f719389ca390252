/*
 * Counts down in frame time and, when the interval is up, rereads the player's data folder and
 * rewrites the text.
 */
#include "devtools/DirectoryDebugger.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "platform/Platform.h"

void DirectoryDebugger::Awake() {
    engine::Object::DontDestroyOnLoad(transform()->root()->gameObject());
}

void DirectoryDebugger::Update() {
    untilNext_ -= engine::Time::deltaTime();
    if (untilNext_ > 0) return;
    // Adding the interval, not resetting to it, carries the overshoot: at -0.1 the next wait is
    // 1.9 s.
    untilNext_ += kInterval;
    if (directoriesInfoText)
        directoriesInfoText->SetText(Describe(platform::Platform::Folder().PersistentDataPath()));
}

std::string DirectoryDebugger::Describe(const std::string& folder) {
    std::vector<std::string> paths;
    std::error_code ec;
    // The error_code overloads do not throw, so a missing or unreadable folder gives "Count: 0".
    // Iteration order is unspecified, hence the sort below.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) paths.push_back(it->path().string());
    std::sort(paths.begin(), paths.end());
    std::string text = "Count: " + std::to_string(paths.size());
    for (const std::string& p : paths) text += "\n" + p;
    return text;
}
