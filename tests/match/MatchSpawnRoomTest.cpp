// The most toys a match can hold, from what can add them: an undercount lets a list grow mid-match,
// and a period of 0 must not turn into an endless (or undefined) count.
#include "game/match/MatchSpawnRoom.h"
#include "game/pickups/AreaSpawner.h"

#include <gtest/gtest.h>

namespace {

using Talvik::PondRush::AreaSpawner;
using Talvik::PondRush::MostToys;
using Talvik::PondRush::ToySources;

ToySources Level() {
    ToySources s;
    s.toysNow = 50;
    s.matchSeconds = 120.0f;
    s.topUpPeriod = 3.0f;
    s.topUpCount = 10;
    s.gatesNow = 4;
    s.gateTopUpPeriod = 8.0f;
    s.gatesPerTopUp = 4;
    s.boostersNow = 4;
    s.mostPerRing = 90;
    return s;
}

TEST(MatchSpawnRoom, CountsEveryToyTheMatchCanMake) {
    struct Case {
        const char* name;
        void (*change)(ToySources&);
        std::size_t most;
    };
    const Case cases[] = {
        // 41 top-ups of 10 (one more than fit in 120 s, for rounding); 4 + 16 x 4 gates and 4
        // boosters, each a full ring of 90.
        {"a level", [](ToySources&) {}, 50 + 41 * 10 + (4 + 16 * 4 + 4) * 90},
        {"no toy top-up", [](ToySources& s) { s.topUpPeriod = 0.0f; }, 50 + (4 + 16 * 4 + 4) * 90},
        {"a top-up of nothing", [](ToySources& s) { s.topUpCount = 0; }, 50 + (4 + 16 * 4 + 4) * 90},
        {"no gate top-up", [](ToySources& s) { s.gateTopUpPeriod = 0.0f; }, 50 + 41 * 10 + (4 + 4) * 90},
        {"no rings", [](ToySources& s) { s.mostPerRing = 0; }, 50 + 41 * 10},
        {"no clock", [](ToySources& s) { s.matchSeconds = 0.0f; }, 50 + (4 + 4) * 90},
        {"a top-up capped per spawn",
         [](ToySources& s) {
             s.topUpCount = 5000;
             s.mostPerRing = 0;
         },
         50 + 41 * static_cast<std::size_t>(AreaSpawner::kMaxObjectsPerSpawn)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToySources s = Level();
        c.change(s);
        EXPECT_EQ(MostToys(s), c.most);
    }
}

} // namespace
