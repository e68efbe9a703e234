// The match screen: labels by agent id, power updates, kill pop-ups, the end of the match.
#include "UiFixture.h"

#include "engine/core/Log.h"
#include "engine/render/Unseen.h"
#include "game/core/TimerBehaviour.h"
#include "game/ui/DeathMatchUI.h"
#include "game/ui/KillPopupUI.h"

#include <gtest/gtest.h>

namespace uitest {
namespace {

// Builds the screen from bare objects and wires its fields by hand, so that a test can watch a
// widget through the fixture's own pointer. Those pointers refer to objects created in w.world,
// and the fixture does not delete them.
class MatchScreenTest : public ::testing::Test {
protected:
    UiWorld w;
    // The screen is given the address of this template and needs it whenever a unit is added, long
    // after SetUp has returned. It therefore has to be a member, not a local.
    engine::ObjectTemplate labelTemplate = LabelTemplate();
    DeathMatchUI* ui = nullptr;
    engine::GameObject* labelsRoot = nullptr;
    engine::GameObject* joystick = nullptr;
    engine::GameObject* debugPanel = nullptr;
    engine::GameObject* headToHead = nullptr;
    engine::GameObject* tailKill = nullptr;
    engine::GameObject* timeOut = nullptr;
    KillPopupUI* winPopup = nullptr;
    KillPopupUI* losePopup = nullptr;
    KillPopupUI* gameWinPopup = nullptr;

    // Makes a pop-up with its timer on the root and its name label on a child. It starts inactive,
    // so a test that finds it active knows that the screen switched it on. The hide delay of 1 s
    // is what the timing test counts with.
    KillPopupUI* Popup(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& root = w.world.CreateObject(name, &parent.transform());
        auto& popup = root.AddComponent<KillPopupUI>();
        popup.timer = &root.AddComponent<TimerBehaviour>();
        popup.nameLabel = &w.world.CreateObject("name", &root.transform()).AddComponent<engine::TextLabel>();
        popup.hideDelay = 1.0f;
        root.SetActive(false);
        return &popup;
    }
    // The banners without a name are plain objects. They start switched off for the same reason as
    // the pop-ups.
    engine::GameObject* Hidden(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& o = w.world.CreateObject(name, &parent.transform());
        o.SetActive(false);
        return &o;
    }

    void SetUp() override {
        {
            engine::World::BuildScope scope(w.world);
            engine::GameObject& screen = w.world.CreateObject("screen");
            ui = &screen.AddComponent<DeathMatchUI>();
            labelsRoot = &w.world.CreateObject("labels", &screen.transform());
            joystick = &w.world.CreateObject("joystick", &screen.transform());
            debugPanel = &w.world.CreateObject("debug", &screen.transform());
            winPopup = Popup(screen, "win");
            losePopup = Popup(screen, "lose");
            gameWinPopup = Popup(screen, "game win");
            headToHead = Hidden(screen, "head to head");
            tailKill = Hidden(screen, "tail kill");
            timeOut = Hidden(screen, "time out");
            ui->agentUITemplate = &labelTemplate;
            ui->agentsUIRoot = &labelsRoot->transform();
            ui->controller = &w.uiController;
            ui->userInputUI = joystick;
            ui->debugPanelRoot = debugPanel;
            ui->winPopup = winPopup;
            ui->losePopup = losePopup;
            ui->gameWinPopup = gameWinPopup;
            ui->headToHeadPopup = headToHead;
            ui->tailKillPopup = tailKill;
            ui->timeOutPopoup = timeOut;
            ui->mainCamera = w.camera;
        }
        // Init registers with the controller and hides the debug panel, so it has to follow the
        // wiring above. The screen is inactive from here until a test calls Show.
        ui->Init();
    }

