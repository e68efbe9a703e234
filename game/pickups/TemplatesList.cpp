#include "game/pickups/TemplatesList.h"

namespace Talvik::PondRush {

const engine::ObjectTemplate* TemplatesList::GetTemplateWithId(int) const { return nullptr; }
const engine::ObjectTemplate* TemplatesList::GetRandomTemplate(engine::Random&) const { return nullptr; }

} // namespace Talvik::PondRush
