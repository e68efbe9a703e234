/*
 * Tests the simulated ad service on its own, without the ads manager or a world. The fixture wires
 * the service's callbacks to a list of text lines stamped with a frame number and advances time by
 * hand in steps of 0.1 s. Tests then compare those lines to check latency, fill, show endings,
 * seeding and scripted outcomes, and the last ones cover initialisation and the reading of
 * settings.
 */
#include "AdsTestSupport.h"

#include "engine/content/Content.h"

#include <gmock/gmock.h>

namespace {

using namespace ads_test;
using Talvik::AdKind;
using Talvik::SimulatedAdSdk;
using Talvik::SimulatedShowOutcome;

// Records every callback of the service as a line, with the frame it came in.
class SimulatedAdSdkTest : public ::testing::Test {
protected:
    // Each callback holds its own copy of the line writer, but that writer refers to the list and
    // the fixture, so both must be alive whenever the service is ticked. The closing tick lets
    // initialisation finish and uses up one frame, so on a fresh counter the first load is
    // requested at frame 1.
    void Wire(SimulatedAdSdk& sdk, std::vector<std::string>& out) {
        Talvik::FullscreenAdCallbacks c;
        auto line = [this, &out](std::string what) { out.push_back(std::to_string(frame) + " " + what); };
        c.loaded = [line](const std::string&, const Talvik::AdInfo&) { line("loaded"); };
        c.loadFailed = [line](const std::string&, const Talvik::AdError& e) { line("failed " + std::to_string(e.code)); };
        c.displayed = [line](const std::string&, const Talvik::AdInfo&) { line("displayed"); };
        c.displayFailed = [line](const std::string&, const Talvik::AdError&, const Talvik::AdInfo&) {
            line("display failed");
        };
        c.hidden = [line](const std::string&, const Talvik::AdInfo&) { line("hidden"); };
        c.rewardReceived = [line](const std::string&, const Talvik::AdReward&, const Talvik::AdInfo&) {
            line("reward");
        };
        sdk.SetRewardedCallbacks(c);
        sdk.SetInterstitialCallbacks(c);
        sdk.SetSdkKey(kSdkKey);
        sdk.InitializeSdk();
        Tick(sdk);
    }
    void Tick(SimulatedAdSdk& sdk, int n = 1) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            sdk.Tick(0.1f);
        }
    }
    // Load after load of a rewarded video, recording fills and latencies.
    std::vector<std::string> Run(const Talvik::SimulatedAdSdkSettings& settings, int loads) {
        SimulatedAdSdk sdk(settings);
        std::vector<std::string> out;
        // Lines carry frame numbers, so without this reset two runs with the same seed would
        // differ in their stamps.
        frame = 0;
        Wire(sdk, out);
        for (int i = 0; i < loads; ++i) {
            // The size before the request tells when the answer has come: the loop below ticks
            // until a line is added, which relies on each load answering with either a fill or a
            // failure.
            std::size_t before = out.size();
            sdk.LoadRewardedAd(kRewardedUnit);
            while (out.size() == before) Tick(sdk);
            if (sdk.IsRewardedAdReady(kRewardedUnit)) {
                sdk.ShowRewardedAd(kRewardedUnit, "", "");
                // A show ends within its configured number of frames, so the unit is free again
                // when the next load is requested.
                Tick(sdk, settings.rewarded.showFrames);
            }
        }
        return out;
    }

    int frame = 0;
};

TEST_F(SimulatedAdSdkTest, TheSameSeedGivesTheSameFillsLatenciesAndEndings) {
    Talvik::SimulatedAdSdkSettings s;
    s.seed = 7;
    s.rewarded = {0.5f, 0.2f, 2.0f, 5, 0.3f, 0.1f, 0.01};
    const auto first = Run(s, 30);
    EXPECT_EQ(Run(s, 30), first);
    s.seed = 8;
    EXPECT_NE(Run(s, 30), first);
    // Both a failed load and a paid reward must occur in the run, so the comparisons above cover
    // mixed outcomes and not thirty identical ones.
    EXPECT_THAT(first, ::testing::Contains(::testing::HasSubstr("failed 204")));
    EXPECT_THAT(first, ::testing::Contains(::testing::HasSubstr("reward")));
}

