// The headless runner as a command-line user sees it: a quiet stderr and a run that ends as a window's does.
#include "app/AppOptions.h"
#include "app/HeadlessRunner.h"

#include "engine/store/KeyValueStore.h"
#include "engine/store/OpenStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string FreshStore(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("pondrush-runner-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto path = dir / name;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
    return path.string();
}

TEST(HeadlessRunner, IsQuietByDefaultAndSavesThePlayTimeAtTheEnd) {
    pond::AppOptions options;
    options.storePath = FreshStore("quiet.db");
    options.matches = 1;
    // Ten seconds of play: no whole minute passes, so only the save at quit can store it.
    options.frames = 600;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int code = pond::RunHeadless(options);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(err.find("[info]"), std::string::npos) << err;
    EXPECT_NE(out.find("no match finished"), std::string::npos) << out;

    auto store = engine::OpenStore(options.storePath);
    EXPECT_NEAR(store->GetFloat("total_playtime", 0.0f), 10.0f, 0.5f);
}

TEST(HeadlessRunner, AnOutputThatCannotBeWrittenFailsTheRun) {
    // Standard output on a full device: the results are lost, so the run must not end as a success.
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    ASSERT_GE(saved, 0);
    const int full = ::open("/dev/full", O_WRONLY);
    if (full < 0) {
        ::close(saved);
        GTEST_SKIP() << "no /dev/full here";
    }
    ::dup2(full, STDOUT_FILENO);
    ::close(full);
    pond::AppOptions options;
    options.storePath = FreshStore("full.db");
    options.matches = 1;
    options.json = true;
    options.frames = 120;
    testing::internal::CaptureStderr();
    const int code = pond::RunHeadless(options);
    const std::string err = testing::internal::GetCapturedStderr();
    std::clearerr(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    EXPECT_EQ(code, 7);
    EXPECT_NE(err.find("could not write the results"), std::string::npos) << err;
}

// A run cut short between a match's settlement and its payment leaves the reward pending; the next
// start pays it, also one that plays no match (how a script settles a store).
TEST(HeadlessRunner, ARunOfNoMatchesPaysWhatAnEarlierRunLeftPending) {
    pond::AppOptions options;
    options.storePath = FreshStore("pending.db");
    options.matches = 0;
    {
        auto store = engine::OpenStore(options.storePath);
        store->SetInt("coins", 40);
        store->SetInt("pending_reward_coins", 25);
        store->SaveDurably();
    }
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_EQ(pond::RunHeadless(options), 0);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();

    auto store = engine::OpenStore(options.storePath);
    EXPECT_EQ(store->GetInt("coins", 0), 65);
    EXPECT_FALSE(store->HasKey("pending_reward_coins"));
}

// The match lines of a JSON run on a fresh store.
std::vector<nlohmann::json> MatchLines(const std::string& rewarded, const std::string& store) {
    pond::AppOptions options;
    options.storePath = FreshStore(store);
    options.matches = 3;
    options.seed = 7;
    options.json = true;
    options.rewarded = rewarded;
    testing::internal::CaptureStdout();
    EXPECT_EQ(pond::RunHeadless(options), 0);
    std::istringstream out(testing::internal::GetCapturedStdout());
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(out, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("match")) lines.push_back(std::move(j));
    }
    return lines;
}

TEST(HeadlessRunner, AlwaysRewardedPaysTheMultipliedRewardWhenTheVideoIsFilled) {
    const auto basic = MatchLines("never", "never.db");
    const auto multiplied = MatchLines("always", "always.db");
    ASSERT_EQ(basic.size(), 3u);
    ASSERT_EQ(multiplied.size(), 3u);
    for (const auto& line : basic) EXPECT_EQ(line["multiplier"], 1) << line.dump();
    // The matches before the first multiplied one play alike; from then on the coins (and the
    // upgrades bought with them) may differ, so only that first one is compared.
    bool seen = false;
    for (std::size_t i = 0; i < multiplied.size() && !seen; ++i) {
        const auto& m = multiplied[i];
        const int factor = m["multiplier"].get<int>();
        EXPECT_GE(factor, 1);
        EXPECT_EQ(m["power"], basic[i]["power"]) << m.dump();
        if (factor == 1) {
            EXPECT_EQ(m["coins_paid"], basic[i]["coins_paid"]) << m.dump();
            continue;
        }
        seen = true;
        EXPECT_TRUE(m["win"].get<bool>()) << m.dump();
        EXPECT_EQ(m["coins_paid"].get<int>(), factor * basic[i]["coins_paid"].get<int>()) << m.dump();
    }
    // The content's simulated service fills its first rewarded videos.
    EXPECT_TRUE(seen) << "no match was multiplied";
    for (const auto& line : multiplied) EXPECT_TRUE(line.contains("interstitial")) << line.dump();
}

TEST(HeadlessRunner, RandomRewardedRepeatsForTheSameSeedAndStore) {
    const auto first = MatchLines("random", "random-a.db");
    const auto second = MatchLines("random", "random-b.db");
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first, second);
}

} // namespace
