#pragma once
// What an autopilot does in the lobby, through the lobby's own buttons: it answers a review question
// with yes, collects the offline coins when they are offered, then buys the cheapest upgrade the
// coins reach (never the magnet, which makes no unit stronger).
namespace Talvik {

class LobbyUI;
class PlayerUprgadesUI;

// Returns the coins spent on the upgrade (0 when none was bought).
int RunLobbyAutopilot(LobbyUI& lobby, PlayerUprgadesUI& upgrades);

} // namespace Talvik