TEST_F(SimulatedAdSdkTest, FillRatesAtTheBoundsAlwaysOrNeverFill) {
    for (float rate : {0.0f, 1.0f}) {
        Talvik::SimulatedAdSdkSettings s;
        s.rewarded.fillRate = rate;
        const auto out = Run(s, 20);
        // At rate 1 the list also holds the lines of the shows, so loads are counted by their text
        // and not by the size of the list.
        const auto fills = std::count_if(out.begin(), out.end(), [](const std::string& l) {
            return l.find("loaded") != std::string::npos;
        });
        EXPECT_EQ(fills, rate > 0.5f ? 20 : 0) << "fill rate " << rate;
    }
}

TEST_F(SimulatedAdSdkTest, LoadsAnswerAfterTheirLatencyNeverFromTheCall) {
    Talvik::SimulatedAdSdkSettings s;
    // Equal bounds remove the random spread. The load is requested at frame 1; four ticks make 0.4
    // s, still short of 0.45, and the fifth makes 0.5 s, hence the answer at frame 6.
    s.rewarded.loadLatencyMin = s.rewarded.loadLatencyMax = 0.45f;
    SimulatedAdSdk sdk(s);
    std::vector<std::string> out;
    Wire(sdk, out);
    sdk.LoadRewardedAd(kRewardedUnit);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(sdk.isLoading(kRewardedUnit));
    Tick(sdk, 4);
    EXPECT_TRUE(out.empty()) << "0.4 s of 0.45";
    Tick(sdk);
    EXPECT_THAT(out, ::testing::ElementsAre("6 loaded"));
    sdk.LoadRewardedAd(kRewardedUnit);
    Tick(sdk, 10);
    EXPECT_EQ(out.size(), 1u) << "a unit holding an ad does not load another";
}

TEST_F(SimulatedAdSdkTest, AShowLastsItsFramesAndOnlyACompletedVideoPays) {
    struct Case {
        SimulatedShowOutcome outcome;
        std::vector<std::string> expected;
    };
    // Shown in frame 1 (after the load); showFrames 6.
    const Case cases[] = {
        {SimulatedShowOutcome::Completed, {"displayed@1", "reward@6", "hidden@6"}},
        {SimulatedShowOutcome::ClosedEarly, {"displayed@1", "hidden@3"}},
        {SimulatedShowOutcome::DisplayFailed, {"display failed@1"}},
    };
    for (const Case& c : cases) {
        Talvik::SimulatedAdSdkSettings s;
        s.rewarded.showFrames = 6;
        // With no latency, the single tick after the request is enough to deliver the ad.
        s.rewarded.loadLatencyMin = s.rewarded.loadLatencyMax = 0.0f;
        SimulatedAdSdk sdk(s);
        std::vector<std::string> out;
        Wire(sdk, out);
        sdk.LoadRewardedAd(kRewardedUnit);
        Tick(sdk);
        // Drops the load line, so the list holds the show's callbacks alone.
        out.clear();
        const int shownAt = frame;
        // The outcome is queued before the show, which would otherwise draw its ending from the
        // generator.
        sdk.ScriptShows(AdKind::Rewarded, {c.outcome});
        sdk.ShowRewardedAd(kRewardedUnit, "", "");
        EXPECT_FALSE(sdk.IsRewardedAdReady(kRewardedUnit)) << "a shown ad is used up";
        Tick(sdk, 10);
        std::vector<std::string> got;
        for (const std::string& l : out) {
            const auto space = l.find(' ');
            // The frame counter keeps running across cases, so stamps are made relative to the
            // show. In the first case the show is requested at frame 2, and "8 reward" becomes
            // "reward@6". Splitting at the first space keeps "display failed" whole.
            got.push_back(l.substr(space + 1) + "@" + std::to_string(std::stoi(l.substr(0, space)) - shownAt));
        }
        EXPECT_EQ(got, c.expected);
        EXPECT_FALSE(sdk.isShowing());
    }
}

