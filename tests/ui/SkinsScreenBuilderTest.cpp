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

#include "TestFiles.h"

#include "engine/ui/UiImage.h"
#include "engine/ui/UiSprites.h"
#include "game/skins/SkinIconCache.h"
#include "game/skins/SkinsCollection.h"

#include <fstream>
#include <set>

namespace {

// Without an icon cache in the assets, each button gets its own live model and a raw image fed by
// a render target.
TEST(SkinsScreenBuilder, EverySkinButtonShowsItsOwnRenderedIcon) {
    engine::MemoryStore store;
    pond::GameAssets assets{store};
    engine::World world{5};
    Talvik::UnitSkinsUI* screen = pond::BuildSkinsScreen(world, assets, {});
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->gameObject().activeSelf());
    EXPECT_EQ(screen->tabsButtons.size(), assets.screens.skins.tabs.size());
    ASSERT_FALSE(screen->skinButtons.empty());

    // A set drops duplicates, so ending with as many targets as buttons proves that no two buttons
    // share a picture.
    std::set<std::uint32_t> targets;
    for (Talvik::SkinButton* button : screen->skinButtons) {
        ASSERT_NE(button->iconModel, nullptr);
        // The screen is still hidden at this point, so the search is passed true to take in
        // inactive objects.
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

TEST(SkinsScreenBuilder, CachedIconsReplaceTheLiveDucks) {
    engine::MemoryStore store;
    pond::GameAssets assets{store};
    testfiles::TempDir dir("skin-icons");
    const Talvik::PondRush::SkinIconCache cache(dir.path());
    for (const auto& skin : assets.skins.GetAllSkins()) {
        // The stream closes at the end of each pass, so the bytes are on disk before Complete
        // looks at the files.
        std::ofstream out(cache.IconPath(skin.id), std::ios::binary);
        // Only these bytes go into each file, with no picture data after them, and the Complete
        // check below shows that this is enough for the cache.
        const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 192, 0, 0, 0, 192};
        out.write(reinterpret_cast<const char*>(header), sizeof header);
    }
    ASSERT_TRUE(cache.Complete(assets.skins));
    // Set before the screen is built, because the builder chooses between cached and live icons.
    // The assets hold only a pointer: the cache is declared before the world and so outlives it.
    assets.skinIcons = &cache;
    engine::World world{5};
    Talvik::UnitSkinsUI* screen = pond::BuildSkinsScreen(world, assets, {});
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->iconSprite);
    const auto& sprites = world.Get<engine::UiSprites>();
    for (const auto& skin : assets.skins.GetAllSkins()) {
        const engine::UiSprite* sprite = sprites.Find(screen->iconSprite(skin));
        ASSERT_NE(sprite, nullptr) << skin.id;
        // Follows the sprite to its texture and on to the path, which proves that the picture
        // belongs to this very skin and not just to some cached one.
        EXPECT_EQ(sprites.texturePaths().at(sprite->texture), cache.IconPath(skin.id).string());
    }
    for (Talvik::SkinButton* button : screen->skinButtons) {
        EXPECT_EQ(button->iconModel, nullptr) << "no duck or camera draws live";
        EXPECT_TRUE(button->gameObject().GetComponentsInChildren<engine::UiRawImage>(true).empty());
        // The last check reads the front icon, so there must be exactly one.
        ASSERT_EQ(button->icons.size(), 1u);
    }
    // Shown, the buttons carry their skins' pictures.
    screen->gameObject().SetActive(true);
    // Init comes before Show: it splits the catalogue into the tabs from which Show fills the
    // buttons.
    screen->Init();
    screen->Show();
    world.Step(0.02f);
    Talvik::SkinButton* first = screen->skinButtons.front();
    // The expected sprite is looked up from the button's own skin id, so the check holds whichever
    // skin comes first.
    EXPECT_EQ(first->icons.front()->sprite, screen->iconSprite(*assets.skins.GetSkinById(first->GetSkinId())));
}

} // namespace
