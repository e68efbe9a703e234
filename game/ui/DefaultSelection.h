#pragma once
// Gives a screen or a dialog the button a keyboard's Enter or a controller's confirm presses when it
// comes up: the first of `preferred` that is shown. While the player has not moved the selection
// elsewhere it follows the list (the results' next button taking over once it appears) and it moves
// on when the selected button is hidden. A screen gives way while any of its `blockers` (dialogs over
// it, with a selection of their own) is shown.
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace Talvik {

class DefaultSelection : public engine::Component {
public:
    std::vector<engine::GameObject*> preferred;
    std::vector<engine::GameObject*> blockers;
    // Whether the arrows and WASD move between buttons here; off where they steer (the lobby).
    bool steeringKeysNavigate = true;

    // The first preferred button shown now (nullptr: none).
    engine::GameObject* Preferred() const;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    bool Blocked() const;
    void Apply(bool force);

    engine::WeakRef<engine::GameObject> _picked;
};

} // namespace Talvik
