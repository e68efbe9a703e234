/*
 * Builds UI node trees from JSON text and checks both outcomes. One screen with canvas, image,
 * text, scroll, grid and fitter fields is built into a world, its components are read back through
 * path lookups, and it is painted once for a window so that the resulting rectangles can be
 * compared. A table of faulty trees goes the other way: each row has to raise a content error
 * carrying the file path and a given message, and the world has to hold no objects after one
 * further step.
 */
#include "UiNodesFixture.h"

#include "engine/content/Content.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTree.h"

namespace {

using uitest::NearRect;

// The fixed path matters to the failure cases, which look for it at the head of the error text.
engine::ContentFile Doc(const char* json) { return engine::ContentFile::Parse(json, "ui/screens/test.json"); }

TEST(UiTree, BuildsAScreenThatLaysOutAsAuthored) {
    engine::World world;
    // The panel is inset 40 on each side of 1080 x 1920, which leaves 1000 x 1840 canvas units,
    // and its children are placed against those edges. Rows is anchored across the full width of
    // the list with size 0, so it is 600 wide and gets its height from the fitter alone.
    const auto file = Doc(R"({
      "name": "Screen", "canvas": { "referenceResolution": [1080, 1920], "match": 0.5, "sortOrder": 3 },
      "children": [
        { "name": "Panel", "stretch": 40, "image": { "sprite": "panel", "type": "sliced", "color": "#20304080" },
          "group": { "alpha": 0.5 },
          "children": [
            { "name": "Title", "anchor": [0.5, 1], "pivot": [0.5, 1], "position": [0, -20], "size": [600, 80],
              "text": { "key": "results_title", "size": 48, "material": "title", "alignH": "center" } },
            { "name": "List", "anchor": [0.5, 0.5], "size": [600, 800], "mask": true, "image": {},
              "scroll": { "content": "Rows" },
              "children": [
                { "name": "Rows", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 0],
                  "layout": { "type": "grid", "cellSize": [100, 100], "spacing": [10, 10], "constraint": "columns", "count": 5 },
                  "fit": { "vertical": true },
                  "children": [ { "name": "A", "image": { "sprite": "coin" } }, { "name": "B", "active": false } ] } ] },
            { "name": "Next", "anchor": [0.5, 0], "pivot": [0.5, 0], "position": [0, 60], "size": [360, 120],
              "image": { "sprite": "button", "color": "#3CB371" }, "scale": 0.9 } ] } ] })");
    engine::UiTreeOptions options;
    // The brackets prove that the text went through this resolver: the bare key in the label would
    // fail the comparison below.
    options.resolveText = [](const std::string& key) { return "[" + key + "]"; };
    engine::GameObject& root = engine::UiTree::Build(world, file.root(), nullptr, options);

    EXPECT_EQ(root.GetComponent<engine::UiCanvas>()->sortOrder, 3);
    engine::GameObject* title = engine::UiTree::Find(root, "Panel/Title");
    // Stops the test here, since the next lines dereference the pointer.
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<engine::UiText>()->text, "[results_title]");
    EXPECT_EQ(title->GetComponent<engine::UiText>()->material, "title");
    EXPECT_EQ(engine::UiTree::Find(root, "Panel/Nothing"), nullptr);
    engine::GameObject* list = engine::UiTree::Find(root, "Panel/List");
    ASSERT_NE(list, nullptr);
    // The JSON gives the scroll content as a node name; after the build it is a pointer to that
    // node's own RectTransform.
    EXPECT_EQ(list->GetComponent<engine::ScrollRect>()->content,
              engine::UiTree::Find(root, "Panel/List/Rows")->GetComponent<engine::RectTransform>());
    // The lookup also has to find inactive nodes, or this line would dereference null.
    EXPECT_FALSE(engine::UiTree::Find(root, "Panel/List/Rows/B")->activeSelf());
    EXPECT_FLOAT_EQ(engine::UiTree::Find(root, "Panel")->GetComponent<engine::CanvasGroup>()->alpha, 0.5f);

    engine::UiDrawList drawn;
    // Painting lays the canvas out for a 540 x 960 window, so the rectangles below can be read
    // only after it. Half the reference size on both axes gives scale 0.5 whatever the match value
    // is.
    engine::UiPainter::Paint(world, 540, 960, drawn);
    // Stretched 40 in, at scale 0.5: 20 pixels from every edge.
    EXPECT_TRUE(NearRect(engine::UiTree::Find(root, "Panel")->GetComponent<engine::RectTransform>()->windowRect(),
                         {20.0f, 20.0f}, {520.0f, 940.0f}));
    // The next button: 360 x 120 at 60 from the bottom, scaled 0.9 about its bottom-centre pivot.
    EXPECT_TRUE(NearRect(engine::UiTree::Find(root, "Panel/Next")->GetComponent<engine::RectTransform>()->windowRect(),
                         {270.0f - 81.0f, 940.0f - 30.0f - 54.0f}, {270.0f + 81.0f, 940.0f - 30.0f}));
    // One active cell in the grid: the fitter makes the rows one cell high.
    EXPECT_FLOAT_EQ(engine::UiTree::Find(root, "Panel/List/Rows")->GetComponent<engine::RectTransform>()->size().y, 100.0f);
}

