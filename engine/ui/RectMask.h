#pragma once
// Clips everything below its node to the node's rectangle (its window bounding box); masks inside
// masks clip to the intersection. Hit tests outside the mask miss the clipped nodes too.
#include "engine/scene/Component.h"

namespace engine {

class RectMask : public Cloneable<RectMask> {
public:
    RectMask() = default;
};

} // namespace engine
