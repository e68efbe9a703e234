/*
 * Builds small node trees on a canvas with a 1080 x 1920 reference, paints them at a chosen window
 * size and compares the rectangles with numbers worked out by hand. Layout runs inside Paint, so a
 * test that reads rectangles sets fields, paints, then reads, and paints again after a change
 * before reading once more. Window rectangles count y down from the top, canvas rectangles y up
 * from the bottom. Tests that paint at 1080 x 1920 run at scale 1, so canvas units can be read as
 * pixels there.
 */
#include "UiNodesFixture.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiText.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using engine::RectTransform;
using uitest::Near;
using uitest::NearRect;

// One layout authored for a 1080 x 1920 portrait reference, matched half way between width and
// height, read at a portrait phone and a landscape desktop window.
struct WindowCase {
    const char* name;
    int width;
    int height;
    float scale;
    // Window size divided by scale: 540 x 960 at 0.5 gives 1080 x 1920. The corner and bar
    // rectangles below are in window pixels with y down.
    glm::vec2 canvasSize;
    // A 200 x 100 button in the top-right corner, 20 in from the right and 30 from the top.
    glm::vec2 cornerMin;
    glm::vec2 cornerMax;
    // A bar stretched across the bottom: 40 in from each side, 120 high, pivot at its bottom.
    glm::vec2 barMin;
    glm::vec2 barMax;
};

// WithParamInterface is added beside the fixture because UiFixture already derives from
// ::testing::Test; TestWithParam would bring in a second Test base.
class CanvasSizes : public uitest::UiFixture, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(CanvasSizes, AnchorsPivotAndScalerPlaceNodesInWindowPixels) {
    const WindowCase& c = GetParam();
    // Anchor and pivot are both the top-right corner, so the negative position is the inset
    // itself. In canvas units the button spans 860 to 1060 across; at scale 0.5 that is 430 to 530
    // pixels.
    auto& corner = Placed("Corner", {1.0f, 1.0f}, {-20.0f, -30.0f}, {200.0f, 100.0f}, nullptr, {1.0f, 1.0f});
    auto& bar = Node("Bar");
    Rt(bar).SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    Rt(bar).SetPivot({0.5f, 0.0f});
    // On the stretched axis the size delta is added to the anchor span: 1080 - 80 = 1000 wide, and
    // the centred pivot splits the missing 80 into 40 a side. On the other axis the anchors
    // coincide, so 120 is the height itself.
    Rt(bar).SetSizeDelta({-80.0f, 120.0f});
    Paint(c.width, c.height);

    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    EXPECT_TRUE(Near(canvas->size(), c.canvasSize, 0.05f));
    EXPECT_TRUE(NearRect(Rt(corner).windowRect(), c.cornerMin, c.cornerMax));
    EXPECT_TRUE(NearRect(Rt(bar).windowRect(), c.barMin, c.barMax));
    // The same rectangles in canvas units, y up from the bottom-left.
    EXPECT_TRUE(NearRect(Rt(corner).canvasRect(), c.canvasSize - glm::vec2(220.0f, 130.0f),
                         c.canvasSize - glm::vec2(20.0f, 30.0f), 0.05f));
    EXPECT_TRUE(NearRect(Rt(bar).canvasRect(), {40.0f, 0.0f}, {c.canvasSize.x - 40.0f, 120.0f}, 0.05f));
    // One quad per image would sit exactly there; the layout alone drew nothing.
    EXPECT_TRUE(list.quads.empty());
    EXPECT_EQ(list.width, c.width);
}

