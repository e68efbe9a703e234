/*
 * Settles the finished match into the profile, then leads through the reward panel to the payout
 * and the next button. Show runs InitData first and hands the panel OnRewardScreenClose as its
 * callback; without a panel that step runs at once. The amount in _rewardCoins starts from the
 * settlement, can be multiplied by an event, and is paid when the callback runs. InitData resets
 * _paid and _nextShown, which limit each showing to one payout and hold back the next click until
 * then.
 */
#include "game/ui/DeathMatchCompletedUI.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/match/DeathMatchGameStatistics.h"
#include "game/profile/LeaderboardPlaceDelta.h"
#include "game/profile/PlayerData.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/RateUsManager.h"
#include "game/services/SoundEffectPlayer.h"
#include "game/ui/DMRewardUI.h"
#include "game/ui/LeaderboardAnimator.h"
#include "game/ui/PlayerDataUI.h"
#include "game/ui/RandomObjectsAnimator.h"
#include "game/ui/SceneFaderUI.h"

namespace Talvik {

void DeathMatchCompletedUI::OnEnable() {
    if (rvCompletedEvent != nullptr) rvCompletedEvent->Subscribe(this);
    if (onEnableEvent != nullptr) onEnableEvent->Invoke();
}

void DeathMatchCompletedUI::OnDisable() {
    if (matchStatistics != nullptr) matchStatistics->OnUnitKill = nullptr;
    if (rvCompletedEvent != nullptr) rvCompletedEvent->Unsubscribe(this);
}

// Scales the amount still to be paid: 50 coins and an event value of 3 give 150. PayCoins gets
// whatever the amount is when the panel closes, so a later event no longer changes the payout.
void DeathMatchCompletedUI::OnEvent(ScriptableEvent& e) {
    if (&e == rvCompletedEvent) _rewardCoins *= e.IntParameter;
}

void DeathMatchCompletedUI::Show() {
    InitData();
    gameObject().SetActive(true);
    if (dmRewardUI != nullptr)
        dmRewardUI->Show(_playerPlace, _rewardCoins, 0, [this] { OnRewardScreenClose(); });
    else
        OnRewardScreenClose();
}

void DeathMatchCompletedUI::InitData() {
    _showAds = true;
    _paid = false;
    _nextShown = false;
    if (playerData == nullptr || matchStatistics == nullptr || leaderboardDelta == nullptr || random == nullptr) {
        engine::Log::Error("DeathMatchCompletedUI: profile, statistics or leaderboard missing; the match is not settled");
        return;
    }
    _settlement = PondRush::MatchSettlement::Settle(*playerData, *matchStatistics, *leaderboardDelta, *random);
    _playerPlace = _settlement.place;
    // A win that is due a rating dialog also clears _showAds, which OnNextLevelClick later passes
    // to the fader.
    if (_settlement.win && rateUs != nullptr && rateUs->CanShowDialogByCurrentWin()) {
        rateUs->PrepareForShowDialog();
        _showAds = false;
    }
    if (playerDataUI != nullptr) playerDataUI->ShowCurrencies(false);
    _rewardCoins = _settlement.rewardCoins;
    _leaderboardPlace = _settlement.leaderboardPlaceBefore;
    _leaderboardPlaceDelta = _settlement.leaderboardPlaceDelta;
    if (leaderboardAnimator != nullptr) {
        leaderboardAnimator->gameObject().SetActive(false);
        leaderboardAnimator->InitWithPlayer(_leaderboardPlace, _leaderboardPlaceDelta);
    }
    if (onSettled) onSettled(_settlement);
}

void DeathMatchCompletedUI::OnRewardScreenClose() {
    if (_paid) return;
    // Set before paying, so a repeated close, even one made from a callback below, returns early.
    _paid = true;
    if (playerData != nullptr) {
        // With the end of the pending reward the settlement stored, in one commit.
        _settlement.PayCoins(*playerData, _rewardCoins);
        AnalyticsManager::SoftGained("level_reward", _rewardCoins, playerData->SoftGainedCount());
    }
    for (SoundEffectPlayer* sound : coinSounds)
        if (sound != nullptr) sound->PlaySound();
    if (onRewardPaid) onRewardPaid(_settlement, _rewardCoins);
    if (leaderboardAnimator != nullptr) {
        leaderboardAnimator->gameObject().SetActive(true);
        leaderboardAnimator->AnimateAfterDelay();
    }
    _nextShown = true;
    if (nextButtonAnimator != nullptr) nextButtonAnimator->Appear();
}

void DeathMatchCompletedUI::OnNextLevelClick() {
    // _nextShown turns true only at the end of OnRewardScreenClose, so a click cannot start the
    // fade before the payout step.
    if (IgnoresClicks() || !_nextShown) return;
    SetBusy(true);
    if (sceneFaderUI != nullptr) sceneFaderUI->Appear(_showAds);
}

} // namespace Talvik
