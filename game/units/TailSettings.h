#pragma once
// The authored shape of every unit's tail: how far the toys sit behind the head and from each other,
// how quickly they settle onto the recorded way, and how finely and how far that way is recorded.
#include "engine/content/Content.h"

#include <string>

namespace Talvik::PondRush {

class MovableUnitPath;
class SnakeHead;

class TailSettings {
public:
    float headOffset = 0.75f;
    float tailOffset = 0.75f;
    float tailSmoothTime = 0.3f;
    float nodesOffset = 0.25f;
    // The smallest node budget; a growing tail raises it so the way is always long enough.
    int maxNodesCount = 100;
    // Nodes kept beyond what the tail's length needs.
    int spareNodes = 16;

    // Missing fields keep their defaults; offsets must be positive, smoothing and spare nodes not negative.
    static TailSettings FromJson(const engine::JsonView& view);
    static TailSettings Load(const std::string& relativePath = "match/tail.json");

    void ApplyTo(MovableUnitPath& path, SnakeHead& head) const;
};

} // namespace Talvik::PondRush