// The generator turns the case name into the test name suffix, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Windows, CanvasSizes,
    ::testing::Values(
        // 540 x 960: half the reference both ways, so the scale is 0.5 and the canvas is the reference.
        WindowCase{"Portrait540x960", 540, 960, 0.5f, {1080.0f, 1920.0f}, {430.0f, 15.0f}, {530.0f, 65.0f},
                   {20.0f, 900.0f}, {520.0f, 960.0f}},
        // 1280 x 720: width asks 1.185, height 0.375; their log-space middle is 2/3.
        WindowCase{"Landscape1280x720", 1280, 720, 2.0f / 3.0f, {1920.0f, 1080.0f}, {1133.333f, 20.0f},
                   {1266.667f, 86.667f}, {26.667f, 640.0f}, {1253.333f, 720.0f}}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

using Layout = uitest::UiFixture;

// At 0 the scale is window width over reference width, at 1 height over height. ScaleFactor takes
// the window size as arguments, so nothing has to be painted first.
TEST_F(Layout, MatchWidthOrHeightChoosesWhichSideTheScaleFollows) {
    canvas->matchWidthOrHeight = 0.0f;
    EXPECT_NEAR(canvas->ScaleFactor(1280, 720), 1280.0f / 1080.0f, 1e-4f);
    canvas->matchWidthOrHeight = 1.0f;
    EXPECT_NEAR(canvas->ScaleFactor(1280, 720), 720.0f / 1920.0f, 1e-4f);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(0, 720), 1.0f); // a minimised window never divides by zero
}

TEST_F(Layout, SafeAreaInsetsShrinkTheCanvasUnlessTurnedOff) {
    // The insets are window pixels. They take 60 of the 960 rows, and the remaining 900 at scale
    // 0.5 make the 1800 unit canvas height. The width stays 1080, which shows that the scale still
    // comes from the whole window and not from the inset area.
    world.Get<engine::UiSafeArea>() = {0.0f, 40.0f, 0.0f, 20.0f}; // a notch at the top, a bar below
    auto& top = Placed("Top", {0.5f, 1.0f}, {0.0f, 0.0f}, {100.0f, 100.0f}, nullptr, {0.5f, 1.0f});
    Paint(540, 960);
    EXPECT_NEAR(Rt(top).windowRect().min.y, 40.0f, 1e-3f);
    EXPECT_TRUE(Near(canvas->size(), {1080.0f, 1800.0f}));

    canvas->respectSafeArea = false;
    // No field of the node itself changed here, only one of the canvas, so the test asks for a new
    // layout by hand.
    Rt(top).MarkDirty();
    Paint(540, 960);
    EXPECT_NEAR(Rt(top).windowRect().min.y, 0.0f, 1e-3f);
}

