#pragma once
// Per-child layout options: a child with `ignoreLayout` keeps its own anchors and is skipped by its
// parent's layout group (a backdrop or badge inside a row).
#include "engine/scene/Component.h"

namespace engine {

class LayoutElement : public Cloneable<LayoutElement> {
public:
    LayoutElement() = default;

    bool ignoreLayout = false;
};

} // namespace engine
