// The headless runner as a command-line user sees it: a quiet stderr and a run that ends as a window's does.
#include "app/AppOptions.h"
#include "app/HeadlessRunner.h"

#include "engine/store/KeyValueStore.h"
#include "engine/store/OpenStore.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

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

} // namespace
