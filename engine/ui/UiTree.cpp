/*
 * Turns a JSON description into live game objects in one recursive walk and resolves names within
 * the result. Build drives a Builder: Node creates an object, adds the components its keys ask for
 * and recurses into its children, while scroll areas are queued until the whole tree exists and
 * their content paths can be found. Bad input surfaces as a ContentError, on which Build destroys
 * the first object created and with it the tree below. Place and Find stand apart from the
 * Builder, so a built tree can be placed anew or searched later.
 */
#include "engine/ui/UiTree.h"

#include "engine/content/Content.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiFontMaterials.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRawImage.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiText.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Matches the string exactly, case included, against the names in order. A miss reports them in
// the caller's order: an alignH of "middle" fails with "unknown value 'middle' (left, center,
// right)". Fail has to throw, as no value is returned after it.
template <class E>
E Enum(const JsonView& v, std::initializer_list<std::pair<const char*, E>> names) {
    const std::string s = v.AsString();
    std::string list;
    for (const auto& [name, value] : names) {
        if (s == name) return value;
        list += list.empty() ? name : std::string(", ") + name;
    }
    v.Fail("unknown value '" + s + "' (" + list + ")");
}

UiAlignment Alignment(const JsonView& v) {
    return Enum<UiAlignment>(v, {{"upperLeft", UiAlignment::UpperLeft},     {"upperCenter", UiAlignment::UpperCenter},
                                 {"upperRight", UiAlignment::UpperRight},   {"middleLeft", UiAlignment::MiddleLeft},
                                 {"middleCenter", UiAlignment::MiddleCenter}, {"middleRight", UiAlignment::MiddleRight},
                                 {"lowerLeft", UiAlignment::LowerLeft},     {"lowerCenter", UiAlignment::LowerCenter},
                                 {"lowerRight", UiAlignment::LowerRight}});
}

// One number pads all four sides, so 8 gives {8, 8, 8, 8}. A list needs exactly four entries, in
// the order the message names.
UiPadding Padding(const JsonView& v) {
    if (v.raw().is_number()) {
        const float p = v.AsFloat();
        return {p, p, p, p};
    }
    if (!v.isArray() || v.size() != 4) v.Fail("expected a number or [left, right, top, bottom]");
    return {v[0].AsFloat(), v[1].AsFloat(), v[2].AsFloat(), v[3].AsFloat()};
}

// A scroll area whose content path is still to be resolved. The field's view is kept, not just its
// string, so that a failed lookup can still be reported at that field.
struct PendingScroll {
    ScrollRect* scroll;
    GameObject* owner;
    JsonView field;
};

// Holds the state of one Build call: the first object made, for cleanup, and the queued scroll
// areas. The world and the options are held by reference and must outlive it.
class Builder {
public:
    Builder(World& world, const UiTreeOptions& options) : _world(world), _options(options) {}

    GameObject& Node(const JsonView& node, Transform* parent) {
        // Keys outside this list are errors, so a new part needs its name here as well as a branch
        // below.
        const JsonFields v(node, {"name", "anchor", "anchorMin", "anchorMax", "pivot", "position", "size", "stretch",
                                  "active", "scale", "rotation", "canvas", "image", "rawImage", "text", "group", "layout",
                                  "fit", "mask", "scroll", "ignoreLayout", "children"});
        GameObject& o = _world.CreateObject(v.String("name", "Node"), parent);
        // Recorded before the parts are read, so an error in the root's own fields still leaves
        // Build something to destroy. Recursive calls find it set and leave it alone.
        if (_root == nullptr) _root = &o;
        // Placement keys are read by Rect, so they take effect only on a node without a canvas.
        if (v.Has("canvas")) Canvas(o, v["canvas"]);
        else Rect(o, v);
        if (v.Has("scale")) {
            const JsonView s = v["scale"];
            if (s.raw().is_number()) o.transform().SetLocalScale(s.AsFloat());
            else o.transform().SetLocalScale(glm::vec3(s.AsVec2(), 1.0f));
        }
        if (v.Has("rotation")) o.transform().SetLocalEulerAngles({0.0f, 0.0f, v.Float("rotation")});
        if (v.Has("group")) Group(o, v["group"]);
        if (v.Has("image")) Image(o, v["image"]);
        if (v.Has("rawImage")) RawImage(o, v["rawImage"]);
        if (v.Has("text")) Text(o, v["text"]);
        if (v.Has("layout")) Layout(o, v["layout"]);
        if (v.Has("fit")) Fit(o, v["fit"]);
        if (v.Bool("mask", false)) o.AddComponent<RectMask>();
        if (v.Bool("ignoreLayout", false)) o.AddComponent<LayoutElement>().ignoreLayout = true;
        if (v.Has("scroll")) Scroll(o, v["scroll"]);
        if (v.Has("children")) {
            const JsonView children = v["children"];
            if (!children.isArray()) children.Fail("expected a list of nodes");
            for (std::size_t i = 0; i < children.size(); ++i) Node(children[i], &o.transform());
        }
        if (!v.Bool("active", true)) o.SetActive(false);
        return o;
    }

