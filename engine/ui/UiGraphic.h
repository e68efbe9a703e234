#pragma once
// Something a UI node draws: an image, a label, a render-target picture. The painter calls Paint with
// the node's rectangle and placement; a graphic appends its quads to the draw list. A graphic with
// `raycastTarget` is what pointer hit tests find.
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAffine.h"
#include "engine/ui/UiDrawList.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>

namespace engine {

class UiSprites;
class UiFontMaterials;

struct UiPaintContext {
    UiDrawList& list;
    const UiAffine& toWindow; // node local (canvas units, y up, origin at the pivot) to window pixels
    UiRect rect;              // the node's local rectangle
    float alpha = 1.0f;       // product of the group opacities above
    std::int32_t clip = -1;   // clip rectangle index for every quad of this node
    float canvasScale = 1.0f; // window pixels per canvas unit (without node scales)
    const UiSprites* sprites = nullptr;
    const UiFontMaterials* fontMaterials = nullptr;

    // A quad covering `local` (a rectangle in node space): corners, rotation and clip filled in,
    // colours set to `color` with the group alpha applied.
    UiQuad Quad(const UiRect& local, glm::vec4 color) const;
};

// Changes the quads a graphic on the same object just emitted (gradients, effects).
class IUiQuadModifier {
public:
    virtual ~IUiQuadModifier() = default;
    virtual void ModifyQuads(std::span<UiQuad> quads) = 0;
};

class UiGraphic : public Component {
public:
    UiGraphic() = default;
    UiGraphic(const UiGraphic&) = default;

    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    virtual void Paint(const UiPaintContext& context) const = 0;
    // Whether a point in node space hits this graphic (the whole rectangle unless a type says less).
    virtual bool Hit(glm::vec2 local, const UiRect& rect) const { return rect.Contains(local); }
};

} // namespace engine
