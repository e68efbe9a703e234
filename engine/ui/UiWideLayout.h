#pragma once
// A canvas' second arrangement for wide windows (landscape). A layout authored for a tall phone
// screen and scaled to a wide window's height leaves its bottom rows small and crowded round the
// middle of the picture; this keeps that layout as built and adds, for windows whose width over
// height reaches `minAspect`, the canvas' own scale rule and new placements for some of its nodes.
// The painter applies it just before it lays the canvas out, so the first frame at a window size is
// already arranged for it, and a window that turns back gets every node's built placement again.
// Authored with the layout:
//   "wide": { "minAspect": 1.2, "canvas": { "referenceResolution": [1280, 720], "match": 1 },
//             "nodes": [ { "node": "Main/Hint", "anchor": [0.5, 0], "position": [0, 262] }, ... ] }
// A node entry takes the placement keys of a UI tree node ("anchor" or "anchorMin"/"anchorMax",
// "pivot", "position", "size", "stretch"); what it leaves out stays as built.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class JsonView;
class RectTransform;
class UiCanvas;

class UiWideLayout : public Component {
public:
    struct Placement {
        glm::vec2 anchorMin{0.5f};
        glm::vec2 anchorMax{0.5f};
        glm::vec2 pivot{0.5f};
        glm::vec2 position{0.0f};
        glm::vec2 size{0.0f};
        static Placement Of(const RectTransform& rt);
        void ApplyTo(RectTransform& rt) const;
        bool operator==(const Placement&) const = default;
    };
    struct CanvasScale {
        glm::vec2 referenceResolution{0.0f};
        float matchWidthOrHeight = 0.0f;
    };
    struct Entry {
        RectTransform* node = nullptr;
        Placement narrow;
        Placement wide;
    };

    float minAspect = 1.2f;
    CanvasScale narrowCanvas;
    CanvasScale wideCanvas;
    std::vector<Entry> entries;

    // Adds the arrangement to `canvas` (a built tree's root) from its authored description, taking
    // every named node's placement and the canvas' scale rule as they are now for the narrow one.
    // Throws ContentError naming the field: an unknown key or node, a bad number.
    static UiWideLayout& Read(UiCanvas& canvas, const JsonView& v);

    static bool IsWide(int width, int height, float minAspect);
    // Puts the canvas and the nodes in the arrangement for a window of this size (the painter calls it).
    void Arrange(UiCanvas& canvas, int width, int height);
    // Whether the last arrangement was the wide one.
    bool wide() const { return _arranged == 1; }

private:
    int _arranged = -1; // -1: none yet, 0 narrow, 1 wide
};

} // namespace engine
