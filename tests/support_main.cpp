#include <gtest/gtest.h>

#include "engine/util/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through the recording sink; keep stderr for warnings and errors.
    engine::Log::SetMinimumEchoLevel(engine::LogLevel::Warning);
    return RUN_ALL_TESTS();
}
