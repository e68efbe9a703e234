/*
 * Runs PlayerData against in-memory stores, and once against a SQLite file, and pins down what it
 * loads, writes, commits, logs and tells its listeners. A typical test seeds the store, lets a
 * ProfileRig wire the profile to its tables, calls LoadData, performs an operation and then
 * compares getters, stored keys or the journal. Seeding goes through the inner store, or happens
 * before the journal is cleared, so that the journal holds the profile's own writes. Journal
 * comparisons are exact, so a change in the order of keys or commits in PlayerData fails here even
 * when the final values agree. A restart is played by building a second rig over the same store.
 */
#include "ProfileTestSupport.h"

#include "engine/core/Log.h"
#include "engine/store/SqliteStore.h"
#include "game/profile/TextKeys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>

using namespace Talvik;
using ProfileTest::ProfileRig;
using ProfileTest::RecordingStore;

namespace {

class PlayerDataTest : public ::testing::Test {
protected:
    // The order of these three members matters: the rig is built from a reference to store, and
    // data is a reference into the rig.
    RecordingStore store;
    ProfileRig rig{store};
    PlayerData& data = rig.data;

    // Loads and forgets what loading wrote, so a test sees only its own operation's writes.
    void LoadFresh() {
        // On an empty store the load writes the default skin and commits once, so the journal must
        // be cleared afterwards. The store's save count is not reset, which is why the listener
        // test starts counting at saves=1.
        data.LoadData();
        store.journal.clear();
    }
};

// An empty store gives level, win, attempt and unit level 1, but coins 0. Of all these defaults,
// just the skin list and the worn skin are stored, and one SAVE covers both.
TEST_F(PlayerDataTest, FreshStoreLoadsDefaultsAndWritesOnlyTheDefaultSkin) {
    data.LoadData();
    EXPECT_EQ(data.CurrentLevel(), 1);
    EXPECT_EQ(data.CurrentWin(), 1);
    EXPECT_EQ(data.CurrentAttempt(), 1);
    EXPECT_EQ(data.Coins(), 0);
    EXPECT_EQ(data.CurrentPlace(), 10000);
    EXPECT_EQ(data.UnitLevel(), 1);
    EXPECT_EQ(data.CurrentSkinId(), 1);
    EXPECT_EQ(data.OwnedSkins(), std::vector<int>{1});
    EXPECT_EQ(data.GetUpgradesLevels(), (std::vector<int>{1, 1, 1, 1}));
    for (int id : {1, 3, 5, 7}) EXPECT_EQ(data.GetSkinAdsCount(id), 0);
    EXPECT_FALSE(data.AppRated());
    EXPECT_FALSE(data.TutorialCompleted());
    EXPECT_EQ(store.journal, (std::vector<std::string>{"owned_skins='1'", "current_skin=1", "SAVE"}));
}

// Without a load even the place is 0 and the upgrade list is empty, so the defaults seen in the
// previous test come from LoadData and not from the constructor. GetPlayerLevel has no stored
// level to use here and answers with the first row of the offline coins table, power 10.
TEST_F(PlayerDataTest, BeforeTheFirstLoadHoldsConstructorValues) {
    EXPECT_EQ(data.CurrentPlace(), 0);
    EXPECT_EQ(data.CurrentSkinId(), 0);
    EXPECT_TRUE(data.OwnedSkins().empty());
    EXPECT_TRUE(data.GetUpgradesLevels().empty());
    // Queries stay safe on the empty profile.
    EXPECT_EQ(data.GetPlayerLevel(PlayerParameterType::OfflineCoins).levelPower, 10);
}

TEST_F(PlayerDataTest, LoadsEveryStoredKey) {
    // Writing to inner bypasses the journal, so the check for an empty journal at the end sees
    // just what loading did.
    auto& s = store.inner;
    s.SetInt("current_lvl", 7);
    s.SetInt("current_win", 5);
    s.SetInt("current_attempt", 3);
    s.SetInt("coins", 420);
    s.SetInt("soft_spent_count", 4);
    s.SetInt("soft_gained_count", 9);
    s.SetInt("exp", 77);
    s.SetInt("place", 8123);
    s.SetInt("unit_lvl", 2);
    s.SetInt("current_skin", 5);
    s.SetInt("torso_material", 3);
    s.SetInt("tube_material", 4);
    s.SetInt("rated_app", 1);
    s.SetInt("tutorial", 2); // only 1 reads as true
    s.SetInt("total_ads_viewed", 11);
    // The repeated 5 is deliberate: loading keeps duplicates and the order of the list.
    s.SetString("owned_skins", "1_5_5");
    s.SetInt("skin_7_ads", 1);
    // The number at the end of the key is the position in the upgrade list. Positions 1 and 3 have
    // no key here, so they load as level 1, giving 3, 1, 2, 1.
    s.SetInt("upgrades_lvl_0", 3);
    s.SetInt("upgrades_lvl_2", 2);
    data.LoadData();

    EXPECT_EQ(data.CurrentLevel(), 7);
    EXPECT_EQ(data.CurrentWin(), 5);
    EXPECT_EQ(data.CurrentAttempt(), 3);
    EXPECT_EQ(data.Coins(), 420);
    EXPECT_EQ(data.SoftSpentCount(), 4);
    EXPECT_EQ(data.SoftGainedCount(), 9);
    EXPECT_EQ(data.CurrentEXP(), 77);
    EXPECT_EQ(data.CurrentPlace(), 8123);
    EXPECT_EQ(data.UnitLevel(), 2);
    EXPECT_EQ(data.CurrentSkinId(), 5);
    EXPECT_EQ(data.TorsoMaterialId(), 3);
    EXPECT_EQ(data.TubeMaterialId(), 4);
    EXPECT_TRUE(data.AppRated());
    EXPECT_FALSE(data.TutorialCompleted());
    EXPECT_EQ(data.TotalAdsViewed(), 11);
    EXPECT_EQ(data.OwnedSkins(), (std::vector<int>{1, 5, 5}));
    EXPECT_EQ(data.GetSkinAdsCount(7), 1);
    EXPECT_EQ(data.GetUpgradesLevels(), (std::vector<int>{3, 1, 2, 1}));
    // Levels count from 1, so level 3 picks the third speed row, with power 12000.
    EXPECT_EQ(data.GetPlayerLevel(PlayerParameterType::SpeedPowerupDuration).levelPower, 12000);
    EXPECT_TRUE(store.journal.empty()) << "a complete profile loads without writing";
}

// One override: set runs on a profile that has not loaded yet, and check runs after LoadData.
struct DebugCase {
    const char* name;
    std::function<void(PlayerData&)> set;
    std::function<void(const PlayerData&)> check;
};

TEST_F(PlayerDataTest, DebugOverridesChangeMemoryOnly) {
    // Overrides differ in whether 0 means "not set": experience and material accept 0 as a real
    // value, while a place of 0 leaves the stored 500. The upgrade list decides per position: over
    // stored levels 2, 2 and two defaults of 1, the override 0, 2, 3, 0 gives 2, 2, 3, 1.
    const std::vector<DebugCase> cases = {
        {"exp 0 counts", [](PlayerData& d) { d.debugExp = 0; }, [](const PlayerData& d) { EXPECT_EQ(d.CurrentEXP(), 0); }},
        {"place", [](PlayerData& d) { d.debugPlace = 42; }, [](const PlayerData& d) { EXPECT_EQ(d.CurrentPlace(), 42); }},
        {"place 0 ignored", [](PlayerData& d) { d.debugPlace = 0; }, [](const PlayerData& d) { EXPECT_EQ(d.CurrentPlace(), 500); }},
        {"level", [](PlayerData& d) { d.debugLevel = 9; }, [](const PlayerData& d) { EXPECT_EQ(d.CurrentLevel(), 9); }},
        {"win", [](PlayerData& d) { d.debugWin = 6; }, [](const PlayerData& d) { EXPECT_EQ(d.CurrentWin(), 6); }},
        {"unit level", [](PlayerData& d) { d.debugUnitLevel = 3; }, [](const PlayerData& d) { EXPECT_EQ(d.UnitLevel(), 3); }},
        {"material 0 counts", [](PlayerData& d) { d.debugMaterialId = 0; },
         [](const PlayerData& d) {
             EXPECT_EQ(d.TorsoMaterialId(), 0);
             EXPECT_EQ(d.TubeMaterialId(), 0);
         }},
        {"skin", [](PlayerData& d) { d.debugSkinId = 7; }, [](const PlayerData& d) { EXPECT_EQ(d.CurrentSkinId(), 7); }},
        {"unlock all", [](PlayerData& d) { d.debugUnlockAllSkins = true; },
         [](const PlayerData& d) { EXPECT_EQ(d.OwnedSkins(), (std::vector<int>{1, 3, 5, 7})); }},
        {"upgrade levels", [](PlayerData& d) { d.debugLevelups = {0, 2, 3, 0}; },
         [](const PlayerData& d) { EXPECT_EQ(d.GetUpgradesLevels(), (std::vector<int>{2, 2, 3, 1})); }},
    };
    // A new store and rig per row keep one override from leaking into the next, and the trace puts
    // the row's name into a failure message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingStore s;
        // The stored values differ from the overrides, so a row cannot pass by simply reading the
        // store. The skin list and worn skin must be seeded too, or loading would write the
        // default skin and the empty journal check would fail.
        s.inner.SetInt("exp", 30);
        s.inner.SetInt("place", 500);
        s.inner.SetInt("current_lvl", 2);
        s.inner.SetInt("current_win", 2);
        s.inner.SetInt("unit_lvl", 2);
        s.inner.SetInt("torso_material", 4);
        s.inner.SetInt("tube_material", 5);
        s.inner.SetInt("current_skin", 3);
        s.inner.SetString("owned_skins", "1_3");
        s.inner.SetInt("upgrades_lvl_0", 2);
        s.inner.SetInt("upgrades_lvl_1", 2);
        ProfileRig r(s);
        // The override has to be in place before LoadData, because the check looks at the state
        // that loading leaves.
        c.set(r.data);
        r.data.LoadData();
        c.check(r.data);
        // An override that reached the store would outlive the debug session, so nothing at all
        // may be written.
        EXPECT_TRUE(s.journal.empty());
    }
}

