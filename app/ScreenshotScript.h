#pragma once
// The steps of a scripted window run, such as "lobby,skins,lobby,match:30,results": each step brings
// the game to one screen through its real buttons and flow, and the runner writes one picture of it.
#include <string>
#include <vector>

namespace pond {

struct ScriptStep {
    enum class Kind { Lobby, Skins, Settings, Match, Results };
    Kind kind = Kind::Lobby;
    // Match: seconds of game time the autopilot plays before the picture (from the match's start).
    double seconds = 0.0;
};

// The step's name as written in a script ("lobby", "match", ...).
const char* ScriptStepName(ScriptStep::Kind kind);

// Parses a comma-separated list of steps: lobby, skins, settings, match[:SECONDS], results. Spaces
// around names are allowed; SECONDS is a number from 0 to 600 (default 10). False with `error` naming
// the bad step and what is allowed.
bool ParseScreenshotScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error);

// The picture's file name for the step at `index` (0-based): "01-lobby.png", "04-match.png", ...
std::string ScriptStepFileName(int index, const ScriptStep& step);

} // namespace pond
