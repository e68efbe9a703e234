#pragma once
// Shows one of several alternative objects, chosen at random, and hides the others.
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace Talvik::Animations {

class RandomObjectActivator : public engine::Component {
public:
    std::vector<engine::GameObject*> objects;
    bool enableOnStart = true;

    void EnableRandom();

protected:
    void OnStart() override;
};

} // namespace Talvik::Animations
