/*
 * Routes pointer and confirm-button input to handler components on UI nodes, and moves a selection
 * for keys or a controller. SetTargets supplies the hit targets and clip rectangles that every hit
 * test reads. PointerDown finds and stores the handlers of a press, PointerMove and PointerUp then
 * work from those stored handlers, and Confirm runs the same press and release on the selected
 * node without a position from the user. Handlers may change the scene or send more input, so
 * nodes and components are held weakly and state is updated before most calls. Navigation ranks
 * the pressable nodes by their window centres.
 */
#include "engine/ui/UiEventSystem.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiGraphic.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A handler found for a press: the component (to know it is still alive and enabled) and the
// interface it implements.
template <class I>
struct Handler {
    WeakRef<Component> component;
    I* handler = nullptr;

    // The raw interface pointer is handed out only while its component is alive, active and
    // enabled, so each use goes through here; a handler disabled in the middle of a press gets no
    // further events.
    I* Get() const {
        Component* c = component.Get();
        if (c == nullptr || !c->isActiveAndEnabled()) return nullptr;
        return handler;
    }
    // Unlike Get, this also answers for a disabled component, as long as it is alive.
    GameObject* object() const {
        Component* c = component.Get();
        return c != nullptr ? &c->gameObject() : nullptr;
    }
};

// The first matching component in component order wins; a disabled one is passed over, so a later
// one or, through Find, a parent can answer instead.
template <class I>
Handler<I> OnObject(GameObject& o) {
    for (const auto& c : o.components()) {
        if (c->destroyed() || !c->isActiveAndEnabled()) continue;
        if (I* i = dynamic_cast<I*>(c.get())) return {WeakRef<Component>(c.get()), i};
    }
    return {};
}

// The nearest handler of a kind, from `from` up through its parents.
template <class I>
Handler<I> Find(GameObject* from) {
    for (GameObject* o = from; o != nullptr; o = o->transform().parent() != nullptr ? &o->transform().parent()->gameObject() : nullptr) {
        Handler<I> h = OnObject<I>(*o);
        if (h.handler != nullptr) return h;
    }
    return {};
}

// The chain includes the node itself, and null gives an empty chain, so hovering nothing needs no
// special case in UpdateHover.
std::vector<GameObject*> Chain(GameObject* o) {
    std::vector<GameObject*> out; // innermost first
    for (; o != nullptr; o = o->transform().parent() != nullptr ? &o->transform().parent()->gameObject() : nullptr)
        out.push_back(o);
    return out;
}

// Collects the receivers before calling any, because a handler may add or remove components and
// upset a running loop over them. Each one is checked again just before its call, since an earlier
// handler may have destroyed or disabled it.
template <class I, class F>
void SendToAll(GameObject& o, F&& call) {
    std::vector<WeakRef<Component>> handlers;
    for (const auto& c : o.components())
        if (!c->destroyed() && c->isActiveAndEnabled() && dynamic_cast<I*>(c.get()) != nullptr)
            handlers.emplace_back(c.get());
    for (const WeakRef<Component>& h : handlers)
        if (Component* c = h.Get(); c != nullptr && c->isActiveAndEnabled()) call(*dynamic_cast<I*>(c));
}

// One enabled group with interactable off, on the node or on any ancestor, blocks the node; a
// group further down cannot switch it back on.
bool Interactable(const GameObject& o) {
    for (const Transform* t = &o.transform(); t != nullptr; t = t->parent())
        if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g != nullptr && g->isActiveAndEnabled() && !g->interactable)
            return false;
    return true;
}

// The node that answers presses for `object`: its nearest press or click handler's node.
GameObject* PressableOf(GameObject* object) {
    // The whole parent chain is searched for a press handler before any click handler is
    // considered, so a press handler on a distant ancestor wins over a click handler on the node
    // itself.
    if (Handler<IPointerDownHandler> down = Find<IPointerDownHandler>(object); down.handler != nullptr) return down.object();
    if (Handler<IPointerClickHandler> click = Find<IPointerClickHandler>(object); click.handler != nullptr) return click.object();
    return nullptr;
}

