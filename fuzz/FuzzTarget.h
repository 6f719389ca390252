#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/util/Log.h"

// Each harness defines the libFuzzer entry point; ReplayMain.cpp calls the same function on
// every file of a corpus, so the normal build replays the corpus without libFuzzer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Log lines are expected by the thousand; keep them off stderr and out of memory.
inline void QuietLog() {
    static const bool once = [] {
        engine::Log::SetEchoToStderr(false);
        return true;
    }();
    (void)once;
    engine::Log::ClearEntries();
}

}  // namespace fuzz
