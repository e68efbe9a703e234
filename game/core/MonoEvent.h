#pragma once
// Raises one authored event on request (the target of authored callbacks).
#include "engine/scene/Component.h"

#include <functional>

namespace Talvik {

class MonoEvent : public engine::Cloneable<MonoEvent> {
public:
    std::function<void()> callback;

    void CallEvent() {
        if (callback) callback();
    }
};

} // namespace Talvik
