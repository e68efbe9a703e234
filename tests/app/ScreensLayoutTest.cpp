// The screens around the match as the content lays them out, at a portrait phone and a landscape
// window, in every language: every node inside the window and every label's text inside its box.
#include "app/GameAssets.h"
#include "app/ScreensBuilder.h"

#include "engine/scene/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiText.h"
#include "game/services/LocalizationManager.h"
#include "game/ui/DMRewardUI.h"
#include "game/ui/DeathMatchCompletedUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The size handed to UiPainter::Layout. The edge checks use the same two numbers, so the laid-out
// window and the tested bounds cannot drift apart.
struct Window {
    int width;
    int height;
};

// Depth first, each parent before its children, with the starting node included. Nothing here asks
// whether a node is active, so the list can also hold hidden ones. The pointers are borrowed from
// the world and are good only while it keeps the objects.
void CollectNodes(engine::Transform& t, std::vector<engine::GameObject*>& out) {
    out.push_back(&t.gameObject());
    for (engine::Transform* c : t.children()) CollectNodes(*c, out);
}

// The results screen of one language, built into a world of its own.
class ScreensLayoutTest : public ::testing::TestWithParam<std::string> {
protected:
    // The table is loaded and the language chosen before the screen is built, so the labels are
    // made with this language's strings from the start.
    ScreensLayoutTest() : assets(store) {
        assets.localization.manager.LoadTable();
        assets.localization.manager.SetLanguage(GetParam());
        results = pond::BuildResultsScreen(world, assets, assets.screens, nullptr);
        // The medal test asserts activeInHierarchy, which needs the reward panel itself to be on
        // as well as the medal under it.
        results.reward->gameObject().SetActive(true);
    }

    // The order of these members matters: assets is constructed from store, and the screen is
    // built from both assets and world. Destruction runs backwards, so the world and its objects
    // go before the assets they were built from.
    engine::MemoryStore store;
    pond::GameAssets assets;
    engine::World world;
    pond::ResultsScreen results;
};

TEST_P(ScreensLayoutTest, EveryNodeAndTextFitsTheWindow) {
    // Everything the screen can show at once: both panels, the next button, the medal.
    results.reward->winObject->SetActive(true);
    results.reward->loseObject->SetActive(true);
    results.reward->SetRank(1);
    // Written after SetRank, so that "#999" is the text measured whatever the rank call left in
    // the labels.
    for (engine::UiText* label : results.reward->placeValues) label->text = "#" + std::to_string(999);
    results.reward->loseCoinsRewardLabel->text = "+9999  <sprite name=\"coin\">";
    std::vector<engine::GameObject*> nodes;
    CollectNodes(results.screen->transform(), nodes);
    // One inactive node would hide the whole branch below it, so each collected node is switched
    // on by itself and not just the root.
    for (engine::GameObject* o : nodes) o->SetActive(true);

    for (const Window w : {Window{540, 960}, Window{1280, 720}}) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
        // The layout is asked for directly and the world is not stepped in this test, so no frame
        // update can rewrite the texts or flags set above.
        engine::UiPainter::Layout(world, w.width, w.height);
        for (engine::GameObject* o : nodes) {
            auto* rt = o->GetComponent<engine::RectTransform>();
            // A node without a RectTransform has no box to measure. The backdrop is left out by
            // its name, so renaming that node would bring it under the edge checks.
            if (rt == nullptr || o->name() == "Backdrop") continue;
            // An assertion and not an expectation: the rectangle read next means nothing for a
            // node the layout passed over.
            ASSERT_TRUE(rt->laidOut()) << o->name();
            const engine::UiRect r = rt->windowRect();
            EXPECT_GT(r.size().x, 1.0f) << o->name();
            // Half a unit is allowed for rounding on each side. In the 540 wide window a left edge
            // may lie at -0.5 and a right edge at 540.5.
            EXPECT_GE(r.min.x, -0.5f) << o->name();
            EXPECT_GE(r.min.y, -0.5f) << o->name();
            EXPECT_LE(r.max.x, w.width + 0.5f) << o->name();
            EXPECT_LE(r.max.y, w.height + 0.5f) << o->name();
            if (auto* label = o->GetComponent<engine::UiText>()) {
                const glm::vec2 need = label->PreferredSize();
                EXPECT_LE(need.x, rt->size().x + 0.5f) << o->name() << " \"" << label->text << "\" is wider than its box";
                EXPECT_LE(need.y, rt->size().y + 0.5f) << o->name() << " \"" << label->text << "\" is taller than its box";
            }
        }
    }
}