// One operation with the exact journal it must leave; an empty list means that it may not touch
// the store.
struct OperationCase {
    const char* name;
    std::function<void(PlayerData&)> op;
    std::vector<std::string> journal;
};

// Starting profile: 100 coins, win 2, attempt 2, level 3, owned skins 1, current skin 1.
TEST_F(PlayerDataTest, OperationsWriteTheirKeysAndCommitAsTheRulesSay) {
    // Entries after the last SAVE are still pending. A gain writes coins and then its counter,
    // whose commit covers both; a loss through AddCoins writes coins with no commit, whereas
    // SpendCoins ends in one. Levelup rewrites all four levels, not just the changed one, and
    // neither it nor UnitLevelUp takes coins. Skin 3 needs one ad in the rig's catalogue, so its
    // first ad unlocks and wears it, while skin 5 needs three and just has its count stored.
    const std::vector<OperationCase> cases = {
        {"gain with save: coins uncommitted, counter commits both", [](PlayerData& d) { d.AddCoins(5, true); },
         {"coins=105", "soft_gained_count=1", "SAVE"}},
        {"gain without save still counts and commits", [](PlayerData& d) { d.AddCoins(5, false); },
         {"soft_gained_count=1", "SAVE"}},
        {"loss with save is written, not committed", [](PlayerData& d) { d.AddCoins(-5, true); }, {"coins=95"}},
        {"zero with save is written, not committed", [](PlayerData& d) { d.AddCoins(0, true); }, {"coins=100"}},
        {"spend", [](PlayerData& d) { d.SpendCoins(30); }, {"coins=70", "soft_spent_count=1", "SAVE"}},
        {"exp saved", [](PlayerData& d) { d.GainEXP(10, true); }, {"exp=10", "SAVE"}},
        {"exp not saved", [](PlayerData& d) { d.GainEXP(10, false); }, {}},
        {"coin reward", [](PlayerData& d) { d.ApplyReward({RewardType::Coins, 7}); },
         {"coins=107", "soft_gained_count=1", "SAVE"}},
        {"skin reward does nothing", [](PlayerData& d) { d.ApplyReward({RewardType::Skin, 3}); }, {}},
        {"win", [](PlayerData& d) { d.OnWin(); }, {"current_attempt=1", "current_win=3", "SAVE"}},
        {"lose", [](PlayerData& d) { d.OnLose(); }, {"current_attempt=3", "SAVE"}},
        {"same level", [](PlayerData& d) { d.SetCurrentLevelIndex(3); }, {}},
        {"new level", [](PlayerData& d) { d.SetCurrentLevelIndex(4); }, {"current_lvl=4", "SAVE"}},
        {"place", [](PlayerData& d) { d.SetCurrentPlace(321); }, {"place=321", "SAVE"}},
        {"skin saved", [](PlayerData& d) { d.SetCurrentSkinId(3, true); }, {"current_skin=3", "SAVE"}},
        {"skin not saved", [](PlayerData& d) { d.SetCurrentSkinId(3, false); }, {}},
        {"torso", [](PlayerData& d) { d.SetTorsoMaterialId(2, true); }, {"torso_material=2", "SAVE"}},
        {"tube", [](PlayerData& d) { d.SetTubeMaterialId(2, true); }, {"tube_material=2", "SAVE"}},
        {"unit level", [](PlayerData& d) { d.UnitLevelUp(); }, {"unit_lvl=2", "SAVE"}},
        {"upgrade", [](PlayerData& d) { d.Levelup(PlayerParameterType::OfflineCoins); },
         {"upgrades_lvl_0=1", "upgrades_lvl_1=1", "upgrades_lvl_2=2", "upgrades_lvl_3=1", "SAVE"}},
        {"tutorial", [](PlayerData& d) { d.SetTutorialComplete(true); }, {"tutorial=1", "SAVE"}},
        {"rated", [](PlayerData& d) { d.SetAppRated(); }, {"rated_app=1", "SAVE"}},
        {"add skin", [](PlayerData& d) { d.AddSkin(3); }, {"owned_skins='1_3'", "current_skin=3", "SAVE"}},
        {"add owned skin again", [](PlayerData& d) { d.AddSkin(1); }, {"owned_skins='1_1'", "current_skin=1", "SAVE"}},
        {"ad for a skin, not yet unlocked", [](PlayerData& d) { d.OnAdsForSkinWatched(5); }, {"skin_5_ads=1", "SAVE"}},
        {"ad for a skin that unlocks", [](PlayerData& d) { d.OnAdsForSkinWatched(3); },
         {"skin_3_ads=1", "owned_skins='1_3'", "current_skin=3", "SAVE"}},
        {"ad viewed", [](PlayerData& d) { d.OnAdsViewed(); }, {"total_ads_viewed=1", "SAVE"}},
        {"save data", [](PlayerData& d) { d.SaveData(); },
         {"current_lvl=3", "current_win=2", "coins=100", "tutorial=0", "owned_skins='1'", "skin_1_ads=0", "skin_3_ads=0",
          "skin_5_ads=0", "skin_7_ads=0", "current_skin=1", "upgrades_lvl_0=1", "upgrades_lvl_1=1", "upgrades_lvl_2=1",
          "upgrades_lvl_3=1", "soft_spent_count=0", "current_attempt=2", "SAVE"}},
        {"wipe", [](PlayerData& d) { d.WipePlayer(); }, {"DELETEALL", "SAVE"}},
        {"finalize false", [](PlayerData& d) { d.Finalize(false); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingStore s;
        // These values make the expected numbers traceable: spending 30 of 100 coins gives
        // coins=70, and a win from win 2, attempt 2 gives current_win=3 and current_attempt=1.
        s.inner.SetInt("coins", 100);
        s.inner.SetInt("current_win", 2);
        s.inner.SetInt("current_attempt", 2);
        s.inner.SetInt("current_lvl", 3);
        s.inner.SetString("owned_skins", "1");
        s.inner.SetInt("current_skin", 1);
        ProfileRig r(s);
        r.data.LoadData();
        // Cleared after loading, so the comparison covers the operation alone.
        s.journal.clear();
        c.op(r.data);
        EXPECT_EQ(s.journal, c.journal);
    }
}

TEST_F(PlayerDataTest, UncommittedSpendingIsLostWithoutACommitButGainsAreNot) {
    // This test needs DiscardUnsaved, which drops what was written since the last commit, so it
    // uses a MemoryStore directly.
    engine::MemoryStore s;
    ProfileRig r(s);
    r.data.LoadData();
    // The gain is committed along with its counter, so 50 is on record before the next call.
    r.data.AddCoins(50, true);
    // This writes 30 without a commit. Discarding returns the store to 50, and the second rig
    // loads that value.
    r.data.AddCoins(-20, true);
    s.DiscardUnsaved(); // the process ends here
    ProfileRig again(s);
    again.data.LoadData();
    EXPECT_EQ(again.data.Coins(), 50);
    EXPECT_EQ(again.data.SoftGainedCount(), 1);
}

// Logs what the store holds at the moment of the call, which shows whether a notification comes
// before or after the write and the commit. The log is held by reference and shared between
// listeners, so it also shows their order and must outlive them.
class RecordingListener : public IPlayerDataListener {
public:
    RecordingListener(std::vector<std::string>& log, std::string name) : _log(log), _name(std::move(name)) {}
    void OnPlayerDataChanged(PlayerData& d, PlayerDataType kind) override {
        // Coins are read from the store and not from the profile's memory. The fallback of -1
        // marks a key that has not been written yet.
        _log.push_back(_name + ":" + std::to_string(static_cast<int>(kind)) + " coins=" +
                       std::to_string(d.store().GetInt("coins", -1)) + " saves=" + std::to_string(d.store().saveCount()));
    }

private:
    std::vector<std::string>& _log;
    std::string _name;
};

// Covers registration, order and timing of notifications. Coin changes are announced before they
// are written, while unit level and upgrade changes are announced after their commit.
TEST_F(PlayerDataTest, ListenersAreToldInOrderOnceEachAndAtTheRightMoment) {
    LoadFresh();
    std::vector<std::string> log;
    RecordingListener a(log, "a"), b(log, "b");
    data.AddListener(&a);
    data.AddListener(&b);
    // Adding the same listener again has no effect: the count stays 2 and "a" still gets one call
    // per change.
    data.AddListener(&a);
    EXPECT_EQ(data.listenerCount(), 2u);

    data.AddCoins(5, true); // before anything is written
    data.UnitLevelUp();     // after the commit
    data.GainEXP(3, false);
    data.Levelup(PlayerParameterType::StartPower);
    data.OnWin();           // no notification
    data.SpendCoins(1);
    // Loading made save 1. AddCoins reports with no coins stored, then commits as save 2;
    // UnitLevelUp commits save 3 and then reports. GainEXP without saving leaves the count at 3,
    // Levelup makes it 4, and OnWin makes it 5 without a line of its own. SpendCoins therefore
    // reports saves=5 and still sees 5 coins, since its own write comes later.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "a:0 coins=-1 saves=1", "b:0 coins=-1 saves=1",
                       "a:1 coins=5 saves=3", "b:1 coins=5 saves=3",
                       "a:2 coins=5 saves=3", "b:2 coins=5 saves=3",
                       "a:3 coins=5 saves=4", "b:3 coins=5 saves=4",
                       "a:0 coins=5 saves=5", "b:0 coins=5 saves=5",
                   }));

    log.clear();
    // With "a" removed, one gain adds a single line, from "b".
    data.RemoveListener(&a);
    data.AddCoins(1, false);
    EXPECT_EQ(log.size(), 1u);
    // OnAwake drops the remaining listener as well: the next gain leaves the log at one line.
    data.OnAwake();
    data.AddCoins(1, false);
    EXPECT_EQ(log.size(), 1u);
}