TEST_F(SimulatedAdSdkTest, ScriptsComeBeforeTheGenerator) {
    Talvik::SimulatedAdSdkSettings s;
    // With a fill rate of 1 the generator cannot fail a load, so the two failures must come from
    // the script; the third load finds the script empty and fills.
    s.rewarded.fillRate = 1.0f;
    SimulatedAdSdk sdk(s);
    std::vector<std::string> out;
    Wire(sdk, out);
    sdk.ScriptLoads(AdKind::Rewarded, {false, false});
    for (int i = 0; i < 3; ++i) {
        sdk.LoadRewardedAd(kRewardedUnit);
        // Two seconds per load leave room for the default latency. Nothing is shown, so each load
        // adds exactly one line.
        Tick(sdk, 20);
    }
    ASSERT_EQ(out.size(), 3u);
    EXPECT_THAT(out[0], ::testing::HasSubstr("failed 204"));
    EXPECT_THAT(out[1], ::testing::HasSubstr("failed 204"));
    EXPECT_THAT(out[2], ::testing::HasSubstr("loaded"));
}

TEST_F(SimulatedAdSdkTest, NothingLoadsBeforeInitialisationOrWithABadKey) {
    SimulatedAdSdk sdk;
    std::vector<std::string> out;
    // Wired by hand, because the fixture's helper would set a valid key and initialise the
    // service.
    Talvik::FullscreenAdCallbacks c;
    c.loadFailed = [&out](const std::string&, const Talvik::AdError& e) { out.push_back(std::to_string(e.code)); };
    sdk.SetRewardedCallbacks(c);
    engine::LogCapture log;
    sdk.SetSdkKey("short");
    sdk.InitializeSdk();
    sdk.LoadRewardedAd(kRewardedUnit);
    Tick(sdk, 5);
    EXPECT_FALSE(sdk.IsInitialized());
    // The load is not silently dropped: it answers once, with the code for an uninitialised
    // service, so a caller waiting for a result still gets one.
    EXPECT_THAT(out, ::testing::ElementsAre(std::to_string(SimulatedAdSdk::kNotInitializedCode)));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SimulatedAdSdk: SDK key"));
}

TEST_F(SimulatedAdSdkTest, SettingsReadFromContentAndNameTheirBadFields) {
    // The latency is given as a pair of minimum and maximum, and a format left out of the document
    // keeps its defaults.
    const auto s = Talvik::SimulatedAdSdkSettings::FromJson(
        engine::ContentFile::Parse(R"({"seed": 5, "initLatency": 1.5,
            "rewarded": {"fillRate": 0.25, "loadLatency": [1, 3], "showFrames": 90, "closeEarlyRate": 0.5}})",
                                   "ads.json")
            .root());
    EXPECT_EQ(s.seed, 5u);
    EXPECT_FLOAT_EQ(s.initLatency, 1.5f);
    EXPECT_FLOAT_EQ(s.rewarded.fillRate, 0.25f);
    EXPECT_FLOAT_EQ(s.rewarded.loadLatencyMax, 3.0f);
    EXPECT_EQ(s.rewarded.showFrames, 90);
    EXPECT_FLOAT_EQ(s.interstitial.fillRate, Talvik::SimulatedAdFormat{}.fillRate) << "defaults where unset";

    // Each document is valid JSON with one value out of range, such as a rate above 1 or a latency
    // pair in falling order. The error must name the field by its full path, so the same field in
    // another format is not mistaken for it.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"rewarded": {"fillRate": 1.5}})", "rewarded.fillRate"},
        {R"({"banner": {"loadLatency": [3, 1]}})", "banner.loadLatency"},
        {R"({"interstitial": {"showFrames": 0}})", "interstitial.showFrames"},
        {R"({"seed": -3})", "seed"},
        {R"({"bannerRefreshSeconds": 0})", "bannerRefreshSeconds"},
    };
    for (const auto& [text, field] : bad) {
        try {
            Talvik::SimulatedAdSdkSettings::FromJson(engine::ContentFile::Parse(text, "ads.json").root());
            ADD_FAILURE() << text << " was accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(field));
        }
    }
}

} // namespace