    // Scroll contents name a child, so they are looked up once the whole tree exists.
    void FinishScrolls() {
        // Paths start at the scroll area's own node, and a target without a RectTransform fails
        // like a missing one.
        for (PendingScroll& p : _scrolls) {
            const std::string path = p.field.AsString();
            GameObject* content = UiTree::Find(*p.owner, path);
            RectTransform* rt = content != nullptr ? content->GetComponent<RectTransform>() : nullptr;
            if (rt == nullptr) p.field.Fail("no node '" + path + "' below '" + p.owner->name() + "'");
            p.scroll->content = rt;
        }
    }

    GameObject* root() const { return _root; }

private:
    // An absent referenceResolution or match keeps the component's own default, while the
    // remaining keys have theirs here. A match of exactly 0 or 1 is allowed.
    void Canvas(GameObject& o, const JsonView& v) {
        v.OnlyKeys({"referenceResolution", "match", "sortOrder", "safeArea", "behindScene"});
        auto& c = o.AddComponent<UiCanvas>();
        if (v.Has("referenceResolution")) {
            c.referenceResolution = v["referenceResolution"].AsVec2();
            if (c.referenceResolution.x <= 0.0f || c.referenceResolution.y <= 0.0f)
                v["referenceResolution"].Fail("expected a width and height above 0");
        }
        c.matchWidthOrHeight = v.Float("match", c.matchWidthOrHeight);
        if (c.matchWidthOrHeight < 0.0f || c.matchWidthOrHeight > 1.0f) v["match"].Fail("expected 0 to 1");
        c.sortOrder = v.Int("sortOrder", 0);
        c.respectSafeArea = v.Bool("safeArea", true);
        c.behindScene = v.Bool("behindScene", false);
    }

    void Rect(GameObject& o, const JsonFields& v) { UiTree::Place(o.AddComponent<RectTransform>(), v); }

    void Group(GameObject& o, const JsonView& v) {
        v.OnlyKeys({"alpha", "interactable", "blocksRaycasts"});
        auto& g = o.AddComponent<CanvasGroup>();
        g.alpha = v.Float("alpha", 1.0f);
        if (g.alpha < 0.0f || g.alpha > 1.0f) v["alpha"].Fail("expected 0 to 1");
        g.interactable = v.Bool("interactable", true);
        g.blocksRaycasts = v.Bool("blocksRaycasts", true);
    }

    // Checks a sprite name at load time, so a typo fails at its field. An empty name passes
    // without a lookup.
    std::string Sprite(const JsonView& v) {
        const std::string name = v.AsString();
        if (!name.empty() && _world.Get<UiSprites>().Find(name) == nullptr) v.Fail("unknown sprite '" + name + "'");
        return name;
    }

    // Raycasts are on by default here, unlike for raw images and texts, which have to ask for
    // them.
    void Image(GameObject& o, const JsonView& image) {
        const JsonFields v(image, {"sprite", "color", "type", "fillOrigin", "fillClockwise", "fillAmount", "borderScale",
                                   "fillCenter", "preserveAspect", "raycastTarget"});
        auto& ui = o.AddComponent<UiImage>();
        if (v.Has("sprite")) ui.sprite = Sprite(v["sprite"]);
        if (v.Has("color")) ui.color = v["color"].AsColor();
        if (v.Has("type"))
            ui.type = Enum<UiImageType>(
                v["type"], {{"simple", UiImageType::Simple}, {"sliced", UiImageType::Sliced}, {"filled", UiImageType::Filled}});
        ui.fill.originDegrees = v.Float("fillOrigin", 0.0f);
        ui.fill.clockwise = v.Bool("fillClockwise", true);
        ui.fill.amount = v.Float("fillAmount", 1.0f);
        if (ui.fill.amount < 0.0f || ui.fill.amount > 1.0f) v["fillAmount"].Fail("expected 0 to 1");
        ui.borderScale = v.Float("borderScale", 1.0f);
        ui.fillCenter = v.Bool("fillCenter", true);
        ui.preserveAspect = v.Bool("preserveAspect", false);
        ui.raycastTarget = v.Bool("raycastTarget", true);
    }

    void RawImage(GameObject& o, const JsonView& v) {
        v.OnlyKeys({"color", "uvMin", "uvMax", "raycastTarget"});
        auto& raw = o.AddComponent<UiRawImage>();
        if (v.Has("color")) raw.color = v["color"].AsColor();
        if (v.Has("uvMin")) raw.uvMin = v["uvMin"].AsVec2();
        if (v.Has("uvMax")) raw.uvMax = v["uvMax"].AsVec2();
        raw.raycastTarget = v.Bool("raycastTarget", false);
    }

