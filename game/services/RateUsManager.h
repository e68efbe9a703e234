#pragma once
// Asks the player for a store review after authored win counts, at most once: the token is fetched
// while the results are up, the form is launched on the next lobby visit, and launching it marks the
// app as rated in the profile. One instance lives for the whole run; later copies stay idle.
#include "engine/scene/Component.h"
#include "game/services/IReviewService.h"

#include <functional>
#include <memory>
#include <vector>

namespace Talvik {
class PlayerData;
}

namespace Talvik::Utils {

class RateUsManager final : public engine::Component {
public:
    PlayerData* playerData = nullptr; // required; without a review service no review is asked
    std::vector<int> winsToShow;
    bool debugShowAlways = false;
    // The store's review service client; not owned.
    IReviewService* reviewService = nullptr;
    // Not invoked by the game.
    std::function<void()> OnDialogLoaded;

    static RateUsManager* Instance() { return _instance; }

    bool CanShowDialogByCurrentWin() const;
    void PrepareForShowDialog();
    bool CanShowReviewDialog() const;
    void ShowReviewForm();
    void OnDenyReviewForm();
    // Hooks for authored buttons; they do nothing.
    void OnRateUsUIShow() {}
    void OnLikeGameClick() {}
    void OnDislikeGameClick() {}

    bool wantToShowDialog() const { return _wantToShowDialog; }
    bool hasReviewInfo() const { return _playReviewInfo.has_value(); }
    bool isLiveInstance() const { return _instance == this; }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void PollRequest();
    void PollLaunch();

    static inline RateUsManager* _instance = nullptr;

    IReviewService* _reviewManager = nullptr;
    std::optional<ReviewInfo> _playReviewInfo;
    bool _wantToShowDialog = false;
    std::shared_ptr<ReviewOperation> _requestOperation;
    std::shared_ptr<ReviewOperation> _launchOperation;
};

} // namespace Talvik::Utils
