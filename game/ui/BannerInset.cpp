#include "game/ui/BannerInset.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"

#include <algorithm>
#include <cmath>

namespace Talvik {

float BannerInset::LiftFor(float bannerTop, float canvasBottom, float scale) {
    if (!(scale > 0.0f) || !std::isfinite(bannerTop) || !std::isfinite(canvasBottom)) return 0.0f;
    return std::max(0.0f, (canvasBottom - bannerTop) / scale);
}

void BannerInset::OnLateFrame() {
    if (target == nullptr || canvas == nullptr) return;
    float lift = 0.0f;
    if (banner != nullptr && banner->activeInHierarchy()) {
        const auto* rect = banner->GetComponent<engine::RectTransform>();
        if (rect != nullptr && rect->laidOut())
            lift = LiftFor(rect->windowRect().min.y, canvas->windowOrigin().y, canvas->scaleFactor());
    }
    if (lift == _lift) return;
    _lift = lift;
    // Bottom edge up by the lift, top edge kept: the height loses the lift, the position moves the
    // part of it above the pivot.
    target->SetAnchoredPosition({target->anchoredPosition().x, (1.0f - target->pivot().y) * lift});
    target->SetSizeDelta({target->sizeDelta().x, -lift});
}

} // namespace Talvik
