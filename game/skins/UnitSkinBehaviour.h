#pragma once
// Dresses one duck (a match unit or a display model) in a catalogue skin: a hat or material on the
// standard body, or a replacement body with the swim ring moved over to it.
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace Talvik::PondRush {

class DeathMatchAgentAnimator;
class PlayerSkinController;
class SkinsCollection;
class UnitSkinBody;

class UnitSkinBehaviour : public engine::Component {
public:
    // Required: the catalogue, the standard body and the swim ring.
    const SkinsCollection* skinsCollection = nullptr;
    UnitSkinBody* defaultBody = nullptr;
    engine::Transform* torusTransform = nullptr;
    // Set only on ducks that show the player outside matches.
    PlayerSkinController* skinController = nullptr;
    // Optional: the win and lose motion that follows the body worn.
    DeathMatchAgentAnimator* bodyAnimator = nullptr;

    // An id missing from the catalogue is logged and the catalogue's default skin is worn instead.
    void ApplySkinById(int id);
    DeathMatchAgentAnimator* GetBodyAnimator() const { return bodyAnimator; }

    int currentSkinId() const { return _currentSkinId; }
    // The replacement body being worn, if any.
    UnitSkinBody* currentBody() const { return _currentBody.Get(); }
    bool inited() const { return _inited; }

protected:
    void OnCreate() override;
    void OnStart() override { Init(); }

private:
    void Init();
    void SetAnimatorBody(UnitSkinBody& body);

    engine::WeakRef<UnitSkinBody> _currentBody;
    int _currentSkinId = -1;
    bool _inited = false;
};

} // namespace Talvik::PondRush