// A stored skin list that does not parse cleanly, with the owned skins and the worn skin expected
// after loading.
struct DamagedSkinsCase {
    const char* stored;
    std::vector<int> owned;
    int currentSkin;
};

// A bad piece costs just itself, not the whole list or the rest of the profile. The bad pieces
// here are text, an empty piece in the middle or at the end, and a number too large for int. The
// worn skin 3 is kept even where the repaired list lacks it, as in "1_5_", because it is in the
// catalogue; when no piece parses, the profile wears skin 1 instead.
TEST_F(PlayerDataTest, DamagedOwnedSkinsKeepWhatParsesAndTheDefaultSkin) {
    const std::vector<DamagedSkinsCase> cases = {
        {"3_x_7", {1, 3, 7}, 3},
        {"3__7", {1, 3, 7}, 3},
        {"1_5_", {1, 5}, 3},
        {"7_99999999999", {1, 7}, 3},
        {"junk", {1}, 1}, // nothing left: the default skin is added and worn
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        RecordingStore s;
        s.inner.SetString("owned_skins", c.stored);
        s.inner.SetInt("current_skin", 3);
        // Coins and wins are seeded to show that a damaged skin list does not reset unrelated
        // values.
        s.inner.SetInt("coins", 250);
        s.inner.SetInt("current_win", 4);
        ProfileRig r(s);
        // The capture must exist before LoadData, as the error is logged during loading.
        engine::LogCapture capture;
        r.data.LoadData();
        EXPECT_EQ(r.data.OwnedSkins(), c.owned);
        EXPECT_EQ(r.data.CurrentSkinId(), c.currentSkin);
        EXPECT_EQ(r.data.Coins(), 250);
        EXPECT_EQ(r.data.CurrentWin(), 4);
        // One error per load, naming the key, however the list is damaged.
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "\"owned_skins\""));
        // The repaired list is stored, so the next launch is clean.
        EXPECT_FALSE(s.inner.HasUnsavedChanges());
        // Without this the error from the first load would still be counted after the second one.
        capture.Clear();
        ProfileRig again(s);
        again.data.LoadData();
        EXPECT_EQ(again.data.OwnedSkins(), c.owned);
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
    }
}

