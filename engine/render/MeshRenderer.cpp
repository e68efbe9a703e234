/*
 * Keeps each renderer in its world's render list while it is enabled; the destructor's removal
 * does nothing once the slot is npos.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

MeshRenderer::~MeshRenderer() { RenderList<MeshRenderer>::Remove(this, _renderSlot); }

const std::vector<MeshRenderer*>& MeshRenderer::All(const World& world) { return RenderList<MeshRenderer>::For(world); }

void MeshRenderer::OnEnable() { RenderList<MeshRenderer>::Add(this, _renderSlot); }

void MeshRenderer::OnDisable() { RenderList<MeshRenderer>::Remove(this, _renderSlot); }

} // namespace engine