struct BadTree {
    // Becomes the last part of the test name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    const char* json;
    // A part of the expected error text, not the whole of it.
    const char* message;
};

class BadTrees : public ::testing::TestWithParam<BadTree> {};

TEST_P(BadTrees, FailWithFileAndFieldAndLeaveNothingBehind) {
    const BadTree& c = GetParam();
    engine::World world;
    const auto file = Doc(c.json);
    try {
        engine::UiTree::Build(world, file.root(), nullptr);
        // Returns from the test at once, so the checks on the world run only when an error was
        // caught.
        FAIL() << "no error";
    } catch (const engine::ContentError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("ui/screens/test.json: "), std::string::npos) << what;
        EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
    // The count is taken after one step, so an object that leaves the world only during a step
    // still passes as gone.
    world.Step(0.016f);
    EXPECT_EQ(world.objectCount(), 0u);
}

// Fields are named by their path from the root, with list positions in brackets: the sprite of the
// first child is children[0].image.sprite. MinSizeAboveSize asks for a minimum of 30 with a size
// of 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTrees,
    ::testing::Values(
        BadTree{"UnknownField", R"({"name": "A", "colour": "#FFF"})", "field 'colour': unknown field"},
        BadTree{"UnknownSprite", R"({"children": [{"image": {"sprite": "buton"}}]})",
                "field 'children[0].image.sprite': unknown sprite 'buton'"},
        BadTree{"UnknownMaterial", R"({"text": {"text": "x", "material": "golden"}})", "unknown font material 'golden'"},
        BadTree{"BadAlignment", R"({"text": {"text": "x", "alignH": "middle"}})",
                "field 'text.alignH': unknown value 'middle' (left, center, right)"},
        BadTree{"BadLayout", R"({"layout": {"type": "flow"}})", "field 'layout.type': unknown layout 'flow'"},
        BadTree{"MissingScrollContent", R"({"scroll": {"content": "Rows"}})", "field 'scroll.content': no node 'Rows'"},
        BadTree{"TextAndKey", R"({"text": {"text": "x", "key": "y"}})", "a text or a key, not both"},
        BadTree{"AnchorTwice", R"({"anchor": [0, 0], "anchorMin": [0, 0]})", "exclude each other"},
        BadTree{"MinSizeAboveSize", R"({"text": {"text": "x", "size": 20, "autoSize": true, "minSize": 30}})",
                "field 'text.minSize': expected above 0 and at most the size"},
        BadTree{"AlphaOutOfRange", R"({"group": {"alpha": 2}})", "field 'group.alpha': expected 0 to 1"},
        BadTree{"ChildrenNotAList", R"({"children": {"name": "A"}})", "field 'children': expected a list of nodes"}),
    [](const ::testing::TestParamInfo<BadTree>& info) { return std::string(info.param.name); });

} // namespace