// Each level is clamped to the range from 1 to the length of its own table. So 0 and -4 become 1,
// 99 becomes 2 because the magnet table has two rows, and the valid 2 stays, which leaves three
// warnings for four keys.
TEST_F(PlayerDataTest, UpgradeLevelsOutsideTheirTableAreClampedWithAWarning) {
    store.inner.SetInt("upgrades_lvl_0", 0);
    store.inner.SetInt("upgrades_lvl_1", 99);
    store.inner.SetInt("upgrades_lvl_2", -4);
    store.inner.SetInt("upgrades_lvl_3", 2);
    engine::LogCapture capture;
    data.LoadData();
    EXPECT_EQ(data.GetUpgradesLevels(), (std::vector<int>{1, 2, 1, 2}));
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 3u);
    EXPECT_EQ(data.GetPlayerLevel(PlayerParameterType::MagnetDuration).levelPower, 2000);
}

// A worn skin that the catalogue does not know is replaced by the default, skin 1. That skin is
// also appended to the owned list if absent, so "3_7" becomes "3_7_1" and is stored in that form.
TEST_F(PlayerDataTest, CurrentSkinMissingFromTheCatalogueFallsBackToTheDefault) {
    store.inner.SetString("owned_skins", "3_7");
    store.inner.SetInt("current_skin", 9);
    data.LoadData();
    EXPECT_EQ(data.OwnedSkins(), (std::vector<int>{3, 7, 1}));
    EXPECT_EQ(data.CurrentSkinId(), 1);
    EXPECT_EQ(store.inner.GetString("owned_skins"), "3_7_1");

    // Here the unknown skin is also in the owned list, twice. The expected result is the stored
    // list without its first 9 and with 1 appended; the second 9 stays.
    RecordingStore s2;
    s2.inner.SetString("owned_skins", "3_9_7_9");
    s2.inner.SetInt("current_skin", 9);
    ProfileRig r(s2);
    r.data.LoadData();
    EXPECT_EQ(r.data.OwnedSkins(), (std::vector<int>{3, 7, 9, 1}));
}

