/*
 * Supplies a PlayerData that is ready to use, with small known tables and a choice of store.
 * RecordingStore notes each changing call in its journal and passes it on to an inner MemoryStore,
 * while reads go straight through. ProfileRig owns the tables and gives their addresses to the
 * profile it contains, but takes the store by reference, so the caller must keep the store alive
 * longer than the rig. Expected numbers in the tests follow from the prices, powers and ad counts
 * set here, so changing one means checking those tests.
 */
#pragma once
// Shared pieces of the profile tests: a store that records every write and commit in order, and
// small catalogues built in code.
#include "engine/content/Content.h"
#include "engine/store/MemoryStore.h"
#include "game/profile/LeaderboardPlaceDelta.h"
#include "game/profile/PlayerData.h"
#include "game/profile/PlayerLevelups.h"
#include "game/profile/UnitLevelups.h"
#include "game/skins/SkinsCollection.h"

#include <string>
#include <utility>
#include <vector>

namespace ProfileTest {

// A MemoryStore that also keeps a journal: "key=value" per write, "SAVE" per commit, "DELETEALL".
class RecordingStore final : public engine::KeyValueStore {
public:
    // Reads leave no journal entry, so tests can expect an empty journal after a load that changes
    // nothing.
    int GetInt(const std::string& key, int fallback = 0) const override { return inner.GetInt(key, fallback); }
    float GetFloat(const std::string& key, float fallback = 0.0f) const override { return inner.GetFloat(key, fallback); }
    std::string GetString(const std::string& key, const std::string& fallback = "") const override {
        return inner.GetString(key, fallback);
    }
    void SetInt(const std::string& key, int value) override {
        journal.push_back(key + "=" + std::to_string(value));
        inner.SetInt(key, value);
    }
    void SetFloat(const std::string& key, float value) override {
        // std::to_string gives a float six decimals, so 3.0f is journaled as "3.000000".
        journal.push_back(key + "=" + std::to_string(value));
        inner.SetFloat(key, value);
    }
    void SetString(const std::string& key, const std::string& value) override {
        // The quotes tell a string from a number: text 1 appears as key='1', an int 1 as key=1.
        journal.push_back(key + "='" + value + "'");
        inner.SetString(key, value);
    }
    bool HasKey(const std::string& key) const override { return inner.HasKey(key); }
    void DeleteKey(const std::string& key) override {
        journal.push_back("DELETE " + key);
        inner.DeleteKey(key);
    }
    void DeleteAll() override {
        journal.push_back("DELETEALL");
        inner.DeleteAll();
    }
    void Save() override {
        journal.push_back("SAVE");
        inner.Save();
    }
    void SaveDurably() override {
        // Journaled under its own name but carried out as a plain Save on the inner store.
        journal.push_back("SAVE DURABLY");
        inner.Save();
    }
    int saveCount() const override { return inner.saveCount(); }

    // Public so that tests can seed or inspect values without adding to the journal.
    engine::MemoryStore inner;
    std::vector<std::string> journal;
};

// Skins given as (id, unlockAdsCount), all material skins.
inline Talvik::PondRush::SkinsCollection MakeSkins(const std::vector<std::pair<int, int>>& skins, int defaultId = 1) {
    Talvik::PondRush::SkinsCollection c;
    c.defaultSkinId = defaultId;
    for (auto [id, ads] : skins) {
        Talvik::PondRush::UnitSkinData s;
        s.id = id;
        s.skinType = Talvik::PondRush::UnitSkinData::SkinType::Material;
        s.unlockAdsCount = ads;
        c.skins.push_back(s);
    }
    return c;
}

// Speed: 3 levels (5000, 8000, 12000 ms; prices 100, 200). Magnet: 2 levels. Offline coins: 3 levels
// (10, 25, 40 per hour). Start power: 2 levels (0, 3 toys).
inline Talvik::PlayerLevelups MakeLevelups() {
    // A price belongs to the step from its row to the next one, so 100 in the first speed row buys
    // level 2. The last row has nothing to buy and carries price 0.
    return Talvik::PlayerLevelups::FromJson(engine::ContentFile::Parse(R"({"upgrades": [
        {"type": "SpeedPowerupDuration", "levels": [{"price": 100, "power": 5000}, {"price": 200, "power": 8000}, {"price": 0, "power": 12000}]},
        {"type": "MagnetDuration", "levels": [{"price": 50, "power": 1000}, {"price": 0, "power": 2000}]},
        {"type": "OfflineCoins", "levels": [{"price": 10, "power": 10}, {"price": 20, "power": 25}, {"price": 0, "power": 40}]},
        {"type": "StartPower", "levels": [{"price": 30, "power": 0}, {"price": 0, "power": 3}]}
    ]})", "test_upgrades.json").root());
}

// Prices pay for steps, not levels: {100, 250} covers 1 to 2 and 2 to 3, so two prices make three
// unit levels.
inline Talvik::UnitLevelups MakeUnitLevelups(std::vector<int> prices) {
    Talvik::UnitLevelups u;
    for (int p : prices) u.levels.push_back({p, {}});
    return u;
}

// A profile with its tables wired; catalogue skins 1 (default), 3, 5 (3 ads), 7.
struct ProfileRig {
    // The body runs once all members exist, so their addresses are valid even though they are
    // declared further down. The profile points into this object, so a rig should stay where it
    // was built. LoadData is left to the test, which may seed or override values first.
    explicit ProfileRig(engine::KeyValueStore& store) : data(store) {
        placeDelta.defaultPlace = 10000;
        placeDelta.deltas = {{50, 100}};
        data.skinsCollection = &skins;
        data.playerLevelups = &levelups;
        data.unitLevelups = &unitLevelups;
        data.placeDelta = &placeDelta;
    }
    Talvik::PondRush::SkinsCollection skins = MakeSkins({{1, 1}, {3, 1}, {5, 3}, {7, 2}});
    Talvik::PlayerLevelups levelups = MakeLevelups();
    Talvik::UnitLevelups unitLevelups = MakeUnitLevelups({100, 250});
    Talvik::LeaderboardPlaceDelta placeDelta;
    // Declared last, so it is destroyed first, while the tables it points to still exist.
    Talvik::PlayerData data;
};

} // namespace ProfileTest
