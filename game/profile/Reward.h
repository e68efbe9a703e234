/*
 * A reward is a kind plus one integer, by default zero coins.
 */
#pragma once

namespace Talvik {

enum class RewardType { Coins = 0, Skin = 1, Hat = 2 };

struct Reward {
    RewardType type = RewardType::Coins;
    int value = 0;
};

} // namespace Talvik
