#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/AnalyticsRecorder.h"
#include "shell/HeadlessBackend.h"

// A scripted run must see the backend's answer at the same frame on a busy machine as on a quiet
// one: the loop waits for the worker's answer, however slow the worker is to run it.
TEST(HeadlessBackend, SettlingWaitsUntilASlowAnswerHasRunAndThenReturnsAtOnce) {
    app::HeadlessBackend backend(std::make_shared<platform::AnalyticsRecorder>());
    EXPECT_TRUE(backend.SettleAnswers()) << "nothing asked: nothing to wait for";

    std::atomic<bool> answered{false};
    backend.CheckAndFixDependenciesAsync([&answered](platform::Backend::DependencyStatus) {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));  // a worker held up by load
        answered = true;
    });
    EXPECT_TRUE(backend.SettleAnswers());
    EXPECT_TRUE(answered.load());
    EXPECT_EQ(backend.AnswersGiven(), 1);
    EXPECT_TRUE(backend.SettleAnswers()) << "an answered request is not waited for again";
}
