#pragma once
// Shows one of two objects for an on/off setting.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Talvik {

class SwitchButton : public engine::Component {
public:
    engine::GameObject* onObject = nullptr;
    engine::GameObject* offObject = nullptr;

    void SetState(bool on) {
        if (onObject != nullptr) onObject->SetActive(on);
        if (offObject != nullptr) offObject->SetActive(!on);
    }
};

} // namespace Talvik
