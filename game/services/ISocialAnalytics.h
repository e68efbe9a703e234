#pragma once
// The social network SDK: start-up, app activation and its predefined tutorial-completion event.
#include <functional>

namespace Talvik::Utils {

class ISocialAnalytics {
public:
    virtual ~ISocialAnalytics() = default;
    virtual bool IsInitialized() const = 0;
    // `done` receives whether the SDK is ready.
    virtual void Init(std::function<void(bool)> done) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogTutorialCompleted() = 0;
};

} // namespace Talvik::Utils