glm::vec2 CenterOf(const GameObject& o) {
    const auto* rt = o.GetComponent<RectTransform>();
    return rt != nullptr ? rt->windowRect().center() : glm::vec2(0.0f);
}

} // namespace

// State of one pointer between events. The handlers are chosen at the press and kept until the
// release, so a drag still reaches its handler after the pointer has left the node.
struct UiEventSystem::Pointer {
    int id = 0;
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    bool known = false; // a position has been seen
    bool down = false;
    bool dragging = false;
    bool eligibleForClick = false;
    WeakRef<GameObject> hovered;
    WeakRef<GameObject> pressObject;
    Handler<IPointerUpHandler> up;
    Handler<IPointerClickHandler> click;
    Handler<IDragHandler> drag;
    Handler<IBeginDragHandler> beginDrag;
    Handler<IEndDragHandler> endDrag;
};

UiEventSystem::UiEventSystem(World& world) : _world(world) {}

UiEventSystem::~UiEventSystem() = default;

// The targets must come in draw order, back to front, because Hit walks them from the end to find
// the topmost one. Their clip indices refer to the list passed along with them, so both are
// replaced together.
void UiEventSystem::SetTargets(std::vector<UiHitTarget> targets, std::vector<UiClipRect> clips) {
    _targets = std::move(targets);
    _clips = std::move(clips);
}

// Presses in progress are dropped without up, exit or end-drag events, as their receivers belong
// to the scene going away.
void UiEventSystem::OnSceneUnload() {
    _targets.clear();
    _clips.clear();
    _pointers.clear();
    _selected.Reset();
    steeringKeysNavigate = false;
}

// Creates the entry on first use. Adding one can move the others, so PointerDown and PointerMove
// look theirs up again after the hover handlers have run.
UiEventSystem::Pointer& UiEventSystem::PointerState(int pointerId) {
    for (Pointer& p : _pointers)
        if (p.id == pointerId) return p;
    _pointers.emplace_back();
    _pointers.back().id = pointerId;
    return _pointers.back();
}

const UiEventSystem::Pointer* UiEventSystem::FindPointer(int pointerId) const {
    for (const Pointer& p : _pointers)
        if (p.id == pointerId) return &p;
    return nullptr;
}

const UiHitTarget* UiEventSystem::Hit(glm::vec2 position) const {
    for (auto it = _targets.rbegin(); it != _targets.rend(); ++it) {
        const UiHitTarget& t = *it;
        const GameObject* o = t.object.Get();
        const UiGraphic* g = t.graphic.Get();
        // The targets are a snapshot, so a node may have been destroyed, hidden or disabled since;
        // such a target is skipped and the one behind it can be hit.
        if (o == nullptr || g == nullptr || !o->activeInHierarchy() || !g->isActiveAndEnabled() || !g->raycastTarget) continue;
        // An index of -1, or one outside the list, means the target is not clipped.
        if (t.clip >= 0 && static_cast<std::size_t>(t.clip) < _clips.size()) {
            const UiClipRect& c = _clips[static_cast<std::size_t>(t.clip)];
            if (position.x < c.min.x || position.y < c.min.y || position.x > c.max.x || position.y > c.max.y) continue;
        }
        if (!t.toWindow.Invertible()) continue;
        // The graphic decides in its own local units, so a rotated or scaled node is tested by its
        // real shape and not by its window bounding box.
        if (g->Hit(t.toWindow.Inverse(position), t.rect)) return &t;
    }
    return nullptr;
}

GameObject* UiEventSystem::HitTest(glm::vec2 position) const {
    const UiHitTarget* t = Hit(position);
    return t != nullptr ? t->object.Get() : nullptr;
}

GameObject* UiEventSystem::hovered(int pointerId) const {
    const Pointer* p = FindPointer(pointerId);
    return p != nullptr ? p->hovered.Get() : nullptr;
}