    // The id must have a label, because the result of GetAgentUI is used without a null check.
    std::string NameOf(int id) const { return ui->GetAgentUI(id)->GetNick(); }
};

TEST_F(MatchScreenTest, InitHidesTheScreenAndTheDebugPanelAndRegistersWithTheController) {
    EXPECT_FALSE(ui->gameObject().activeSelf());
    EXPECT_FALSE(debugPanel->activeSelf());
    EXPECT_EQ(w.uiController.ui(), ui);
    EXPECT_EQ(ui->camera(), w.camera);
    EXPECT_EQ(ui->GetScreenType(), ScreenType::Gameplay);
}

TEST_F(MatchScreenTest, LabelsAreCreatedAndDestroyedByAgentId) {
    // Ids are given in the order of these calls, so the player is 0 and the bot is 1.
    TestUnit player = w.AddUnit({0, 0, 10});
    TestUnit bot = w.AddUnit({3, 0, 10});
    ASSERT_EQ(ui->labelCount(), 2u);
    DeathMatchAgentUI* botLabel = ui->GetAgentUI(1);
    ASSERT_NE(botLabel, nullptr);
    EXPECT_EQ(&botLabel->transform().parent()->gameObject(), labelsRoot);
    EXPECT_EQ(NameOf(0), "Player");
    EXPECT_EQ(NameOf(1), "Bot 1");
    EXPECT_EQ(botLabel->AgentId(), 1);

    // A second registration of the same id changes nothing.
    ui->RegisterAgent(*bot.agent);
    EXPECT_EQ(ui->labelCount(), 2u);
    // The same pointer proves that the existing label was kept, not replaced by a new one under
    // the same id.
    EXPECT_EQ(ui->GetAgentUI(1), botLabel);

    // The weak reference is taken while the label still exists. Removal drops the id at once but
    // the object lives until the frame ends, after which botLabel must not be used; the weak
    // reference then simply reads as empty.
    engine::WeakRef<engine::GameObject> botLabelObject(&botLabel->gameObject());
    w.dmController.RemoveAgent(*bot.agent);
    EXPECT_FALSE(ui->HasLabel(1));
    EXPECT_TRUE(ui->HasLabel(0));
    w.Frames(1);
    EXPECT_FALSE(botLabelObject) << "the label's object goes at the end of the frame";

    // An id without a label is ignored.
    w.dmController.RemoveAgent(*bot.agent);
    EXPECT_EQ(ui->labelCount(), 1u);
    (void)player;
}

TEST_F(MatchScreenTest, PowerChangesReachTheLabelOfThatAgent) {
    TestUnit player = w.AddUnit({0, 0, 10});
    TestUnit bot = w.AddUnit({3, 0, 10});
    bot.agent->ChangePower(6);
    // A unit starts with power 1 and ChangePower adds to it, so 1 + 6 gives 7. The target is set
    // even though the screen is still hidden.
    EXPECT_EQ(ui->GetAgentUI(1)->targetPower(), 7);
    EXPECT_EQ(ui->GetAgentUI(0)->targetPower(), 1);
    ui->Show();
    // The displayed number follows its target over time, so the text is read after 0.3 s, not
    // straight after Show.
    w.Seconds(0.3f);
    EXPECT_EQ(ui->GetAgentUI(1)->powerLabel->text, "7");
    EXPECT_FLOAT_EQ(ui->GetAgentUI(1)->back->backSize.x, 20.0f);
    (void)player;
}

TEST_F(MatchScreenTest, AnUnregisteredAgentIsReportedAndGetsNoUpdate) {
    TestUnit player = w.AddUnit({0, 0, 10});
    engine::GameObject& stray = w.world.CreateObject("stray");
    auto& agent = stray.AddComponent<DeathMatchAgent>();
    engine::LogCapture log;
    // This agent was not registered and so still has the id -1. The lookup finds no label, reports
    // the id and must not create one.
    ui->OnAgentPowerChange(agent);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No agent with id -1"));
    EXPECT_EQ(ui->labelCount(), 1u);
    (void)player;
}

TEST_F(MatchScreenTest, ShowColoursTheLabelsAndTheFrameTickMovesThemWithTheirUnits) {
    const glm::vec4 blue(0.1f, 0.2f, 1.0f, 1.0f);
    TestUnit player = w.AddUnit({0, 0, 10});
    TestUnit bot = w.AddUnit({1, 0, 10}, &blue);
    ui->Show();
    EXPECT_TRUE(ui->gameObject().activeSelf());
    // The colour is checked before a frame has run, so Show itself has to apply it.
    EXPECT_EQ(ui->GetAgentUI(1)->nickLabel->color, blue);
    // This first frame places the label over the unit. Without it, the position stored next would
    // not be a fair starting point.
    w.Frames(1);
    const float before = ui->GetAgentUI(1)->screenPosition().x;
    bot.object->transform().SetPosition({2, 0, 10});
    w.Frames(1);
    EXPECT_GT(ui->GetAgentUI(1)->screenPosition().x, before);
    EXPECT_FLOAT_EQ(ui->GetAgentUI(1)->screenPosition().x, w.camera->WorldToScreenPoint({2, 0, 10}).x);
    (void)player;
}

// A run that never draws (headless) spends nothing on following units with their labels.
class UnseenMatchScreenTest : public MatchScreenTest {
protected:
    // The base class has already constructed w when this body runs, and SetUp comes later, so the
    // world is marked before the screen is built in it.
    UnseenMatchScreenTest() { engine::MarkUnseen(w.world); }
};

TEST_F(UnseenMatchScreenTest, LabelsAreKeptButNotMovedWithTheirUnits) {
    TestUnit player = w.AddUnit({0, 0, 10});
    TestUnit bot = w.AddUnit({1, 0, 10});
    ui->Show();
    w.Frames(1);
    ASSERT_TRUE(ui->HasLabel(1));
    const glm::vec3 before = ui->GetAgentUI(1)->screenPosition();
    bot.object->transform().SetPosition({2, 0, 10});
    w.Frames(1);
    // The unit moved from x = 1 to x = 2, a move that shifts the label in a world that is drawn.
    // Here the position must stay exactly as it was.
    EXPECT_EQ(ui->GetAgentUI(1)->screenPosition(), before);
    (void)player;
}

// A kill and what it should show. Id 0 is the player, and the four flags after headToHead are the
// expected states of the win pop-up, the lose pop-up, the head-on banner and the tail banner.
struct KillCase {
    const char* name;
    int winner;
    int loser;
    bool headToHead;
    bool win, lose, headPopup, tailPopup;
    const char* shownName; // on the pop-up that shows, if any
};

// The fixture supplies the wired screen through SetUp, and the parameter interface supplies
// GetParam.
class KillPopupsTest : public MatchScreenTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillPopupsTest, OnlyKillsInvolvingThePlayerShowPopups) {
    const KillCase& c = GetParam();
    const glm::vec4 green(0.1f, 0.9f, 0.2f, 1.0f), pink(1.0f, 0.4f, 0.7f, 1.0f);
    // The units get ids 0, 1 and 2. Bot 1 is green and bot 2 is pink, so the colour on a pop-up
    // tells which bot it took its data from.
    w.AddUnit({0, 0, 10});
    w.AddUnit({1, 0, 10}, &green);
    w.AddUnit({2, 0, 10}, &pink);
    ui->Show();
    ui->OnKill(c.winner, c.loser, c.headToHead);
    EXPECT_EQ(winPopup->gameObject().activeSelf(), c.win);
    EXPECT_EQ(losePopup->gameObject().activeSelf(), c.lose);
    EXPECT_EQ(headToHead->activeSelf(), c.headPopup);
    EXPECT_EQ(tailKill->activeSelf(), c.tailPopup);
    // Picks whichever side is not the player: a winner of 2 and a loser of 0 give 2, hence pink.
    // When bots kill each other the value is not used, since neither pop-up is expected.
    const int other = c.winner == 0 ? c.loser : c.winner;
    if (c.win) {
        EXPECT_EQ(winPopup->nameLabel->text, c.shownName);
        EXPECT_EQ(winPopup->nameLabel->color, other == 1 ? green : pink);
    }
    if (c.lose) {
        EXPECT_EQ(losePopup->nameLabel->text, c.shownName);
        EXPECT_EQ(losePopup->nameLabel->color, other == 1 ? green : pink);
    }
}

// The head-on and tail banners belong to the player's own kills. When the player dies, both stay
// off, whichever way the kill happened, and a kill between bots shows nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, KillPopupsTest,
    ::testing::Values(KillCase{"PlayerHeadOnKill", 0, 2, true, true, false, true, false, "Bot 2"},
                      KillCase{"PlayerTailKill", 0, 1, false, true, false, false, true, "Bot 1"},
                      KillCase{"PlayerKilledHeadOn", 1, 0, true, false, true, false, false, "Bot 1"},
                      KillCase{"PlayerKilledByTail", 2, 0, false, false, true, false, false, "Bot 2"},
                      KillCase{"BotKillsBot", 1, 2, true, false, false, false, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchScreenTest, AKillWithinTheHideDelayStartsThePopupOver) {
    w.AddUnit({0, 0, 10});
    w.AddUnit({1, 0, 10});
    w.AddUnit({2, 0, 10});
    ui->Show();
    ui->OnKill(0, 1, true);
    w.Seconds(0.6f);
    ui->OnKill(0, 2, false);
    EXPECT_EQ(winPopup->nameLabel->text, "Bot 2");
    w.Seconds(0.9f); // 1.5 s after the first kill, 0.9 s after the second
    // Had the second kill not restarted the 1 s delay, the pop-up would have begun to hide 0.5 s
    // ago.
    EXPECT_EQ(winPopup->phase(), KillPopupUI::Phase::Shown);
    w.Seconds(0.2f);
    // That makes 1.1 s since the second kill, just past the delay. The object stays active while
    // it disappears, so the phase, not activeSelf, tells the two states apart.
    EXPECT_EQ(winPopup->phase(), KillPopupUI::Phase::Hiding);
    EXPECT_TRUE(winPopup->gameObject().activeSelf());
    w.Seconds(0.8f); // 0.9 s into the disappearance
    EXPECT_TRUE(winPopup->gameObject().activeSelf());
    // At about 1.1 s into the disappearance the object is switched off and the phase returns to
    // Hidden.
    w.Seconds(0.2f);
    EXPECT_FALSE(winPopup->gameObject().activeSelf());
    EXPECT_EQ(winPopup->phase(), KillPopupUI::Phase::Hidden);
}

TEST_F(MatchScreenTest, TheEndHidesTheJoystickAndAWinSwapsTheKillPopupForTheWinPopup) {
    w.AddUnit({0, 0, 10});
    w.AddUnit({1, 0, 10});
    ui->Show();
    // Puts the kill pop-up on screen first, so that the check after OnLevelEnd proves it was taken
    // down and had not simply been off.
    ui->OnKill(0, 1, true);
    ui->OnLevelEnd(true);
    EXPECT_FALSE(joystick->activeSelf());
    EXPECT_FALSE(winPopup->gameObject().activeSelf());
    EXPECT_TRUE(gameWinPopup->gameObject().activeSelf());
    // The win pop-up names nobody: its text is empty and its colour is plain white, not one left
    // over from a unit.
    EXPECT_EQ(gameWinPopup->nameLabel->text, "");
    EXPECT_EQ(gameWinPopup->nameLabel->color, glm::vec4(1.0f));
}

TEST_F(MatchScreenTest, ALossShowsNoWinPopupAndTheClockShowsTheTimeOut) {
    // No unit is added, so the end of the match also has to work with no labels at all.
    ui->Show();
    ui->OnLevelEnd(false);
    EXPECT_FALSE(joystick->activeSelf());
    EXPECT_FALSE(gameWinPopup->gameObject().activeSelf());
    // The time-out banner has its own call and doesn't depend on the result passed to OnLevelEnd.
    ui->OnGameTimerEnd();
    EXPECT_TRUE(timeOut->activeSelf());
}

TEST_F(MatchScreenTest, WithoutALabelTemplateUnitsGetNoLabelAndNothingBreaks) {
    // The template is removed after Init but before the first unit, since labels are made as units
    // register.
    ui->agentUITemplate = nullptr;
    engine::LogCapture log;
    w.AddUnit({0, 0, 10});
    w.AddUnit({1, 0, 10});
    EXPECT_EQ(ui->labelCount(), 0u);
    // Two units go without a label, yet the missing template is reported once, not once per unit.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    ui->OnKill(0, 1, true);
    // The pop-up takes the victim's name from its label. With no label there, the name stays empty
    // and the kill is still handled.
    EXPECT_EQ(winPopup->nameLabel->text, "");
}

} // namespace
} // namespace uitest
