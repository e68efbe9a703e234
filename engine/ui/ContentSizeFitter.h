#pragma once
// Sizes its node to what the node holds: the children of its layout group (a scroll list's
// content growing with its rows) or its label's text. Each axis is left alone or fitted; a fitted
// axis should not be stretched by its anchors (the fitted size replaces the anchored one).
#include "engine/scene/Component.h"

#include <cstdint>

namespace engine {

class ContentSizeFitter : public Cloneable<ContentSizeFitter> {
public:
    enum class Fit : std::uint8_t { Unconstrained, PreferredSize };

    ContentSizeFitter() = default;

    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::PreferredSize;
};

} // namespace engine
