/*
 * Checks that a LogCapture records lines with their level, that a nested capture takes new lines
 * away from the outer one until it goes out of scope, and that lines logged by several threads at
 * once are all counted.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(Log, CaptureRecordsExactTextsAndLevels) {
    engine::LogCapture capture;
    engine::Log::Warning("ADS: no fill");
    engine::Log::Error("boom");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "ADS: no fill"));
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, "ADS: no fill"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
    {
        engine::LogCapture inner;
        engine::Log::Info("inner only");
        EXPECT_TRUE(inner.Contains("inner only"));
    }
    engine::Log::Info("outer again");
    EXPECT_FALSE(capture.Contains("inner only"));
    EXPECT_TRUE(capture.Contains("outer again"));
}

TEST(Log, LinesFromOtherThreadsAreNotLost) {
    engine::LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 2000; ++i) engine::Log::Info("LOGGER: tick");
        });
    // The joins make the count final: 4 threads times 2000 lines gives 8000.
    for (auto& th : threads) th.join();
    EXPECT_EQ(capture.Count(engine::LogLevel::Info), 8000u);
}

} // namespace
