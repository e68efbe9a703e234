/*
 * Routes each life-cycle override to its own callback through one shared helper.
 */
#pragma once
// Raises authored events at points of its own life; each only when set.
#include "engine/scene/Component.h"

#include <functional>

namespace Talvik {

class MonoEventsCaller : public engine::Cloneable<MonoEventsCaller> {
public:
    // Cloning copies the callbacks with their captures, so a pointer captured for the source
    // object still names that object in the clone.
    std::function<void()> onAwake;
    std::function<void()> onStart;
    std::function<void()> onEnable;
    std::function<void()> onDestroy;
    std::function<void()> onApplicationQuit;
    std::function<void()> onUpdate;

protected:
    void OnCreate() override { Raise(onAwake); }
    void OnEnable() override { Raise(onEnable); }
    void OnStart() override { Raise(onStart); }
    void OnFrame() override { Raise(onUpdate); }
    void OnDestroy() override { Raise(onDestroy); }
    void OnApplicationQuit() override { Raise(onApplicationQuit); }

private:
    static void Raise(const std::function<void()>& e) {
        // Calling an empty std::function throws std::bad_function_call, hence the test.
        if (e) e();
    }
};

} // namespace Talvik
