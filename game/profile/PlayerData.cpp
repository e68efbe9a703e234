/*
 * Holds the player's profile in memory and mirrors it in a key-value store. LoadData reads stored
 * numbers through range checks, repairs what it can and sizes the upgrade list, so it has to run
 * before Levelup. A change usually updates a field, writes its key and commits through Finalize,
 * while Notify tells listeners about coins, experience, unit level and upgrades. The save methods
 * take a flag so that several keys can share one commit, and an open commit group holds commits
 * back until the outermost group ends.
 */
#include "game/profile/PlayerData.h"

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/profile/LeaderboardPlaceDelta.h"
#include "game/profile/StringUtils.h"
#include "game/profile/TextKeys.h"
#include "game/profile/UnitLevelups.h"
#include "game/skins/SkinsCollection.h"

#include <algorithm>
#include <limits>

namespace Talvik {

namespace {

// Counters saturate instead of wrapping: a wrapped coin balance would turn a rich player broke.
int SatAdd(int a, int b) {
    // The sum of two ints fits in long long, so the limits can be compared after adding.
    const long long r = static_cast<long long>(a) + b;
    if (r > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (r < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

// The lowest int has no positive counterpart, and negating it would overflow; the highest int
// stands in for it.
int SatNegate(int v) { return v == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -v; }

// Stored counters are clamped into these on load, so no later +1 or -1 can overflow.
constexpr int kMaxCounter = 1000000000;
// The upper limit for totals that grow through SatAdd, and for ids, on which no arithmetic is
// done.
constexpr int kIntMax = std::numeric_limits<int>::max();

} // namespace

// Skin 7 is stored under "skin_7_ads". Changing this form would leave counts already stored under
// the old keys unread.
std::string PlayerData::SkinAdsKey(int skinId) { return "skin_" + std::to_string(skinId) + "_ads"; }

// The index is the numeric value of a PlayerParameterType, so reordering that enum would attach
// stored levels to other upgrades.
std::string PlayerData::UpgradeLevelKey(int index) { return TextKeys::PREFS_UPGRADES_LEVELS + std::to_string(index); }

int PlayerData::DefaultSkinId() const {
    if (skinsCollection != nullptr) return skinsCollection->GetDefaultSkinId();
    return PondRush::SkinsCollection::Fallback().GetDefaultSkinId();
}

// ---- Loading and saving -------------------------------------------------------------------------

int PlayerData::ReadInt(const char* key, int fallback, int min, int max) const {
    const engine::KeyValueStore& s = *_store;
    // A value of another type reads as the fallback whichever fallback is asked for.
    if (s.HasKey(key) && s.GetInt(key, 0) == 0 && s.GetInt(key, 1) == 1) {
        // Only a fallback can answer 0 to one read and 1 to the other: a stored 0 gives 0 twice,
        // and a stored 1 gives 1 twice.
        engine::Log::Warning(std::string("PlayerData: stored \"") + key + "\" is not an integer; using " +
                             std::to_string(fallback));
        return fallback;
    }
    const int value = s.GetInt(key, fallback);
    if (value < min || value > max) {
        // The corrected value is returned but not written back, so the store keeps the old number
        // until that key is saved again.
        const int clamped = std::clamp(value, min, max);
        engine::Log::Warning(std::string("PlayerData: stored \"") + key + "\" = " + std::to_string(value) +
                             " is outside " + std::to_string(min) + ".." + std::to_string(max) + "; using " +
                             std::to_string(clamped));
        return clamped;
    }
    return value;
}

void PlayerData::LoadData() {
    if (skinsCollection == nullptr) engine::Log::Error("PlayerData: no skin catalogue set; skins fall back to the default");

    // A debug value replaces the stored one without reading it. It reaches the store once that
    // field is saved.
    _currentLevel = debugLevel > 0 ? debugLevel : ReadInt(TextKeys::PREFS_CURRENT_LEVEL, 1, 1, kMaxCounter);
    _currentWin = debugWin > 0 ? debugWin : ReadInt(TextKeys::PREFS_CURRENT_WIN, 1, 1, kMaxCounter);
    _currentAttempt = ReadInt(TextKeys::PREFS_CURRENT_ATTEMPT, 1, 1, kMaxCounter);
    _coins = ReadInt(TextKeys::PREFS_COINS, 0, 0, kIntMax);
    _softSpentCount = ReadInt(TextKeys::PREFS_SOFT_SPENT_COUNT, 0, 0, kIntMax);
    _softGainedCount = ReadInt(TextKeys::PREFS_SOFT_GAINED_COUNT, 0, 0, kIntMax);
    // Zero is a real amount of experience, so here a negative debug value means unset; the
    // material override below works the same way.
    _currentExp = debugExp >= 0 ? debugExp : ReadInt(TextKeys::PREFS_EXP, 0, 0, kIntMax);
    // Without a table the starting place comes from the default member value, 10000.
    const int defaultPlace = placeDelta != nullptr ? placeDelta->GetDefaultPlace() : LeaderboardPlaceDelta{}.defaultPlace;
    _currentPlace = debugPlace > 0 ? debugPlace : ReadInt(TextKeys::PREFS_PLACE, defaultPlace, 1, kMaxCounter);
    _unitLevel = debugUnitLevel > 0 ? debugUnitLevel : ReadInt(TextKeys::PREFS_UNIT_LEVEL, 1, 1, kMaxCounter);
    _currentSkinId = debugSkinId > 0 ? debugSkinId : ReadInt(TextKeys::PREFS_CURRENT_SKIN, DefaultSkinId(), 0, kIntMax);
    if (debugMaterialId >= 0) {
        _torsoMaterialId = debugMaterialId;
        _tubeMaterialId = debugMaterialId;
    } else {
        _torsoMaterialId = ReadInt(TextKeys::PREFS_TORSO_MATERIAL, 0, 0, kIntMax);
        _tubeMaterialId = ReadInt(TextKeys::PREFS_TUBE_MATERIAL, 0, 0, kIntMax);
    }
    // Only exactly 1 counts as true, so the whole int range is let through: clamping a stored 5
    // into 0..1 would turn it into true.
    _appRated = ReadInt(TextKeys::PREFS_RATED_APP, 0, std::numeric_limits<int>::min(), kIntMax) == 1;
    _tutorialCompleted = ReadInt(TextKeys::PREFS_TUTORIAL, 0, std::numeric_limits<int>::min(), kIntMax) == 1;
    _totalAdsViewed = ReadInt(TextKeys::PREFS_TOTAL_ADS_VIEWED, 0, 0, kIntMax);
    engine::KeyValueStore& s = *_store;

    // Owned skins. A damaged text keeps every piece that still reads as a number, so one bad byte
    // does not take the whole collection with it.
    std::vector<std::string> badPieces;
    const std::string ownedText = s.GetString(TextKeys::PREFS_SKINS, "");
    _ownedSkins = StringUtils::StringToIntListLenient(ownedText, badPieces);
    const bool damaged = !badPieces.empty();
    if (damaged) {
        engine::Log::Error("PlayerData: stored \"" + std::string(TextKeys::PREFS_SKINS) + "\" is damaged ('" + ownedText +
                           "'): kept " + std::to_string(_ownedSkins.size()) + " skin(s), dropped " +
                           std::to_string(badPieces.size()) + " unreadable piece(s)");
    }
    if (debugUnlockAllSkins && skinsCollection != nullptr) {
        // The loaded list is replaced, not extended, so skins that were already owned do not
        // appear twice.
        _ownedSkins.clear();
        for (const auto& skin : skinsCollection->GetAllSkins()) _ownedSkins.push_back(skin.id);
    }
    if (_ownedSkins.empty()) {
        // AddSkin also selects the skin and commits, so a profile without skins has its current
        // skin replaced as well.
        AddSkin(DefaultSkinId());
    } else if (damaged) {
        const int def = DefaultSkinId();
        // Inserted directly instead of through AddSkin, which would change the player's current
        // skin.
        if (!IsSkinOwned(def)) _ownedSkins.insert(_ownedSkins.begin(), def);
        // Store the repaired list so the damage is reported once, not on every launch.
        SaveOwnedSkins(true);
    }

    // Both are emptied so that a second load does not keep entries from the first.
    _skinsAdsCount.clear();
    _skinsAdsOrder.clear();
    if (skinsCollection != nullptr) {
        for (const auto& skin : skinsCollection->GetAllSkins()) {
            // An id listed twice in the catalogue must enter the order list once, since that list
            // drives the writing of the counts.
            if (_skinsAdsCount.count(skin.id) != 0) continue;
            _skinsAdsCount[skin.id] = ReadInt(SkinAdsKey(skin.id).c_str(), 0, 0, kIntMax);
            _skinsAdsOrder.push_back(skin.id);
        }
    }

    // Sized before the loop writes by index. Levelup takes an empty list as the sign that no
    // profile is loaded.
    _upgradesLevels.assign(PlayerLevelups::PARAMETERS_COUNT, 1);
    for (int i = 0; i < PlayerLevelups::PARAMETERS_COUNT; ++i) {
        const int debug = debugLevelups[static_cast<std::size_t>(i)];
        int level = debug > 0 ? debug : ReadInt(UpgradeLevelKey(i).c_str(), 1, 1, kMaxCounter);
        // A maximum of 0 stands for no usable table, and the level is then left as read.
        const int maxLevel = playerLevelups != nullptr ? playerLevelups->GetMaxLevel(static_cast<PlayerParameterType>(i)) : 0;
        if (maxLevel > 0 && (level < 1 || level > maxLevel)) {
            // With ten levels in the table, a stored 12 becomes 10. Levels past the end would have
            // no balance entry of their own.
            const int clamped = std::clamp(level, 1, maxLevel);
            engine::Log::Warning("PlayerData: upgrade " + std::to_string(i) + " level " + std::to_string(level) +
                                 " is outside its table (1.." + std::to_string(maxLevel) + "), using " +
                                 std::to_string(clamped));
            level = clamped;
        }
        _upgradesLevels[static_cast<std::size_t>(i)] = level;
    }

    // Done after the owned list is ready because the repair edits it: the unknown id is taken out
    // and the default skin is added and selected. Without a catalogue there is nothing to compare
    // with, so the id stays.
    if (skinsCollection != nullptr && skinsCollection->GetSkinById(_currentSkinId) == nullptr) {
        engine::Log::Warning("PlayerData: current skin " + std::to_string(_currentSkinId) +
                             " is not in the catalogue, back to the default skin");
        auto it = std::find(_ownedSkins.begin(), _ownedSkins.end(), _currentSkinId);
        if (it != _ownedSkins.end()) _ownedSkins.erase(it);
        AddSkin(DefaultSkinId());
    }

    // Payment comes last because it adds to the coins and gain count loaded above. The flag keeps
    // a later reload from paying a reward that was recorded after the first load.
    if (!_pendingRewardChecked) {
        _pendingRewardChecked = true;
        PayPendingReward();
    }
}

int PlayerData::PendingReward() const {
    return ReadInt(TextKeys::PREFS_PENDING_REWARD, 0, 0, kIntMax);
}

// Zero or less removes the key, so its presence means a reward is waiting. Neither branch commits;
// the caller has to.
void PlayerData::SetPendingReward(int coins) {
    if (coins > 0)
        _store->SetInt(TextKeys::PREFS_PENDING_REWARD, coins);
    else
        _store->DeleteKey(TextKeys::PREFS_PENDING_REWARD);
}

void PlayerData::PayPendingReward() {
    if (!_store->HasKey(TextKeys::PREFS_PENDING_REWARD)) return;
    const int coins = PendingReward();
    // AddCoins asks for a commit of its own. The group holds it back until the pending key is
    // deleted too; otherwise a game that ended between the two would pay the same reward again on
    // the next start.
    CommitGroup group(*this);
    if (coins > 0) {
        engine::Log::Warning("PlayerData: paying " + std::to_string(coins) +
                             " coins of a match settled before the game last ended");
        AddCoins(coins, true);
    }
    SetPendingReward(0);
    // Needed when the key held no usable amount: AddCoins is skipped then, and nothing else would
    // request a commit for the deletion.
    Finalize(true);
}

void PlayerData::EndCommitGroup() {
    // The decrement stands first so that it happens on each call. With two nested groups, the
    // inner end lowers the depth to 1 and returns, and the outer one commits if anything asked for
    // it.
    if (--_groupDepth > 0 || !_groupCommitDue) return;
    _groupCommitDue = false;
    // One durable request makes the whole group's commit durable. The flags are cleared before
    // saving so that the next group starts fresh.
    if (_groupDurable) {
        _groupDurable = false;
        _store->SaveDurably();
    } else {
        _store->Save();
    }
}

// Covers part of the profile: experience, place, unit level, materials, the gain count, the rated
// flag and the total of viewed ads are written by their own save methods. The writes pass false so
// that all share the one commit at the end.
void PlayerData::SaveData() {
    SaveCurrentLevel(false);
    SaveCurrentWin(false);
    SaveCoins(false);
    SaveTutorial(false);
    SaveOwnedSkins(false);
    SaveSkinsAdsCount(false);
    SaveCurrentSkin(false);
    SaveUpgradesLevels(false);
    SaveSoftSpentCount(false);
    SaveCurrentAttempt(false);
    Finalize(true);
}

// The pattern of the save methods below: write the key, then commit if finalize is true. Passing
// false leaves the write for a later commit, which the caller must arrange.
void PlayerData::SaveCoins(bool finalize) {
    _store->SetInt(TextKeys::PREFS_COINS, _coins);
    Finalize(finalize);
}
void PlayerData::SaveSoftSpentCount(bool finalize) {
    _store->SetInt(TextKeys::PREFS_SOFT_SPENT_COUNT, _softSpentCount);
    Finalize(finalize);
}
void PlayerData::SaveSoftGainedCount(bool finalize) {
    _store->SetInt(TextKeys::PREFS_SOFT_GAINED_COUNT, _softGainedCount);
    Finalize(finalize);
}
void PlayerData::SaveCurrentLevel(bool finalize) {
    _store->SetInt(TextKeys::PREFS_CURRENT_LEVEL, _currentLevel);
    Finalize(finalize);
}
void PlayerData::SaveCurrentWin(bool finalize) {
    _store->SetInt(TextKeys::PREFS_CURRENT_WIN, _currentWin);
    Finalize(finalize);
}
void PlayerData::SaveCurrentAttempt(bool finalize) {
    _store->SetInt(TextKeys::PREFS_CURRENT_ATTEMPT, _currentAttempt);
    Finalize(finalize);
}
void PlayerData::SaveUnitLevel(bool finalize) {
    _store->SetInt(TextKeys::PREFS_UNIT_LEVEL, _unitLevel);
    Finalize(finalize);
}
void PlayerData::SaveTutorial(bool finalize) {
    _store->SetInt(TextKeys::PREFS_TUTORIAL, _tutorialCompleted ? 1 : 0);
    Finalize(finalize);
}
void PlayerData::SaveAppRated(bool finalize) {
    _store->SetInt(TextKeys::PREFS_RATED_APP, _appRated ? 1 : 0);
    Finalize(finalize);
}
void PlayerData::SaveOwnedSkins(bool finalize) {
    // The text has to stay readable for the lenient list parser that LoadData uses on this key.
    _store->SetString(TextKeys::PREFS_SKINS, StringUtils::IntListToString(_ownedSkins));
    Finalize(finalize);
}
void PlayerData::SaveSkinsAdsCount(bool finalize) {
    // Ids in the order list also have a map entry, so the lookup by operator[] creates nothing
    // here.
    for (int id : _skinsAdsOrder) _store->SetInt(SkinAdsKey(id), _skinsAdsCount[id]);
    Finalize(finalize);
}
void PlayerData::SaveSingleSkinAdsCount(int skinId, bool finalize) {
    // An id without a count is written as 0.
    _store->SetInt(SkinAdsKey(skinId), GetSkinAdsCount(skinId));
    Finalize(finalize);
}
void PlayerData::SaveUpgradesLevels(bool finalize) {
    for (std::size_t i = 0; i < _upgradesLevels.size(); ++i)
        _store->SetInt(UpgradeLevelKey(static_cast<int>(i)), _upgradesLevels[i]);
    Finalize(finalize);
}
void PlayerData::SaveCurrentSkin(bool finalize) {
    _store->SetInt(TextKeys::PREFS_CURRENT_SKIN, _currentSkinId);
    Finalize(finalize);
}
void PlayerData::SaveTorsoMaterial(bool finalize) {
    _store->SetInt(TextKeys::PREFS_TORSO_MATERIAL, _torsoMaterialId);
    Finalize(finalize);
}
void PlayerData::SaveTubeMaterial(bool finalize) {
    _store->SetInt(TextKeys::PREFS_TUBE_MATERIAL, _tubeMaterialId);
    Finalize(finalize);
}
void PlayerData::SaveExp(bool finalize) {
    _store->SetInt(TextKeys::PREFS_EXP, _currentExp);
    Finalize(finalize);
}
void PlayerData::SavePlace(bool finalize) {
    _store->SetInt(TextKeys::PREFS_PLACE, _currentPlace);
    Finalize(finalize);
}
void PlayerData::SaveTotalAdsViewed(bool finalize) {
    _store->SetInt(TextKeys::PREFS_TOTAL_ADS_VIEWED, _totalAdsViewed);
    Finalize(finalize);
}

void PlayerData::Finalize(bool value) {
    if (!value) return;
    // Inside a group the request is only noted, and EndCommitGroup carries it out.
    if (_groupDepth > 0)
        _groupCommitDue = true;
    else
        _store->Save();
}

void PlayerData::FinalizeDurably() {
    if (_groupDepth > 0) {
        _groupCommitDue = true;
        // Not reset by a later ordinary Finalize in the same group, so the stronger request wins.
        _groupDurable = true;
    } else {
        _store->SaveDurably();
    }
}

// Clears the store and commits at once, even inside a group. The fields in memory keep their
// values until LoadData runs, and saving before that would write them back.
void PlayerData::WipePlayer() {
    _store->DeleteAll();
    _store->Save();
}

// ---- Changes ------------------------------------------------------------------------------------

void PlayerData::AddCoins(int value, bool saveProgress) {
    // A negative value takes coins away. The balance is not compared with the amount here, so
    // callers must check that the player can pay.
    _coins = SatAdd(_coins, value);
    // Counts gains, not coins: adding 50 raises it by 1.
    if (value > 0) _softGainedCount = SatAdd(_softGainedCount, 1);
    Notify(DataType::Cash);
    if (saveProgress) SaveCoins(false);
    // A gain commits with its counter; a spending is committed by the operation that counts it.
    if (value > 0) SaveSoftGainedCount(true);
}

void PlayerData::SpendCoins(int value) {
    // For a price of 30 this adds -30, which writes the balance without committing. The save of
    // the spending count below then commits both together.
    AddCoins(SatNegate(value), true);
    _softSpentCount = SatAdd(_softSpentCount, 1);
    SaveSoftSpentCount(true);
}

void PlayerData::GainEXP(int value, bool saveProgress) {
    _currentExp = SatAdd(_currentExp, value);
    Notify(DataType::Exp);
    // Without saveProgress the gain stays in memory until experience is next saved.
    if (saveProgress) SaveExp(true);
}

void PlayerData::ApplyReward(const Reward& reward) {
    // Rewards of other types change nothing here.
    if (reward.type == RewardType::Coins) AddCoins(reward.value, true);
}

void PlayerData::OnWin() {
    _currentWin = SatAdd(_currentWin, 1);
    // Attempts are counted per win: the count starts again at 1 here and rises in OnLose. Both
    // keys go out in one commit.
    _currentAttempt = 1;
    engine::Log::Info("Player WIN! " + std::to_string(_currentWin));
    SaveCurrentAttempt(false);
    SaveCurrentWin(true);
}

void PlayerData::OnLose() {
    _currentAttempt = SatAdd(_currentAttempt, 1);
    SaveCurrentAttempt(true);
}

void PlayerData::SetCurrentLevelIndex(int value) {
    // An unchanged level costs no write and no commit.
    if (value == _currentLevel) return;
    _currentLevel = value;
    SaveCurrentLevel(true);
}

void PlayerData::SetCurrentPlace(int newPlace) {
    // Place 1 is the top, so 0 and negative values become 1.
    _currentPlace = newPlace < 2 ? 1 : newPlace;
    SavePlace(true);
}

void PlayerData::SetCurrentSkinId(int value, bool save) {
    // Ownership is not checked. With save false the choice lives in memory only, until the current
    // skin is next saved.
    _currentSkinId = value;
    if (save) SaveCurrentSkin(true);
}

void PlayerData::SetTorsoMaterialId(int value, bool save) {
    _torsoMaterialId = value;
    if (save) SaveTorsoMaterial(true);
}

void PlayerData::SetTubeMaterialId(int value, bool save) {
    _tubeMaterialId = value;
    if (save) SaveTubeMaterial(true);
}

void PlayerData::UnitLevelUp() {
    _unitLevel = SatAdd(_unitLevel, 1);
    // Saved before listeners are told, so the new level is already in the store, or due with the
    // open group, when they run.
    SaveUnitLevel(true);
    Notify(DataType::UnitLevel);
}

void PlayerData::Levelup(PlayerParameterType parameterType) {
    const int index = static_cast<int>(parameterType);
    // Guards the indexing below against a value outside the enum as well as a call before
    // LoadData.
    if (index < 0 || index >= static_cast<int>(_upgradesLevels.size())) {
        engine::Log::Error("PlayerData: Levelup of upgrade " + std::to_string(index) +
                           (_upgradesLevels.empty() ? " before the profile was loaded" : ", which does not exist"));
        return;
    }
    int& level = _upgradesLevels[static_cast<std::size_t>(index)];
    // A level past the table's end would be clamped back on the next load, so the purchase would be lost.
    if (playerLevelups != nullptr && playerLevelups->GetMaxLevel(parameterType) > 0 &&
        level >= playerLevelups->GetMaxLevel(parameterType)) {
        engine::Log::Warning("PlayerData: upgrade " + std::to_string(index) + " is already at its last level");
        return;
    }
    level = SatAdd(level, 1);
    SaveUpgradesLevels(true);
    // Reached only after a real increase; the refusals above return without telling listeners.
    Notify(DataType::PlayerLevelup);
}

void PlayerData::SetTutorialComplete(bool value) {
    _tutorialCompleted = value;
    SaveTutorial(true);
}

void PlayerData::SetAppRated() {
    _appRated = true;
    SaveAppRated(true);
}

void PlayerData::AddSkin(int skinId) {
    // A newly gained skin is also put on. The list is written without a commit so that it goes out
    // together with the current skin.
    _ownedSkins.push_back(skinId);
    _currentSkinId = skinId;
    SaveOwnedSkins(false);
    SaveCurrentSkin(true);
}

void PlayerData::OnAdsForSkinWatched(int skinId) {
    // The number of ads needed is in the catalogue entry, so an id without one cannot be counted
    // toward an unlock.
    const PondRush::UnitSkinData* skin = skinsCollection != nullptr ? skinsCollection->GetSkinById(skinId) : nullptr;
    if (skin == nullptr) {
        engine::Log::Error("PlayerData: ad watched for skin " + std::to_string(skinId) + ", which is not in the catalogue");
        return;
    }
    // Must come before the operator[] below, which creates the map entry and would make a new id
    // look already listed.
    if (_skinsAdsCount.count(skinId) == 0) _skinsAdsOrder.push_back(skinId);
    int& count = _skinsAdsCount[skinId];
    count = SatAdd(count, 1);
    SaveSingleSkinAdsCount(skinId, false);
    // With three ads needed, the third view grants the skin. AddSkin commits the count together
    // with the skin; below the threshold the count needs a commit of its own.
    if (count >= skin->unlockAdsCount)
        AddSkin(skinId);
    else
        Finalize(true);
}

void PlayerData::OnAdsViewed() {
    _totalAdsViewed = SatAdd(_totalAdsViewed, 1);
    SaveTotalAdsViewed(true);
}

// ---- Queries ------------------------------------------------------------------------------------

int PlayerData::GetSkinAdsCount(int skinId) const {
    // Uses find because operator[] would insert an entry and is not available on a const map.
    auto it = _skinsAdsCount.find(skinId);
    return it == _skinsAdsCount.end() ? 0 : it->second;
}

bool PlayerData::IsSkinOwned(int skinId) const {
    return std::find(_ownedSkins.begin(), _ownedSkins.end(), skinId) != _ownedSkins.end();
}

int PlayerData::UpgradeLevelAt(PlayerParameterType type) const {
    // A negative enum value turns into a huge index, so one comparison rejects both ends. Level 1
    // is the answer before the profile is loaded.
    const auto index = static_cast<std::size_t>(type);
    return index < _upgradesLevels.size() ? _upgradesLevels[index] : 1;
}

const PlayerLevelups::LevelBalance& PlayerData::GetPlayerLevel(PlayerParameterType parameterType) const {
    // Static because the returned reference may point into this table and must stay valid after
    // the call.
    static const PlayerLevelups empty = PlayerLevelups::Fallback();
    const PlayerLevelups& table = playerLevelups != nullptr ? *playerLevelups : empty;
    return table.GetLevelBalance(parameterType, UpgradeLevelAt(parameterType));
}

bool PlayerData::IsUpgradeAvailable(PlayerParameterType type) const {
    const auto& b = GetPlayerLevel(type);
    // The last level is ruled out first, so its next price plays no part in the answer.
    return !b.IsMaxLevel() && _coins >= b.nextLevelPrice;
}

bool PlayerData::UpgradeAvailable() const {
    if (unitLevelups == nullptr) return false;
    // At the top level the first test fails, so no price is asked for a level that cannot be
    // bought.
    return _unitLevel < unitLevelups->GetUnitMaxLevel() && _coins >= unitLevelups->GetUnitUpgradePrice(_unitLevel);
}

// ---- Listeners ----------------------------------------------------------------------------------

void PlayerData::AddListener(IPlayerDataListener* listener) {
    if (listener == nullptr) return;
    // A listener added twice is kept once, so it hears of a change once.
    if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end()) _listeners.push_back(listener);
}

// The list holds plain pointers, so a listener has to be removed before it is destroyed. Removing
// an unknown one does nothing.
void PlayerData::RemoveListener(IPlayerDataListener* listener) {
    auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    if (it != _listeners.end()) _listeners.erase(it);
}

void PlayerData::OnAwake() { _listeners.clear(); }

void PlayerData::Notify(DataType kind) {
    // A copy, so a listener that (un)registers while notified cannot invalidate the walk.
    const std::vector<IPlayerDataListener*> listeners = _listeners;
    // A listener removed during this walk is still called from the copy, so it must stay alive
    // until the walk ends; one added meanwhile is first called on the next change.
    for (IPlayerDataListener* listener : listeners) listener->OnPlayerDataChanged(*this, kind);
}

} // namespace Talvik
