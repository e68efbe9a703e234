// Entry point: parses the options and hands over to the headless runner (or the window, where built).
#include "app/AppOptions.h"
#include "app/HeadlessRunner.h"
#if POND_HAVE_DESKTOP
#include "app/DesktopRunner.h"
#endif

#include "engine/content/Content.h"
#include "engine/core/AppVersion.h"
#include "engine/core/Log.h"
#include "engine/store/StoreLock.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <exception>

// Parsing writes straight into the option structs, then the log level and content folder are set,
// and one runner takes over. The exit code is the runner's own when it finishes; exceptions become
// 2 for a content error, 5 for a store in use and 1 for anything else derived from std::exception.
int main(int argc, char** argv) {
    CLI::App cli{"PondRush: a duck in a swim ring collects toys that follow it like a tail."};
    pond::AppOptions options;
    cli.set_version_flag("--version", std::string("pondrush ") + std::string(engine::AppVersion()));
    cli.add_flag("--headless", options.headless, "Run without a window, with a fixed frame delta");
    cli.add_option("--frames", options.frames, "Stop after this many frames (0: run until done)")
        ->check(CLI::Range(0, 2147483647));
    // Read as text: a number library would clamp a seed beyond 64 bits to the largest one in silence.
    std::string seed;
    // A check returns an empty string to accept the value, or the message to print when it
    // refuses.
    cli.add_option("--seed", seed, "Seed of the game's random generator (0 to 18446744073709551615)")
        ->check([](const std::string& text) -> std::string {
            std::uint64_t value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // The number must use up the whole text: "12x" stops at the x and is refused, "-1"
            // does not parse as unsigned, and 18446744073709551616 is one too large and reports
            // out of range.
            if (text.empty() || error != std::errc() || end != text.data() + text.size())
                return "the seed must be a whole number from 0 to 18446744073709551615";
            return {};
        });
    cli.add_option("--store", options.storePath, "Path of the profile store file (default: XDG data folder)");
    cli.add_option("--store-wait", options.storeWaitSeconds,
                   "Seconds to wait while another running game holds the store (default 0: refuse at once)")
        ->check(CLI::Range(0.0, 86400.0));
    cli.add_option("--content", options.contentDir, "Folder of the authored content files");
    cli.add_flag("--verbose", options.verbose, "Print debug log lines");
    cli.add_option("--matches", options.matches, "Headless: play this many matches back to back")->check(CLI::Range(0, 1000000));
    cli.add_flag("--json", options.json, "Headless: print one JSON object per match");
    cli.add_flag("--check-invariants", options.checkInvariants,
                 "Headless: check the match invariants after every frame (exit 6 when one breaks)");
    cli.add_option("--rewarded", options.rewarded,
                   "Headless: press the reward multiplier and watch its video always, never (default) or at random")
        ->check(CLI::IsMember({"always", "never", "random"}));
    cli.add_option("--language", options.language, "Show the texts in this language (EN, CH, FR, DE, IT, JP, KR, RU, SP)")
        ->check(CLI::IsMember({"EN", "CH", "FR", "DE", "IT", "JP", "KR", "RU", "SP"}));
    cli.add_option("--level", options.level, "Play this level number instead of the profile's")->check(CLI::Range(0, 1000000));
#if POND_HAVE_DESKTOP
    // The options from here to the end of this block exist only in builds with a window; elsewhere
    // the parser rejects them as unknown.
    pond::DesktopOptions desktop;
    cli.add_option("--screenshot", desktop.screenshot, "Render --frames frames (default 60) and write the last one as a PNG");
    cli.add_flag("--autoplay", desktop.autoplay, "An autopilot steers the player");
    cli.add_flag("--fullscreen", desktop.fullscreen, "Start in fullscreen (F11 toggles)");
    cli.add_option("--width", desktop.width, "Window width in pixels")->check(CLI::Range(64, 16384));
    cli.add_option("--height", desktop.height, "Window height in pixels")->check(CLI::Range(64, 16384));
    cli.add_option("--fps", desktop.targetFps, "Frame-rate cap of the window (0: uncapped; default: the game's setting)")->check(CLI::Range(0, 1000));
    cli.add_option("--screen", desktop.screen,
                   "Show this screen half a second in: skins, settings, or a screen type name (UnitSkins, Settings, ...)")
        ->check([](const std::string& name) -> std::string {
            // Only whether the name resolves matters here. The type found is dropped, and the
            // runner is handed the text.
            Talvik::ScreenType type = Talvik::ScreenType::Count;
            return pond::ResolveScreenName(name, type) ? std::string() : "unknown screen '" + name + "' (skins, settings, " +
                                                                               "or a screen type name such as UnitSkins)";
        });
    cli.add_option("--script", desktop.script,
                   "Walk through these steps and write one PNG per step: lobby, skins, settings, match[:SECONDS], results "
                   "(e.g. lobby,skins,lobby,match:30,results); the autopilot plays");
    cli.add_option("--screenshot-dir", desktop.screenshotDir, "Folder of the --script pictures (default: screenshots)");
    cli.add_option("--render-skin-icons", desktop.renderSkinIcons,
                   "Render every skin's icon as a PNG into this folder and exit (the game keeps its own in the XDG cache)");
    cli.add_flag("--demo", desktop.demo, "Show the desktop demo scene");
    cli.add_flag("--debug-overlay", desktop.debugOverlay, "Show frame statistics at the top-left corner (F3 toggles)");
    cli.add_option("--show-ad", desktop.showAd, "Show a simulated ad as soon as one has loaded, to look at it")
        ->check(CLI::IsMember({"rewarded", "interstitial", "banner"}));
#endif
    // Leaves main from inside the macro on a parse error, and also for --help and --version, which
    // end with code 0. Nothing below runs in those cases.
    CLI11_PARSE(cli, argc, argv);
    // The text has already passed the check above, so the result needs no second look. Without
    // --seed the string is empty and the default in options stays.
    if (!seed.empty()) std::from_chars(seed.data(), seed.data() + seed.size(), options.seed);

    // Both settings are made before a runner starts, so that whatever it logs or loads already
    // follows them.
    if (options.verbose) engine::Log::SetLevel(engine::LogLevel::Debug);
    if (!options.contentDir.empty()) engine::SetContentRoot(options.contentDir);
    try {
#if POND_HAVE_DESKTOP
        // Comes before the --headless tests, so a request for icons is served and ends the program
        // even when --headless is given too.
        if (!desktop.renderSkinIcons.empty()) return pond::RenderSkinIconsInto(desktop.renderSkinIcons);
        if (options.headless && !desktop.script.empty()) {
            std::fprintf(stderr, "pondrush: --script draws its pictures in a window; leave out --headless\n");
            return 1;
        }
        if (!options.headless) {
            std::string why;
            const int code = pond::RunDesktop(options, desktop, why);
            // A negative code means no window could be had, with the reason in why; zero or above
            // is a finished run's exit code and is passed on as it is.
            if (code >= 0) return code;
            // A headless run draws no picture, so falling back would end without the requested
            // file. A requested screenshot therefore fails with 1, while other runs continue
            // below.
            if (!desktop.screenshot.empty()) {
                std::fprintf(stderr, "pondrush: cannot take a screenshot: %s\n", why.c_str());
                return 1;
            }
            std::fprintf(stderr, "pondrush: no window (%s); running headless instead\n", why.c_str());
        }
#endif
        // Reached with --headless, in builds without a window, and after a window could not be
        // opened.
        return pond::RunHeadless(options);
    } catch (const engine::ContentError& e) {
        std::fprintf(stderr, "pondrush: content error: %s\n", e.what());
        return 2;
    } catch (const engine::StoreInUse& e) {
        std::fprintf(stderr, "pondrush: %s; close it first (or give --store-wait SECONDS to wait for it)\n", e.what());
        // Handlers are tried from top to bottom, so this general one must stay below the two
        // specific ones or their exit codes 2 and 5 could be lost.
        return 5;
    } catch (const std::exception& e) {
        // Last line of defence: a clear message and a failure code, never an abort.
        std::fprintf(stderr, "pondrush: error: %s\n", e.what());
        return 1;
    }
}