GameObject* UiEventSystem::pressed(int pointerId) const {
    const Pointer* p = FindPointer(pointerId);
    // The release leaves pressObject set, so the down flag has to be checked as well.
    return p != nullptr && p->down ? p->pressObject.Get() : nullptr;
}

bool UiEventSystem::dragging(int pointerId) const {
    const Pointer* p = FindPointer(pointerId);
    return p != nullptr && p->down && p->dragging;
}

// Sends enter and exit only to nodes whose state changes. Moving from one child of a panel to its
// sibling exits the first and enters the second, while the panel, being in both chains, hears
// nothing. Exits run from the innermost node outwards, enters from the outermost inwards.
void UiEventSystem::UpdateHover(Pointer& p, GameObject* now, const PointerEventData& e) {
    GameObject* before = p.hovered.Get();
    if (before == now) return;
    const std::vector<GameObject*> oldChain = Chain(before);
    const std::vector<GameObject*> newChain = Chain(now);
    std::vector<WeakRef<GameObject>> exits;
    std::vector<WeakRef<GameObject>> enters;
    for (GameObject* o : oldChain)
        if (std::find(newChain.begin(), newChain.end(), o) == newChain.end()) exits.emplace_back(o);
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
        if (std::find(oldChain.begin(), oldChain.end(), *it) == oldChain.end()) enters.emplace_back(*it);
    // Stored before any handler runs, so one that asks for the hovered node, or causes another
    // hover update, already sees the new state.
    p.hovered.Reset(now);
    for (const WeakRef<GameObject>& o : exits)
        if (GameObject* g = o.Get()) SendToAll<IPointerExitHandler>(*g, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    for (const WeakRef<GameObject>& o : enters)
        if (GameObject* g = o.Get()) SendToAll<IPointerEnterHandler>(*g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

namespace {

PointerEventData MakeEvent(int id, glm::vec2 position, glm::vec2 delta, glm::vec2 press) {
    PointerEventData e;
    e.pointerId = id;
    e.position = position;
    e.delta = delta;
    e.pressPosition = press;
    return e;
}

} // namespace

// Returns whether the press landed on UI at all. A node that is not interactable still takes the
// press, without hover or handlers, so the caller can tell it from a press beside the UI.
bool UiEventSystem::PointerDown(int pointerId, glm::vec2 position) {
    // Pointer use hides the selection frame; Navigate, NavigateNext and a confirm press show it
    // again.
    _showSelection = false;
    if (const Pointer* existing = FindPointer(pointerId); existing != nullptr && existing->down)
        PointerUp(pointerId, position); // a lost release: finish the old press first
    Pointer& p = PointerState(pointerId);
    const glm::vec2 delta = p.known ? position - p.position : glm::vec2(0.0f);
    p.position = position;
    p.known = true;
    const PointerEventData e = MakeEvent(pointerId, position, delta, position);
    const UiHitTarget* hit = Hit(position);
    GameObject* object = hit != nullptr ? hit->object.Get() : nullptr;
    const bool interactable = hit != nullptr && hit->interactable && Interactable(*object);
    UpdateHover(p, interactable ? object : nullptr, e);
    if (object == nullptr) return false;

    Pointer& q = PointerState(pointerId); // handlers below may add pointers; re-find after them
    q.down = true;
    q.dragging = false;
    q.pressPosition = position;
    q.pressObject.Reset(object);
    q.up = {};
    q.click = {};
    q.drag = {};
    q.beginDrag = {};
    q.endDrag = {};
    q.eligibleForClick = interactable;
    if (!interactable) return true;
    q.up = Find<IPointerUpHandler>(object);
    q.click = Find<IPointerClickHandler>(object);
    q.drag = Find<IDragHandler>(object);
    // The begin and end handlers come from the node that owns the drag handler and not from
    // searches of their own, so one drag cannot be split between two ancestors.
    if (GameObject* dragObject = q.drag.object()) {
        q.beginDrag = OnObject<IBeginDragHandler>(*dragObject);
        q.endDrag = OnObject<IEndDragHandler>(*dragObject);
    }
    if (IPointerDownHandler* down = Find<IPointerDownHandler>(object).Get()) down->OnPointerDown(e);
    return true;
}

// While a press is held this returns true even off the UI, so a drag that leaves its node still
// belongs to it.
bool UiEventSystem::PointerMove(int pointerId, glm::vec2 position) {
    Pointer& p = PointerState(pointerId);
    const glm::vec2 delta = p.known ? position - p.position : glm::vec2(0.0f);
    p.position = position;
    p.known = true;
    const PointerEventData e = MakeEvent(pointerId, position, delta, p.down ? p.pressPosition : position);
    const UiHitTarget* hit = Hit(position);
    GameObject* object = hit != nullptr ? hit->object.Get() : nullptr;
    const bool interactable = object != nullptr && hit->interactable && Interactable(*object);
    UpdateHover(p, interactable ? object : nullptr, e);
    Pointer& q = PointerState(pointerId);
    if (!q.down) return object != nullptr;
    // Without a live drag handler the pointer never starts dragging, and the press can still
    // become a click however far it moves. The distance is measured from the press point, so many
    // small steps add up.
    if (!q.dragging && q.drag.Get() != nullptr && glm::length(position - q.pressPosition) >= dragThreshold) {
        q.dragging = true;
        q.eligibleForClick = false; // a drag is not a click
        // Copied because the begin handler may send input that adds a pointer and moves q. The
        // same event then starts the drag and delivers its first movement.
        Handler<IDragHandler> drag = q.drag;
        if (IBeginDragHandler* begin = q.beginDrag.Get()) begin->OnBeginDrag(e);
        if (IDragHandler* d = drag.Get()) d->OnDrag(e);
        return true;
    }
    if (q.dragging)
        if (IDragHandler* d = q.drag.Get()) d->OnDrag(e);
    return true;
}

bool UiEventSystem::PointerUp(int pointerId, glm::vec2 position) {
    Pointer& p = PointerState(pointerId);
    const glm::vec2 delta = p.known ? position - p.position : glm::vec2(0.0f);
    p.position = position;
    p.known = true;
    // A release without a press only updates the position; this is also what happens to a press
    // that hit no UI.
    if (!p.down) return false;
    const PointerEventData e = MakeEvent(pointerId, position, delta, p.pressPosition);
    p.down = false;
    // Taken out of the state first: a handler may press again.
    Handler<IPointerUpHandler> up = p.up;
    Handler<IPointerClickHandler> click = p.click;
    Handler<IEndDragHandler> endDrag = p.endDrag;
    const bool wasDragging = p.dragging;
    const bool eligible = p.eligibleForClick;
    p.dragging = false;
    p.up = {};
    p.click = {};
    p.drag = {};
    p.beginDrag = {};
    p.endDrag = {};

    bool releasedOver = false;
    // Decided before the up handler runs, since that may move or hide the node. Comparing the
    // click component and not the hit node lets a press on a button's label and a release on its
    // background count as one click.
    if (eligible && click.Get() != nullptr) {
        const UiHitTarget* hit = Hit(position);
        GameObject* object = hit != nullptr ? hit->object.Get() : nullptr;
        releasedOver = object != nullptr && hit->interactable && Interactable(*object) &&
                       Find<IPointerClickHandler>(object).component.Get() == click.component.Get();
    }
    // The order is up, click, end drag. Each handler is looked up again through its weak
    // reference, so one destroyed by the call before it is skipped.
    if (IPointerUpHandler* h = up.Get()) h->OnPointerUp(e);
    if (releasedOver)
        if (IPointerClickHandler* h = click.Get()) h->OnPointerClick(e);
    if (wasDragging)
        if (IEndDragHandler* h = endDrag.Get()) h->OnEndDrag(e);
    return true;
}

// Acts as a pointer without a position: pressedNow true presses the selected node, false releases
// it. The result tells whether the UI used the button.
bool UiEventSystem::Confirm(bool pressedNow) {
    Pointer& p = PointerState(kConfirmPointer);
    if (pressedNow) {
        _showSelection = true;
        // The button is already held, so repeated calls do not press again.
        if (p.down) return true;
        GameObject* target = _selected.Get();
        // Without a usable selection, the node under the mouse or first finger is pressed instead.
        if (target == nullptr || !target->activeInHierarchy()) target = hovered(0);
        if (target == nullptr || !target->activeInHierarchy()) return false;
        // A selection something now covers (a dialog or an ad over its screen) is not pressed through
        // the cover. Without a painted frame (headless) nothing covers anything.
        if (!_targets.empty() && target == _selected.Get()) {
            const auto* rt = target->GetComponent<RectTransform>();
            const UiHitTarget* top = rt != nullptr ? Hit(rt->windowRect().center()) : nullptr;
            // The button counts as used although nothing is pressed, so it does not act on
            // something else while the selection is covered.
            if (top != nullptr && PressableOf(top->object.Get()) != target) return true;
        }
        glm::vec2 at{0.0f};
        if (const auto* rt = target->GetComponent<RectTransform>()) at = rt->windowRect().center();
        p.position = p.pressPosition = at;
        p.known = true;
        const PointerEventData e = MakeEvent(kConfirmPointer, at, glm::vec2(0.0f), at);
        p.down = true;
        p.dragging = false;
        p.pressObject.Reset(target);
        p.up = {};
        p.click = {};
        p.drag = {};
        p.beginDrag = {};
        p.endDrag = {};
        p.eligibleForClick = Interactable(*target);
        // As in PointerDown, a blocked node takes the press but its handlers stay empty, so the
        // release sends nothing.
        if (!p.eligibleForClick) return true;
        p.up = Find<IPointerUpHandler>(target);
        p.click = Find<IPointerClickHandler>(target);
        if (IPointerDownHandler* down = Find<IPointerDownHandler>(target).Get()) down->OnPointerDown(e);
        return true;
    }
    if (!p.down) return false;
    p.down = false;
    const PointerEventData e = MakeEvent(kConfirmPointer, p.position, glm::vec2(0.0f), p.pressPosition);
    Handler<IPointerUpHandler> up = p.up;
    Handler<IPointerClickHandler> click = p.click;
    GameObject* target = p.pressObject.Get();
    // There is no pointer that could have moved away, so the click needs no hit test, only that
    // the node is still there, active and interactable. This is read before the up handler runs.
    const bool eligible = p.eligibleForClick && target != nullptr && target->activeInHierarchy() && Interactable(*target);
    p.up = {};
    p.click = {};
    if (IPointerUpHandler* h = up.Get()) h->OnPointerUp(e);
    if (eligible)
        if (IPointerClickHandler* h = click.Get()) h->OnPointerClick(e);
    return true;
}


// Lists the nodes that a press could reach now, in reading order. Targets are mapped to the node
// that answers their presses, so a button made of several graphics appears once.
std::vector<GameObject*> UiEventSystem::Selectables() const {
    std::vector<GameObject*> out;
    for (const UiHitTarget& t : _targets) {
        GameObject* o = t.object.Get();
        const UiGraphic* g = t.graphic.Get();
        if (o == nullptr || g == nullptr || !o->activeInHierarchy() || !g->isActiveAndEnabled() || !g->raycastTarget) continue;
        if (!t.interactable || !Interactable(*o)) continue;
        GameObject* pressable = PressableOf(o);
        if (pressable == nullptr || std::find(out.begin(), out.end(), pressable) != out.end()) continue;
        // Covered (a dialog's backdrop over the screen): a press at its centre would reach another node.
        const UiHitTarget* top = Hit(CenterOf(*pressable));
        if (top == nullptr || PressableOf(top->object.Get()) != pressable) continue;
        out.push_back(pressable);
    }
    std::stable_sort(out.begin(), out.end(), [](const GameObject* a, const GameObject* b) {
        const glm::vec2 ca = CenterOf(*a);
        const glm::vec2 cb = CenterOf(*b);
        // Rows within a few pixels read as one row.
        if (std::abs(ca.y - cb.y) > 4.0f) return ca.y < cb.y;
        return ca.x < cb.x;
    });
    return out;
}

bool UiEventSystem::Navigate(glm::vec2 direction) {
    _showSelection = true;
    const std::vector<GameObject*> candidates = Selectables();
    // With nothing to move to, the selection stays as it is, and the result only says whether
    // there is one.
    if (candidates.empty()) return _selected.Get() != nullptr;
    GameObject* current = _selected.Get();
    if (current == nullptr || std::find(candidates.begin(), candidates.end(), current) == candidates.end()) {
        // Nothing usable selected: start from the node nearest the middle of the window.
        glm::vec2 middle{0.0f};
        // The middle is the average of the candidates' centres, so it follows where the nodes are
        // and not the window size.
        for (GameObject* c : candidates) middle += CenterOf(*c);
        middle /= static_cast<float>(candidates.size());
        GameObject* best = candidates.front();
        for (GameObject* c : candidates)
            if (glm::length(CenterOf(*c) - middle) < glm::length(CenterOf(*best) - middle)) best = c;
        _selected.Reset(best);
        return true;
    }
    // A zero direction cannot be normalized; the selection is kept.
    if (glm::length(direction) < 1e-6f) return true;
    const glm::vec2 d = glm::normalize(direction);
    const glm::vec2 from = CenterOf(*current);
    GameObject* best = nullptr;
    float bestScore = 0.0f;
    for (GameObject* c : candidates) {
        if (c == current) continue;
        const glm::vec2 v = CenterOf(*c) - from;
        const float along = glm::dot(v, d);
        // Skips nodes behind, level with, or no more than one pixel ahead of the current one.
        if (along <= 1.0f) continue;
        // Straight ahead beats the same distance off to the side.
        const float across = std::abs(v.x * d.y - v.y * d.x);
        // The lowest score wins. A node 100 pixels straight ahead scores 100, while one 60 ahead
        // and 30 to the side scores 60 + 2 * 30 = 120 and loses, though it is nearer.
        const float score = along + 2.0f * across;
        if (best == nullptr || score < bestScore) {
            best = c;
            bestScore = score;
        }
    }
    if (best != nullptr) _selected.Reset(best);
    return true;
}

bool UiEventSystem::NavigateNext(bool backwards) {
    _showSelection = true;
    const std::vector<GameObject*> candidates = Selectables();
    if (candidates.empty()) return _selected.Get() != nullptr;
    const auto it = std::find(candidates.begin(), candidates.end(), _selected.Get());
    std::size_t index = 0;
    if (it != candidates.end()) {
        const std::size_t at = static_cast<std::size_t>(it - candidates.begin());
        // Wraps at both ends. Adding the size before subtracting 1 keeps the unsigned value from
        // going below zero: from index 0 of 3, backwards gives (0 + 3 - 1) % 3 = 2.
        index = backwards ? (at + candidates.size() - 1) % candidates.size() : (at + 1) % candidates.size();
    } else if (backwards) {
        index = candidates.size() - 1;
    }
    _selected.Reset(candidates[index]);
    return true;
}

// Gives the window rectangle to mark as selected. It fails, leaving out untouched, when the frame
// is hidden, the node is gone or inactive, or a press at its centre would reach another node, so
// no frame is drawn over a dialog that covers it.
bool UiEventSystem::SelectionFrame(UiRect& out) const {
    GameObject* o = _selected.Get();
    if (!_showSelection || o == nullptr || !o->activeInHierarchy()) return false;
    const auto* rt = o->GetComponent<RectTransform>();
    if (rt == nullptr) return false;
    const UiHitTarget* top = Hit(rt->windowRect().center());
    if (top == nullptr || PressableOf(top->object.Get()) != o) return false;
    out = rt->windowRect();
    return true;
}

} // namespace engine