// First place is 1 and better places have smaller numbers, so the limit is a lower bound: 0 and
// -30 both become 1, while 2 and 9876 pass unchanged. The clamped value must reach memory and
// store alike.
TEST_F(PlayerDataTest, SetCurrentPlaceNeverGoesAboveFirst) {
    LoadFresh();
    for (auto [given, stored] : std::vector<std::pair<int, int>>{{0, 1}, {-30, 1}, {1, 1}, {2, 2}, {9876, 9876}}) {
        data.SetCurrentPlace(given);
        EXPECT_EQ(data.CurrentPlace(), stored) << given;
        EXPECT_EQ(store.inner.GetInt("place"), stored) << given;
    }
}

TEST_F(PlayerDataTest, WinAfterThreeLossesResetsTheAttempt) {
    LoadFresh();
    // The attempt starts at 1, so three losses bring it to 4.
    for (int i = 0; i < 3; ++i) data.OnLose();
    EXPECT_EQ(data.CurrentAttempt(), 4);
    engine::LogCapture capture;
    // A win sets the attempt back to 1 and moves the win number from 1 to 2; the log message
    // carries the new number.
    data.OnWin();
    EXPECT_EQ(data.CurrentAttempt(), 1);
    EXPECT_EQ(data.CurrentWin(), 2);
    EXPECT_TRUE(capture.Contains("Player WIN! 2"));
}

