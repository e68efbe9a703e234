#pragma once
// Walks a window run through a list of steps (lobby, skins, settings, match:N, results) with the game's
// own screens and flow, and says when each step's picture is to be taken: the lobby's back button
// closes a screen, the autopilot's stick starts the match and plays it, the match clock ends it, the
// results autopilot presses on to the next lobby. Frames must step a fixed delta for the same pictures.
#include "app/ScreenshotScript.h"
#include "app/Scenes.h"

#include <string>
#include <vector>

namespace pond {

class GameSession;

class DesktopScript {
public:
    // Hooks into the session's scenes: build it before the session starts. The session must run
    // with the autopilot, which plays the matches.
    DesktopScript(GameSession& session, std::vector<ScriptStep> steps);

    // Before each world step: moves the game towards the current step's screen.
    void BeforeFrame();
    // After the frame is drawn: whether this frame is the current step's picture.
    bool ShootNow() const { return _shoot; }
    // The picture is taken (or failed); the next step begins.
    void Next();

    bool done() const { return _index >= _steps.size(); }
    // Set when a step could not reach its screen in time; the run should stop with an error.
    const std::string& error() const { return _error; }
    int index() const { return static_cast<int>(_index); }
    const ScriptStep& step() const { return _steps[_index]; }

private:
    enum class Where { Busy, Lobby, Skins, Settings, Match, MatchOver, Results };
    Where Locate() const;
    void Act(Where where);
    bool Arrived(Where where);
    double SettleSeconds() const;
    void RestAutopilot(bool rest);

    GameSession& _session;
    std::vector<ScriptStep> _steps;
    MainSceneParts _parts;
    int _partsScene = -1; // the scene load the parts belong to
    std::size_t _index = 0;
    double _stepStart = 0.0;
    double _arrivedAt = -1.0;
    double _matchSeen = -1.0;
    Where _actedFor = Where::Busy;
    double _actedAt = 0.0;
    double _lobbySince = -1.0; // when the lobby was reached, while it stays
    double _openedAt = -1e9;   // when a screen over the lobby was last asked for
    bool _acted = false;
    bool _shoot = false;
    std::string _error;
};

} // namespace pond