    void Text(GameObject& o, const JsonView& text) {
        const JsonFields v(text, {"text", "key", "font", "size", "color", "alignH", "alignV", "wrap", "lineSpacing",
                                  "outlineWidth", "outlineColor", "material", "raycastTarget", "autoSize", "minSize",
                                  "keepWords"});
        auto& t = o.AddComponent<UiText>();
        if (v.Has("text") && v.Has("key")) v["key"].Fail("a label has a text or a key, not both");
        if (v.Has("text")) t.text = v.String("text");
        if (v.Has("key")) {
            const std::string key = v.String("key");
            // Resolved once: the component gets the resulting string, and nothing here keeps the
            // key for a later change of language.
            t.text = _options.resolveText ? _options.resolveText(key) : key;
        }
        // Read as signed so that a negative id is caught; cast straight to 32 bits unsigned, -1
        // would become 4294967295.
        const int font = v.Int("font", 0);
        if (font < 0) v["font"].Fail("expected a font id of 0 or more");
        t.font = static_cast<std::uint32_t>(font);
        t.fontSize = v.Float("size", t.fontSize);
        if (t.fontSize <= 0.0f) v["size"].Fail("expected a size above 0");
        if (v.Has("color")) t.color = v["color"].AsColor();
        if (v.Has("alignH"))
            t.alignH = Enum<UiTextAlignH>(
                v["alignH"], {{"left", UiTextAlignH::Left}, {"center", UiTextAlignH::Center}, {"right", UiTextAlignH::Right}});
        if (v.Has("alignV"))
            t.alignV = Enum<UiTextAlignV>(
                v["alignV"], {{"top", UiTextAlignV::Top}, {"middle", UiTextAlignV::Middle}, {"bottom", UiTextAlignV::Bottom}});
        t.wrap = v.Bool("wrap", true);
        t.keepWords = v.Bool("keepWords", false);
        t.lineSpacing = v.Float("lineSpacing", 1.0f);
        t.outlineWidth = v.Float("outlineWidth", 0.0f);
        if (v.Has("outlineColor")) t.outlineColor = v["outlineColor"].AsColor();
        if (v.Has("material")) {
            t.material = v.String("material");
            if (!t.material.empty() && _world.Get<UiFontMaterials>().Find(t.material) == nullptr)
                v["material"].Fail("unknown font material '" + t.material + "'");
        }
        t.raycastTarget = v.Bool("raycastTarget", false);
        t.autoSize = v.Bool("autoSize", false);
        // The default minimum is capped at the size, so a small label needs no minSize: if the
        // component's default were 18, a size of 12 would give 12. An explicit minSize above the
        // size is an error instead. The size must therefore be read first.
        t.minFontSize = v.Float("minSize", std::min(t.minFontSize, t.fontSize));
        if (t.minFontSize <= 0.0f || t.minFontSize > t.fontSize) v["minSize"].Fail("expected above 0 and at most the size");
    }

    // Adds one layout group. The type is read first because the allowed keys depend on it, and
    // each branch checks its own: cellSize is unknown to a vertical layout, controlWidth to a
    // grid.
    void Layout(GameObject& o, const JsonView& v) {
        const JsonView typeView = v["type"];
        const std::string type = typeView.AsString();
        // Takes the base class, as padding and alignment are shared by the three groups.
        auto common = [&](LayoutGroup& g) {
            if (v.Has("padding")) g.padding = Padding(v["padding"]);
            if (v.Has("childAlignment")) g.childAlignment = Alignment(v["childAlignment"]);
        };
        if (type == "horizontal" || type == "vertical") {
            v.OnlyKeys({"type", "padding", "childAlignment", "spacing", "controlWidth", "controlHeight"});
            auto linear = [&](auto& g) {
                common(g);
                g.spacing = v.Float("spacing", 0.0f);
                g.controlChildWidth = v.Bool("controlWidth", false);
                g.controlChildHeight = v.Bool("controlHeight", false);
            };
            if (type == "horizontal") linear(o.AddComponent<HorizontalLayoutGroup>());
            else linear(o.AddComponent<VerticalLayoutGroup>());
        } else if (type == "grid") {
            v.OnlyKeys({"type", "padding", "childAlignment", "cellSize", "spacing", "constraint", "count"});
            auto& g = o.AddComponent<GridLayoutGroup>();
            common(g);
            if (v.Has("cellSize")) g.cellSize = v["cellSize"].AsVec2();
            if (v.Has("spacing")) g.spacing = v["spacing"].AsVec2();
            if (v.Has("constraint"))
                g.constraint = Enum<GridLayoutGroup::Constraint>(v["constraint"],
                                                                 {{"flexible", GridLayoutGroup::Constraint::Flexible},
                                                                  {"columns", GridLayoutGroup::Constraint::FixedColumnCount},
                                                                  {"rows", GridLayoutGroup::Constraint::FixedRowCount}});
            // Two by default and checked even for a flexible grid, so a count below 1 is an error
            // whatever the constraint.
            g.constraintCount = v.Int("count", 2);
            if (g.constraintCount < 1) v["count"].Fail("expected 1 or more");
        } else {
            typeView.Fail("unknown layout '" + type + "' (horizontal, vertical, grid)");
        }
    }

