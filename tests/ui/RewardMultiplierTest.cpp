// The reward multiplier: the zone table at its boundaries, the amount shown for the zone under the
// pointer, the ad check, and the rewarded video that pays, fails or closes early.
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UiText.h"
#include "game/core/ScriptableEvent.h"
#include "game/ui/PricedButton.h"
#include "game/ui/RewardMultiplierMinigame.h"
#include "game/ui/SpriteButton.h"
#include "game/ui/TextParent.h"
#include "tests/services/AdsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Talvik;
using ads_test::AdsFixture;

// Checks the reward multiplier in two layers: the angle-to-multiplier function on its own, then
// the whole minigame with simulated ads. The scene tests open the game with a basic reward, stop
// the pointer at a chosen angle and read the labels or press the button. A press freezes the
// multiplier, the scripted video decides whether it is announced through the completed event, and
// a counter shows how often the game moved on.
struct ZoneCase {
    float degrees;
    int multiplier;
};

class ZoneTest : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(ZoneTest, TheAngleGivesItsZonesMultiplier) {
    EXPECT_EQ(RewardMultiplierMinigame::MultiplierForAngle(GetParam().degrees), GetParam().multiplier)
        << GetParam().degrees;
}

// An edge belongs to the inner zone: 11 pays 5, 28 pays 4 and 44 pays 3, while 44.1 already pays
// 2. The sign makes no difference, and angles may come in the 0 to 360 form: 315 stands for -45
// and pays 2, 350 stands for -10 and pays 5.
INSTANTIATE_TEST_SUITE_P(Angles, ZoneTest,
                         ::testing::Values(ZoneCase{44.0f, 3}, ZoneCase{44.1f, 2}, ZoneCase{11.0f, 5}, ZoneCase{-11.0f, 5},
                                           ZoneCase{-11.5f, 4}, ZoneCase{28.0f, 4}, ZoneCase{-28.0f, 4},
                                           ZoneCase{28.5f, 3}, ZoneCase{-44.0f, 3}, ZoneCase{-44.5f, 2},
                                           ZoneCase{315.0f, 2}, ZoneCase{350.0f, 5}, ZoneCase{0.0f, 5},
                                           ZoneCase{180.0f, 2}));

// The dial's labels are built from the zone table, so the table must tile the swing without gaps and
// each band must pay what its label says wherever the pointer is inside it.
TEST(ZoneTableTest, BandsTileTheSwingAndPayTheirOwnMultiplier) {
    const auto zones = RewardMultiplierMinigame::Zones();
    ASSERT_FALSE(zones.empty());
    // The table covers one side only, from the centre outwards; the other side is its mirror
    // image.
    EXPECT_EQ(zones.front().fromDegrees, 0.0f);
    for (std::size_t i = 0; i < zones.size(); ++i) {
        const MultiplierZone& z = zones[i];
        ASSERT_LT(z.fromDegrees, z.toDegrees) << i;
        if (i > 0) {
            // Exact equality is intended: a band starts at the very number where the one before it
            // ends, so there is neither a gap nor an overlap.
            EXPECT_EQ(z.fromDegrees, zones[i - 1].toDegrees) << i;
        }
        // The middle is clear of both edges, so this checks the band's own multiplier and not
        // which side an edge belongs to.
        const float middle = 0.5f * (z.fromDegrees + z.toDegrees);
        EXPECT_EQ(RewardMultiplierMinigame::MultiplierForAngle(middle), z.multiplier) << i;
        EXPECT_EQ(RewardMultiplierMinigame::MultiplierForAngle(-middle), z.multiplier) << i;
    }
    // The pointer swings 50 degrees each way; the outer band reaches past it.
    EXPECT_GT(zones.back().toDegrees, 50.0f);
}

// Adds the minigame to the ads fixture, which supplies the world, the ads manager and the
// simulated SDK.
class MinigameTest : public AdsFixture {
protected:
    MinigameTest() {
        engine::World::BuildScope scope(world);
        engine::GameObject& root = world.CreateObject("Minigame");
        game = &root.AddComponent<RewardMultiplierMinigame>();
        game->adsManager = &ads;
        game->rvCompletedEvent = &rvCompleted;
        game->onNextButtonEvent = [this] { ++exits; };
        game->pointer = &world.CreateObject("Pointer", &root.transform()).transform();
        engine::GameObject& button = world.CreateObject("Multiply", &root.transform());
        sprite = &button.AddComponent<SpriteButton>();
        sprite->normal = &world.CreateObject("Normal", &button.transform());
        sprite->disabled = &world.CreateObject("Disabled", &button.transform());
        game->resultRewardSprite = sprite;
        amountLabel = &world.CreateObject("Amount", &button.transform()).AddComponent<engine::UiText>();
        amount = &button.AddComponent<PricedButton>();
        amount->priceLabels.push_back(amountLabel);
        getXLabel = &world.CreateObject("GetX", &button.transform()).AddComponent<engine::UiText>();
        getX = &button.AddComponent<TextArray>();
        getX->labels.push_back(getXLabel);
        game->resultRewardButton = amount;
        game->getXLabels = getX;
        engine::GameObject& basic = world.CreateObject("Basic", &root.transform());
        basicObject = &world.CreateObject("Price", &basic.transform());
        basicButton = &basic.AddComponent<PricedButton>();
        basicButton->priceObjects.push_back(basicObject);
        game->basicRewardButton = basicButton;
        // The game starts out inactive, so it begins to swing only when a test calls Open.
        root.SetActive(false);
    }
    // Activation comes first and the reward second. Calling it again on an open game just replaces
    // the reward.
    void Open(int coins) {
        game->gameObject().SetActive(true);
        game->SetBasicReward(coins);
    }
    void PointAt(float degrees) {
        // The swing is a tween on this transform and would overwrite the angle in the next frame
        // if it kept running.
        engine::tweens::KillTweens(*game->pointer);
        game->pointer->SetLocalEulerAngles({0.0f, 0.0f, degrees});
        // One frame lets the game read the new angle and refresh its labels.
        Frames(1);
    }

