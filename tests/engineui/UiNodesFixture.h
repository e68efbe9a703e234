/*
 * Sets up the shared ground for the UI tests: a fresh world and canvas per test, ways to add
 * nodes, tolerant comparisons and a component that logs pointer events. A test adds nodes, calls
 * Paint to lay them out and fill the draw list, then reads rectangles or quads. The world owns the
 * objects, so the references and pointers handed out are good only while it keeps them.
 */
#pragma once
// A world with one canvas and helpers to hang UI nodes under it, for the UI layer's tests.
#include "engine/scene/World.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPainter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uitest {

// Compares the distance between the points, not x and y separately. A NaN fails, since the
// comparison is then false. The result carries both values, so EXPECT_TRUE can print them.
inline ::testing::AssertionResult Near(glm::vec2 a, glm::vec2 b, float eps = 1e-3f) {
    if (glm::length(a - b) <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

// Tests both corners on their own. The default tolerance is wider than for points, which leaves
// room for expected values rounded to three decimals, such as 1133.333.
inline ::testing::AssertionResult NearRect(const engine::UiRect& r, glm::vec2 min, glm::vec2 max, float eps = 1e-2f) {
    if (glm::length(r.min - min) <= eps && glm::length(r.max - max) <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "[" << r.min.x << ", " << r.min.y << " .. " << r.max.x << ", " << r.max.y
                                         << "] vs [" << min.x << ", " << min.y << " .. " << max.x << ", " << max.y << "]";
}

// Writes every pointer event it receives to a shared log as "name:event".
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    // Keeps a reference to the log, so the vector must stay alive while events can still arrive.
    // Several recorders can share one log, which then shows the order of events across nodes.
    Recorder(std::vector<std::string>& log, std::string name) : _log(log), _name(std::move(name)) {}
    void OnPointerDown(const engine::PointerEventData&) override { _log.push_back(_name + ":down"); }
    void OnPointerUp(const engine::PointerEventData&) override { _log.push_back(_name + ":up"); }
    void OnPointerClick(const engine::PointerEventData&) override { _log.push_back(_name + ":click"); }
    void OnPointerEnter(const engine::PointerEventData&) override { _log.push_back(_name + ":enter"); }
    void OnPointerExit(const engine::PointerEventData&) override { _log.push_back(_name + ":exit"); }
    void OnBeginDrag(const engine::PointerEventData&) override { _log.push_back(_name + ":begin"); }
    void OnDrag(const engine::PointerEventData& e) override {
        _log.push_back(_name + ":drag");
        // The log holds only names, so the movement is kept here; the next drag event overwrites
        // it.
        lastDelta = e.delta;
    }
    void OnEndDrag(const engine::PointerEventData&) override { _log.push_back(_name + ":end"); }
    glm::vec2 lastDelta{0.0f};

private:
    std::vector<std::string>& _log;
    std::string _name;
};

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        canvasObject = &world.CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<engine::UiCanvas>();
        canvas->referenceResolution = {1080.0f, 1920.0f};
        // Half way between width and height. With the default Paint size of 540 x 960 both sides
        // ask for 0.5, so the scale is 0.5.
        canvas->matchWidthOrHeight = 0.5f;
    }

    // Without a parent the node goes straight under the canvas. It gets a RectTransform at once,
    // which Placed and Rt rely on.
    engine::GameObject& Node(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject& o =
            world.CreateObject(name, parent != nullptr ? &parent->transform() : &canvasObject->transform());
        o.AddComponent<engine::RectTransform>();
        return o;
    }
    // A node at a point of its parent with a fixed size.
    engine::GameObject& Placed(const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                               engine::GameObject* parent = nullptr, glm::vec2 pivot = glm::vec2(0.5f)) {
        engine::GameObject& o = Node(name, parent);
        o.GetComponent<engine::RectTransform>()->Place(anchor, position, size, pivot);
        return o;
    }
    // Dereferences without a check, so pass objects that have a RectTransform, such as those from
    // Node or Placed.
    static engine::RectTransform& Rt(engine::GameObject& o) { return *o.GetComponent<engine::RectTransform>(); }

    // The list is filled anew by each call: painting twice does not add up quads.
    void Paint(int w = 540, int h = 960) { engine::UiPainter::Paint(world, w, h, list); }
    engine::UiEventSystem& Events() { return world.Get<engine::UiEventSystem>(); }

    // Declared before the pointers and the list, so it is destroyed after them.
    engine::World world;
    engine::GameObject* canvasObject = nullptr;
    engine::UiCanvas* canvas = nullptr;
    engine::UiDrawList list;
    std::vector<std::string> log;
};

} // namespace uitest
