/*
 * Moves the frame-rate cap between the store and the world's engine::FrameRate. Apply copies the
 * stored value in, while ChangeMode sets the new cap first and then writes it back.
 */
#include "game/services/TargetFrameRate.h"

#include "engine/core/Log.h"
#include "engine/render/FrameRate.h"
#include "engine/scene/World.h"
#include "engine/store/KeyValueStore.h"

#include <string>

namespace Talvik {

namespace {
constexpr const char* kFpsKey = "target_fps";
}

void TargetFrameRate::Apply() {
    int cap = store != nullptr ? store->GetInt(kFpsKey, HIGH_FPS_CAP) : HIGH_FPS_CAP;
    // 0 or less would lift the cap altogether: a damaged entry must not make the game run flat out.
    if (cap <= 0) {
        engine::Log::Warning("target_fps: stored value " + std::to_string(cap) + " is not a frame rate, using " +
                             std::to_string(HIGH_FPS_CAP));
        cap = HIGH_FPS_CAP;
    }
    world().Get<engine::FrameRate>().SetTarget(cap);
}

bool TargetFrameRate::IsBatterySavingMode() const { return world().Get<engine::FrameRate>().target() == LOW_FPS_CAP; }

// The choice rests on the live cap, not on the stored one. Without a store the new cap still takes
// effect but is not remembered.
void TargetFrameRate::ChangeMode() {
    const int cap = IsBatterySavingMode() ? HIGH_FPS_CAP : LOW_FPS_CAP;
    world().Get<engine::FrameRate>().SetTarget(cap);
    if (store == nullptr) return;
    store->SetInt(kFpsKey, cap);
    store->Save();
}

} // namespace Talvik
