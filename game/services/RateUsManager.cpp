/*
 * Runs the review prompt as a polled sequence. PrepareForShowDialog notes the wish and requests a
 * token, PollRequest stores it in _playReviewInfo, and ShowReviewForm spends it on a launch.
 * OnFrame polls both operations. PrepareForShowDialog does not test the win count itself, so
 * callers ask CanShowDialogByCurrentWin first.
 */
#include "game/services/RateUsManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RequiredRefs.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/profile/PlayerData.h"

#include <algorithm>

namespace Talvik::Utils {

void RateUsManager::OnCreate() {
    if (!engine::CheckRequired(*this, "RateUsManager", {{"playerData", playerData}})) return;
    // The game scene is rebuilt after every match: the first instance keeps the pending state.
    if (_instance != nullptr) return;
    _instance = this;
    if (gameObject().transform().parent() == nullptr) world().DontDestroyOnLoad(gameObject());
    _reviewManager = reviewService;
    _playReviewInfo.reset();
    _wantToShowDialog = false;
    if (_reviewManager == nullptr) engine::Log::Warning("RateUsManager: no review service; no review will be asked");
}

void RateUsManager::OnDestroy() {
    // An idle later copy is destroyed too and must not clear the pointer to the live instance.
    if (_instance == this) _instance = nullptr;
}

bool RateUsManager::CanShowDialogByCurrentWin() const {
    // Comes before the profile is read, so the debug flag gives true even for an app already
    // marked as rated.
    if (debugShowAlways) return true;
    if (!wired() || playerData->AppRated()) return false;
    // The match is exact: with {3, 10} a current win of 10 qualifies and 11 does not.
    return std::find(winsToShow.begin(), winsToShow.end(), playerData->CurrentWin()) != winsToShow.end();
}

void RateUsManager::PrepareForShowDialog() {
    _wantToShowDialog = true;
    // One request at a time; a token already held is kept for the next lobby visit.
    if (_reviewManager == nullptr || _requestOperation || _playReviewInfo) return;
    _requestOperation = _reviewManager->RequestReviewFlow();
    // A service may finish at once; polling here takes its token without waiting for the next
    // frame.
    PollRequest();
}

bool RateUsManager::CanShowReviewDialog() const { return _wantToShowDialog && _playReviewInfo.has_value(); }

void RateUsManager::ShowReviewForm() {
    engine::Log::Info("===========RATE_US_DIALOG===========");
    _wantToShowDialog = false;
    if (_reviewManager != nullptr && _playReviewInfo && !_launchOperation) {
        _launchOperation = _reviewManager->LaunchReviewFlow(*_playReviewInfo);
        PollLaunch();
    }
    // Marked whatever the form does: the player is asked at most once.
    if (wired()) playerData->SetAppRated();
}

void RateUsManager::OnDenyReviewForm() { _wantToShowDialog = false; }

void RateUsManager::OnFrame() {
    PollRequest();
    PollLaunch();
}

void RateUsManager::PollRequest() {
    if (!_requestOperation || !_requestOperation->IsDone()) return;
    // Moved out first, so a new request can start whatever the outcome of this one is.
    const std::shared_ptr<ReviewOperation> op = std::move(_requestOperation);
    _requestOperation.reset();
    if (op->Error() != ReviewErrorCode::NoError || !op->Result()) {
        // An operation that reports no error but brings no token counts as failed and is logged as
        // Unknown.
        const ReviewErrorCode code = op->Error() == ReviewErrorCode::NoError ? ReviewErrorCode::Unknown : op->Error();
        engine::Log::Error("RateUsManager: ReqestReviewFlow Failed: " + std::string(ReviewErrorCodeName(code)));
        return;
    }
    _playReviewInfo = op->Result();
}

void RateUsManager::PollLaunch() {
    if (!_launchOperation || !_launchOperation->IsDone()) return;
    const std::shared_ptr<ReviewOperation> op = std::move(_launchOperation);
    _launchOperation.reset();
    // The token is dropped after a failed launch as well, so another prompt needs a new request.
    _playReviewInfo.reset();
    if (op->Error() != ReviewErrorCode::NoError)
        engine::Log::Error("RateUsManager: ShowReviewForm Failed: " + std::string(ReviewErrorCodeName(op->Error())));
    engine::Log::Info(std::string("RateUsManager: ShowReviewForm Result ") + (op->IsDone() ? "True" : "False"));
}

} // namespace Talvik::Utils
