/*
 * Gives a canvas a second arrangement for wide screens. Read records each listed node's present
 * placement and a wide one derived from it, then stores both sets in a component; Arrange picks a
 * set by screen size and writes it to the canvas and the nodes. Read has to run on a finished tree
 * still in its narrow arrangement, as it takes that as the baseline.
 */
#include "engine/ui/UiWideLayout.h"

#include "engine/content/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiTree.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

void OnlyKeys(const JsonView& v, std::initializer_list<const char*> allowed) {
    if (!v.isObject()) v.Fail("expected an object");
    for (const auto& [key, value] : v.raw().items()) {
        bool known = false;
        for (const char* a : allowed) known = known || key == a;
        if (!known) v[key].Fail("unknown field");
    }
}

} // namespace

UiWideLayout::Placement UiWideLayout::Placement::Of(const RectTransform& rt) {
    return {rt.anchorMin(), rt.anchorMax(), rt.pivot(), rt.anchoredPosition(), rt.sizeDelta()};
}

// Writes back all five values that Of reads, so a switch leaves nothing over from the other
// arrangement.
void UiWideLayout::Placement::ApplyTo(RectTransform& rt) const {
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetPivot(pivot);
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
}

// The component is added only after everything has been read, so a bad description throws and
// leaves the canvas as it was.
UiWideLayout& UiWideLayout::Read(UiCanvas& canvas, const JsonView& v) {
    OnlyKeys(v, {"minAspect", "canvas", "nodes"});
    GameObject& root = canvas.gameObject();
    const float minAspect = v.Float("minAspect", FloatRange{0.1f, 10.0f});
    const CanvasScale narrowCanvas{canvas.referenceResolution, canvas.matchWidthOrHeight};
    CanvasScale wideCanvas = narrowCanvas;
    if (v.Has("canvas")) {
        const JsonView c = v["canvas"];
        OnlyKeys(c, {"referenceResolution", "match"});
        if (c.Has("referenceResolution")) {
            wideCanvas.referenceResolution = c["referenceResolution"].AsVec2();
            if (wideCanvas.referenceResolution.x <= 0.0f || wideCanvas.referenceResolution.y <= 0.0f)
                c["referenceResolution"].Fail("expected a width and height above 0");
        }
        if (c.Has("match")) wideCanvas.matchWidthOrHeight = c.Float("match", FloatRange{0.0f, 1.0f});
    }
    std::vector<Entry> entries;
    const JsonView nodes = v["nodes"];
    if (!nodes.isArray()) nodes.Fail("expected a list of nodes");
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const JsonView n = nodes[i];
        OnlyKeys(n, {"node", "anchor", "anchorMin", "anchorMax", "pivot", "position", "size", "stretch"});
        const std::string path = n.String("node");
        GameObject* node = UiTree::Find(root, path);
        RectTransform* rt = node != nullptr ? node->GetComponent<RectTransform>() : nullptr;
        if (rt == nullptr) n["node"].Fail("no node '" + path + "' below '" + root.name() + "'");
        // Compared by node, not by path, so "Panel" and "Panel/", which find the same node, count
        // as a duplicate.
        for (const Entry& e : entries)
            if (e.node == rt) n["node"].Fail("'" + path + "' is placed twice");
        // The wide placement starts from the built one, so an entry names only what moves.
        RectTransform scratch;
        // Place works on a separate RectTransform, so reading never moves the live node. With a
        // built size of [360, 120] and an entry giving only a position, the wide size stays [360,
        // 120].
        const Placement narrow = Placement::Of(*rt);
        narrow.ApplyTo(scratch);
        UiTree::Place(scratch, n);
        entries.push_back({rt, narrow, Placement::Of(scratch)});
    }
    UiWideLayout& added = root.AddComponent<UiWideLayout>();
    added.minAspect = minAspect;
    added.narrowCanvas = narrowCanvas;
    added.wideCanvas = wideCanvas;
    added.entries = std::move(entries);
    return added;
}

// The limit itself counts as wide: 1920 x 1080 with a minAspect of 1.6 compares 1920 to 1728. A
// width or height of 0 or less is narrow.
bool UiWideLayout::IsWide(int width, int height, float minAspect) {
    return width > 0 && height > 0 && static_cast<float>(width) >= minAspect * static_cast<float>(height);
}

void UiWideLayout::Arrange(UiCanvas& canvas, int width, int height) {
    const int arrangement = IsWide(width, height, minAspect) ? 1 : 0;
    // Nothing is written while the arrangement stays the same, so a listed node moved in between
    // keeps its place until the next switch overwrites it.
    if (arrangement == _arranged) return;
    _arranged = arrangement;
    const CanvasScale& scale = arrangement == 1 ? wideCanvas : narrowCanvas;
    canvas.referenceResolution = scale.referenceResolution;
    canvas.matchWidthOrHeight = scale.matchWidthOrHeight;
    for (const Entry& e : entries)
        if (e.node != nullptr) (arrangement == 1 ? e.wide : e.narrow).ApplyTo(*e.node);
}

} // namespace engine
