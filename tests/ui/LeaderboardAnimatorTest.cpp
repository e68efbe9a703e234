// The leaderboard slice: which rows are laid out for a move, where every row ends after the animation
// and what place it shows, the top of the board, the move time on big drops, and a board nothing draws.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Unseen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/profile/NicksCollection.h"
#include "game/ui/LeaderboardAnimator.h"
#include "game/ui/LeaderboardPlaceUI.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Talvik;

constexpr float kFrame = 0.0625f;

class LeaderboardAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        nicks.nicks = {"Bolt", "Quack"};
        engine::World::BuildScope scope(world);
        engine::GameObject& root = world.CreateObject("Leaderboard");
        root.AddComponent<engine::RectTransform>();
        animator = &root.AddComponent<LeaderboardAnimator>();
        animator->leaderboardRoot = &root.transform();
        animator->nicksCollection = &nicks;
        animator->random = &random;
        animator->placeTemplate = [this](engine::Transform& parent, const std::string& name) -> LeaderboardPlaceUI& {
            engine::GameObject& row = world.CreateObject(name, &parent);
            row.AddComponent<engine::RectTransform>();
            return row.AddComponent<LeaderboardPlaceUI>();
        };
    }

    // Lays the rows out and plays the whole move.
    void Play(int place, int delta) {
        animator->InitWithPlayer(place, delta);
        animator->Animate();
        for (int i = 0; i < 120; ++i) world.Step(kFrame);
    }

    int SlotOf(const LeaderboardPlaceUI& row) const {
        const float y = row.gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().y;
        return static_cast<int>(std::lround((animator->settings.startY - y) / animator->settings.deltaY));
    }

    NicksCollection nicks;
    engine::Random random{11};
    engine::World world{5};
    LeaderboardAnimator* animator = nullptr;
};

struct MoveCase {
    int place;
    int delta;
    LeaderboardSlice slice;
    int firstPlace; // the place of slot 0 before the move
    // After the move: the player's slot and place; one passed row's slot and place.
    int playerSlot;
    int playerPlace;
    int passedRow;
    int passedSlot;
    int passedPlace;
};

TEST_F(LeaderboardAnimatorTest, RowsAreLaidOutAndEndInTheirSlotsForMovesUpAndDown) {
    const MoveCase cases[] = {
        // Three up from 1005: places 999..1008, the player from slot 6 to 3; the row of slot 3 goes to 4.
        {1005, 3, {0, 6, 10}, 999, 3, 1002, 3, 4, 1003},
        // Forty up from 1005: 47 rows for slots -37..9, all scrolled down into slots 0..46; the first row
        // the player passes (place 965) ends in slot 4.
        {1005, 40, {-37, 6, 47}, 999, 3, 965, 3, 4, 966},
        // One up from 2: place 1 in slot 0 goes to slot 1, the player takes place 1.
        {2, 1, {0, 1, 10}, 1, 0, 1, 0, 1, 2},
        // Two down from 500: places 496..505, the player from slot 4 to 6; 501 slides up to slot 4 as 500.
        {500, -2, {0, 4, 10}, 496, 6, 502, 5, 4, 500},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.place << " by " << c.delta);
        animator->InitWithPlayer(c.place, c.delta);
        EXPECT_EQ(animator->Slice(), c.slice);
        ASSERT_EQ(static_cast<int>(animator->places().size()), c.slice.totalPlaces);
        EXPECT_EQ(animator->startPlace(), c.firstPlace);
        const LeaderboardPlaceUI& player = *animator->places()[static_cast<std::size_t>(animator->playerIndex())];
        EXPECT_EQ(player.gameObject().name(), "p_" + std::to_string(animator->playerIndex()));
        EXPECT_EQ(player.currentPlace(), c.place);
        EXPECT_EQ(SlotOf(player), c.slice.startPlayerIndex);

        Play(c.place, c.delta);
        const LeaderboardPlaceUI& moved = *animator->places()[static_cast<std::size_t>(animator->playerIndex())];
        EXPECT_EQ(SlotOf(moved), c.playerSlot);
        EXPECT_EQ(moved.currentPlace(), c.playerPlace);
        const LeaderboardPlaceUI& passed = *animator->places()[static_cast<std::size_t>(c.passedRow)];
        EXPECT_EQ(SlotOf(passed), c.passedSlot);
        EXPECT_EQ(passed.currentPlace(), c.passedPlace);
        // No two rows end in one visible slot, and every visible slot shows its place.
        std::vector<int> placeOfSlot(static_cast<std::size_t>(animator->settings.placesOnScreen), 0);
        for (const LeaderboardPlaceUI* row : animator->places()) {
            const int slot = SlotOf(*row);
            if (slot < 0 || slot >= animator->settings.placesOnScreen) continue;
            EXPECT_EQ(placeOfSlot[static_cast<std::size_t>(slot)], 0) << "slot " << slot;
            placeOfSlot[static_cast<std::size_t>(slot)] = row->currentPlace();
        }
        if (c.delta >= 0) {
            for (int slot = 0; slot < animator->settings.placesOnScreen; ++slot)
                EXPECT_EQ(placeOfSlot[static_cast<std::size_t>(slot)], c.playerPlace - c.playerSlot + slot);
        }
    }
}

