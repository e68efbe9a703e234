#pragma once
// How long bots sleep after the start, how long they stay stupid, and whether they get the start
// boosters, by the player's win counter.
#include "game/match/DMGameController.h"

#include <string>
#include <vector>

namespace engine {
class JsonView;
}

namespace Talvik {
class PlayerData;
}

namespace Talvik::PondRush {

class BotsDifficulty final : public IBotsDifficulty {
public:
    Talvik::PlayerData* playerData = nullptr;
    std::vector<float> botsActivationTimeByPlayerWins{1.0f};
    std::vector<float> botsStupidTimeByPlayerWins{0.0f};
    std::vector<bool> botsUseBoostersOnStart{false};

    float GetBotsActivationTime() const override;
    float GetBotsStupidTime() const override;
    bool GetUseBotsBoostersOnStart() const override;

    // The index when it is below the length, else length - 1 (and never below 0).
    static int GetClampedIndex(int index, int length);

    // Reads the three arrays; each must be non-empty. Throws engine::ContentError.
    void Load(const engine::JsonView& view);

private:
    int Row(int length) const;
};

} // namespace Talvik::PondRush
