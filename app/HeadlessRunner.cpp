#include "app/HeadlessRunner.h"

#include "app/GameSession.h"
#include "app/MatchInvariants.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Unseen.h"
#include "game/services/AdsManager.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <unistd.h>

namespace pond {
namespace {

constexpr float kFrameDelta = 1.0f / 60.0f;
// A match lasts two minutes plus its delays; anything far beyond that is stuck.
constexpr double kMatchGameSecondsLimit = 600.0;
// The results screen, its next button and the scene cover take a few seconds.
constexpr double kReloadGameSecondsLimit = 30.0;

void PrintLine(const MatchReport& r, int index, const GameAssets& a) {
    const auto& s = r.settlement;
    std::printf("match %d: level %d (pool %d), %d units, place %d, %s, power %d, kills %d, %.1f s, %s; coins +%d = %d, "
                "leaderboard %d -> %d\n",
                index, r.levelNumber, r.poolId, r.units, s.place, s.win ? "win" : "loss", r.power, r.kills,
                r.durationSeconds, r.end.c_str(), s.rewardCoins, a.playerData.Coins(), s.leaderboardPlaceBefore,
                s.leaderboardPlaceAfter);
}

// The match's line without `interstitial`: that one is known only once the next scene is on its way.
nlohmann::json MatchJson(const MatchReport& r, int index, const GameAssets& a, int upgradeCoinsSpent) {
    const auto& s = r.settlement;
    return {
        {"match", index},
        {"level", r.levelNumber},
        {"pool", r.poolId},
        {"units", r.units},
        {"place", s.place},
        {"win", s.win},
        {"power", r.power},
        {"kills", r.kills},
        {"duration_s", std::round(r.durationSeconds * 1000.0) / 1000.0},
        {"end", r.end},
        {"coins_paid", r.coinsPaid},
        {"multiplier", r.multiplier},
        {"coins", a.playerData.Coins()},
        {"leaderboard_place", s.leaderboardPlaceAfter},
        {"win_counter", a.playerData.CurrentWin()},
        {"upgrade_levels", a.playerData.GetUpgradesLevels()},
        {"upgrade_coins_spent", upgradeCoinsSpent},
    };
}

// The generator of a random multiplier choice: its own, from the run's seed, so the choices never
// shift the game's random sequence.
constexpr std::uint64_t kRewardedSeedSalt = 0x5265776172646564ull;

void Progress(int done, int total) {
    const int width = 30;
    const int filled = total > 0 ? done * width / total : width;
    std::fprintf(stderr, "\r[%s%s] %d/%d", std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(width - filled), '.').c_str(), done, total);
    if (done == total) std::fprintf(stderr, "\n");
    std::fflush(stderr);
}

} // namespace