TEST_F(Layout, TransformOffsetAndScaleActAboutThePivotAndCarryChildren) {
    // With a bottom-left pivot the panel grows up and right from the canvas centre (540, 960): y
    // runs from 960 to 1160 upwards, which is 760 to 960 in the window.
    auto& panel = Placed("Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 200.0f}, nullptr, {0.0f, 0.0f});
    auto& child = Placed("Child", {1.0f, 1.0f}, {0.0f, 0.0f}, {50.0f, 50.0f}, &panel, {1.0f, 1.0f});
    Paint(1080, 1920); // scale 1: window pixels = canvas units, y flipped
    EXPECT_TRUE(NearRect(Rt(panel).windowRect(), {540.0f, 760.0f}, {940.0f, 960.0f}));
    EXPECT_TRUE(NearRect(Rt(child).windowRect(), {890.0f, 760.0f}, {940.0f, 810.0f}));

    // Scale about the pivot (the bottom-left corner) and a visual offset: the layout fields stay.
    panel.transform().SetLocalScale(glm::vec3(0.5f, 0.5f, 1.0f));
    // The offset moves the pivot to (550, 980) in canvas units, window y 940. At half scale the
    // panel is 200 x 100, so it covers y 840 to 940, and the 50 unit child shrinks to 25 and stays
    // in the panel's corner.
    panel.transform().SetLocalPosition({10.0f, 20.0f, 0.0f});
    Paint(1080, 1920);
    EXPECT_TRUE(NearRect(Rt(panel).windowRect(), {550.0f, 840.0f}, {750.0f, 940.0f}));
    EXPECT_TRUE(NearRect(Rt(child).windowRect(), {725.0f, 840.0f}, {750.0f, 865.0f}));
    // The offset lives in the transform and must not leak into the anchored position, or a later
    // layout would apply it twice.
    EXPECT_TRUE(Near(Rt(panel).anchoredPosition(), {0.0f, 0.0f}));
}

TEST_F(Layout, RectanglesAreCachedUntilAFieldOrTheParentChanges) {
    auto& parent = Placed("Parent", {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 400.0f});
    auto& child = Node("Child", &parent);
    // An inset of 10 on each side is stored as a size delta of -20 on both axes, which is why
    // setting -20 again further down counts as no change.
    Rt(child).Stretch(10.0f);
    Paint();
    EXPECT_TRUE(Near(Rt(child).size(), {380.0f, 380.0f}));
    EXPECT_FALSE(Rt(child).dirty());
    // Same parent and fields: nothing to recompute.
    EXPECT_FALSE(Rt(child).Layout(Rt(parent).size(), Rt(parent).pivot()));

    // The child's own fields stay as they are; its width must still follow the parent, 600 - 20 =
    // 580.
    Rt(parent).SetSizeDelta({600.0f, 400.0f});
    EXPECT_TRUE(Rt(parent).dirty());
    Paint();
    EXPECT_TRUE(Near(Rt(child).size(), {580.0f, 380.0f}));
    Rt(child).SetSizeDelta({-20.0f, -20.0f}); // same value: stays clean
    EXPECT_FALSE(Rt(child).dirty());
}

TEST_F(Layout, SiblingOrderIsDrawOrderAndCanvasesDrawBySortOrder) {
    auto& back = Placed("Back", {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f});
    back.AddComponent<engine::UiImage>().color = {1, 0, 0, 1};
    auto& front = Placed("Front", {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f});
    front.AddComponent<engine::UiImage>().color = {0, 1, 0, 1};
    auto& overlayObject = world.CreateObject("Overlay");
    auto& overlay = overlayObject.AddComponent<engine::UiCanvas>();
    // 5 is below the 10 given to the fixture's canvas, so the overlay's blue quad comes out first
    // although the overlay was created later.
    overlay.sortOrder = 5;
    auto& popup = world.CreateObject("Popup", &overlayObject.transform());
    popup.AddComponent<engine::RectTransform>().Stretch();
    popup.AddComponent<engine::UiImage>().color = {0, 0, 1, 1};
    canvas->sortOrder = 10; // now above the overlay

    Paint();
    // Stops here on a wrong count, since the lines below index into the quads.
    ASSERT_EQ(list.quads.size(), 3u);
    EXPECT_EQ(list.quads[0].colors[0], glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(list.quads[1].colors[0], glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(list.quads[2].colors[0], glm::vec4(0, 1, 0, 1));

    EXPECT_EQ(list.behindScene, 0u);

    // A canvas behind the 3D scene comes first, whatever its sort order, and says where it ends.
    overlay.behindScene = true;
    // 99 would put the overlay on top of the canvas at 10 if sort order alone decided.
    overlay.sortOrder = 99;
    Paint();
    ASSERT_EQ(list.quads.size(), 3u);
    EXPECT_EQ(list.quads[0].colors[0], glm::vec4(0, 0, 1, 1));
    // Counts the quads at the front of the list that belong behind the scene: here the single blue
    // one.
    EXPECT_EQ(list.behindScene, 1u);
    overlayObject.SetActive(false);

    // Sibling order alone swaps the two colours; both nodes keep their place and size.
    front.transform().SetAsFirstSibling();
    Paint();
    ASSERT_EQ(list.quads.size(), 2u);
    EXPECT_EQ(list.quads[0].colors[0], glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(list.quads[1].colors[0], glm::vec4(1, 0, 0, 1));
    back.SetActive(false);
    Paint();
    ASSERT_EQ(list.quads.size(), 1u);
}

TEST_F(Layout, HorizontalGroupPlacesChildrenWithPaddingSpacingAndAlignment) {
    auto& row = Placed("Row", {0.0f, 1.0f}, {0.0f, 0.0f}, {500.0f, 100.0f}, nullptr, {0.0f, 1.0f});
    auto& group = row.AddComponent<engine::HorizontalLayoutGroup>();
    // Left, right, top, bottom. The inner area is 480 x 90, and its vertical middle is 5 + 45 =
    // 50.
    group.padding = {10.0f, 10.0f, 5.0f, 5.0f};
    group.spacing = 20.0f;
    group.childAlignment = engine::UiAlignment::MiddleCenter;
    std::vector<engine::GameObject*> items;
    for (int i = 0; i < 3; ++i) {
        items.push_back(&Node("Item" + std::to_string(i), &row));
        // Heights of 40, 50 and 60 differ so that centring across the row shows for each item
        // separately.
        Rt(*items.back()).SetSizeDelta({100.0f, 40.0f + 10.0f * static_cast<float>(i)});
    }
    Paint(1080, 1920);
    // Content 3 x 100 + 2 x 20 = 340 wide, centred in the 480 inner width: starts at 10 + 70.
    const float xs[3] = {80.0f, 200.0f, 320.0f};
    for (int i = 0; i < 3; ++i) {
        const engine::UiRect r = Rt(*items[static_cast<std::size_t>(i)]).windowRect();
        const float h = 40.0f + 10.0f * static_cast<float>(i);
        EXPECT_TRUE(NearRect(r, {xs[i], 50.0f - h / 2.0f}, {xs[i] + 100.0f, 50.0f + h / 2.0f})) << i;
    }

    // Controlled sizes share the inner width; an inactive child takes no room.
    items[1]->SetActive(false);
    group.controlChildWidth = true;
    group.controlChildHeight = true;
    group.childAlignment = engine::UiAlignment::UpperLeft;
    Paint(1080, 1920);
    // Two active children share 480 less one gap of 20, so each is 230 wide: 10 to 240, then 260
    // to 490. The height is the inner 90.
    EXPECT_TRUE(NearRect(Rt(*items[0]).windowRect(), {10.0f, 5.0f}, {240.0f, 95.0f}));
    EXPECT_TRUE(NearRect(Rt(*items[2]).windowRect(), {260.0f, 5.0f}, {490.0f, 95.0f}));
}

TEST_F(Layout, VerticalGroupStacksFromTheTop) {
    auto& column = Placed("Column", {0.0f, 1.0f}, {0.0f, 0.0f}, {200.0f, 600.0f}, nullptr, {0.0f, 1.0f});
    auto& group = column.AddComponent<engine::VerticalLayoutGroup>();
    group.padding.top = 10.0f;
    group.spacing = 5.0f;
    // Only the width is controlled: both rows widen from 50 to 200 and keep their own heights. The
    // second starts at 10 + 100 + 5 = 115.
    group.controlChildWidth = true;
    auto& a = Node("A", &column);
    Rt(a).SetSizeDelta({50.0f, 100.0f});
    auto& b = Node("B", &column);
    Rt(b).SetSizeDelta({50.0f, 30.0f});
    Paint(1080, 1920);
    EXPECT_TRUE(NearRect(Rt(a).windowRect(), {0.0f, 10.0f}, {200.0f, 110.0f}));
    EXPECT_TRUE(NearRect(Rt(b).windowRect(), {0.0f, 115.0f}, {200.0f, 145.0f}));
}

TEST_F(Layout, FitterGrowsAListWithItsRowsAndALabelWithItsText) {
    auto& rows = Node("List");
    Rt(rows).SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f}); // stretched across, fitted in height
    Rt(rows).SetPivot({0.5f, 1.0f});
    Rt(rows).SetSizeDelta({0.0f, 0.0f});
    auto& group = rows.AddComponent<engine::VerticalLayoutGroup>();
    group.spacing = 10.0f;
    group.padding = {0.0f, 0.0f, 5.0f, 5.0f};
    // Left at its defaults the fitter sets the height and leaves the width to the anchors, so the
    // list stays 1080 wide although its rows are 100.
    rows.AddComponent<engine::ContentSizeFitter>();
    for (int i = 0; i < 4; ++i) Rt(Node("Row" + std::to_string(i), &rows)).SetSizeDelta({100.0f, 50.0f});
    // A backdrop that the group leaves alone.
    auto& backdrop = Node("Backdrop", &rows);
    Rt(backdrop).Stretch();
    backdrop.AddComponent<engine::LayoutElement>().ignoreLayout = true;
    Paint(1080, 1920);
    // Four rows, three gaps and 5 of padding at top and bottom: 200 + 30 + 10 = 240. Counting the
    // backdrop as a fifth row would change the sum.
    EXPECT_TRUE(Near(Rt(rows).size(), {1080.0f, 4 * 50.0f + 3 * 10.0f + 10.0f}));
    // The backdrop stretches over a parent whose height comes from the fitter, so it has to be
    // laid out with the fitted size, not the authored 0.
    EXPECT_TRUE(Near(Rt(backdrop).size(), Rt(rows).size()));

    Rt(Node("Row4", &rows)).SetSizeDelta({100.0f, 50.0f});
    Paint(1080, 1920);
    // A row added after the first paint is picked up: 5 x 50 + 4 x 10 + 10 = 300.
    EXPECT_NEAR(Rt(rows).size().y, 300.0f, 1e-3f);

    auto& label = Placed("Label", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto& text = label.AddComponent<engine::UiText>();
    text.text = "aaaa bbbb";
    text.fontSize = 10.0f;
    auto& fitter = label.AddComponent<engine::ContentSizeFitter>();
    fitter.horizontalFit = engine::ContentSizeFitter::Fit::PreferredSize;
    Paint(1080, 1920);
    EXPECT_TRUE(Near(Rt(label).size(), {42.5f, 10.0f}));
}

struct GridCase {
    const char* name;
    engine::GridLayoutGroup::Constraint constraint;
    // The column count expected for five cells, which is also used to work out the cell positions.
    int columns;
};

class GridColumns : public uitest::UiFixture, public ::testing::WithParamInterface<GridCase> {};

// Cell positions repeat every 110 across (100 + 10) and every 70 down (50 + 20), and the left
// padding shifts all columns by 5. Cell 4 lands at (115, 70) with three columns and at (5, 140)
// with two.
TEST_P(GridColumns, CellsFillRowByRow) {
    const GridCase& c = GetParam();
    auto& gridObject = Placed("Grid", {0.0f, 1.0f}, {0.0f, 0.0f}, {350.0f, 400.0f}, nullptr, {0.0f, 1.0f});
    auto& grid = gridObject.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = {100.0f, 50.0f};
    grid.spacing = {10.0f, 20.0f};
    grid.padding.left = 5.0f;
    grid.constraint = c.constraint;
    // A column count in one case and a row count in another; the flexible case comes to three
    // columns in spite of it.
    grid.constraintCount = 2;
    std::vector<engine::GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&Node("Cell" + std::to_string(i), &gridObject));
    Paint(1080, 1920);
    EXPECT_EQ(grid.Columns(Rt(gridObject).size(), 5), c.columns);
    for (int i = 0; i < 5; ++i) {
        const float x = 5.0f + static_cast<float>(i % c.columns) * 110.0f;
        const float y = static_cast<float>(i / c.columns) * 70.0f;
        EXPECT_TRUE(NearRect(Rt(*cells[static_cast<std::size_t>(i)]).windowRect(), {x, y}, {x + 100.0f, y + 50.0f})) << i;
    }
}

// Flexible: three cells need 3 x 100 + 2 x 10 = 320 of the 345 left after padding, and a fourth
// would need 430. Two fixed rows: five cells over two rows round up to three columns.
INSTANTIATE_TEST_SUITE_P(
    Constraints, GridColumns,
    ::testing::Values(GridCase{"FlexibleFitsThree", engine::GridLayoutGroup::Constraint::Flexible, 3},
                      GridCase{"FixedTwoColumns", engine::GridLayoutGroup::Constraint::FixedColumnCount, 2},
                      GridCase{"FixedTwoRows", engine::GridLayoutGroup::Constraint::FixedRowCount, 3}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

} // namespace
