#include "UiNodesFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

namespace {

using uitest::Recorder;
using Strings = std::vector<std::string>;

// Two overlapping buttons at the reference size (window pixels = canvas units): "Back" at
// (100..300, 100..300) and "Front" drawn after it at (200..400, 200..400).
class Routing : public uitest::UiFixture {
protected:
    Routing() {
        back = &Button("Back", {100.0f, 100.0f});
        front = &Button("Front", {200.0f, 200.0f});
    }
    engine::GameObject& Button(const std::string& name, glm::vec2 topLeft, engine::GameObject* parent = nullptr) {
        auto& o = Placed(name, {0.0f, 1.0f}, {topLeft.x, -topLeft.y}, {200.0f, 200.0f}, parent, {0.0f, 1.0f});
        o.AddComponent<engine::UiImage>();
        o.AddComponent<Recorder>(log, name);
        return o;
    }
    void Frame() { Paint(1080, 1920); }
    Strings Take() {
        Strings out = log;
        log.clear();
        return out;
    }
    bool Tap(glm::vec2 at) {
        const bool taken = Events().PointerDown(0, at);
        Events().PointerUp(0, at);
        return taken;
    }

    engine::GameObject* back = nullptr;
    engine::GameObject* front = nullptr;
};

TEST_F(Routing, PressGoesToTheTopmostNodeInReverseDrawOrder) {
    Frame();
    EXPECT_TRUE(Tap({250.0f, 250.0f}));
    EXPECT_EQ(Take(), (Strings{"Front:enter", "Front:down", "Front:up", "Front:click"}));
    EXPECT_TRUE(Tap({150.0f, 150.0f}));
    EXPECT_EQ(Take(), (Strings{"Front:exit", "Back:enter", "Back:down", "Back:up", "Back:click"}));

    // Sibling order changes which one is in front, from the next painted frame.
    front->transform().SetAsFirstSibling();
    Frame();
    Tap({250.0f, 250.0f});
    EXPECT_EQ(Take(), (Strings{"Back:down", "Back:up", "Back:click"}));
}

TEST_F(Routing, PressesNoNodeTookAreLeftForTheJoystick) {
    Frame();
    EXPECT_FALSE(Events().PointerDown(0, {800.0f, 1500.0f}));
    EXPECT_FALSE(Events().PointerUp(0, {800.0f, 1500.0f}));
    // A node that is not a raycast target lets the press through to what is behind it.
    front->GetComponent<engine::UiImage>()->raycastTarget = false;
    Frame();
    EXPECT_TRUE(Tap({350.0f, 350.0f}) == false);
    Tap({250.0f, 250.0f});
    EXPECT_EQ(Take(), (Strings{"Back:enter", "Back:down", "Back:up", "Back:click"}));
}

TEST_F(Routing, GroupsBlockOrPassRaycastsAndGateInteraction) {
    auto& group = front->AddComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;
    Frame();
    Tap({250.0f, 250.0f});
    EXPECT_EQ(Take(), (Strings{"Back:enter", "Back:down", "Back:up", "Back:click"}));

    // Not interactable but blocking: the press is taken (the game does not see it) and nothing fires.
    group.blocksRaycasts = true;
    group.interactable = false;
    Frame();
    EXPECT_TRUE(Tap({250.0f, 250.0f}));
    EXPECT_EQ(Take(), (Strings{"Back:exit"}));
    // A group higher up gates its whole subtree.
    auto& panel = Node("Panel");
    Rt(panel).Stretch();
    panel.AddComponent<engine::CanvasGroup>().interactable = false;
    auto& inner = Button("Inner", {500.0f, 500.0f}, &panel);
    (void)inner;
    Frame();
    EXPECT_TRUE(Tap({550.0f, 550.0f}));
    EXPECT_TRUE(Take().empty());
}

TEST_F(Routing, HandlersAreFoundUpTheHierarchy) {
    auto& label = Placed("Label", {0.5f, 0.5f}, {0.0f, 0.0f}, {50.0f, 50.0f}, front);
    label.AddComponent<engine::UiImage>();
    Frame();
    Tap({300.0f, 300.0f}); // the label is the hit; its parent button handles it
    EXPECT_EQ(Take(), (Strings{"Front:enter", "Front:down", "Front:up", "Front:click"}));
}

TEST_F(Routing, ClickNeedsTheReleaseOverThePressedNode) {
    Frame();
    Events().PointerDown(0, {150.0f, 150.0f});
    Events().PointerUp(0, {350.0f, 350.0f}); // released over Front
    EXPECT_EQ(Take(), (Strings{"Back:enter", "Back:down", "Back:up"}));
}

struct DragCase {
    const char* name;
    glm::vec2 move;
    Strings expected;
};

class DragThreshold : public Routing, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragThreshold, SmallMovesStayAClickLargerOnesBecomeADrag) {
    const DragCase& c = GetParam();
    Frame();
    const glm::vec2 press{150.0f, 150.0f};
    Events().PointerDown(0, press);
    Events().PointerMove(0, press + c.move);
    Events().PointerUp(0, press + c.move);
    Strings got = Take();
    got.erase(got.begin()); // the enter
    EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, DragThreshold,
    ::testing::Values(DragCase{"BelowThreshold", {6.0f, 6.0f}, {"Back:down", "Back:up", "Back:click"}},
                      DragCase{"AtThreshold", {6.0f, 8.0f},
                               {"Back:down", "Back:begin", "Back:drag", "Back:up", "Back:end"}}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST_F(Routing, DragKeepsItsNodeWhereverThePointerGoes) {
    Frame();
    Events().PointerDown(0, {150.0f, 150.0f});
    Events().PointerMove(0, {170.0f, 150.0f});
    Events().PointerMove(0, {900.0f, 1500.0f}); // far off any node
    EXPECT_TRUE(Events().dragging(0));
    EXPECT_EQ(back->GetComponent<Recorder>()->lastDelta, glm::vec2(730.0f, 1350.0f));
    Events().PointerUp(0, {900.0f, 1500.0f});
    EXPECT_EQ(Take(), (Strings{"Back:enter", "Back:down", "Back:begin", "Back:drag", "Back:exit", "Back:drag",
                               "Back:up", "Back:end"}));
    EXPECT_FALSE(Events().dragging(0));
}

TEST_F(Routing, ANodeDisabledOrDestroyedMidPressGetsNothingMore) {
    Frame();
    Events().PointerDown(0, {150.0f, 150.0f});
    back->SetActive(false);
    Events().PointerMove(0, {180.0f, 150.0f});
    EXPECT_TRUE(Events().PointerUp(0, {180.0f, 150.0f}));
    EXPECT_EQ(Take(), (Strings{"Back:enter", "Back:down"}));

    // Re-enabled, it works again; the handler alone being disabled also stops the events.
    back->SetActive(true);
    Frame();
    Events().PointerDown(0, {150.0f, 150.0f});
    back->GetComponent<Recorder>()->SetEnabled(false);
    Events().PointerUp(0, {150.0f, 150.0f});
    EXPECT_EQ(Take(), (Strings{"Back:enter", "Back:down"}));

    // Destroyed between press and release: nothing is called on it, nothing crashes.
    Events().PointerDown(0, {250.0f, 250.0f});
    world.DestroyImmediate(*front);
    Events().PointerMove(0, {260.0f, 250.0f});
    Events().PointerUp(0, {260.0f, 250.0f});
    EXPECT_EQ(Take(), (Strings{"Front:enter", "Front:down"}));
    EXPECT_EQ(Events().HitTest({350.0f, 350.0f}), nullptr);
}

TEST_F(Routing, ConfirmClicksTheSelectedNodeElseTheHoveredOne) {
    Frame();
    EXPECT_FALSE(Events().Confirm(true)); // nothing selected or hovered
    Events().PointerMove(0, {150.0f, 150.0f});
    EXPECT_TRUE(Events().Confirm(true));
    EXPECT_TRUE(Events().Confirm(false));
    EXPECT_EQ(Take(), (Strings{"Back:enter", "Back:down", "Back:up", "Back:click"}));
    Events().SetSelected(front);
    Events().Confirm(true);
    Events().Confirm(false);
    EXPECT_EQ(Take(), (Strings{"Front:down", "Front:up", "Front:click"}));
}

TEST_F(Routing, TwoPointersPressTwoNodesAtOnce) {
    Frame();
    Events().PointerDown(1, {150.0f, 150.0f});
    Events().PointerDown(2, {350.0f, 350.0f});
    Events().PointerUp(1, {150.0f, 150.0f});
    Events().PointerUp(2, {350.0f, 350.0f});
    EXPECT_EQ(Take(), (Strings{"Back:enter", "Back:down", "Front:enter", "Front:down", "Back:up", "Back:click",
                               "Front:up", "Front:click"}));
}

TEST_F(Routing, RoundImagesAreHitInsideTheirCircleOnly) {
    front->GetComponent<engine::UiImage>()->sprite = "circle";
    Frame();
    EXPECT_EQ(Events().HitTest({300.0f, 300.0f}), front);  // centre
    EXPECT_EQ(Events().HitTest({390.0f, 300.0f}), front);  // inside, near the right edge
    EXPECT_EQ(Events().HitTest({385.0f, 385.0f}), nullptr); // the corner is outside the circle
    EXPECT_EQ(Events().HitTest({210.0f, 210.0f}), back);    // falls through to the square behind
}

TEST_F(Routing, HigherCanvasTakesThePressFirst) {
    auto& overlayObject = world.CreateObject("Overlay");
    overlayObject.AddComponent<engine::UiCanvas>().sortOrder = 1;
    auto& blocker = world.CreateObject("Blocker", &overlayObject.transform());
    blocker.AddComponent<engine::RectTransform>().Stretch();
    blocker.AddComponent<engine::UiImage>().color = glm::vec4(0.0f, 0.0f, 0.0f, 0.5f);
    Frame();
    EXPECT_TRUE(Tap({150.0f, 150.0f}));
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Events().HitTest({150.0f, 150.0f}), &blocker);
}

class Scrolling : public uitest::UiFixture {
protected:
    Scrolling() {
        view = &Placed("View", {0.0f, 1.0f}, {0.0f, 0.0f}, {300.0f, 400.0f}, nullptr, {0.0f, 1.0f});
        view->AddComponent<engine::RectMask>();
        view->AddComponent<engine::UiImage>();
        scroll = &view->AddComponent<engine::ScrollRect>();
        content = &Node("Content", view);
        Rt(*content).SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        Rt(*content).SetPivot({0.5f, 1.0f});
        Rt(*content).SetSizeDelta({0.0f, 1000.0f});
        scroll->content = &Rt(*content);
        item = &Placed("Item", {0.5f, 1.0f}, {0.0f, -50.0f}, {100.0f, 50.0f}, content);
        item->AddComponent<engine::UiImage>();
        item->AddComponent<Recorder>(log, "Item");
    }
    void Drag(glm::vec2 from, glm::vec2 to) {
        auto& events = world.Get<engine::UiEventSystem>();
        events.PointerDown(0, from);
        events.PointerMove(0, (from + to) * 0.5f);
        events.PointerMove(0, to);
        events.PointerUp(0, to);
        Paint(1080, 1920);
    }

