// The match screen as the game scene builds it: hidden until shown, registered with the UI registry
// before the first unit, and its widgets wired to the shared clock, statistics and kill channel.
#include "app/GameAssets.h"
#include "app/MatchScreenBuilder.h"

#include "engine/render/Camera.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "game/match/DeathMatchAgent.h"
#include "game/match/DeathMatchAgentPower.h"
#include "game/ui/DeathMatchAgentUI.h"
#include "game/ui/DeathMatchUI.h"
#include "game/ui/KillPopupUI.h"
#include "game/ui/MatchScreenSettings.h"

#include <gtest/gtest.h>

namespace {

namespace PR = Talvik::PondRush;

// Finds a text label by the name of its direct parent, not of its own object: the clock's text,
// for example, sits on a child of "Timer". The first match wins, and null comes back when no label
// has such a parent.
engine::TextLabel* LabelUnder(PR::DeathMatchUI& ui, const std::string& object) {
    for (engine::TextLabel* l : ui.gameObject().GetComponentsInChildren<engine::TextLabel>(true)) {
        const engine::Transform* parent = l->transform().parent();
        // A label on a root object has no parent, so the null test must come before the name is
        // read.
        if (parent != nullptr && parent->gameObject().name() == object) return l;
    }
    return nullptr;
}

class MatchScreenBuilderTest : public ::testing::Test {
protected:
    engine::MemoryStore store;
    // Members are constructed in the order they are declared. The assets take a reference to the
    // store, so the store has to stand above them.
    pond::GameAssets assets{store};
    PR::MatchScreenSettings settings = PR::MatchScreenSettings::Load();
    engine::World world{5};
    engine::Camera* camera = nullptr;
    PR::DeathMatchUI* ui = nullptr;

    // The controllers and the statistics are woken by hand before the screen is built, and no unit
    // is added here. That lets the first test check that the build alone registers the screen with
    // dmUIController.
    void SetUp() override {
        assets.dmController.OnAwake();
        assets.dmUIController.OnAwake();
        assets.statistics.OnAwake();
        engine::World::BuildScope scope(world);
        camera = &world.CreateObject("Main Camera").AddComponent<engine::Camera>();
        // The width fixes the screen centre at x = 640, the number the clock test compares
        // against.
        camera->SetPixelSize(1280, 720);
        ui = &pond::BuildMatchScreen(world, assets, *camera, settings);
    }

