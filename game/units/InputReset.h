#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/RequiredRefs.h"
#include "game/units/InputControls.h"

namespace Talvik::PondRush {

// Clears an input asset, so a finished match leaves no stale stick position behind.
class InputReset : public engine::Component {
public:
    InputControls* inputControls = nullptr; // required

    void ResetControls() {
        if (wired()) inputControls->SetAxis(0.0f, 0.0f);
    }

protected:
    void OnCreate() override { engine::CheckRequired(*this, "InputReset", {{"inputControls", inputControls}}); }
};

} // namespace Talvik::PondRush
