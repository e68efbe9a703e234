#pragma once
// An event channel: a shared asset with three parameter slots and an ordered, duplicate-free
// listener list. Slots keep their last value until a raiser writes again.
#include <string>
#include <vector>

namespace Talvik {

class ScriptableEvent {
public:
    class IListener {
    public:
        virtual ~IListener() = default;
        virtual void OnEvent(ScriptableEvent& e) = 0;
    };

    explicit ScriptableEvent(std::string name = "") : _name(std::move(name)) {}
    ScriptableEvent(const ScriptableEvent&) = delete;
    ScriptableEvent& operator=(const ScriptableEvent&) = delete;

    bool Parameter = false;
    int IntParameter = 0;
    float FloatParameter = 0.0f;

    // Appends the listener unless it is already subscribed; null is ignored.
    void Subscribe(IListener* listener);
    void Unsubscribe(IListener* listener);
    bool IsSubscribed(const IListener* listener) const;
    // Calls every listener in subscription order. A listener may (un)subscribe from inside its call:
    // one that unsubscribes before its turn is not called, one that subscribes is called from the next Invoke.
    void Invoke();

    const std::string& name() const { return _name; }
    std::size_t listenerCount() const { return _listeners.size(); }

private:
    std::string _name;
    std::vector<IListener*> _listeners;
    std::vector<IListener*> _walk;
};

} // namespace Talvik