    // Wires a unit by hand. The inner block closes the build scope once the power component,
    // controller and statistics are set, and OnStart runs after that, so it finds them in place.
    // Ids follow the order of the calls: the first unit is 0, which the tests treat as the player,
    // the next is 1.
    PR::DeathMatchAgent& AddUnit(const glm::vec3& position) {
        PR::DeathMatchAgent* agent = nullptr;
        {
            engine::World::BuildScope scope(world);
            engine::GameObject& o = world.CreateObject("unit");
            o.transform().SetPosition(position);
            agent = &o.AddComponent<PR::DeathMatchAgent>();
            agent->power = &o.AddComponent<PR::DeathMatchAgentPower>();
            agent->deathMatchController = &assets.dmController;
            agent->gameStatistics = &assets.statistics;
        }
        agent->OnStart();
        return *agent;
    }
    // Runs n fixed steps of 0.02 s, so 20 frames make 0.4 s of game time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }
};

TEST_F(MatchScreenBuilderTest, IsHiddenAndRegisteredBeforeTheFirstUnit) {
    EXPECT_FALSE(ui->gameObject().activeSelf());
    EXPECT_EQ(assets.dmUIController.ui(), ui);
    EXPECT_EQ(ui->camera(), camera);
    ASSERT_NE(ui->userInputUI, nullptr);
    EXPECT_EQ(ui->userInputUI->name(), "Joystick");
    // Hiding the screen's root has to be enough to keep the labels beneath it from being drawn.
    for (engine::TextLabel* l : ui->gameObject().GetComponentsInChildren<engine::TextLabel>(true))
        EXPECT_FALSE(l->drawable()) << l->gameObject().name();
}

TEST_F(MatchScreenBuilderTest, ShownItLabelsTheUnitsAndRunsTheClockAndTheCounter) {
    PR::DeathMatchAgent& player = AddUnit({0, 0, 10});
    PR::DeathMatchAgent& bot = AddUnit({2, 0, 12});
    assets.dmController.OnAllAgentsCreated();
    ASSERT_EQ(ui->labelCount(), 2u);
    assets.dmTimer.matchTime = 120.0f;
    assets.dmTimer.StartTimer();
    ui->Show();
    Frames(1);

    PR::DeathMatchAgentUI* botLabel = ui->GetAgentUI(1);
    ASSERT_NE(botLabel, nullptr);
    EXPECT_TRUE(botLabel->powerLabel->drawable());
    EXPECT_TRUE(botLabel->nickLabel->drawable());
    EXPECT_EQ(botLabel->nickLabel->text, bot.GetAgentName());
    EXPECT_EQ(botLabel->powerLabel->text, "1");
    // The label takes its x straight from the projection of the unit's position, with no sideways
    // shift.
    EXPECT_FLOAT_EQ(botLabel->screenPosition().x, camera->WorldToScreenPoint({2, 0, 12}).x);

    engine::TextLabel* clock = LabelUnder(*ui, "Timer");
    ASSERT_NE(clock, nullptr);
    // 120 s is 2 minutes and 0 seconds. One 0.02 s step has already run, and it must not drop the
    // reading to 01:59.
    EXPECT_EQ(clock->text, "02:00");
    EXPECT_FLOAT_EQ(clock->screenPosition.x, 640.0f);

    // The player kills: the kill pop-up names the bot, the counter shows one kill after its pulse.
    assets.dmController.OnHeadCollision(0, 1);
    assets.dmController.UpdateCollisions();
    EXPECT_TRUE(ui->winPopup->gameObject().activeSelf());
    EXPECT_EQ(ui->winPopup->nameLabel->text, bot.GetAgentName());
    EXPECT_TRUE(ui->headToHeadPopup->activeSelf());
    // These 0.4 s leave time for the counter's text to change and for the dead bot's label to go.
    Frames(20);
    EXPECT_EQ(LabelUnder(*ui, "KillsCounter")->text, "1");
    EXPECT_FALSE(ui->HasLabel(1));
    (void)player;
}

TEST_F(MatchScreenBuilderTest, BannersSwitchThemselvesOffAfterTheirLifetime) {
    ui->Show();
    ui->OnGameTimerEnd();
    EXPECT_TRUE(ui->timeOutPopoup->activeSelf());
    // The cast drops a fraction of a step, and the 2 extra frames make up for it. A lifetime of
    // 1.5 s, for example, would give about 75 steps, plus 2.
    Frames(static_cast<int>(settings.timeOutPopup.lifetime / 0.02f) + 2);
    EXPECT_FALSE(ui->timeOutPopoup->activeSelf());
}

TEST_F(MatchScreenBuilderTest, AKindBannerShownAgainLivesAnewAndTheOtherKindMakesWay) {
    ui->Show();
    const float life = settings.headToHeadPopup.lifetime;
    const int ticks = static_cast<int>(life / 0.02f);
    ui->OnKill(0, 1, true);
    Frames(ticks - 10);
    ui->OnKill(0, 2, true);
    // Now ticks + 5 frames have passed since the first kill, so its banner would be gone, but just
    // 15 since the second. Had the second kill not restarted the lifetime, the next check would
    // fail.
    Frames(15);
    EXPECT_TRUE(ui->headToHeadPopup->activeSelf()) << "the second kill's banner lives its own lifetime";
    Frames(ticks);
    EXPECT_FALSE(ui->headToHeadPopup->activeSelf());

    ui->OnKill(0, 1, true);
    ui->OnKill(0, 2, false);
    // No frame runs between the two kills, so the swap of banners has to happen inside OnKill
    // itself.
    EXPECT_FALSE(ui->headToHeadPopup->activeSelf());
    EXPECT_TRUE(ui->tailKillPopup->activeSelf());
}

TEST_F(MatchScreenBuilderTest, LabelsOfUnitsSideBySideDoNotCoverEachOtherAndMakeWayAtTheEnd) {
    AddUnit({0, 0, 10});
    AddUnit({0.2f, 0, 10});
    AddUnit({0.1f, 0, 10.1f});
    assets.dmController.OnAllAgentsCreated();
    ui->Show();
    Frames(1);
    const glm::vec3 player = camera->WorldToScreenPoint({0, 0, 10});
    // The player's label keeps its configured offset to within half a pixel, so it is the bots'
    // labels that have to move aside.
    EXPECT_NEAR(ui->GetAgentUI(0)->screenPosition().y, player.y + settings.agentLabel.positionOffset.y, 0.5f)
        << "the player's label stays where it belongs";
    // With j below i, the loops visit each pair once: (1,0), (2,0) and (2,1).
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < i; ++j) {
            const PR::DeathMatchAgentUI& a = *ui->GetAgentUI(i);
            const PR::DeathMatchAgentUI& b = *ui->GetAgentUI(j);
            // Two boxes overlap when their ranges cross on both axes. The strict comparisons let
            // labels touch edge to edge.
            const bool overlap = a.BoxMin().x < b.BoxMax().x && b.BoxMin().x < a.BoxMax().x &&
                                 a.BoxMin().y < b.BoxMax().y && b.BoxMin().y < a.BoxMax().y;
            EXPECT_FALSE(overlap) << "labels " << i << " and " << j;
        }

    ui->OnLevelEnd(true);
    Frames(1);
    EXPECT_FALSE(ui->GetAgentUI(0)->powerLabel->drawable()) << "no label over the end banner";
    EXPECT_TRUE(ui->gameWinPopup->gameObject().activeSelf());
}

} // namespace
