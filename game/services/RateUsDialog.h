#pragma once
// An optional in-game yes/no question in front of the store's review form.
#include "engine/scene/Component.h"

namespace Talvik::Utils {

class RateUsManager;

class RateUsDialog final : public engine::Component {
public:
    RateUsManager* manager = nullptr;

    void OnYesButtonClick();
    void OnNoButtonClick();
};

} // namespace Talvik::Utils