// Skin 5 needs three ads in the rig's catalogue. After two it is neither owned nor worn; the third
// does both, and the stored count stays at 3 instead of starting over.
TEST_F(PlayerDataTest, SkinUnlocksOnItsThirdAd) {
    LoadFresh();
    data.OnAdsForSkinWatched(5);
    data.OnAdsForSkinWatched(5);
    EXPECT_FALSE(data.IsSkinOwned(5));
    EXPECT_EQ(data.CurrentSkinId(), 1);
    data.OnAdsForSkinWatched(5);
    EXPECT_TRUE(data.IsSkinOwned(5));
    EXPECT_EQ(data.CurrentSkinId(), 5);
    EXPECT_EQ(store.inner.GetInt("skin_5_ads"), 3);
    EXPECT_EQ(store.inner.GetString("owned_skins"), "1_5");
}

// Skin 42 is not in the catalogue, so no counter key is created for it and the call leaves one
// error in the log.
TEST_F(PlayerDataTest, AdForAnUnknownSkinIsIgnored) {
    LoadFresh();
    engine::LogCapture capture;
    data.OnAdsForSkinWatched(42);
    EXPECT_TRUE(store.journal.empty());
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
    EXPECT_FALSE(data.IsSkinOwned(42));
}

TEST_F(PlayerDataTest, UpgradeStopsAtItsLastLevel) {
    LoadFresh();
    data.Levelup(PlayerParameterType::MagnetDuration);
    EXPECT_EQ(data.GetUpgradesLevels()[1], 2);
    // The first upgrade wrote its levels, so the journal is emptied to show that the refused one
    // writes nothing.
    store.journal.clear();
    engine::LogCapture capture;
    // The magnet table has two rows, so level 2 is the last; the call warns and leaves the level
    // alone.
    data.Levelup(PlayerParameterType::MagnetDuration);
    EXPECT_EQ(data.GetUpgradesLevels()[1], 2);
    EXPECT_TRUE(store.journal.empty());
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
}

