#pragma once
// Stand-in for the social network SDK: initialises at once and logs its event.
#include "game/services/ISocialAnalytics.h"

#include <string>
#include <utility>

namespace Talvik::Utils {

class LoggingSocialAnalytics final : public ISocialAnalytics {
public:
    explicit LoggingSocialAnalytics(std::string appId) : _appId(std::move(appId)) {}
    bool IsInitialized() const override { return _initialized; }
    void Init(std::function<void(bool)> done) override;
    void ActivateApp() override;
    void LogTutorialCompleted() override;

private:
    std::string _appId;
    bool _initialized = false;
};

} // namespace Talvik::Utils
