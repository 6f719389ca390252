#pragma once
#include <mutex>
#include <string_view>

#include "engine/util/Log.h"

namespace app {

// The run's echo of the log on stderr ("[level] message"): warnings and errors always, info
// lines with --verbose. Of those it leaves out the developer lines that tell a reader nothing:
// the ones written on every hit, crit check or panel close, and the game's own notes of a scene
// load that the app prints already ("scene loaded: NAME"). The log itself, its sinks and a
// script's `wait line` still see every line.
class LogEcho {
public:
    explicit LogEcho(bool verbose) : verbose_(verbose) {}
    // Prints the entry when it is echoed. Any thread; lines are whole.
    void Write(const engine::LogEntry& entry);
    static bool IsDeveloperNoise(std::string_view message);

private:
    bool verbose_;
    std::mutex mutex_;
};

}  // namespace app