// The medal beside the place: left of the text however wide the text is in the language, the gap
// the content asks for between them.
TEST_P(ScreensLayoutTest, MedalStandsLeftOfThePlaceText) {
    const float gap = assets.screens.results.medalGap;
    ASSERT_GE(gap, 0.0f);
    // The same screen goes through ranks 1, 3 and 2, so the medal has to be placed afresh when the
    // rank goes up and when it goes down.
    for (int place : {1, 3, 2}) {
        SCOPED_TRACE("place " + std::to_string(place));
        results.reward->SetRank(place);
        engine::UiText& label = *results.reward->placeValues.front();
        engine::GameObject& medal = results.reward->medalImages.front()->gameObject();
        ASSERT_TRUE(medal.activeInHierarchy());
        for (const Window w : {Window{540, 960}, Window{1280, 720}}) {
            engine::UiPainter::Layout(world, w.width, w.height);
            const auto* labelRect = label.gameObject().GetComponent<engine::RectTransform>();
            const engine::UiRect m = medal.GetComponent<engine::RectTransform>()->canvasRect();
            // The text is taken as centred in its box, so its left edge is the centre less half
            // the preferred width. With a centre at 300 and a text 80 wide it starts at 260; for a
            // gap of 10 the medal must end at 250.
            const float textLeft = labelRect->canvasRect().center().x - 0.5f * label.PreferredSize().x;
            EXPECT_NEAR(textLeft - m.max.x, gap, 0.5f) << "\"" << label.text << "\" at " << w.width << "x" << w.height;
        }
    }
}

// Each string reaches the fixture through GetParam, so both tests above run once for each of the
// nine languages. A language not listed here is not measured.
INSTANTIATE_TEST_SUITE_P(Languages, ScreensLayoutTest,
                         ::testing::Values("EN", "CH", "FR", "DE", "IT", "JP", "KR", "RU", "SP"));

// Looks at direct children only and stops at the first one named "Title". The result is null when
// there is no such child, so callers check it before reading the text.
engine::UiText* TitleUnder(engine::GameObject& holder) {
    for (engine::Transform* c : holder.transform().children())
        if (c->gameObject().name() == "Title") return c->gameObject().GetComponent<engine::UiText>();
    return nullptr;
}

// A language chosen while the results screen stands is shown on it at once, as on the match screen.
TEST(ResultsScreenTexts, AuthoredTitlesFollowALanguageChange) {
    engine::MemoryStore store;
    pond::GameAssets assets(store);
    Talvik::LocalizationManager& strings = assets.localization.manager;
    ASSERT_TRUE(strings.LoadTable());
    strings.SetLanguage("EN");
    engine::World world;
    const pond::ResultsScreen results = pond::BuildResultsScreen(world, assets, assets.screens, nullptr);
    results.reward->gameObject().SetActive(true);
    results.reward->winObject->SetActive(true);
    results.reward->loseObject->SetActive(true);
    world.Step(0.016f);
    engine::UiText* win = TitleUnder(*results.reward->winObject);
    engine::UiText* lose = TitleUnder(*results.reward->loseObject);
    ASSERT_NE(win, nullptr);
    ASSERT_NE(lose, nullptr);
    // The text of the authored title is a key into the language table, not the words shown.
    const std::string winKey = assets.screens.results.winTitle.text;
    const std::string english = strings.GetText(winKey);
    EXPECT_EQ(win->text, english);

    strings.SetLanguage("DE");
    // Called once SetLanguage has picked the new strings. No world step follows, so the titles
    // must be rewritten by the time this returns.
    strings.OnLanguageChanged();
    // If both languages had the same words for this key, the next check would pass with a label
    // that never changed.
    EXPECT_NE(strings.GetText(winKey), english);
    EXPECT_EQ(win->text, strings.GetText(winKey));
    EXPECT_EQ(lose->text, strings.GetText(assets.screens.results.loseTitle.text));
}

} // namespace
