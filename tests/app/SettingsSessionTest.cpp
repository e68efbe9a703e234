// The settings screen in a running game: reached from the lobby's button, its switches and the
// language stored, every visible label in the new language at once, and both read back by the next
// run on the same store.
#include "SceneRoots.h"
#include "TestFiles.h"

#include "app/GameSession.h"
#include "app/UiLayout.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTree.h"
#include "game/services/Vibrator.h"
#include "game/ui/SpriteButton.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// At this step 30 frames are half a second of game time and 5 are about 0.08 seconds.
constexpr float kFrame = 1.0f / 60.0f;

// The directory is made on the first call and shared by all later ones, so each test needs a file
// name of its own or it would read another test's choices.
std::string TempStore(const std::string& name) {
    static const testfiles::TempDir dir("pond-settings");
    return dir.File(name);
}

using apptest::Root;

// Presses a node's button as a finger would.
void Press(engine::GameObject& node) {
    auto* button = node.GetComponent<Talvik::SpriteButton>();
    // A failed assertion returns from Press alone. The test is marked as failed, but its caller
    // carries on with the next line.
    ASSERT_NE(button, nullptr) << node.name();
    button->OnPointerDown({});
    button->OnPointerUp({});
}

// Gives back a copy, so a result kept by a caller does not follow later changes of the label. The
// component is used unchecked: the path must lead to a node with a UiText.
std::string Text(engine::GameObject& root, const std::string& path) {
    return pond::NodeComponent<engine::UiText>(root, path)->text;
}

// One run of the game on the given store file, started and stepped for half a second before a test
// touches it. Two of these made one after the other on the same path stand for quitting and
// starting again.
struct Session {
    explicit Session(const std::string& store) {
        options.storePath = store;
        session = std::make_unique<pond::GameSession>(options, false);
        session->Start();
        for (int i = 0; i < 30; ++i) session->world().Step(kFrame);
    }
    engine::World& world() { return session->world(); }
    engine::GameObject& Screen(const std::string& name) {
        engine::GameObject* o = Root(world(), name);
        // An assertion macro cannot be used in a function that returns a reference, so a missing
        // screen is thrown, which the test framework reports as a failure.
        if (o == nullptr) throw std::runtime_error("no " + name);
        return *o;
    }
    // Declared before the session, so the options are destroyed after the game that was made from
    // them.
    pond::AppOptions options;
    std::unique_ptr<pond::GameSession> session;
};

TEST(SettingsSession, ChoicesAreStoredAppliedAtOnceAndReadBack) {
    engine::LogCapture log;
    const std::string store = TempStore("settings.db");
    bool vibrationBefore = false;
    {
        // The block ends this run before the second one opens the same file. Nothing in this test
        // calls Save, so the choices must have reached the file by the time the session is gone.
        Session s(store);
        engine::GameObject& lobby = s.Screen("LobbyCanvas");
        engine::GameObject& settings = s.Screen("SettingsScreen");
        ASSERT_TRUE(lobby.activeSelf());
        ASSERT_FALSE(settings.activeSelf());
        Press(pond::Node(lobby, "Settings"));
        for (int i = 0; i < 5; ++i) s.world().Step(kFrame);
        ASSERT_TRUE(settings.activeSelf());

        // The switch is process-wide state and its starting value is not assumed: the checks ask
        // only that the press flips it, from true to false or the other way.
        vibrationBefore = Talvik::Vibrator::IsEnabled();
        Press(pond::Node(settings, "SettingsCanvas/Panel/Vibration/Switch"));
        EXPECT_EQ(Talvik::Vibrator::IsEnabled(), !vibrationBefore);
        EXPECT_EQ(pond::Node(settings, "SettingsCanvas/Panel/Vibration/Switch/On").activeSelf(), !vibrationBefore);

        Press(pond::Node(settings, "SettingsCanvas/Panel/Languages/LanguageRU"));
        // No frame is stepped between the press and these checks, so the store, the labels and the
        // selection marks must all change within the press.
        EXPECT_EQ(s.session->assets().store.GetString("language", ""), "RU");
        EXPECT_EQ(Text(settings, "SettingsCanvas/Panel/Title"), "Настройки");
        EXPECT_TRUE(pond::Node(settings, "SettingsCanvas/Panel/Languages/LanguageRU/Selected").activeSelf());
        EXPECT_FALSE(pond::Node(settings, "SettingsCanvas/Panel/Languages/LanguageEN/Selected").activeSelf());
        // The hidden lobby's labels, keyed and written by code, are already in Russian.
        EXPECT_EQ(Text(lobby, "Tutorial/Hint"), "Потяни, чтобы плыть!");
        EXPECT_EQ(Text(lobby, "Levels/Label"), "Уровень 1");

        // Steering while the settings are up does not start the match.
        for (int i = 0; i < 5; ++i) {
            s.session->assets().joystick.Press();
            s.session->assets().joystick.SetAxes(1.0f, 0.0f);
            s.world().Step(kFrame);
        }
        // The stick is let go and centred before the screen is closed; a stick still held over
        // would be steering again once the lobby is back.
        s.session->assets().joystick.Release();
        s.session->assets().joystick.SetAxes(0.0f, 0.0f);
        for (int i = 0; i < 3; ++i) s.world().Step(kFrame);
        EXPECT_TRUE(settings.activeSelf());

        Press(pond::Node(settings, "SettingsCanvas/Panel/Close"));
        for (int i = 0; i < 5; ++i) s.world().Step(kFrame);
        EXPECT_TRUE(lobby.activeSelf());
        EXPECT_FALSE(settings.activeSelf());
    }
    Session again(store);
    EXPECT_EQ(again.session->assets().localization.manager.GetLanguage(), "RU");
    EXPECT_EQ(Text(again.Screen("SettingsScreen"), "SettingsCanvas/Panel/Title"), "Настройки");
    EXPECT_EQ(Talvik::Vibrator::IsEnabled(), !vibrationBefore);
    // The flag outlives both sessions, so it is put back for the tests that run after this one in
    // the same process.
    Talvik::Vibrator::Enable(vibrationBefore);
}

TEST(SettingsSession, UnknownStoredLanguageFallsBackToTheDefault) {
    engine::LogCapture log;
    const std::string store = TempStore("bad-language.db");
    {
        Session s(store);
        // Written straight into the store, past the language buttons, as the screen offers no way
        // to choose "XX". The explicit Save puts it in the file for the next run.
        s.session->assets().store.SetString("language", "XX");
        s.session->assets().store.Save();
    }
    Session again(store);
    EXPECT_EQ(again.session->assets().localization.manager.GetLanguage(), "EN");
    // The capture spans both sessions, so this asks for at least one warning and not for an exact
    // number.
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 1u);
}

} // namespace