// Checks both sides of each limit: exactly enough coins against one too few, and level 4 against
// level 5.
TEST_F(PlayerDataTest, PurchaseQueries) {
    // Seeded before LoadFresh, because the profile takes its coins and level from the store when
    // it loads.
    store.inner.SetInt("coins", 100);
    store.inner.SetInt("current_lvl", 4);
    LoadFresh();
    EXPECT_TRUE(data.IsUpgradeAvailable(PlayerParameterType::SpeedPowerupDuration));  // 100 >= 100
    EXPECT_TRUE(data.UpgradeAvailable()); // unit level 1 -> 2 costs 100
    EXPECT_TRUE(data.IsTutorialLevel());
    EXPECT_FALSE(data.IsFirstUpgradeLevel());

    // With 99 coins left, both prices of 100 are out of reach.
    data.SpendCoins(1);
    EXPECT_FALSE(data.IsUpgradeAvailable(PlayerParameterType::SpeedPowerupDuration));
    EXPECT_FALSE(data.UpgradeAvailable());
    data.SetCurrentLevelIndex(5);
    EXPECT_FALSE(data.IsTutorialLevel());
    EXPECT_TRUE(data.IsFirstUpgradeLevel());

    // Coins are now plentiful, so a refusal below can come only from the end of a table.
    data.AddCoins(10000, true);
    data.UnitLevelUp();
    data.UnitLevelUp();
    EXPECT_EQ(data.UnitLevel(), 3);
    EXPECT_FALSE(data.UpgradeAvailable()) << "level 3 is the top of a two-step table";
    // The last row of a table has price 0, which any balance covers, so the query must look at the
    // level as well as the price.
    data.Levelup(PlayerParameterType::StartPower);
    EXPECT_FALSE(data.IsUpgradeAvailable(PlayerParameterType::StartPower)) << "last level";
}

// One coin below the int limit, a gain of 10 must stop at the limit. Spending the smallest int is
// the harder case: its negation does not fit in an int, and the balance must still stay at the
// limit.
TEST_F(PlayerDataTest, CoinCountersSaturateInsteadOfWrapping) {
    store.inner.SetInt("coins", std::numeric_limits<int>::max() - 1);
    LoadFresh();
    data.AddCoins(10, true);
    EXPECT_EQ(data.Coins(), std::numeric_limits<int>::max());
    data.SpendCoins(std::numeric_limits<int>::min());
    EXPECT_EQ(data.Coins(), std::numeric_limits<int>::max());
}

