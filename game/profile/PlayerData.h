#pragma once
// The player's profile: plain properties mirroring keys of the persistent store. LoadData reads them
// all; every change writes its keys back at once and (nearly always) commits before returning.
#include "game/profile/IPlayerDataListener.h"
#include "game/profile/PlayerLevelups.h"
#include "game/profile/Reward.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace engine {
class KeyValueStore;
}

namespace Talvik::PondRush {
class SkinsCollection;
}

namespace Talvik {

class UnitLevelups;
class LeaderboardPlaceDelta;

class PlayerData {
public:
    using DataType = PlayerDataType;

    explicit PlayerData(engine::KeyValueStore& store) : _store(&store) {}
    PlayerData(const PlayerData&) = delete;
    PlayerData& operator=(const PlayerData&) = delete;

    // Authored fields.
    int lastTutorialLevel = 4;
    int firstUpdateLevel = 5;
    const PondRush::SkinsCollection* skinsCollection = nullptr;
    const UnitLevelups* unitLevelups = nullptr;
    const PlayerLevelups* playerLevelups = nullptr;
    const LeaderboardPlaceDelta* placeDelta = nullptr;
    // Debug overrides: they change only what LoadData puts in memory, never the store.
    int debugExp = -1;        // >= 0 replaces the stored experience
    int debugPlace = -1;      // > 0 replaces the stored place
    int debugLevel = -1;      // > 0 replaces the stored level
    int debugWin = -1;        // > 0 replaces the stored win counter
    int debugUnitLevel = -1;  // > 0 replaces the stored unit level
    int debugMaterialId = -1; // >= 0 replaces both material ids
    int debugSkinId = 0;      // > 0 replaces the current skin
    bool debugUnlockAllSkins = false;
    std::array<int, PlayerLevelups::PARAMETERS_COUNT> debugLevelups{}; // > 0 replaces that level

    engine::KeyValueStore& store() const { return *_store; }

    // Loading and saving.
    void LoadData();
    // Writes the main progress keys from memory and commits once (not called by the game's flows).
    void SaveData();
    void SaveCoins(bool finalize);
    void SaveSoftSpentCount(bool finalize);
    void SaveSoftGainedCount(bool finalize);
    void SaveCurrentLevel(bool finalize);
    void SaveCurrentWin(bool finalize);
    void SaveCurrentAttempt(bool finalize);
    void SaveUnitLevel(bool finalize);
    void SaveTutorial(bool finalize);
    void SaveAppRated(bool finalize);
    void SaveOwnedSkins(bool finalize);
    void SaveSkinsAdsCount(bool finalize);
    void SaveSingleSkinAdsCount(int skinId, bool finalize);
    void SaveUpgradesLevels(bool finalize);
    void SaveCurrentSkin(bool finalize);
    void SaveTorsoMaterial(bool finalize);
    void SaveTubeMaterial(bool finalize);
    void SaveExp(bool finalize);
    void SavePlace(bool finalize);
    void SaveTotalAdsViewed(bool finalize);
    void Finalize(bool value);
    // Finalize(true) for what cannot be got back (a settled match): the commit, or the enclosing
    // group's, also waits until the store is on the disk.
    void FinalizeDurably();

    // Groups the commits of several changes into one, made when the outermost group ends: a crash
    // inside a group leaves the store as it was before it, never half of it. Groups nest.
    class CommitGroup {
    public:
        explicit CommitGroup(PlayerData& playerData) : _playerData(playerData) { ++_playerData._groupDepth; }
        ~CommitGroup() { _playerData.EndCommitGroup(); }
        CommitGroup(const CommitGroup&) = delete;
        CommitGroup& operator=(const CommitGroup&) = delete;

    private:
        PlayerData& _playerData;
    };

    // The coins of a settled match until they are paid (0: nothing pending). Written without a commit,
    // for a caller inside a CommitGroup.
    int PendingReward() const;
    void SetPendingReward(int coins);
    // Pays a reward left pending by a game that ended before paying it (done by the first LoadData).
    void PayPendingReward();
    // Deletes every key of the store (other settings included) and commits; memory is left as is.
    void WipePlayer();

