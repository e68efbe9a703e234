#include "app/DesktopScript.h"

#include "app/GameSession.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/bots/DMBotBrain.h"
#include "game/match/DMGameController.h"
#include "game/match/DeathMatchAgent.h"
#include "game/match/DeathMatchController.h"
#include "game/services/SimulatedAdSdk.h"
#include "game/ui/DeathMatchCompletedUI.h"
#include "game/ui/LobbyUI.h"
#include "game/ui/ResultsAutopilot.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/UnitSkinsUI.h"

#include <cstdio>

namespace pond {
namespace {

// Game seconds a step may take to reach its screen (besides a match's own playing time): the results
// and the cover between scenes take a few, an interstitial some more.
constexpr double kStepTimeLimit = 90.0;
// Seconds the lobby takes to come to rest after it shows: the cover's fade and the camera's glide.
constexpr double kLobbyRest = 3.0;

bool Shown(const engine::Component* c) { return c != nullptr && c->gameObject().activeInHierarchy(); }

} // namespace

DesktopScript::DesktopScript(GameSession& session, std::vector<ScriptStep> steps) : _session(session), _steps(std::move(steps)) {
    _session.hooks().holdMatchStart = true;
    _session.hooks().onMainSceneBuilt = [this](const MainSceneParts& parts) {
        _parts = parts;
        _partsScene = _session.world().sceneLoadCount();
    };
}

DesktopScript::Where DesktopScript::Locate() const {
    // Parts of a scene that has gone since are never touched.
    if (_partsScene != _session.world().sceneLoadCount() || _parts.lobby == nullptr || _parts.game == nullptr)
        return Where::Busy;
    // A full-screen ad stands over everything until it has run out.
    if (_session.ads().sdk != nullptr && _session.ads().sdk->isShowing()) return Where::Busy;
    if (Shown(_parts.results)) return Where::Results;
    if (_parts.game->gameStarted()) return _parts.game->gameEnded() ? Where::MatchOver : Where::Match;
    if (Shown(_parts.skins)) return Where::Skins;
    if (Shown(_parts.settings)) return Where::Settings;
    if (Shown(_parts.lobby)) return Where::Lobby;
    return Where::Busy;
}

double DesktopScript::SettleSeconds() const {
    // Long enough for the screen's own motion (the cover's fade and the camera's glide from the level
    // to the player, the close-up camera, the results' panels) to come to rest.
    switch (step().kind) {
    case ScriptStep::Kind::Lobby: return kLobbyRest;
    case ScriptStep::Kind::Skins: return 2.0;
    case ScriptStep::Kind::Settings: return 0.8;
    case ScriptStep::Kind::Results: return 2.5;
    case ScriptStep::Kind::Match: return 0.0;
    }
    return 0.0;
}

void DesktopScript::Act(Where where) {
    using Kind = ScriptStep::Kind;
    const Kind target = step().kind;
    Talvik::GameMessagesManager& messages = _session.assets().messages;
    switch (where) {
    case Where::Skins:
    case Where::Settings:
        // Every other step goes on from the lobby: the screen's back button leads there.
        if ((where == Where::Skins) != (target == Kind::Skins) || (where == Where::Settings) != (target == Kind::Settings))
            messages.OnSingleScreenBackButtonClick();
        break;
    case Where::Lobby:
        // Screens over the lobby open once it has come to rest (see BeforeFrame).
        break;
    case Where::Match:
        // Anything but more of the match: the match clock runs out now, as it would at the end.
        if (target != Kind::Match) _session.assets().dmTimer.StopTimer();
        break;
    default: break;
    }
}

bool DesktopScript::Arrived(Where where) {
    using Kind = ScriptStep::Kind;
    const double now = _session.world().time().time;
    switch (step().kind) {
    case Kind::Lobby: return where == Where::Lobby;
    case Kind::Skins: return where == Where::Skins;
    case Kind::Settings: return where == Where::Settings;
    case Kind::Results: return where == Where::Results;
    case Kind::Match:
        if (where == Where::Match) {
            if (_matchSeen < 0.0) _matchSeen = now;
            return now - _matchSeen >= step().seconds;
        }
        if (_matchSeen >= 0.0 && (where == Where::MatchOver || where == Where::Results)) {
            engine::Log::Info("DesktopScript: the match ended after " + std::to_string(now - _matchSeen) + " s");
            return true;
        }
        return false;
    }
    return false;
}

void DesktopScript::RestAutopilot(bool rest) {
    const auto& agents = _session.assets().dmController.GetAgents();
    const auto player = agents.find(0);
    if (player == agents.end() || player->second == nullptr) return;
    auto* brain = player->second->gameObject().GetComponent<Talvik::PondRush::DMBotBrain>();
    if (brain == nullptr || brain->enabled() != rest) return;
    brain->SetEnabled(!rest);
    if (rest) _session.assets().playerInput.SetAxis(0.0f, 0.0f);
}

void DesktopScript::BeforeFrame() {
    _shoot = false;
    if (done() || !_error.empty()) return;
    using Kind = ScriptStep::Kind;
    const Kind target = step().kind;
    const Where where = Locate();
    // The lobby lets the autopilot's stick start a match only when the step wants one; the results
    // autopilot presses on unless the step wants the results themselves.
    const bool hold = !(where == Where::Lobby && (target == Kind::Match || target == Kind::Results));
    _session.hooks().holdMatchStart = hold;
    // Nor does the autopilot swim the duck about the lobby meanwhile: its brain rests, the stick with it.
    if (where == Where::Lobby || where == Where::Skins || where == Where::Settings) RestAutopilot(hold);
    if (_parts.resultsAutopilot != nullptr && where != Where::Busy) _parts.resultsAutopilot->SetEnabled(target != Kind::Results);
    const double now = _session.world().time().time;
    // Once per screen reached, and again now and then should a request not have been taken.
    constexpr double kRetrySeconds = 3.0;
    if (!_acted || where != _actedFor || now - _actedAt > kRetrySeconds) {
        _acted = true;
        _actedFor = where;
        _actedAt = now;
        Act(where);
    }
    // The lobby's camera glides from the level to the player after the cover's fade, and that glide
    // would carry a close-up away: a screen over the lobby opens only after the lobby's rest.
    if (where != Where::Lobby) _lobbySince = -1.0;
    else if (_lobbySince < 0.0) _lobbySince = now;
    if (where == Where::Lobby && (target == Kind::Skins || target == Kind::Settings) && now - _lobbySince >= kLobbyRest &&
        now - _openedAt > kRetrySeconds) {
        _openedAt = now;
        if (target == Kind::Skins) _session.assets().messages.ShowUnitSkinsUI();
        else _session.assets().messages.ShowSettings();
    }
    if (Arrived(where)) {
        if (_arrivedAt < 0.0) _arrivedAt = now;
        _shoot = now - _arrivedAt >= SettleSeconds() - 1e-9;
    } else {
        _arrivedAt = -1.0;
    }
    const double limit = kStepTimeLimit + (target == Kind::Match ? step().seconds : 0.0);
    if (!_shoot && now - _stepStart > limit)
        _error = "step " + std::to_string(_index + 1) + " (" + ScriptStepName(target) + ") did not reach its screen within " +
                 std::to_string(static_cast<int>(limit)) + " game seconds";
}

void DesktopScript::Next() {
    ++_index;
    _shoot = false;
    _acted = false;
    _arrivedAt = -1.0;
    _matchSeen = -1.0;
    _stepStart = _session.world().time().time;
}

} // namespace pond
