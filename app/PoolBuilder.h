#pragma once
// A level's pool: water, ground, walls (a ring of boxes for a round pool), obstacles and the
// instanced scenery around it, with colliders where units meet them.
#include <string>

namespace engine {
class GameObject;
}

namespace pond {

class GameAssets;
struct LevelData;

// Materials are made in the shared look under "<key>water", "<key>wall", "<key>ground",
// "<key>obstacle<i>" and "<key>scenery".
void BuildPool(GameAssets& assets, engine::GameObject& root, const LevelData& level, const std::string& key);

} // namespace pond
