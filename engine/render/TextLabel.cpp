/*
 * Adds a label to the render list on enable and takes it out on disable and on destruction, all
 * through _renderSlot.
 */
#include "engine/render/TextLabel.h"

namespace engine {

TextLabel::~TextLabel() { RenderList<TextLabel>::Remove(this, _renderSlot); }

const std::vector<TextLabel*>& TextLabel::All(const World& world) { return RenderList<TextLabel>::For(world); }

void TextLabel::OnEnable() { RenderList<TextLabel>::Add(this, _renderSlot); }

void TextLabel::OnDisable() { RenderList<TextLabel>::Remove(this, _renderSlot); }

} // namespace engine
