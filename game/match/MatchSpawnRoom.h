#pragma once
// Room, taken when a level is set up, in the lists a match's toys fill as they are made: the toy
// containers' child lists, the world's mesh render list and the toy pick-up effect's pool. It is sized
// from the most toys the level can hold, not from a ratio of what is there: the toys there now, every
// timed top-up the clock allows, and a full ring from every gate and booster the match can place.
// Only lists of pointers get the room; the objects themselves take their storage from the block pool
// the world warmed.
#include <cstddef>

namespace Talvik::PondRush {

class DMGameController;

// What can add toys to a running match.
struct ToySources {
    std::size_t toysNow = 0;
    float matchSeconds = 0.0f;
    // The toy top-up: count toys every period seconds (no top-up when either is 0 or less).
    float topUpPeriod = 0.0f;
    int topUpCount = 0;
    // Math gates on the water now, and the gate top-up (up to gatesPerTopUp every period seconds).
    std::size_t gatesNow = 0;
    float gateTopUpPeriod = 0.0f;
    int gatesPerTopUp = 0;
    // Boosters on the water (one may carry a math powerup).
    std::size_t boostersNow = 0;
    // The most toys one ring spawn places (the largest of the units' ring caps).
    int mostPerRing = 0;
};

// The most toys a match can hold at once, counting every toy made as never destroyed.
std::size_t MostToys(const ToySources& sources);

// Takes the room for the controller's set-up level; call once its objects are all there.
void ReserveRoomForMatchSpawns(DMGameController& controller);

} // namespace Talvik::PondRush
