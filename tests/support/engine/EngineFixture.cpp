/*
 * Resets the engine on both sides of a test, and joins recorded calls into one string for
 * comparing order.
 */
#include "support/engine/EngineFixture.h"

void EngineFixture::SetUp() {
    engine::Engine::ResetForTests();
    engine::Log::ClearEntries();
}

void EngineFixture::TearDown() {
    engine::Engine::ResetForTests();
}

std::string CallLog::Joined(const char* sep) const {
    std::string out;
    for (const auto& l : lines) {
        if (!out.empty()) out += sep;
        out += l;
    }
    return out;
}