    // Changes.
    void AddCoins(int value, bool saveProgress);
    void SpendCoins(int value);
    void GainEXP(int value, bool saveProgress);
    void ApplyReward(const Reward& reward);
    void OnWin();
    void OnLose();
    void SetCurrentLevelIndex(int value);
    void SetCurrentPlace(int newPlace);
    void SetCurrentSkinId(int value, bool save);
    void SetTorsoMaterialId(int value, bool save);
    void SetTubeMaterialId(int value, bool save);
    void UnitLevelUp();
    void Levelup(PlayerParameterType parameterType);
    void SetTutorialComplete(bool value);
    void SetAppRated();
    void AddSkin(int skinId);
    void OnAdsForSkinWatched(int skinId);
    void OnAdsViewed();

    // Queries.
    int CurrentLevel() const { return _currentLevel; }
    int CurrentWin() const { return _currentWin; }
    int CurrentAttempt() const { return _currentAttempt; }
    int Coins() const { return _coins; }
    int SoftSpentCount() const { return _softSpentCount; }
    int SoftGainedCount() const { return _softGainedCount; }
    int CurrentEXP() const { return _currentExp; }
    int CurrentPlace() const { return _currentPlace; }
    int UnitLevel() const { return _unitLevel; }
    int CurrentSkinId() const { return _currentSkinId; }
    int TorsoMaterialId() const { return _torsoMaterialId; }
    int TubeMaterialId() const { return _tubeMaterialId; }
    bool AppRated() const { return _appRated; }
    bool TutorialCompleted() const { return _tutorialCompleted; }
    int TotalAdsViewed() const { return _totalAdsViewed; }
    const std::vector<int>& OwnedSkins() const { return _ownedSkins; }
    // Ads watched per catalogue skin id.
    const std::map<int, int>& SkinsAdsCount() const { return _skinsAdsCount; }
    int GetSkinAdsCount(int skinId) const;

    bool IsSkinOwned(int skinId) const;
    // Empty before the first LoadData.
    const std::vector<int>& GetUpgradesLevels() const { return _upgradesLevels; }
    // The balance record of the upgrade's current level.
    const PlayerLevelups::LevelBalance& GetPlayerLevel(PlayerParameterType parameterType) const;
    bool IsUpgradeAvailable(PlayerParameterType type) const;
    bool UpgradeAvailable() const;
    bool IsTutorialLevel() const { return _currentLevel <= lastTutorialLevel; }
    bool IsFirstUpgradeLevel() const { return _currentLevel == firstUpdateLevel; }

    // Listeners: in registration order, no duplicates. A listener must not (un)register while notified.
    void AddListener(IPlayerDataListener* listener);
    void RemoveListener(IPlayerDataListener* listener);
    void OnAwake();
    std::size_t listenerCount() const { return _listeners.size(); }

    static std::string SkinAdsKey(int skinId);
    static std::string UpgradeLevelKey(int index);

private:
    void Notify(DataType kind);
    int DefaultSkinId() const;
    int UpgradeLevelAt(PlayerParameterType type) const;

    void EndCommitGroup();
    // A stored integer, clamped to [min, max] with a warning; a value of another type warns and reads as fallback.
    int ReadInt(const char* key, int fallback, int min, int max) const;

    engine::KeyValueStore* _store;
    int _groupDepth = 0;
    bool _groupCommitDue = false;
    bool _groupDurable = false;
    bool _pendingRewardChecked = false;

    int _currentLevel = 1;
    int _currentWin = 1;
    int _currentAttempt = 1;
    int _coins = 0;
    int _softSpentCount = 0;
    int _softGainedCount = 0;
    int _currentExp = 0;
    int _currentPlace = 0;
    int _unitLevel = 1;
    int _currentSkinId = 0;
    int _torsoMaterialId = 0;
    int _tubeMaterialId = 0;
    bool _appRated = false;
    bool _tutorialCompleted = false;
    int _totalAdsViewed = 0;
    std::vector<int> _ownedSkins;
    std::map<int, int> _skinsAdsCount;
    std::vector<int> _skinsAdsOrder; // catalogue order of the map's keys, for writes
    std::vector<int> _upgradesLevels;
    std::vector<IPlayerDataListener*> _listeners;
};

} // namespace Talvik
