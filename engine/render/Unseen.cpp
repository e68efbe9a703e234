#include "engine/render/Unseen.h"

#include "engine/scene/World.h"

namespace engine {
namespace {

// Present in a world when nothing draws it.
struct UnseenWorld {};

} // namespace

void MarkUnseen(World& world) { world.Get<UnseenWorld>(); }

bool IsUnseen(const World& world) { return world.Find<UnseenWorld>() != nullptr; }

} // namespace engine
