#pragma once
// Routes pointer input to UI nodes. World-owned: `World::Get<UiEventSystem>()`. Hit tests use the
// targets of the last painted frame in reverse draw order: the first raycast target under the
// pointer (inside its masks, not under a group that lets raycasts through) takes the press. Its
// handlers (see PointerEvents.h) are the nearest components up the hierarchy implementing each
// interface; a node under a non-interactable group still takes the press but calls nothing.
//   PointerDown: down; remembers the press, click and drag handlers for this pointer.
//   PointerMove: enter/exit as the hovered node changes; after moving `dragThreshold` pixels from the
//                press, begin-drag then drag on every move, delivered to the press's drag handler
//                wherever the pointer is (capture).
//   PointerUp:   up to the press handler, click when released over the pressed node without a
//                drag, end-drag when dragging.
// Handlers that were destroyed, disabled or deactivated since the press get nothing more. A node is
// hittable once it has been painted (and until the next paint drops it).
// Confirm (a controller's button) presses and clicks the selected node, else the hovered one.
// Navigate moves the selection to the nearest pressable node in a direction (a d-pad, Tab), among
// the nodes the last paint drew and nothing covers; the painter frames the selection once such keys
// are in use, and a pointer press hides the frame again.
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/World.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class GameObject;
class UiGraphic;

// One graphic the painter drew that hit tests may find.
struct UiHitTarget {
    WeakRef<GameObject> object;
    WeakRef<UiGraphic> graphic;
    UiAffine toWindow;
    UiRect rect;
    std::int32_t clip = -1; // index into the frame's clip rectangles
    bool interactable = true;
};

class UiEventSystem : public WorldSystem {
public:
    static constexpr int kConfirmPointer = -1;

    explicit UiEventSystem(World& world);
    ~UiEventSystem() override;

    // Window pixels the pointer must move from its press before a drag begins.
    float dragThreshold = 10.0f;

    // Each returns whether the UI has the pointer: for a press, a raycast target was hit (so the
    // on-screen joystick must not take it); for a move, the pointer is pressed on UI or over a
    // raycast target; for a release, it ends a press the UI took.
    bool PointerDown(int pointerId, glm::vec2 position);
    bool PointerMove(int pointerId, glm::vec2 position);
    bool PointerUp(int pointerId, glm::vec2 position);
    bool Confirm(bool pressed);

    // The node a controller's confirm acts on (nullptr: the hovered one).
    void SetSelected(GameObject* object) { _selected.Reset(object); }
    GameObject* selected() const { return _selected.Get(); }

    // Whether the steering keys (arrows, WASD) move the selection too; off while a screen steers with
    // them. A d-pad and Tab always navigate.
    bool steeringKeysNavigate = false;
    // Moves the selection towards `direction` (window pixels, y down); with no usable selection it
    // takes the pressable node nearest the window's centre. Returns whether a node is selected now.
    bool Navigate(glm::vec2 direction);
    // Tab order: the next (or previous) pressable node in reading order, wrapping round.
    bool NavigateNext(bool backwards);
    // The pressable nodes of the last paint that nothing covers, in reading order (top to bottom,
    // then left to right).
    std::vector<GameObject*> Selectables() const;
    // Whether the selection is framed (navigation keys in use since the last pointer press).
    bool showSelection() const { return _showSelection; }
    // The selection's window rectangle when it is to be framed (shown, uncovered, keys in use).
    bool SelectionFrame(UiRect& out) const;
    // Topmost raycast target under a window point (nullptr: none).
    GameObject* HitTest(glm::vec2 position) const;
    // The node hovered by a pointer, the one it pressed (nullptr: none).
    GameObject* hovered(int pointerId) const;
    GameObject* pressed(int pointerId) const;
    bool dragging(int pointerId) const;

    // Set by the painter each frame.
    void SetTargets(std::vector<UiHitTarget> targets, std::vector<UiClipRect> clips);

    void OnSceneUnload() override;

    struct Pointer;

private:
    Pointer& PointerState(int pointerId);
    const Pointer* FindPointer(int pointerId) const;
    const UiHitTarget* Hit(glm::vec2 position) const;
    void UpdateHover(Pointer& p, GameObject* now, const PointerEventData& e);

    World& _world;
    std::vector<UiHitTarget> _targets;
    std::vector<UiClipRect> _clips;
    std::vector<Pointer> _pointers;
    WeakRef<GameObject> _selected;
    bool _showSelection = false;
};

} // namespace engine