    ScriptableEvent rvCompleted{"rv"};
    RewardMultiplierMinigame* game = nullptr;
    SpriteButton* sprite = nullptr;
    PricedButton* amount = nullptr;
    engine::UiText* amountLabel = nullptr;
    TextArray* getX = nullptr;
    engine::UiText* getXLabel = nullptr;
    PricedButton* basicButton = nullptr;
    engine::GameObject* basicObject = nullptr;
    int exits = 0;
};

TEST_F(MinigameTest, TheMultiplyButtonShowsTheAmountOfTheZoneUnderThePointer) {
    Start();
    Open(30);
    EXPECT_TRUE(game->swinging());
    PointAt(0.0f);
    // Zero degrees lies in the x5 zone, and 30 times 5 is 150.
    EXPECT_EQ(amountLabel->text, "+150");
    EXPECT_EQ(getXLabel->text, "Get x5");
    PointAt(-40.0f);
    // 40 degrees lies between 28 and 44 on the mirrored side, so the amount is 30 times 3.
    EXPECT_EQ(amountLabel->text, "+90");
    EXPECT_EQ(getXLabel->text, "Get x3");
    // The pointer swings between the edge zones over a second.
    Frames(1);
    engine::tweens::KillTweens(*game->pointer);
    // Switching the game off and on restarts the swing. The pointer was left in the x3 zone, so a
    // multiplier of 2 can only come from the return to the edge.
    game->gameObject().SetActive(false);
    game->gameObject().SetActive(true);
    EXPECT_EQ(game->CurrentMultiplier(), 2); // back at +50 degrees
}

TEST_F(MinigameTest, ABasicRewardOfZeroHidesThePrice) {
    Open(0);
    EXPECT_FALSE(basicObject->activeSelf());
    // Opened again without closing, to show that a later reward above zero brings the price back.
    Open(12);
    EXPECT_TRUE(basicObject->activeSelf());
}

TEST_F(MinigameTest, WithoutAVideoTheButtonIsDisabledAndPressesAreIgnored) {
    Start(); // nothing filled
    Open(30);
    Frames(1);
    EXPECT_FALSE(sprite->IsEnabled());
    game->OnMultiplyRewardButtonClick();
    // The press must not reach the SDK at all, whatever state the button is drawn in.
    EXPECT_FALSE(sdk.isShowing());
    // A video that loads later enables the button within a second.
    FillNext(AdKind::Rewarded);
    Seconds(3.0f);
    EXPECT_TRUE(sprite->IsEnabled());
}

struct VideoCase {
    const char* name;
    SimulatedShowOutcome outcome;
    bool paid;
};

// The parameter comes through WithParamInterface because MinigameTest is already a gtest Test;
// TestWithParam would bring in that base a second time.
class MinigameVideoTest : public MinigameTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(MinigameVideoTest, OnlyAWatchedVideoAnnouncesTheMultiplierAndMovesOn) {
    const VideoCase& c = GetParam();
    // Filled before Start, so that a video is ready when the game opens, unlike in the test above.
    FillNext(AdKind::Rewarded);
    Start();
    Open(30);
    PointAt(20.0f); // x4
    sdk.ScriptShows(AdKind::Rewarded, {c.outcome});
    game->OnMultiplyRewardButtonClick();
    EXPECT_FALSE(game->swinging());
    // The multiplier is caught at the press, before the video's outcome is known; 20 degrees lies
    // between 11 and 28.
    EXPECT_EQ(game->catchedMultiplier(), 4);
    // The two extra frames leave room for the closing callbacks after the video's own length.
    Frames(sdk.settings().rewarded.showFrames + 2);
    EXPECT_EQ(exits, c.paid ? 1 : 0);
    EXPECT_EQ(rvCompleted.IntParameter, c.paid ? 4 : 0);
    // After a paid video the game stays busy, which blocks further presses. After the other
    // outcomes it is free again, so the player can still take the basic reward.
    EXPECT_EQ(game->busy(), c.paid);
    if (!c.paid) {
        // The basic reward is still there, without any multiplier.
        game->OnNextButtonClick();
        EXPECT_EQ(exits, 1);
        EXPECT_EQ(rvCompleted.IntParameter, 0);
    }
    // By now both paths have moved on once, through the video or through the basic reward, so this
    // press must do nothing.
    game->OnNextButtonClick();
    EXPECT_EQ(exits, 1);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, MinigameVideoTest,
                         ::testing::Values(VideoCase{"Watched", SimulatedShowOutcome::Completed, true},
                                           VideoCase{"ClosedEarly", SimulatedShowOutcome::ClosedEarly, false},
                                           VideoCase{"Failed", SimulatedShowOutcome::DisplayFailed, false}),
                         [](const ::testing::TestParamInfo<VideoCase>& i) { return std::string(i.param.name); });

} // namespace
