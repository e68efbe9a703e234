/*
 * Enters the renderer in the shared render list while it is enabled; the destructor calls Remove
 * too, which must therefore accept a renderer already taken out.
 */
#include "engine/render/InstancedRenderer.h"

namespace engine {

InstancedRenderer::~InstancedRenderer() { RenderList<InstancedRenderer>::Remove(this, _renderSlot); }

const std::vector<InstancedRenderer*>& InstancedRenderer::All(const World& world) {
    return RenderList<InstancedRenderer>::For(world);
}

void InstancedRenderer::OnEnable() { RenderList<InstancedRenderer>::Add(this, _renderSlot); }

void InstancedRenderer::OnDisable() { RenderList<InstancedRenderer>::Remove(this, _renderSlot); }

} // namespace engine