    void Fit(GameObject& o, const JsonView& v) {
        v.OnlyKeys({"horizontal", "vertical"});
        auto& f = o.AddComponent<ContentSizeFitter>();
        using F = ContentSizeFitter::Fit;
        f.horizontalFit = v.Bool("horizontal", false) ? F::PreferredSize : F::Unconstrained;
        f.verticalFit = v.Bool("vertical", false) ? F::PreferredSize : F::Unconstrained;
    }

    // Scrolls vertically unless told otherwise. `content` names a node below this one, and the
    // children are not created yet, so the lookup is queued. The stored pointers are used after
    // the rest of the tree is built, so objects and components must keep their addresses until
    // then.
    void Scroll(GameObject& o, const JsonView& v) {
        v.OnlyKeys({"content", "horizontal", "vertical"});
        auto& s = o.AddComponent<ScrollRect>();
        s.horizontal = v.Bool("horizontal", false);
        s.vertical = v.Bool("vertical", true);
        _scrolls.push_back({&s, &o, v["content"]});
    }

    World& _world;
    const UiTreeOptions& _options;
    GameObject* _root = nullptr;
    std::vector<PendingScroll> _scrolls;
};

} // namespace

GameObject& UiTree::Build(World& world, const JsonView& node, Transform* parent, const UiTreeOptions& options) {
    Builder builder(world, options);
    // The scope outlives a failure, so a half-built tree is removed before any of its hooks run.
    World::BuildScope scope(world);
    // FinishScrolls belongs inside the try, as a bad content path must remove the tree too.
    try {
        GameObject& root = builder.Node(node, parent);
        builder.FinishScrolls();
        return root;
    } catch (const ContentError&) {
        // No root means the failure came before the first object was created.
        if (GameObject* root = builder.root()) world.DestroyImmediate(*root);
        throw;
    }
}

// Passes no key list, so other keys on the node are left to the caller to check;
// UiWideLayout::Read does so beforehand.
void UiTree::Place(RectTransform& rt, const JsonView& node) { Place(rt, JsonFields(node)); }

// Sets only what the description holds, which lets it adjust an existing placement as well as fill
// a new one. Pivot, position and size come after the stretch or anchors, so they also apply on top
// of a stretch.
void UiTree::Place(RectTransform& rt, const JsonFields& v) {
    if (v.Has("stretch")) {
        if (v.Has("anchor") || v.Has("anchorMin") || v.Has("anchorMax")) v["stretch"].Fail("stretch and anchors exclude each other");
        rt.Stretch(v.Float("stretch"));
    }
    if (v.Has("anchor")) {
        if (v.Has("anchorMin") || v.Has("anchorMax")) v["anchor"].Fail("anchor and anchorMin/anchorMax exclude each other");
        const glm::vec2 a = v["anchor"].AsVec2();
        rt.SetAnchors(a, a);
    }
    if (v.Has("anchorMin")) rt.SetAnchorMin(v["anchorMin"].AsVec2());
    if (v.Has("anchorMax")) rt.SetAnchorMax(v["anchorMax"].AsVec2());
    if (v.Has("pivot")) rt.SetPivot(v["pivot"].AsVec2());
    if (v.Has("position")) rt.SetAnchoredPosition(v["position"].AsVec2());
    if (v.Has("size")) rt.SetSizeDelta(v["size"].AsVec2());
}

// Descends one name per pass: "Panel/Next" takes the child Panel, then its child Next. Among
// siblings of the same name the first wins, with no way back: if it lacks the next name, the
// result is nullptr even when a later twin has it. An empty path gives the root itself.
GameObject* UiTree::Find(const GameObject& root, std::string_view path) {
    const GameObject* at = &root;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const Transform* child : at->transform().children())
            if (child->gameObject().name() == name) {
                next = &child->gameObject();
                break;
            }
        if (next == nullptr) return nullptr;
        at = next;
        // The last name needs its own case: npos + 1 wraps to 0, so substr would return the same
        // name again and the search would go on below the node just found.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

} // namespace engine