// This profile is built without a rig, so no table is attached. Loading still gives skin 1 and
// place 10000, purchase queries answer no, and the two operations must return normally. The error
// check asks for at least one because the exact number is not part of the rule.
TEST_F(PlayerDataTest, MissingTablesDoNotCrash) {
    engine::MemoryStore s;
    PlayerData bare(s);
    engine::LogCapture capture;
    bare.LoadData();
    EXPECT_EQ(bare.CurrentSkinId(), 1);
    EXPECT_EQ(bare.CurrentPlace(), 10000);
    EXPECT_FALSE(bare.UpgradeAvailable());
    EXPECT_FALSE(bare.IsUpgradeAvailable(PlayerParameterType::OfflineCoins));
    bare.Levelup(PlayerParameterType::OfflineCoins);
    bare.OnAdsForSkinWatched(1);
    EXPECT_GE(capture.Count(engine::LogLevel::Error), 1u);
}

TEST(PlayerDataPersistence, ProfileSurvivesARestartOfTheProgram) {
    const auto dir = std::filesystem::path(POND_TEST_BINARY_DIR) / "profile_persistence";
    // Leftovers of an interrupted run would change the starting values, so the directory is
    // emptied first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "profile.db").string();
    {
        auto store = engine::SqliteStore::Open(path);
        // ASSERT ends the test here if opening failed, before the pointer is dereferenced.
        ASSERT_NE(store, nullptr);
        ProfileRig rig(*store);
        rig.data.LoadData();
        rig.data.OnWin();
        rig.data.SetCurrentPlace(9700);
        rig.data.AddCoins(35, true);
        rig.data.Levelup(PlayerParameterType::SpeedPowerupDuration);
        // Skin 7 needs two ads, so the second call unlocks and wears it.
        rig.data.OnAdsForSkinWatched(7);
        rig.data.OnAdsForSkinWatched(7);
    }
    // The first rig and store went out of scope with the block above, so these values come from
    // the file and not from memory.
    auto store = engine::SqliteStore::Open(path);
    ASSERT_NE(store, nullptr);
    ProfileRig rig(*store);
    rig.data.LoadData();
    EXPECT_EQ(rig.data.CurrentWin(), 2);
    EXPECT_EQ(rig.data.CurrentPlace(), 9700);
    EXPECT_EQ(rig.data.Coins(), 35);
    EXPECT_EQ(rig.data.GetUpgradesLevels()[0], 2);
    EXPECT_EQ(rig.data.OwnedSkins(), (std::vector<int>{1, 7}));
    EXPECT_EQ(rig.data.CurrentSkinId(), 7);
    std::filesystem::remove_all(dir);
}

} // namespace

namespace {

// Each row stores one bad value and expects one warning. A value of the wrong type is not
// converted, so text "589" reads as 0 coins and a float attempt as 1. An int out of range moves to
// the nearest limit: coins to 0, win and place to 1, and the level to 1000000000, which leaves
// room below the int limit.
TEST(PlayerDataStoredValues, WrongTypesAndOutOfRangeValuesWarnAndReadSafely) {
    struct Case {
        const char* what;
        std::function<void(engine::MemoryStore&)> store;
        std::function<int(const PlayerData&)> read;
        int expected;
    };
    const Case cases[] = {
        {"coins stored as text", [](engine::MemoryStore& s) { s.SetString("coins", "589"); },
         [](const PlayerData& d) { return d.Coins(); }, 0},
        {"negative coins", [](engine::MemoryStore& s) { s.SetInt("coins", -5); },
         [](const PlayerData& d) { return d.Coins(); }, 0},
        {"level at the integer limit", [](engine::MemoryStore& s) { s.SetInt("current_lvl", std::numeric_limits<int>::max()); },
         [](const PlayerData& d) { return d.CurrentLevel(); }, 1000000000},
        {"win counter at the lower limit", [](engine::MemoryStore& s) { s.SetInt("current_win", std::numeric_limits<int>::min()); },
         [](const PlayerData& d) { return d.CurrentWin(); }, 1},
        {"place of 0", [](engine::MemoryStore& s) { s.SetInt("place", 0); },
         [](const PlayerData& d) { return d.CurrentPlace(); }, 1},
        {"attempt as a float", [](engine::MemoryStore& s) { s.SetFloat("current_attempt", 3.0f); },
         [](const PlayerData& d) { return d.CurrentAttempt(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::MemoryStore store;
        // The bad value must be in place before the load, and it goes in through the setter of its
        // own type.
        c.store(store);
        ProfileRig rig(store);
        engine::LogCapture capture;
        rig.data.LoadData();
        EXPECT_EQ(c.read(rig.data), c.expected);
        EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
    }
}

} // namespace
