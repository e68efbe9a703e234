// Entry point: parses the options and hands over to the headless runner (or the window, where built).
#include "app/AppOptions.h"
#include "app/HeadlessRunner.h"
#if POND_HAVE_DESKTOP
#include "app/DesktopRunner.h"
#endif

#include "engine/content/Content.h"
#include "engine/core/AppVersion.h"
#include "engine/core/Log.h"

#include <CLI/CLI.hpp>

#include <cstdio>

int main(int argc, char** argv) {
    CLI::App cli{"PondRush: a duck in a swim ring collects toys that follow it like a tail."};
    pond::AppOptions options;
    cli.set_version_flag("--version", std::string("pondrush ") + std::string(engine::AppVersion()));
    cli.add_flag("--headless", options.headless, "Run without a window, with a fixed frame delta");
    cli.add_option("--frames", options.frames, "Stop after this many frames (0: run until done)");
    cli.add_option("--seed", options.seed, "Seed of the game's random generator");
    cli.add_option("--store", options.storePath, "Path of the profile store file (default: XDG data folder)");
    cli.add_option("--content", options.contentDir, "Folder of the authored content files");
    cli.add_flag("--verbose", options.verbose, "Print debug log lines");
    cli.add_option("--matches", options.matches, "Headless: play this many matches back to back")->check(CLI::Range(0, 1000000));
    cli.add_flag("--json", options.json, "Headless: print one JSON object per match");
    cli.add_option("--language", options.language, "Show the texts in this language (EN, CH, FR, DE, IT, JP, KR, RU, SP)")
        ->check(CLI::IsMember({"EN", "CH", "FR", "DE", "IT", "JP", "KR", "RU", "SP"}));
    cli.add_option("--level", options.level, "Play this level number instead of the profile's")->check(CLI::Range(0, 1000000));
#if POND_HAVE_DESKTOP
    pond::DesktopOptions desktop;
    cli.add_option("--screenshot", desktop.screenshot, "Render --frames frames (default 60) and write the last one as a PNG");
    cli.add_flag("--autoplay", desktop.autoplay, "An autopilot steers the player");
    cli.add_flag("--fullscreen", desktop.fullscreen, "Start in fullscreen (F11 toggles)");
    cli.add_option("--width", desktop.width, "Window width in pixels")->check(CLI::Range(64, 16384));
    cli.add_option("--height", desktop.height, "Window height in pixels")->check(CLI::Range(64, 16384));
    cli.add_option("--fps", desktop.targetFps, "Frame-rate cap of the window (0: uncapped; default: the game's setting)")->check(CLI::Range(0, 1000));
    cli.add_flag("--demo", desktop.demo, "Show the desktop demo scene");
    cli.add_flag("--debug-overlay", desktop.debugOverlay, "Show frame statistics at the top-left corner (F3 toggles)");
    cli.add_option("--show-ad", desktop.showAd, "Show a simulated ad as soon as one has loaded, to look at it")
        ->check(CLI::IsMember({"rewarded", "interstitial", "banner"}));
#endif
    CLI11_PARSE(cli, argc, argv);

    if (options.verbose) engine::Log::SetLevel(engine::LogLevel::Debug);
    if (!options.contentDir.empty()) engine::SetContentRoot(options.contentDir);
    try {
#if POND_HAVE_DESKTOP
        if (!options.headless) {
            std::string why;
            const int code = pond::RunDesktop(options, desktop, why);
            if (code >= 0) return code;
            if (!desktop.screenshot.empty()) {
                std::fprintf(stderr, "pondrush: cannot take a screenshot: %s\n", why.c_str());
                return 1;
            }
            std::fprintf(stderr, "pondrush: no window (%s); running headless instead\n", why.c_str());
        }
#endif
        return pond::RunHeadless(options);
    } catch (const engine::ContentError& e) {
        std::fprintf(stderr, "pondrush: content error: %s\n", e.what());
        return 2;
    }
}
