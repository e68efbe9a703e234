// Keyboard and controller play in a running game: every screen comes up with a button selected, so
// Enter or a controller's confirm works without a mouse, and the arrows move between buttons only
// where they do not steer.
#include "SceneRoots.h"
#include "TestFiles.h"

#include "app/GameAssets.h"
#include "app/GameSession.h"
#include "app/UiLayout.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/UiEventSystem.h"
#include "game/services/SoundManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Errors(const engine::LogCapture& log) {
    std::string out;
    for (const auto& e : log.Entries())
        if (e.level == engine::LogLevel::Error) out += e.text + "\n";
    return out;
}

constexpr float kFrame = 1.0f / 60.0f;

std::string TempStore(const std::string& name) {
    static const testfiles::TempDir dir("pond-selection");
    return dir.File(name);
}

using apptest::Root;

bool Under(const engine::GameObject* o, const engine::GameObject& root) {
    for (const engine::Transform* t = o != nullptr ? &o->transform() : nullptr; t != nullptr; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

class ScreenSelection : public ::testing::Test {
protected:
    void Start(const std::string& store, bool autopilot) {
        options.storePath = TempStore(store);
        session = std::make_unique<pond::GameSession>(options, autopilot);
        session->Start();
        Frames(30);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world().Step(kFrame);
    }
    engine::World& world() { return session->world(); }
    engine::UiEventSystem& events() { return world().Get<engine::UiEventSystem>(); }
    Talvik::GameMessagesManager& messages() { return session->assets().messages; }
    engine::GameObject& Screen(const std::string& name) {
        engine::GameObject* o = Root(world(), name);
        if (o == nullptr) throw std::runtime_error("no " + name);
        return *o;
    }
    void Confirm() {
        events().Confirm(true);
        events().Confirm(false);
    }

    engine::LogCapture log;
    pond::AppOptions options;
    std::unique_ptr<pond::GameSession> session;
};

TEST_F(ScreenSelection, EveryMenuScreenComesUpWithAButtonToConfirm) {
    Start("menus.db", false);
    engine::GameObject& lobby = Screen("LobbyCanvas");
    ASSERT_TRUE(lobby.activeInHierarchy());
    // The tutorial lobby: its one button, and the arrows steer (they start the match).
    EXPECT_EQ(events().selected(), &pond::Node(lobby, "Settings"));
    EXPECT_FALSE(events().steeringKeysNavigate);

    // Enter opens the settings, whose first switch is then selected; Enter again flips it.
    Confirm();
    Frames(5);
    engine::GameObject& settings = Screen("SettingsScreen");
    ASSERT_TRUE(settings.activeInHierarchy());
    EXPECT_EQ(events().selected(), &pond::Node(settings, "SettingsCanvas/Panel/Sound/Switch"));
    EXPECT_TRUE(events().steeringKeysNavigate);
    const bool soundBefore = Talvik::SoundManager::Instance()->IsSoundOn();
    Confirm();
    EXPECT_NE(Talvik::SoundManager::Instance()->IsSoundOn(), soundBefore);
    messages().OnBackInput();
    Frames(5);
    ASSERT_TRUE(lobby.activeInHierarchy());
    EXPECT_EQ(events().selected(), &pond::Node(lobby, "Settings"));
    EXPECT_FALSE(events().steeringKeysNavigate);

    messages().ShowUnitSkinsUI();
    Frames(5);
    engine::GameObject& skins = Screen("SkinsScreen");
    ASSERT_TRUE(skins.activeInHierarchy());
    EXPECT_EQ(events().selected(), &pond::Node(skins, "Body/Skin0"));
    messages().OnBackInput();
    Frames(5);

    messages().ShowUnitUpgradeUI();
    Frames(5);
    engine::GameObject& unit = Screen("UnitUpgradeCanvas");
    ASSERT_TRUE(unit.activeInHierarchy());
    // Nothing affordable yet: the button stays selectable, and back is one step away.
    EXPECT_EQ(events().selected(), &pond::Node(unit, "Upgrade"));
    messages().OnBackInput();
    Frames(5);
    EXPECT_TRUE(lobby.activeInHierarchy());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << Errors(log);
}

TEST_F(ScreenSelection, TheResultsOfferTheRewardThenTheNextButton) {
    Start("results.db", true);
    engine::GameObject& results = Screen("ResultsScreen");
    for (int i = 0; i < 60 * 200 && !results.activeInHierarchy(); ++i) world().Step(kFrame);
    ASSERT_TRUE(results.activeInHierarchy());
    // The reward panel comes in after a moment; its first button is selected as soon as it is up.
    engine::GameObject* first = nullptr;
    for (int i = 0; i < 60 * 5 && !Under(first, results); ++i) {
        world().Step(kFrame);
        first = events().selected();
    }
    ASSERT_TRUE(Under(first, results));
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_TRUE(events().steeringKeysNavigate);
    // Once the next button is up it is what a confirm presses.
    engine::GameObject* next = nullptr;
    for (int i = 0; i < 60 * 20; ++i) {
        world().Step(kFrame);
        engine::GameObject* s = events().selected();
        if (s != nullptr && s->name() == "NextButton") {
            next = s;
            break;
        }
        if (!results.activeInHierarchy()) break;
    }
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->activeInHierarchy());
}

} // namespace