int RunHeadless(const AppOptions& options) {
    // The results are the point of a headless run: the services' info lines would bury them.
    const engine::LogLevel levelBefore = engine::Log::Level();
    if (!options.verbose && levelBefore < engine::LogLevel::Warning) engine::Log::SetLevel(engine::LogLevel::Warning);
    struct RestoreLevel {
        engine::LogLevel level;
        ~RestoreLevel() { engine::Log::SetLevel(level); }
    } restoreLevel{levelBefore};
    GameSession session(options, true);
    engine::World& world = session.world();
    // Nothing draws this world: work that only feeds pictures may skip itself.
    engine::MarkUnseen(world);
    GameAssets& assets = session.assets();

    const int matches = std::max(0, options.matches);
    int settled = 0;
    int wins = 0;
    long placeSum = 0;
    long powerSum = 0;
    bool wrongEnds = false;
    session.hooks().autopilotLookTime = 0.0f;
    session.hooks().alignReloadToPhysics = true;
    engine::Random rewardedRandom(options.seed ^ kRewardedSeedSalt);
    if (options.rewarded == "always")
        session.hooks().wantsMultiplier = [] { return true; };
    else if (options.rewarded == "random")
        session.hooks().wantsMultiplier = [&rewardedRandom] { return rewardedRandom.Chance(0.5f); };
    const Talvik::AdsManager* ads = assets.adsManager;
    auto interstitials = [ads] { return ads != nullptr ? ads->interstitialsDisplayed() : 0; };
    // A match's JSON line waits for the interstitial decision that follows its results screen.
    std::optional<nlohmann::json> pending;
    int interstitialsAtSettle = 0;
    auto flushPending = [&] {
        if (!pending) return;
        (*pending)["interstitial"] = interstitials() > interstitialsAtSettle;
        std::printf("%s\n", pending->dump().c_str());
        std::fflush(stdout);
        pending.reset();
    };
    session.hooks().onMatchSettled = [&](const MatchReport& r) {
        ++settled;
        wins += r.settlement.win ? 1 : 0;
        placeSum += r.settlement.place;
        powerSum += r.power;
        if (r.endCount != 1) {
            wrongEnds = true;
            engine::Log::Error("HeadlessRunner: match " + std::to_string(settled) + " ended " +
                               std::to_string(r.endCount) + " times");
        }
        if (options.json) {
            flushPending();
            pending = MatchJson(r, settled, assets, session.hooks().upgradeCoinsSpent);
            interstitialsAtSettle = interstitials();
        } else {
            PrintLine(r, settled, assets);
            std::fflush(stdout);
        }
    };

    const bool bar = !options.json && matches > 1 && isatty(STDERR_FILENO) != 0;
    world.SetProfiling(true);
    const auto wallStart = std::chrono::steady_clock::now();
    session.Start();
    const int frameLimit = options.frames;
    int frames = 0;
    // The profile is read, and what a run that was cut short left unpaid is paid, on the first frame:
    // a run of no matches still starts the game that far, or a pending reward would wait forever.
    if (matches == 0) {
        world.Step(kFrameDelta);
        ++frames;
    }
    while (settled < matches) {
        const int before = settled;
        const double startTime = world.time().time;
        while (settled == before) {
            world.Step(kFrameDelta);
            ++frames;
            if (options.checkInvariants) {
                const std::vector<std::string> broken = CheckMatchInvariants(assets);
                for (const std::string& rule : broken)
                    engine::Log::Error("HeadlessRunner: frame " + std::to_string(frames) + ": " + rule);
                if (!broken.empty()) {
                    flushPending();
                    return 6;
                }
            }
            if (frameLimit > 0 && frames >= frameLimit) break;
            if (world.time().time - startTime > kMatchGameSecondsLimit) {
                engine::Log::Error("HeadlessRunner: a match did not finish within " +
                                   std::to_string(static_cast<int>(kMatchGameSecondsLimit)) + " game seconds");
                flushPending();
                return 3;
            }
        }
        if (frameLimit > 0 && frames >= frameLimit) break;
        if (bar) Progress(settled, matches);
    }
    // Let the results screen lead to the reload of the game scene after the last match, so its set-up runs too.
    if (settled > 0) {
        const int loads = world.sceneLoadCount();
        const double until = world.time().time + kReloadGameSecondsLimit;
        while (world.sceneLoadCount() == loads && world.time().time < until) world.Step(kFrameDelta);
    }
    world.Step(kFrameDelta);
    // An interstitial asked for at the reload reaches the screen a frame or so later.
    if (pending && ads != nullptr) {
        const double until = world.time().time + kReloadGameSecondsLimit;
        while (ads->IsBusy() && interstitials() == interstitialsAtSettle && world.time().time < until)
            world.Step(kFrameDelta);
    }
    flushPending();
    // The run ends as a window's would: whatever saves at quit (the play time) saves now.
    world.Quit();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const auto& t = world.stepTimes();
    const double ticked = t.physics + t.frame + t.late + t.endOfFrame;
    auto share = [ticked](double part) { return ticked > 0.0 ? 100.0 * part / ticked : 0.0; };

    if (options.json) {
        // The last line: one object with the summary and the timing, so a reader of the match lines
        // needs nothing else.
        nlohmann::json summary = {{"matches", settled}, {"frames", frames}};
        if (settled > 0) {
            summary["win_rate"] = std::round(1000.0 * wins / settled) / 1000.0;
            summary["mean_place"] = std::round(1000.0 * static_cast<double>(placeSum) / settled) / 1000.0;
            summary["mean_power"] = std::round(1000.0 * static_cast<double>(powerSum) / settled) / 1000.0;
        }
        summary["win_counter"] = assets.playerData.CurrentWin();
        summary["coins"] = assets.playerData.Coins();
        summary["leaderboard_place"] = assets.playerData.CurrentPlace();
        nlohmann::json timing = {{"game_s", std::round(world.time().time * 1000.0) / 1000.0},
                                 {"wall_s", std::round(wall * 1000.0) / 1000.0},
                                 {"physics_pct", std::round(share(t.physics))},
                                 {"frame_pct", std::round(share(t.frame))},
                                 {"late_pct", std::round(share(t.late))},
                                 {"end_of_frame_pct", std::round(share(t.endOfFrame))}};
        std::printf("%s\n", nlohmann::json{{"summary", summary}, {"timing", timing}}.dump().c_str());
    } else {
        if (settled > 0) {
            std::printf("summary: %d matches, win rate %.0f%%, mean place %.2f, mean power %.1f; profile: win counter %d, "
                        "coins %d, leaderboard place %d\n",
                        settled, 100.0 * wins / settled, static_cast<double>(placeSum) / settled,
                        static_cast<double>(powerSum) / settled, assets.playerData.CurrentWin(),
                        assets.playerData.Coins(), assets.playerData.CurrentPlace());
        } else {
            std::printf("pondrush: ran %d frames headless, no match finished\n", frames);
        }
        std::fprintf(stderr,
                     "simulated %.1f game seconds in %.2f s of wall time (%.0fx real time); of the stepping: physics ticks "
                     "%.0f%%, frame ticks %.0f%%, late ticks %.0f%%, end of frame (destruction, scene loads) %.0f%%\n",
                     world.time().time, wall, wall > 0.0 ? world.time().time / wall : 0.0, share(t.physics),
                     share(t.frame), share(t.late), share(t.endOfFrame));
    }
    // A full disk or a closed pipe must not pass for a run whose results were written.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "pondrush: could not write the results to standard output: %s\n", std::strerror(errno));
        return 7;
    }
    return wrongEnds ? 4 : 0;
}

} // namespace pond
