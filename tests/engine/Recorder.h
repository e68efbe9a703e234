#pragma once
// A component that writes "name:Hook" to a shared log for every hook the world calls, and can run
// an extra action from any hook.
#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace enginetest {

using HookLog = std::vector<std::string>;

class Recorder : public engine::Component {
public:
    Recorder(HookLog& log, std::string name) : _log(&log), _name(std::move(name)) {}

    // Runs after the hook has been logged.
    std::map<std::string, std::function<void(Recorder&)>> actions;
    const std::string& name() const { return _name; }

protected:
    void OnCreate() override { Hook("OnCreate"); }
    void OnEnable() override { Hook("OnEnable"); }
    void OnStart() override { Hook("OnStart"); }
    void OnPhysics() override { Hook("OnPhysics"); }
    void OnFrame() override { Hook("OnFrame"); }
    void OnLateFrame() override { Hook("OnLateFrame"); }
    void OnDisable() override { Hook("OnDisable"); }
    void OnDestroy() override { Hook("OnDestroy"); }
    void OnApplicationQuit() override { Hook("OnApplicationQuit"); }

private:
    void Hook(const std::string& hook) {
        _log->push_back(_name + ":" + hook);
        auto it = actions.find(hook);
        if (it != actions.end() && it->second) it->second(*this);
    }

    HookLog* _log;
    std::string _name;
};

} // namespace enginetest
