#pragma once
#include "engine/scene/Component.h"
#include "game/units/InputControls.h"

namespace Talvik::PondRush {

// Clears an input asset, so a finished match leaves no stale stick position behind.
class InputReset : public engine::Component {
public:
    InputControls* inputControls = nullptr;

    void ResetControls() {
        if (inputControls != nullptr) inputControls->SetAxis(0.0f, 0.0f);
    }
};

} // namespace Talvik::PondRush