    engine::GameObject* view = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::GameObject* content = nullptr;
    engine::GameObject* item = nullptr;
};

TEST_F(Scrolling, DraggingFromAButtonScrollsTheContentClampedAtBothEnds) {
    Paint(1080, 1920);
    Drag({150.0f, 350.0f}, {150.0f, 100.0f}); // up by 250 pixels: content moves up by 250 units
    EXPECT_FLOAT_EQ(Rt(*content).anchoredPosition().y, 250.0f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 250.0f / 600.0f, 1e-4f);
    // The drag went to the scroll area, not as a click to the item it started on.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Item:click"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Item:drag"), 0);

    Drag({150.0f, 390.0f}, {150.0f, 0.0f}); // past the end: stops with the bottom at the view's bottom
    EXPECT_FLOAT_EQ(Rt(*content).anchoredPosition().y, 600.0f);
    Drag({150.0f, 10.0f}, {150.0f, 1500.0f});
    EXPECT_FLOAT_EQ(Rt(*content).anchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(Rt(*content).anchoredPosition().x, 0.0f); // horizontal scrolling is off
    EXPECT_FALSE(scroll->dragging());

    scroll->SetNormalizedPosition({0.0f, 0.5f});
    EXPECT_FLOAT_EQ(Rt(*content).anchoredPosition().y, 300.0f);
}

TEST_F(Scrolling, ContentSmallerThanTheViewStaysAtTheTop) {
    Rt(*content).SetSizeDelta({0.0f, 200.0f});
    Paint(1080, 1920);
    Drag({150.0f, 100.0f}, {150.0f, 300.0f});
    EXPECT_FLOAT_EQ(Rt(*content).anchoredPosition().y, 0.0f);
}

} // namespace

namespace {

// Three buttons in a row and one below, with a dialog that can cover them: the d-pad, Tab and the
// frame that shows a keyboard player where a confirm goes.
class Navigation : public uitest::UiFixture {
protected:
    Navigation() {
        canvas->referenceResolution = {540.0f, 960.0f};
        left = &Button("Left", {-150.0f, 200.0f});
        middle = &Button("Middle", {0.0f, 200.0f});
        right = &Button("Right", {150.0f, 200.0f});
        below = &Button("Below", {0.0f, -100.0f});
        // A label on a button is no stop of its own.
        engine::GameObject& label = Placed("Label", {0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 40.0f}, middle);
        label.AddComponent<engine::UiImage>().raycastTarget = true;
        dialog = &Placed("Dialog", {0.5f, 0.5f}, {0.0f, 0.0f}, {540.0f, 960.0f});
        dialog->AddComponent<engine::UiImage>(); // the backdrop: takes presses, answers none
        ok = &Button("Ok", {0.0f, 0.0f}, dialog);
        dialog->SetActive(false);
        Paint();
    }
    engine::GameObject& Button(const std::string& name, glm::vec2 at, engine::GameObject* parent = nullptr) {
        engine::GameObject& o = Placed(name, {0.5f, 0.5f}, at, {100.0f, 80.0f}, parent);
        o.AddComponent<engine::UiImage>();
        o.AddComponent<uitest::Recorder>(log, name);
        return o;
    }
    engine::GameObject* Selected() { return Events().selected(); }

