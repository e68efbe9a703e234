/*
 * Looks up bot handicaps in three lists indexed by the player's win counter. Load replaces the
 * lists from content; each getter turns the counter into a row with Row and reads its own list,
 * whose length may differ from the others'. Past the end of a list its last row goes on applying.
 */
#include "game/bots/BotsDifficulty.h"

#include "engine/content/Content.h"
#include "game/profile/PlayerData.h"

namespace Talvik::PondRush {

int BotsDifficulty::GetClampedIndex(int index, int length) {
    if (length <= 0) return 0;
    if (index < 0) return 0;
    return index < length ? index : length - 1;
}

// Win 1 reads row 0; with three rows, win 5 gives index 4 and is held at row 2. Without player
// data the first row is used.
int BotsDifficulty::Row(int length) const {
    int win = playerData != nullptr ? playerData->CurrentWin() : 1;
    return GetClampedIndex(win - 1, length);
}

float BotsDifficulty::GetBotsActivationTime() const {
    // The list is public and could be emptied; Row would still give 0, which is out of range then.
    if (botsActivationTimeByPlayerWins.empty()) return 0.0f;
    return botsActivationTimeByPlayerWins[static_cast<std::size_t>(Row(static_cast<int>(botsActivationTimeByPlayerWins.size())))];
}

float BotsDifficulty::GetBotsStupidTime() const {
    if (botsStupidTimeByPlayerWins.empty()) return 0.0f;
    return botsStupidTimeByPlayerWins[static_cast<std::size_t>(Row(static_cast<int>(botsStupidTimeByPlayerWins.size())))];
}

bool BotsDifficulty::GetUseBotsBoostersOnStart() const {
    if (botsUseBoostersOnStart.empty()) return false;
    return botsUseBoostersOnStart[static_cast<std::size_t>(Row(static_cast<int>(botsUseBoostersOnStart.size())))];
}

void BotsDifficulty::Load(const engine::JsonView& view) {
    // Collects into its own vector, so a bad number throws before the member list is touched.
    auto floats = [&](const char* key) {
        engine::JsonView list = view[key];
        if (!list.isArray() || list.size() == 0) list.Fail("expected a non-empty list of seconds");
        std::vector<float> out;
        for (std::size_t i = 0; i < list.size(); ++i) {
            float v = list[i].AsFloat({0.0f, 600.0f});
            out.push_back(v);
        }
        return out;
    };
    botsActivationTimeByPlayerWins = floats("botsActivationTimeByPlayerWins");
    botsStupidTimeByPlayerWins = floats("botsStupidTimeByPlayerWins");
    engine::JsonView boosters = view["botsUseBoostersOnStart"];
    if (!boosters.isArray() || boosters.size() == 0) boosters.Fail("expected a non-empty list of true/false");
    // Drops the built-in single false, which would otherwise stay as row 0.
    botsUseBoostersOnStart.clear();
    for (std::size_t i = 0; i < boosters.size(); ++i) botsUseBoostersOnStart.push_back(boosters[i].AsBool());
}

} // namespace Talvik::PondRush
