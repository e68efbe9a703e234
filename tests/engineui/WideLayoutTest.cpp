// A canvas' wide arrangement: taken from the window's shape at every layout, the tall one restored
// exactly when the window turns back, and authoring mistakes reported by file and field.
#include "UiNodesFixture.h"

#include "engine/content/Content.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/UiWideLayout.h"

#include <string>

namespace {

using uitest::NearRect;

// Main fills the canvas, so the bottom-anchored nodes in it are placed from the canvas' own bottom
// edge.
constexpr const char* kTree = R"({
  "name": "Screen", "canvas": { "referenceResolution": [540, 960], "match": 1 },
  "children": [
    { "name": "Main", "stretch": 0,
      "children": [
        { "name": "Hint", "anchor": [0.5, 0], "pivot": [0.5, 0], "position": [0, 400], "size": [500, 60] },
        { "name": "Row", "anchor": [0.5, 0], "pivot": [0.5, 0], "position": [0, 40], "size": [520, 236] },
        { "name": "Fill", "stretch": 10 } ] } ] })";

// Members are initialised in the order they stand: the tree is parsed, the world made, the root
// built into it, and the canvas taken from the root. Moving one above what it uses would read an
// object that does not exist yet.
struct Built {
    engine::ContentFile tree = engine::ContentFile::Parse(kTree, "ui/test.json");
    engine::World world;
    engine::GameObject& root = engine::UiTree::Build(world, tree.root(), nullptr);
    engine::UiCanvas& canvas = *root.GetComponent<engine::UiCanvas>();
    // Lays the canvas out again on each call, so the result fits the window size last set. The
    // path must name an existing node, as the lookup is not checked.
    engine::UiRect Rect(const char* path) {
        engine::UiPainter::Layout(world, width, height);
        return engine::UiTree::Find(root, path)->GetComponent<engine::RectTransform>()->windowRect();
    }
    // Only stores the size; it takes effect at the next Rect call.
    void Window(int w, int h) {
        width = w;
        height = h;
    }
    int width = 540;
    int height = 960;
};

engine::UiWideLayout& ReadWide(Built& b, const char* json) {
    // The document ends with this function while the component stays on the canvas, so later
    // layouts cannot lean on it.
    const engine::ContentFile doc = engine::ContentFile::Parse(json, "ui/test.json");
    return engine::UiWideLayout::Read(b.canvas, doc.root());
}

// Each entry lists only what differs from the built tree: Hint keeps its bottom-centre anchor and
// Row its size of 520 x 236.
constexpr const char* kWide = R"({
  "minAspect": 1.2, "canvas": { "referenceResolution": [1280, 720] },
  "nodes": [ { "node": "Main/Hint", "position": [0, 262], "size": [400, 56] },
             { "node": "Main/Row", "anchor": [1, 0], "pivot": [1, 0], "position": [-16, 16] },
             { "node": "Main/Fill", "stretch": 20 } ] })";

TEST(UiWideLayout, WideWindowsTakeTheWideArrangementAndTallOnesGetTheBuiltOneBack) {
    Built b;
    // Taken before the wide arrangement is read, so these are the purely built rectangles.
    const engine::UiRect tallHint = b.Rect("Main/Hint");
    const engine::UiRect tallRow = b.Rect("Main/Row");
    ReadWide(b, kWide);
    // Reading changes nothing until the painter lays the canvas out for a window.
    EXPECT_EQ(b.canvas.referenceResolution, glm::vec2(540.0f, 960.0f));
    EXPECT_EQ(b.Rect("Main/Hint"), tallHint);

    // 1280 / 720 is about 1.78, above the minAspect of 1.2. Window y runs downwards while
    // positions count up from the bottom, so the hint, 262 up and 56 high, spans 720 - 318 = 402
    // to 458.
    b.Window(1280, 720);
    // The wide canvas: scale 1 at its reference, so canvas units are pixels.
    EXPECT_TRUE(NearRect(b.Rect("Main/Hint"), {440.0f, 720.0f - 318.0f}, {840.0f, 720.0f - 262.0f}));
    // Only what the entry names moves: the row keeps its built size.
    EXPECT_TRUE(NearRect(b.Rect("Main/Row"), {1280.0f - 16.0f - 520.0f, 720.0f - 16.0f - 236.0f}, {1264.0f, 704.0f}));
    EXPECT_TRUE(NearRect(b.Rect("Main/Fill"), {20.0f, 20.0f}, {1260.0f, 700.0f}));
    EXPECT_TRUE(b.root.GetComponent<engine::UiWideLayout>()->wide());

    b.Window(540, 960);
    // Compared exactly, not nearly: going wide and back must not leave even a rounding difference.
    EXPECT_EQ(b.Rect("Main/Hint"), tallHint);
    EXPECT_EQ(b.Rect("Main/Row"), tallRow);
    EXPECT_EQ(b.canvas.referenceResolution, glm::vec2(540.0f, 960.0f));
    EXPECT_FALSE(b.root.GetComponent<engine::UiWideLayout>()->wide());
}

TEST(UiWideLayout, TheWindowsShapeDecides) {
    struct Case {
        int width, height;
        bool wide;
    };
    // The limit itself counts as wide: 1200 / 1000 is 1.2 and passes, 1199 / 1000 falls just
    // short. A window of 0 x 0 has no aspect and has to come out as tall.
    for (const Case c : {Case{540, 960, false}, Case{960, 960, false}, Case{1200, 1000, true}, Case{1199, 1000, false},
                         Case{1280, 720, true}, Case{2560, 1080, true}, Case{0, 0, false}}) {
        EXPECT_EQ(engine::UiWideLayout::IsWide(c.width, c.height, 1.2f), c.wide) << c.width << "x" << c.height;
    }
}

TEST(UiWideLayout, AuthoringMistakesNameTheField) {
    struct Case {
        const char* json;
        const char* error;
    };
    // A node listed twice is reported at its second entry, nodes[1]. A stretch excludes an anchor
    // in the same entry, and a minAspect of 0 is refused.
    const Case cases[] = {
        {R"({"minAspect": 1.2, "nodes": [{"node": "Main/Nothing"}]})", "nodes[0].node"},
        {R"({"minAspect": 1.2, "nodes": [{"node": "Main/Hint", "colour": "#FFF"}]})", "nodes[0].colour"},
        {R"({"minAspect": 1.2, "nodes": [{"node": "Main/Hint"}, {"node": "Main/Hint", "size": [1, 1]}]})", "nodes[1].node"},
        {R"({"minAspect": 1.2, "nodes": [{"node": "Main/Hint", "stretch": 0, "anchor": [0, 0]}]})", "nodes[0].stretch"},
        {R"({"minAspect": 0, "nodes": []})", "minAspect"},
        {R"({"minAspect": 1.2, "canvas": {"referenceResolution": [0, 720]}, "nodes": []})", "canvas.referenceResolution"},
        {R"({"minAspect": 1.2, "canvas": {"match": 2}, "nodes": []})", "canvas.match"},
        {R"({"minAspect": 1.2, "nodes": {}})", "nodes"},
    };
    for (const Case& c : cases) {
        // A new tree for each case, so that the check for a missing component cannot be affected
        // by the case before.
        Built b;
        try {
            ReadWide(b, c.json);
            // Does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("ui/test.json"), std::string::npos) << e.what();
        }
        // A failed read must not leave a half-filled component on the canvas object.
        EXPECT_EQ(b.root.GetComponent<engine::UiWideLayout>(), nullptr) << c.json;
    }
}

} // namespace