    engine::GameObject* left = nullptr;
    engine::GameObject* middle = nullptr;
    engine::GameObject* right = nullptr;
    engine::GameObject* below = nullptr;
    engine::GameObject* dialog = nullptr;
    engine::GameObject* ok = nullptr;
};

TEST_F(Navigation, DirectionsMoveToTheNearestButtonThatWay) {
    // Nothing selected: the first press takes the button nearest the middle of them all.
    EXPECT_TRUE(Events().Navigate({1.0f, 0.0f}));
    EXPECT_EQ(Selected(), middle);
    Events().Navigate({1.0f, 0.0f});
    EXPECT_EQ(Selected(), right);
    Events().Navigate({1.0f, 0.0f}); // nothing further right: stays
    EXPECT_EQ(Selected(), right);
    Events().Navigate({0.0f, 1.0f}); // down (window y grows downwards)
    EXPECT_EQ(Selected(), below);
    Events().Navigate({0.0f, -1.0f});
    EXPECT_EQ(Selected(), middle) << "straight up beats the corners";
    Events().Navigate({-1.0f, 0.0f});
    EXPECT_EQ(Selected(), left);
    Events().Confirm(true);
    Events().Confirm(false);
    EXPECT_EQ(log, (std::vector<std::string>{"Left:down", "Left:up", "Left:click"}));
}

TEST_F(Navigation, TabGoesInReadingOrderAndWraps) {
    std::vector<engine::GameObject*> seen;
    for (int i = 0; i < 5; ++i) {
        Events().NavigateNext(false);
        seen.push_back(Selected());
    }
    EXPECT_EQ(seen, (std::vector<engine::GameObject*>{left, middle, right, below, left}));
    Events().NavigateNext(true);
    EXPECT_EQ(Selected(), below);
}

TEST_F(Navigation, ACoveredScreenOffersOnlyTheDialogsButtons) {
    dialog->SetActive(true);
    Paint();
    EXPECT_EQ(Events().Selectables(), (std::vector<engine::GameObject*>{ok}));
    Events().SetSelected(left); // chosen before the dialog came up
    Events().Confirm(true);
    Events().Confirm(false);
    EXPECT_TRUE(log.empty()) << "never pressed through the dialog";
    Events().Navigate({0.0f, 1.0f});
    EXPECT_EQ(Selected(), ok);
}

TEST_F(Navigation, TheSelectionIsFramedWhileKeysAreInUse) {
    Events().SetSelected(right);
    Paint();
    const std::size_t plain = list.quads.size();
    engine::UiRect frame;
    EXPECT_FALSE(Events().SelectionFrame(frame)) << "a mouse player sees no frame";
    Events().Navigate({0.0f, 0.0f});
    Paint();
    ASSERT_TRUE(Events().SelectionFrame(frame));
    EXPECT_EQ(frame, right->GetComponent<engine::RectTransform>()->windowRect());
    EXPECT_EQ(list.quads.size(), plain + 4); // four bars round it, drawn last
    Events().PointerDown(0, {5.0f, 5.0f});
    Events().PointerUp(0, {5.0f, 5.0f});
    Paint();
    EXPECT_EQ(list.quads.size(), plain);
    // Hidden by a dialog: nothing to frame.
    Events().Navigate({0.0f, 0.0f});
    dialog->SetActive(true);
    Paint();
    EXPECT_FALSE(Events().SelectionFrame(frame));
}

} // namespace
