// The unit upgrade screen and its 3D view: the duck drawn into a render texture that the screen and
// the lobby's card both show (built the same headless), unit levels bought with coins up to the last,
// and the view's pooled upgrade effect.
#include "app/GameAssets.h"
#include "app/LobbyBuilder.h"
#include "app/UiLayout.h"
#include "app/UnitUpgradeBuilder.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRawImage.h"
#include "engine/ui/UiText.h"
#include "game/skins/UnitSkinBehaviour.h"
#include "game/ui/ButtonNotificationMark.h"
#include "game/ui/LobbyUI.h"
#include "game/ui/SpriteButton.h"
#include "game/ui/UnitLevelBadge.h"
#include "game/ui/UnitUpgrade3dView.h"
#include "game/ui/UnitUprgadeUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Joins the text of the logged errors, one per line, so that a failed count also says what went
// wrong. Empty when there were none.
std::string Errors(const engine::LogCapture& log) {
    std::string out;
    for (const auto& e : log.Entries())
        if (e.level == engine::LogLevel::Error) out += e.text + "\n";
    return out;
}

using namespace Talvik;

constexpr float kFrame = 0.05f;

// Builds the real lobby and upgrade screen from the game's assets, with an in-memory store and a
// clock set by hand, so no window or saved profile is needed.
class UnitUpgradeTest : public ::testing::Test {
protected:
    UnitUpgradeTest() {
        pond::SetUpLocalization(assets.localization, "EN");
        clock->SetUtcMilliseconds(63'900'000'000'000);
        assets.offlineCoins = std::make_unique<PlayerOfflineCoins>(assets.playerData, store, *clock);
        assets.playerData.LoadData();
        assets.playerData.SetCurrentLevelIndex(3);
        while (assets.playerData.CurrentWin() < 3) assets.playerData.OnWin();
        engine::World::BuildScope scope(world);
        // The lobby comes first because the upgrade builder is handed its canvas, where the card
        // under Main/UnitCard shows the same view.
        lobby = pond::BuildLobby(world, assets, assets.screens, nullptr);
        unit = pond::BuildUnitUpgrade(world, assets, assets.screens, lobby.canvas);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    engine::GameObject& N(const std::string& path) { return pond::Node(unit.screen->gameObject(), path); }
    // Looks only at the world's root objects, so the view's camera must stay a root to be found.
    // The first camera with a target texture is taken, and null means there is none.
    engine::Camera* ViewCamera() {
        for (engine::Transform* t : world.Roots())
            if (auto* c = t->gameObject().GetComponent<engine::Camera>(); c != nullptr && c->targetTexture != nullptr) return c;
        return nullptr;
    }
    // Counts hidden parents too: an object that is itself active but sits under a hidden screen is
    // not shown.
    static bool Shown(const engine::GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

    // Declared first, so it also captures what is logged while the assets load.
    engine::LogCapture log;
    engine::MemoryStore store;
    pond::GameAssets assets{store};
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    // Declared after the assets and so destroyed before them, because the objects in it point to
    // assets, profile and screens. It shares the clock with the fixture.
    engine::World world{5, clock};
    pond::LobbyScreen lobby;
    pond::UnitUpgradeScreen unit;
};

TEST_F(UnitUpgradeTest, TheDuckIsDrawnIntoOneTextureThatTheScreenAndTheLobbyCardShow) {
    ASSERT_NE(unit.screen, nullptr);
    ASSERT_NE(unit.view, nullptr);
    ASSERT_NE(unit.lobbyCard, nullptr);
    ASSERT_NE(unit.model, nullptr);
    engine::Camera* camera = ViewCamera();
    ASSERT_NE(camera, nullptr);
    // The screen's picture and the lobby's card are both compared with this id, which proves that
    // there is one texture and not two alike.
    const std::uint32_t id = camera->targetTexture->id();
    EXPECT_NE(id, 0u);
    EXPECT_EQ(camera->pixelWidth, camera->targetTexture->width());
    EXPECT_EQ(pond::NodeComponent<engine::UiRawImage>(unit.screen->gameObject(), "Frame/View")->renderTarget, id);
    EXPECT_EQ(pond::NodeComponent<engine::UiRawImage>(*lobby.canvas, "Main/UnitCard/View")->renderTarget, id);
    EXPECT_EQ(&unit.view->gameObject(), &N("Frame/View"));
    EXPECT_EQ(engine::Camera::Main(world), nullptr) << "a texture camera is never the main one";

    // The camera draws only while a picture of it is up: the lobby's card, then the screen.
    lobby.screen->Init();
    unit.screen->Init();
    Frames(2);
    // Both screens are initialised but neither is shown, so nothing needs the picture yet.
    EXPECT_FALSE(camera->enabled());
    lobby.screen->Show();
    Frames(2);
    EXPECT_TRUE(camera->enabled());
    EXPECT_EQ(engine::Camera::TextureCameras(world), std::vector<engine::Camera*>{camera});
    // By then the profile is loaded: the duck wears its skin.
    EXPECT_EQ(unit.model->currentSkinId(), assets.playerData.CurrentSkinId());
    lobby.screen->Hide();
    // The lobby closes and the screen opens before the next frame, so the camera is handed from
    // one picture to the other and must still be on.
    unit.screen->Show();
    Frames(2);
    EXPECT_TRUE(camera->enabled());
    unit.screen->Hide();
    Frames(2);
    EXPECT_FALSE(camera->enabled());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << Errors(log);
}

TEST_F(UnitUpgradeTest, UnitLevelsAreBoughtWithCoinsUpToTheLast) {
    unit.screen->Init();
    const int price = assets.unitLevelups.GetUnitUpgradePrice(1);
    ASSERT_GT(price, 0);
    // Exactly the price of the first step, so one purchase leaves 0 coins and the button must
    // switch itself off.
    assets.playerData.AddCoins(price, true);
    unit.screen->Show();
    Frames(1);
    auto* label = pond::NodeComponent<engine::UiText>(unit.screen->gameObject(), "Level");
    EXPECT_EQ(label->text, "Speed Lv. 1");
    EXPECT_EQ(pond::NodeComponent<engine::UiText>(N("Upgrade"), "Value")->text, std::to_string(price));
    EXPECT_TRUE(unit.screen->upgradeSpriteButton->IsEnabled());
    EXPECT_TRUE(Shown(&N("Upgrade/Mark")));
    EXPECT_EQ(world.Get<engine::UiEventSystem>().selected(), &N("Upgrade"));

    // Goes through the button, which also tests that it is wired to the screen. The direct call
    // further down goes past the disabled button, to show that the screen checks the coins itself.
    unit.screen->upgradeSpriteButton->OnPointerDown({});
    EXPECT_EQ(assets.playerData.UnitLevel(), 2);
    EXPECT_EQ(assets.playerData.Coins(), 0);
    EXPECT_EQ(label->text, "Speed Lv. 2");
    EXPECT_FALSE(unit.screen->upgradeSpriteButton->IsEnabled());
    EXPECT_FALSE(Shown(&N("Upgrade/Mark")));
    unit.screen->OnUpgradeButtonClick(); // without the coins
    EXPECT_EQ(assets.playerData.UnitLevel(), 2);

    // The highest level: no button, no mark, and no way past it.
    const int maxLevel = assets.unitLevelups.GetUnitMaxLevel();
    // Must cover every level that is left. A click without enough coins changes nothing, so the
    // loop below would never end if the money ran out first.
    assets.playerData.AddCoins(1'000'000, true);
    while (assets.playerData.UnitLevel() < maxLevel) unit.screen->OnUpgradeButtonClick();
    EXPECT_EQ(label->text, "Speed Lv. MAX");
    EXPECT_FALSE(Shown(&N("Upgrade")));
    const int coins = assets.playerData.Coins();
    // There are coins to spare here, so it is the level limit that stops the purchase, and no
    // coins may be taken.
    unit.screen->OnUpgradeButtonClick();
    EXPECT_EQ(assets.playerData.UnitLevel(), maxLevel);
    EXPECT_EQ(assets.playerData.Coins(), coins);
    // The lobby's card says the same.
    lobby.screen->Init();
    // The card was not open during the purchases, so it has to read the level when it is shown.
    lobby.screen->Show();
    Frames(1);
    EXPECT_EQ(pond::NodeComponent<engine::UiText>(*lobby.canvas, "Main/UnitCard/Label")->text, "Speed Lv. MAX");
}

TEST_F(UnitUpgradeTest, EveryProfileChangePlaysAPooledEffect) {
    unit.screen->Init();
    unit.screen->Show();
    Frames(1);
    UnitUpgrade3dView& view = *unit.view;
    EXPECT_EQ(view.pooledEffects(), 1u);
    EXPECT_FALSE(Shown(view.upgardeEffect));
    // Coins are enough to set off the effect: it answers to a change of the profile, not only to a
    // new level.
    assets.playerData.AddCoins(10, true);
    EXPECT_TRUE(Shown(view.upgardeEffect));
    EXPECT_EQ(view.playingEffects(), 1u);

    // A second change while the first plays: a copy joins the pool under the same parent.
    engine::ObjectTemplate copy("Effect", [](engine::GameObject& root) { root.AddComponent<engine::RectTransform>(); });
    // The view keeps only a pointer to this local template, so the template must stay alive for as
    // long as the view may need another copy.
    view.effectCopy = &copy;
    assets.playerData.AddCoins(10, true);
    ASSERT_EQ(view.pooledEffects(), 2u);
    EXPECT_EQ(view.playingEffects(), 2u);

    // The lifetime in frames is cut down to a whole number, and the two extra frames make sure
    // that both effects have run out.
    Frames(static_cast<int>(view.effectLifeTime / kFrame) + 2);
    EXPECT_EQ(view.playingEffects(), 0u);
    EXPECT_FALSE(Shown(view.upgardeEffect));
    // Shown again: the same pool, idle instances reused.
    unit.screen->Hide();
    unit.screen->Show();
    EXPECT_EQ(view.pooledEffects(), 2u);
    // Both instances are idle by now, so one of them is used again: the pool stays at 2 and only
    // one plays.
    assets.playerData.AddCoins(10, true);
    EXPECT_EQ(view.pooledEffects(), 2u);
    EXPECT_EQ(view.playingEffects(), 1u);
    // Hidden, it no longer listens.
    unit.screen->Hide();
    Frames(static_cast<int>(view.effectLifeTime / kFrame) + 2);
    assets.playerData.AddCoins(10, true);
    // The effect started before hiding is still counted, though its lifetime has passed. Had the
    // view gone on listening, the change above would have made it 2, and with running timers the
    // first would have ended.
    EXPECT_EQ(view.playingEffects(), 1u) << "the timers stop with the view, nothing new starts";
}

} // namespace