TEST_F(LeaderboardAnimatorTest, AMoveOfHundredsOfPlacesTakesItsTweenRoomUpFront) {
    // A first match can move the player hundreds of places: every passed row animates at once.
    engine::LogCapture capture;
    Play(10000, 480);
    for (int i = 0; i < 400; ++i) world.Step(kFrame); // a long move takes its time
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u) << "the tween pool had to grow mid-move";
    const LeaderboardPlaceUI& player = *animator->places()[static_cast<std::size_t>(animator->playerIndex())];
    EXPECT_EQ(player.currentPlace(), 9520);
}

TEST_F(LeaderboardAnimatorTest, PlaceOneStaysOne) {
    // A positive delta at the top (not drawn by the game, but a damaged profile could carry it) still
    // never passes place 1.
    for (int delta : {0, 4}) {
        SCOPED_TRACE(delta);
        Play(1, delta);
        const LeaderboardPlaceUI& player = *animator->places()[static_cast<std::size_t>(animator->playerIndex())];
        EXPECT_EQ(animator->startPlace(), 1);
        EXPECT_EQ(SlotOf(player), 0);
        EXPECT_EQ(player.currentPlace(), 1);
        for (const LeaderboardPlaceUI* row : animator->places()) EXPECT_GE(row->currentPlace(), 1);
    }
}

TEST_F(LeaderboardAnimatorTest, MoveTimeFollowsTheDeltaAndIsClampedOnBigDrops) {
    EXPECT_FLOAT_EQ(animator->MoveTimeFor(0), 1.0f);
    EXPECT_FLOAT_EQ(animator->MoveTimeFor(50), 2.0f);
    EXPECT_FLOAT_EQ(animator->MoveTimeFor(100), 3.0f);
    EXPECT_FLOAT_EQ(animator->MoveTimeFor(-25), 0.5f);
    for (int drop : {-50, -80, -500}) EXPECT_FLOAT_EQ(animator->MoveTimeFor(drop), LeaderboardAnimator::kMinMoveTime);
    // A big drop still plays to its end: the player's row leaves the visible slots at its new place.
    Play(500, -80);
    const LeaderboardPlaceUI& player = *animator->places()[static_cast<std::size_t>(animator->playerIndex())];
    EXPECT_FLOAT_EQ(animator->totalMoveTime(), LeaderboardAnimator::kMinMoveTime);
    EXPECT_EQ(SlotOf(player), 84);
    EXPECT_EQ(player.currentPlace(), 580);
}

TEST_F(LeaderboardAnimatorTest, AWorldNothingDrawsGetsNoRowsButDrawsTheSameNicknames) {
    // The drawn board first, on a generator of its own seed.
    engine::Random drawn{11};
    animator->random = &drawn;
    animator->InitWithPlayer(10000, 300);
    const int rows = static_cast<int>(animator->places().size());
    const int playerRow = animator->playerIndex();
    ASSERT_GT(rows, 300);

    engine::MarkUnseen(world);
    engine::Random unseen{11};
    animator->random = &unseen;
    engine::LogCapture capture;
    animator->InitWithPlayer(10000, 300);
    EXPECT_TRUE(animator->places().empty());
    EXPECT_TRUE(animator->leaderboardRoot->children().empty()) << "the drawn rows are gone and none are made";
    EXPECT_EQ(animator->playerIndex(), playerRow);
    EXPECT_EQ(animator->startPlace(), 10000 - animator->Slice().startPlayerIndex);
    EXPECT_EQ(unseen.NextU32(), drawn.NextU32()) << "one nickname drawn per row, as on a drawn board";
    animator->Animate();
    for (int i = 0; i < 120; ++i) world.Step(kFrame);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
    EXPECT_FLOAT_EQ(animator->totalMoveTime(), animator->MoveTimeFor(300));
}

} // namespace
