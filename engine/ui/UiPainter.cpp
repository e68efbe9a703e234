/*
 * Lays out and paints the UI in one recursive walk, with layout alone being the same walk without
 * a draw list. `Run` takes the canvases in draw order and gives each to one shared `Pass`, whose
 * `Visit` hands a copied `NodeState` from parent to child. Within a node the order matters: its
 * rectangle is settled first, then group values, its own graphics, its mask, the layout of its
 * children, and last the children themselves. Hit targets and clip rectangles pile up across all
 * canvases, so clip indices hold for the whole frame, and go to the `UiEventSystem` at the end.
 */
#include "engine/ui/UiPainter.h"

#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiFontMaterials.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiWideLayout.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace engine {
namespace {

// Stops descending at the first enabled canvas. A disabled canvas does not stop the search, so an
// enabled one below it is listed as a canvas of its own.
void FindCanvases(Transform& t, std::vector<UiCanvas*>& out) {
    GameObject& o = t.gameObject();
    if (!o.activeInHierarchy() || o.destroyPending()) return;
    if (auto* canvas = o.GetComponent<UiCanvas>(); canvas != nullptr && canvas->isActiveAndEnabled()) {
        out.push_back(canvas);
        return;
    }
    for (Transform* child : t.children()) FindCanvases(*child, out);
}

// All four corners are needed because a rotation can make any of them the extreme one: a 2x2
// square centred on the origin and turned by 45 degrees spans about -1.41 to 1.41 on both axes.
UiRect Bounds(const UiAffine& a, const UiRect& r) {
    const glm::vec2 corners[4] = {a.Apply(r.min), a.Apply({r.max.x, r.min.y}), a.Apply(r.max), a.Apply({r.min.x, r.max.y})};
    UiRect out{corners[0], corners[0]};
    for (const glm::vec2& c : corners) {
        out.min = glm::min(out.min, c);
        out.max = glm::max(out.max, c);
    }
    return out;
}

// Touching edges count as outside, since nothing of the quad would show. For a turned quad the
// test is coarse: a 10x10 one is treated as reaching 7.07 from its centre in each direction, so
// some quads that lie outside are kept.
bool OutsideClip(const UiQuad& q, const UiClipRect& clip) {
    glm::vec2 min = q.min;
    glm::vec2 max = q.max;
    if (q.rotationDegrees != 0.0f) {
        // A turned quad stays inside the circle through its corners.
        const glm::vec2 c = (min + max) * 0.5f;
        const float r = glm::length(max - min) * 0.5f;
        min = c - glm::vec2(r);
        max = c + glm::vec2(r);
    }
    return max.x <= clip.min.x || max.y <= clip.min.y || min.x >= clip.max.x || min.y >= clip.max.y;
}

// What a node inherits. `Visit` works on its own copy, so a change reaches the node's descendants
// but not its siblings.
struct NodeState {
    UiAffine toWindow;
    glm::vec2 size{0.0f};
    // Fraction of `size`; the node's local origin lies at this point.
    glm::vec2 pivot{0.0f};
    float alpha = 1.0f;
    // Index into `Pass::clips`; -1 means no mask applies.
    std::int32_t clip = -1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class Pass {
public:
    Pass(World& world, UiDrawList* list)
        : _world(world), _list(list), _sprites(world.Get<UiSprites>()), _fontMaterials(world.Get<UiFontMaterials>()) {}

    // The window size goes in through `Resize` before the map, scale and size are read back, as
    // the whole walk is based on those three. Without a `UiSafeArea` in the world a default one is
    // used.
    void Canvas(UiCanvas& canvas, int width, int height) {
        if (auto* wide = canvas.gameObject().GetComponent<UiWideLayout>(); wide != nullptr && wide->enabled())
            wide->Arrange(canvas, width, height);
        const UiSafeArea* safe = _world.Find<UiSafeArea>();
        canvas.Resize(width, height, safe != nullptr ? *safe : UiSafeArea{});
        _canvasToWindow = canvas.canvasToWindow();
        _canvasScale = canvas.scaleFactor();
        NodeState root;
        root.toWindow = _canvasToWindow;
        root.size = canvas.size();
        // With a zero pivot the canvas's local rectangle runs from (0, 0) to its size.
        root.pivot = glm::vec2(0.0f);
        Visit(canvas.gameObject(), root, true);
    }

    // Filled in draw order, also when nothing is drawn.
    std::vector<UiHitTarget> targets;
    std::vector<UiClipRect> clips;

private:
    // The corners are sorted again after mapping because the inverse map may flip an axis: y
    // values that come back as 50 and 20 are stored as 20 to 50.
    UiRect ToCanvas(const UiRect& window) const {
        const UiRect r{_canvasToWindow.Inverse(window.min), _canvasToWindow.Inverse(window.max)};
        return {glm::min(r.min, r.max), glm::max(r.min, r.max)};
    }

    void Visit(GameObject& object, const NodeState& parent, bool isCanvas) {
        if (!object.activeInHierarchy() || object.destroyPending()) return;
        NodeState node = parent;
        // One pass over the components sorts out what this node is.
        RectTransform* rt = nullptr;
        LayoutGroup* layout = nullptr;
        ContentSizeFitter* fitter = nullptr;
        CanvasGroup* group = nullptr;
        RectMask* mask = nullptr;
        bool hasGraphics = false;
        for (const auto& c : object.components()) {
            Component* component = c.get();
            if (component->destroyed()) continue;
            if (auto* r = dynamic_cast<RectTransform*>(component)) {
                // The first live `RectTransform` counts, whether enabled or not, because the
                // enabled test comes further down. A canvas's own one is ignored: its size comes
                // from the window.
                if (rt == nullptr && !isCanvas) rt = r;
                continue;
            }
            if (!component->isActiveAndEnabled()) continue;
            if (dynamic_cast<UiGraphic*>(component) != nullptr) hasGraphics = true;
            else if (auto* l = dynamic_cast<LayoutGroup*>(component)) layout = layout != nullptr ? layout : l;
            else if (auto* g = dynamic_cast<CanvasGroup*>(component)) group = group != nullptr ? group : g;
            else if (auto* m = dynamic_cast<RectMask*>(component)) mask = mask != nullptr ? mask : m;
            else if (auto* f = dynamic_cast<ContentSizeFitter*>(component)) fitter = fitter != nullptr ? fitter : f;
        }
        const TransformList& children = object.transform().children();
        // Children the layout group controls, in sibling order. The same list serves `Fit`, which
        // measures them, and `Arrange`, which places them.
        std::vector<RectTransform*> placed;
        if (layout != nullptr)
            for (Transform* child : children) {
                GameObject& c = child->gameObject();
                if (!c.activeInHierarchy() || c.destroyPending()) continue;
                if (auto* element = c.GetComponent<LayoutElement>(); element != nullptr && element->isActiveAndEnabled() &&
                                                                   element->ignoreLayout)
                    continue;
                if (auto* crt = c.GetComponent<RectTransform>()) placed.push_back(crt);
            }
        if (rt != nullptr) {
            // Fitting changes `sizeDelta`, so it has to come before `Layout` works out the
            // rectangle from it.
            if (fitter != nullptr) Fit(*rt, *fitter, layout, placed, parent.size);
            rt->Layout(parent.size, parent.pivot);
            const Transform& t = object.transform();
            const glm::vec3 offset = t.localPosition();
            const glm::vec3 scale = t.localScale();
            float rotation = 0.0f;
            // An unrotated node skips the Euler conversion and keeps exactly 0, which lets
            // `OutsideClip` use its exact test.
            if (t.localRotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
                rotation = t.localEulerAngles().z;
                // Brings the angle to the short way round: 350 becomes -10.
                if (rotation > 180.0f) rotation -= 360.0f;
            }
            // The transform's local position is added on top of the anchored place, and its z is
            // not used.
            node.toWindow = parent.toWindow.Then(rt->pivotInParent() + glm::vec2(offset.x, offset.y), rotation,
                                                 glm::vec2(scale.x, scale.y));
            node.size = rt->size();
            node.pivot = rt->pivot();
        }
        // The rectangle around the pivot as origin: a size of 100x40 with pivot (0.5, 0) gives x
        // from -50 to 50 and y from 0 to 40.
        const UiRect local{-node.pivot * node.size, (glm::vec2(1.0f) - node.pivot) * node.size};
        if (rt != nullptr) rt->SetComputed(node.toWindow, ToCanvas(Bounds(node.toWindow, local)));

        // Applied before the node's own graphics, so the group affects those as well as its
        // descendants. Alphas multiply (0.5 inside 0.5 gives 0.25), and a flag switched off by an
        // outer group cannot be switched on again by an inner one.
        if (group != nullptr) {
            node.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            node.interactable = node.interactable && group->interactable;
            node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
        }

        if (hasGraphics) {
            // A node wholly outside its mask is neither drawn nor hit (long scroll lists).
            bool clipped = false;
            if (node.clip >= 0) {
                const UiRect b = Bounds(node.toWindow, local);
                const UiClipRect& c = clips[static_cast<std::size_t>(node.clip)];
                clipped = b.max.x <= c.min.x || b.max.y <= c.min.y || b.min.x >= c.max.x || b.min.y >= c.max.y;
            }
            // `clipped` skips this node's graphics only; its children are still visited, since
            // they may reach into the mask.
            for (const auto& c : object.components()) {
                auto* graphic = dynamic_cast<UiGraphic*>(c.get());
                if (graphic == nullptr || graphic->destroyed() || !graphic->isActiveAndEnabled() || clipped) continue;
                if (_list != nullptr) Draw(object, *graphic, node, local);
                // Targets are recorded without a draw list too, so `Layout` also refreshes what
                // pointer events can find.
                if (graphic->raycastTarget && node.blocksRaycasts)
                    targets.push_back({WeakRef<GameObject>(&object), WeakRef<UiGraphic>(graphic), node.toWindow, local,
                                       node.clip, node.interactable});
            }
        }

        // Comes after the node's own graphics, so those are cut by the outer mask only and the new
        // one applies to the children. A rotated mask clips to its bounding rectangle.
        if (mask != nullptr) {
            UiRect r = Bounds(node.toWindow, local);
            if (node.clip >= 0) {
                const UiClipRect& outer = clips[static_cast<std::size_t>(node.clip)];
                r.min = glm::max(r.min, outer.min);
                // The outer `max` keeps disjoint masks from giving an inverted rectangle: x from 0
                // to 50 inside 80 to 100 becomes 80 to 80, which is empty.
                r.max = glm::max(glm::min(r.max, outer.max), r.min);
            }
            clips.push_back({r.min, r.max});
            node.clip = static_cast<std::int32_t>(clips.size() - 1);
        }

        // Must precede the loop below, in which each child computes its rectangle from what was
        // set here.
        if (layout != nullptr) layout->Arrange(node.size, placed);
        // Painting runs no component hooks, so the child list cannot change under the loop.
        for (Transform* child : children) Visit(child->gameObject(), node, false);
    }

    // Writes the preferred size into `sizeDelta` on the fitted axes and leaves the other axis
    // alone. A node with neither a layout group nor an enabled text is not changed.
    static void Fit(RectTransform& rt, const ContentSizeFitter& fitter, const LayoutGroup* layout,
                    const std::vector<RectTransform*>& placed, glm::vec2 parentSize) {
        const bool fitX = fitter.horizontalFit == ContentSizeFitter::Fit::PreferredSize;
        const bool fitY = fitter.verticalFit == ContentSizeFitter::Fit::PreferredSize;
        if (!fitX && !fitY) return;
        // The part of the size that comes from the anchors. `sizeDelta` is added to it, so it is
        // subtracted again below: anchors stretched over a 400 wide parent and a preferred width
        // of 250 give a delta of -150.
        const glm::vec2 anchored = (rt.anchorMax() - rt.anchorMin()) * parentSize;
        const glm::vec2 current = glm::max(anchored + rt.sizeDelta(), glm::vec2(0.0f));
        glm::vec2 preferred = current;
        if (layout != nullptr) {
            preferred = layout->PreferredSize(current, placed);
        } else if (auto* text = rt.gameObject().GetComponent<UiText>(); text != nullptr && text->isActiveAndEnabled()) {
            // A width of 0 asks for unwrapped text. When only the height is fitted, wrapping text
            // is measured at the width the node already has.
            preferred = text->PreferredSize(fitX || !text->wrap ? 0.0f : current.x);
        } else {
            return;
        }
        glm::vec2 delta = rt.sizeDelta();
        if (fitX) delta.x = preferred.x - anchored.x;
        if (fitY) delta.y = preferred.y - anchored.y;
        rt.SetSizeDelta(delta);
    }

    void Draw(GameObject& object, const UiGraphic& graphic, const NodeState& node, const UiRect& local) {
        UiDrawList& list = *_list;
        // Marks where this graphic's quads start, so that modifiers and the clip test below leave
        // earlier quads alone.
        const std::size_t first = list.quads.size();
        const UiPaintContext context{list, node.toWindow, local, node.alpha, node.clip, _canvasScale,
                                     &_sprites, &_fontMaterials};
        graphic.Paint(context);
        if (list.quads.size() == first) return;
        // Modifiers run in component order and before the clip test, so a quad is judged by where
        // they leave it.
        for (const auto& c : object.components())
            if (auto* modifier = dynamic_cast<IUiQuadModifier*>(c.get()); modifier != nullptr && c->isActiveAndEnabled())
                modifier->ModifyQuads(std::span<UiQuad>(list.quads.data() + first, list.quads.size() - first));
        if (node.clip < 0) return;
        const UiClipRect& clip = clips[static_cast<std::size_t>(node.clip)];
        auto begin = list.quads.begin() + static_cast<std::ptrdiff_t>(first);
        // Drops quads wholly outside the mask. Those partly inside stay, with their order
        // unchanged.
        list.quads.erase(std::remove_if(begin, list.quads.end(), [&](const UiQuad& q) { return OutsideClip(q, clip); }),
                         list.quads.end());
    }

    World& _world;
    // Null when only the layout is wanted.
    UiDrawList* _list;
    const UiSprites& _sprites;
    const UiFontMaterials& _fontMaterials;
    // Set by `Canvas` for the canvas being walked; `ToCanvas` relies on it.
    UiAffine _canvasToWindow;
    float _canvasScale = 1.0f;
};

void Run(World& world, int width, int height, UiDrawList* list) {
    Pass pass(world, list);
    for (UiCanvas* canvas : UiPainter::Canvases(world)) {
        pass.Canvas(*canvas, width, height);
        // Canvases behind the scene come first, so this ends as the length of the leading run of
        // quads that belong to them: two such canvases with 30 and 12 quads give 42, whatever
        // follows.
        if (list != nullptr && canvas->behindScene) list->behindScene = list->quads.size();
    }
    if (list != nullptr) {
        // Copied here because the pass's own clips are moved into the event system below.
        list->clips = pass.clips;
        // A pointer into the world's sprite table, so it must not be used after that table is
        // gone.
        list->texturePaths = &world.Get<UiSprites>().texturePaths();
    }
    UiEventSystem& events = world.Get<UiEventSystem>();
    events.SetTargets(std::move(pass.targets), std::move(pass.clips));
    // The keyboard's or controller's selection, framed over everything so the player sees where a
    // confirm goes.
    UiRect frame;
    // Asked after `SetTargets`, so the answer can rest on this frame's targets.
    if (list != nullptr && events.SelectionFrame(frame)) {
        // The thickness follows the shorter window side but is at least 3: 1920x1080 gives 6.48,
        // while a side of 400 would give 2.4 and gets 3.
        const float t = std::max(3.0f, 0.006f * static_cast<float>(std::min(width, height)));
        const glm::vec2 a = frame.min - glm::vec2(t);
        const glm::vec2 b = frame.max + glm::vec2(t);
        // Four bars just outside the frame, two along the y edges and two along the x edges. They
        // overlap at the corners, which does not show because the colour is opaque.
        const UiRect bars[] = {{a, {b.x, a.y + t}}, {{a.x, b.y - t}, b}, {a, {a.x + t, b.y}}, {{b.x - t, a.y}, b}};
        for (const UiRect& bar : bars) {
            UiQuad q;
            q.kind = UiQuadKind::Solid;
            q.min = bar.min;
            q.max = bar.max;
            for (glm::vec4& c : q.colors) c = glm::vec4(1.0f, 0.82f, 0.24f, 1.0f);
            list->quads.push_back(q);
        }
    }
}

} // namespace

std::vector<UiCanvas*> UiPainter::Canvases(const World& world) {
    std::vector<UiCanvas*> out;
    for (Transform* root : world.Roots()) FindCanvases(*root, out);
    // Stable, so canvases with equal keys keep the order in which the walk found them.
    std::stable_sort(out.begin(), out.end(), [](const UiCanvas* a, const UiCanvas* b) {
        if (a->behindScene != b->behindScene) return a->behindScene;
        return a->sortOrder < b->sortOrder;
    });
    return out;
}

void UiPainter::Paint(World& world, int width, int height, UiDrawList& out) {
    out.Clear(width, height);
    Run(world, width, height, &out);
}

void UiPainter::Layout(World& world, int width, int height) { Run(world, width, height, nullptr); }

} // namespace engine
