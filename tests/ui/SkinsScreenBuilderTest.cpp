// The skins screen as the game scene builds it from the authored layout: hidden until shown, one tab
// per authored tab, and every skin button showing a picture drawn by its own camera and duck.
#include "app/GameAssets.h"
#include "app/SkinsScreenBuilder.h"

#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/UiRawImage.h"
#include "game/skins/UnitSkinBehaviour.h"
#include "game/ui/SkinButton.h"
#include "game/ui/UnitSkinsUI.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(SkinsScreenBuilder, EverySkinButtonShowsItsOwnRenderedIcon) {
    engine::MemoryStore store;
    pond::GameAssets assets{store};
    engine::World world{5};
    Talvik::UnitSkinsUI* screen = pond::BuildSkinsScreen(world, assets, {});
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->gameObject().activeSelf());
    EXPECT_EQ(screen->tabsButtons.size(), assets.screens.skins.tabs.size());
    ASSERT_FALSE(screen->skinButtons.empty());

    std::set<std::uint32_t> targets;
    for (Talvik::SkinButton* button : screen->skinButtons) {
        ASSERT_NE(button->iconModel, nullptr);
        auto images = button->gameObject().GetComponentsInChildren<engine::UiRawImage>(true);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_NE(images[0]->renderTarget, 0u);
        targets.insert(images[0]->renderTarget);
    }
    EXPECT_EQ(targets.size(), screen->skinButtons.size());
    // The icon cameras draw into those pictures only: none of them can become the scene's main camera.
    world.Step(0.02f);
    EXPECT_EQ(engine::Camera::Main(world), nullptr);
}

} // namespace
