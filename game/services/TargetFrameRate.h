#pragma once
// Applies the stored frame-rate cap ("target_fps": 60, or 30 when saving battery) when its scene starts,
// and flips between the two.
#include "engine/scene/Component.h"

namespace engine {
class KeyValueStore;
}

namespace Talvik {

class TargetFrameRate : public engine::Cloneable<TargetFrameRate> {
public:
    static constexpr int HIGH_FPS_CAP = 60;
    static constexpr int LOW_FPS_CAP = 30;

    // The profile's store, wired when the scene is built.
    engine::KeyValueStore* store = nullptr;

    // Reads "target_fps" and sets the cap (done on the first tick; callable earlier).
    void Apply();
    bool IsBatterySavingMode() const;
    // 30 becomes 60 and anything else 30; the new cap is stored and saved.
    void ChangeMode();

protected:
    void OnStart() override { Apply(); }
};

} // namespace Talvik
