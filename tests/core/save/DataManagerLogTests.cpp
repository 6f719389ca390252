/*
 * Checks the text log in the data folder: entries are appended with the local time, a full file is
 * moved aside, and the text can be read back and opened. The exact times in the expected text rely
 * on the fixture's fixed clock.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/save/LogManager.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"
#include "support/FoundFixture.h"

namespace {

class LogManagerTest : public FoundFixture {
protected:
    void TearDown() override {
        // The hook is static and a test's hook may refer to its local variables, so it must be
        // gone before the next test.
        LogManager::SetOpenFileHook({});
        FoundFixture::TearDown();
    }
    std::string Read(const std::string& name) {
        std::ifstream in(DataPath() + "/" + name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

}  // namespace

TEST_F(LogManagerTest, AppendsTextAndLocalTime) {
    LogManager::Log("DQ REGISTER: SPEND_GOLD 50 False");
    LogManager::Log("second");
    EXPECT_EQ(Read("logs.txt"),
              "DQ REGISTER: SPEND_GOLD 50 False 2026-03-10 12:00:00\nsecond 2026-03-10 12:00:00\n");
    EXPECT_TRUE(engine::Log::Contains("Log:second"));
}

TEST_F(LogManagerTest, KeepsTheLogUnderOneMebibyteByRotatingOnce) {
    // Ten bytes below the limit, while the new line takes 4 + 1 + 19 + 1 = 25. It no longer fits,
    // so the full file replaces the older logs.1.txt and the line starts a new logs.txt.
    std::string old(LogManager::MAX_LOG_BYTES - 10, 'x');
    WriteRawFile("logs.txt", old);
    WriteRawFile("logs.1.txt", "older still");
    LogManager::Log("next");
    EXPECT_EQ(Read("logs.1.txt"), old);
    EXPECT_EQ(Read("logs.txt"), "next 2026-03-10 12:00:00\n");

    // At up to 43 bytes a line this writes about 1.7 million bytes, which forces at least one more
    // rotation.
    for (int i = 0; i < 40000; ++i) LogManager::Log("achievement line " + std::to_string(i));
    EXPECT_LE(std::filesystem::file_size(DataPath() + "/logs.txt"), LogManager::MAX_LOG_BYTES);
    EXPECT_LE(std::filesystem::file_size(DataPath() + "/logs.1.txt"), LogManager::MAX_LOG_BYTES);
    EXPECT_FALSE(std::filesystem::exists(DataPath() + "/logs.2.txt"));
}

TEST_F(LogManagerTest, GetLogStringOpensTheLogThroughTheDevicesAllowListedOpener) {
    LogManager::Log("hello");
    EXPECT_EQ(LogManager::GetLogString(), "hello 2026-03-10 12:00:00\n");
    // With no hook set the path goes to the device, and exactly once.
    EXPECT_EQ(platform::Platform::Device().OpenedUrls(), std::vector<std::string>{DataPath() + "/logs.txt"});
}

TEST_F(LogManagerTest, GetLogStringHandsThePathToTheHookNotAShell) {
    std::string opened;
    LogManager::SetOpenFileHook([&](const std::string& path) { opened = path; });
    // Nothing has been logged yet, so the text is empty. The same call after Log returns the text
    // and passes the path to the hook.
    EXPECT_EQ(LogManager::GetLogString(), "");
    LogManager::Log("hello");
    EXPECT_EQ(LogManager::GetLogString(), "hello 2026-03-10 12:00:00\n");
    EXPECT_EQ(opened, DataPath() + "/logs.txt");
}
