// Entry point: parses the options and hands over to the headless runner (or the window, where built).
#include "app/AppOptions.h"
#include "app/HeadlessRunner.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"

#include <CLI/CLI.hpp>

#include <cstdio>

int main(int argc, char** argv) {
    CLI::App cli{"PondRush: a duck in a swim ring collects toys that follow it like a tail."};
    pond::AppOptions options;
    cli.set_version_flag("--version", std::string("pondrush ") + POND_VERSION);
    cli.add_flag("--headless", options.headless, "Run without a window, with a fixed frame delta");
    cli.add_option("--frames", options.frames, "Stop after this many frames (0: run until done)");
    cli.add_option("--seed", options.seed, "Seed of the game's random generator");
    cli.add_option("--store", options.storePath, "Path of the profile store file (default: XDG data folder)");
    cli.add_option("--content", options.contentDir, "Folder of the authored content files");
    cli.add_flag("--verbose", options.verbose, "Print debug log lines");
    CLI11_PARSE(cli, argc, argv);

    if (options.verbose) engine::Log::SetLevel(engine::LogLevel::Debug);
    if (!options.contentDir.empty()) engine::SetContentRoot(options.contentDir);
    try {
        return pond::RunHeadless(options);
    } catch (const engine::ContentError& e) {
        std::fprintf(stderr, "pondrush: content error: %s\n", e.what());
        return 2;
    }
}
