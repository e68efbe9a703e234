// The behaviour every store shares, run against the memory and the SQLite backend alike.
#include "StoreTestSupport.h"

#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::KeyValueStore;

// The fixture calls only the static Open and Reopen of a backend, so a further store joins the
// suite by giving these two. The folder goes unused here, as nothing is read from or written to
// disk.
struct MemoryBackend {
    static std::unique_ptr<KeyValueStore> Open(const storetest::ScratchDir&) {
        return std::make_unique<engine::MemoryStore>();
    }
    // The memory store lives as long as the object: reopening keeps it.
    static void Reopen(const storetest::ScratchDir&, std::unique_ptr<KeyValueStore>&) {}
};

// Reopening makes a second store object on the same profile.db, so whatever is read after it has
// come through the file and not from the first object's memory.
struct SqliteBackend {
    static std::unique_ptr<KeyValueStore> Open(const storetest::ScratchDir& dir) {
        return engine::SqliteStore::Open(dir.File("profile.db"));
    }
    static void Reopen(const storetest::ScratchDir& dir, std::unique_ptr<KeyValueStore>& store) {
        // The old store must be gone before the new one opens. Assigning Open(dir) alone would
        // evaluate the right side first and have two stores on one file for a moment.
        store.reset();
        store = Open(dir);
    }
};

// Each typed test runs once per backend with a fresh folder and store. Backend is a template
// parameter, so test bodies must reach the members through this->.
template <typename Backend>
class StoreBehaviour : public ::testing::Test {
protected:
    void SetUp() override {
        store = Backend::Open(dir);
        // A fatal failure in SetUp makes gtest skip the test body, so no test dereferences a null
        // store.
        ASSERT_NE(store, nullptr);
    }
    // The store object may be replaced here, so a reference taken from *store before the call must
    // not be used after it. The tests fetch *this->store again each time.
    void SaveAndReopen() {
        store->Save();
        Backend::Reopen(dir, store);
        ASSERT_NE(store, nullptr);
    }

    // Members are destroyed in reverse order: the store goes first and the folder with its file
    // after it. Swapping the two lines would remove the folder under an open store.
    storetest::ScratchDir dir;
    std::unique_ptr<KeyValueStore> store;
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(StoreBehaviour, Backends);

// None of the three fallbacks is ever written by the table, so reading one back can only mean that
// the store found no value of that type.
constexpr int kIntFallback = -7;
constexpr float kFloatFallback = -7.5f;
const std::string kStringFallback = "fallback";

// What the three typed reads of one key give; a missing value means the fallback is expected.
struct Case {
    const char* name;
    // A std::string and not a char pointer, because one key holds a NUL byte and would be cut
    // short.
    std::string key;
    std::function<void(KeyValueStore&, const std::string&)> write;
    // Kept apart from the three values so that presence is checked on its own. In the table, true
    // goes with exactly one value set and false with none.
    bool has;
    // Reads do not convert between types. After SetInt(k, 42) GetInt gives 42, while GetFloat must
    // give -7.5 and GetString "fallback".
    std::optional<int> asInt;
    std::optional<float> asFloat;
    std::optional<std::string> asString;
};

std::vector<Case> BehaviourTable() {
    // The length 3 is needed: built from the literal alone, the string would end at the NUL and
    // hold just "a".
    const std::string nul("a\0b", 3);
    return {
        {"missing key", "k", [](KeyValueStore&, const std::string&) {}, false, {}, {}, {}},
        {"int", "k", [](KeyValueStore& s, const std::string& k) { s.SetInt(k, 42); }, true, 42, {}, {}},
        {"int zero is not missing", "k", [](KeyValueStore& s, const std::string& k) { s.SetInt(k, 0); }, true, 0, {},
         {}},
        {"int min", "k", [](KeyValueStore& s, const std::string& k) { s.SetInt(k, INT_MIN); }, true, INT_MIN, {}, {}},
        {"int max", "k", [](KeyValueStore& s, const std::string& k) { s.SetInt(k, INT_MAX); }, true, INT_MAX, {}, {}},
        {"float", "k", [](KeyValueStore& s, const std::string& k) { s.SetFloat(k, 0.1f); }, true, {}, 0.1f, {}},
        {"float integral", "k", [](KeyValueStore& s, const std::string& k) { s.SetFloat(k, 3.0f); }, true, {}, 3.0f,
         {}},
        {"float denormal", "k",
         [](KeyValueStore& s, const std::string& k) { s.SetFloat(k, std::numeric_limits<float>::denorm_min()); },
         true, {}, std::numeric_limits<float>::denorm_min(), {}},
        {"float infinity", "k",
         [](KeyValueStore& s, const std::string& k) { s.SetFloat(k, -std::numeric_limits<float>::infinity()); }, true,
         {}, -std::numeric_limits<float>::infinity(), {}},
        {"string", "k", [](KeyValueStore& s, const std::string& k) { s.SetString(k, "1_4_7"); }, true, {}, {},
         "1_4_7"},
        {"empty string is not missing", "k", [](KeyValueStore& s, const std::string& k) { s.SetString(k, ""); }, true,
         {}, {}, ""},
        {"string of digits is no int", "k", [](KeyValueStore& s, const std::string& k) { s.SetString(k, "12"); },
         true, {}, {}, "12"},
        {"utf-8 string", "k", [](KeyValueStore& s, const std::string& k) { s.SetString(k, "Ünïcødé 鸭 🦆"); }, true,
         {}, {}, "Ünïcødé 鸭 🦆"},
        {"string with a NUL byte", "k", [nul](KeyValueStore& s, const std::string& k) { s.SetString(k, nul); }, true,
         {}, {}, nul},
        {"long string", "k",
         [](KeyValueStore& s, const std::string& k) { s.SetString(k, std::string(200000, 'x')); }, true, {}, {},
         std::string(200000, 'x')},
        {"string replaces int", "k",
         [](KeyValueStore& s, const std::string& k) {
             // One key holds one value of one type. The later SetString must remove the 5 as well,
             // so GetInt falls back to -7 instead of finding a leftover.
             s.SetInt(k, 5);
             s.SetString(k, "five");
         },
         true, {}, {}, "five"},
        {"float replaces string", "k",
         [](KeyValueStore& s, const std::string& k) {
             // The same replacement in the other direction: a string left behind would show up in
             // GetString, which has to return the fallback.
             s.SetString(k, "x");
             s.SetFloat(k, 2.5f);
         },
         true, {}, 2.5f, {}},
        {"last write wins", "k",
         [](KeyValueStore& s, const std::string& k) {
             s.SetInt(k, 1);
             s.SetInt(k, 2);
         },
         true, 2, {}, {}},
        {"deleted key", "k",
         [](KeyValueStore& s, const std::string& k) {
             s.SetInt(k, 1);
             s.DeleteKey(k);
         },
         false, {}, {}, {}},
        {"deleting a missing key", "k", [](KeyValueStore& s, const std::string& k) { s.DeleteKey(k); }, false, {}, {},
         {}},
        {"written again after delete", "k",
         [](KeyValueStore& s, const std::string& k) {
             // The type changes across the delete, so a delete that merely hid the old int would
             // be noticed once the key exists again.
             s.SetInt(k, 1);
             s.DeleteKey(k);
             s.SetString(k, "back");
         },
         true, {}, {}, "back"},
        {"empty key", "", [](KeyValueStore& s, const std::string& k) { s.SetInt(k, 9); }, true, 9, {}, {}},
        {"key with quotes and SQL", "x'); DROP TABLE kv; --",
         [](KeyValueStore& s, const std::string& k) { s.SetString(k, "'; DELETE FROM kv; --"); }, true, {}, {},
         "'; DELETE FROM kv; --"},
        {"key with double quotes", "\"coins\"", [](KeyValueStore& s, const std::string& k) { s.SetInt(k, 3); }, true,
         3, {}, {}},
        {"key with LIKE wildcards", "skin_%_ads", [](KeyValueStore& s, const std::string& k) { s.SetInt(k, 4); },
         true, 4, {}, {}},
        {"key with a NUL byte", std::string("a\0b", 3), [](KeyValueStore& s, const std::string& k) { s.SetInt(k, 6); },
         true, 6, {}, {}},
    };
}

// Takes the store as const, so the four reads must be callable without changing it. It runs twice
// per case, and both runs expect the same answers.
template <typename Store>
void ExpectReads(const Store& store, const Case& c, const char* when) {
    SCOPED_TRACE(std::string(c.name) + " (" + when + ")");
    EXPECT_EQ(store.HasKey(c.key), c.has);
    EXPECT_EQ(store.GetInt(c.key, kIntFallback), c.asInt.value_or(kIntFallback));
    // Compared exactly and without a tolerance: 0.1f and the smallest denormal must survive the
    // file unchanged. NaN can't pass such a comparison and has a test of its own.
    EXPECT_EQ(store.GetFloat(c.key, kFloatFallback), c.asFloat.value_or(kFloatFallback));
    EXPECT_EQ(store.GetString(c.key, kStringFallback), c.asString.value_or(kStringFallback));
}

// Every case starts from a store that already holds a neighbour, which must come through untouched.
TYPED_TEST(StoreBehaviour, TypedReadsFollowTheTable) {
    for (const Case& c : BehaviourTable()) {
        // One store serves the whole table, so each round must first clear what the previous case
        // saved.
        this->store->DeleteAll();
        this->store->SetString("neighbour", "kept");
        c.write(*this->store, c.key);
        ExpectReads(*this->store, c, "before Save");
        this->SaveAndReopen();
        ExpectReads(*this->store, c, "after Save and reopen");
        // Read after the reopen with the default fallback, so a lost neighbour shows as an empty
        // string. This catches a write or delete that touches more rows than its own key.
        EXPECT_EQ(this->store->GetString("neighbour"), "kept") << c.name;
    }
}

TYPED_TEST(StoreBehaviour, DefaultFallbacksAreZeroAndEmpty) {
    EXPECT_EQ(this->store->GetInt("none"), 0);
    EXPECT_EQ(this->store->GetFloat("none"), 0.0f);
    EXPECT_EQ(this->store->GetString("none"), "");
}

TYPED_TEST(StoreBehaviour, NaNComesBackAsNaN) {
    // The fallback of 1.0f in the reads below tells a stored NaN from a missing key. SQLite turns
    // a NaN bound as a double into NULL, which makes the trip through the file worth checking.
    this->store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(this->store->GetFloat("nan", 1.0f)));
    this->SaveAndReopen();
    EXPECT_TRUE(this->store->HasKey("nan"));
    EXPECT_TRUE(std::isnan(this->store->GetFloat("nan", 1.0f)));
}

TYPED_TEST(StoreBehaviour, ManyKeysWithHostileNamesStayApart) {
    const std::vector<std::string> keys = {"coins", "'", "''", "\"", "coins'--", "'; DROP TABLE kv; --",
                                           "%",     "_", "\\", "coins\n", " coins", "COINS"};
    // All keys are written before any is read, so two keys that fall together show up. "coins"
    // gets 100 and "COINS" 111; a store that ignored case would return 111 for both.
    for (std::size_t i = 0; i < keys.size(); ++i) this->store->SetInt(keys[i], static_cast<int>(i) + 100);
    this->SaveAndReopen();
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(this->store->GetInt(keys[i], -1), int(i) + 100) << keys[i];
}

TYPED_TEST(StoreBehaviour, DeleteAllEmptiesTheStoreAndItStaysUsable) {
    this->store->SetInt("a", 1);
    this->store->SetFloat("b", 2.0f);
    this->store->SetString("c", "3");
    // Saving first means DeleteAll has to remove entries that are already stored, not just pending
    // ones.
    this->store->Save();
    this->store->DeleteAll();
    for (const char* key : {"a", "b", "c"}) EXPECT_FALSE(this->store->HasKey(key)) << key;
    this->store->SetInt("d", 4);
    this->SaveAndReopen();
    // Checked again after the reopen, since a deletion that never reached the file would bring the
    // three keys back here.
    for (const char* key : {"a", "b", "c"}) EXPECT_FALSE(this->store->HasKey(key)) << key;
    EXPECT_EQ(this->store->GetInt("d"), 4);
}

TYPED_TEST(StoreBehaviour, SaveCountCountsEverySaveEvenWithNothingToWrite) {
    EXPECT_EQ(this->store->saveCount(), 0);
    this->store->Save();
    this->store->SetInt("a", 1);
    EXPECT_EQ(this->store->saveCount(), 1) << "a write is not a save";
    this->store->Save();
    this->store->Save();
    EXPECT_EQ(this->store->saveCount(), 3);
}

// Works on a MemoryStore directly. The discard must undo both kinds of change: the overwritten 20
// returns to 10, and the key added since the save disappears.
TEST(MemoryStore, DiscardUnsavedGoesBackToTheLastSave) {
    engine::MemoryStore store;
    store.SetInt("coins", 10);
    store.Save();
    store.SetInt("coins", 20);
    store.SetString("owned_skins", "1_2");
    EXPECT_TRUE(store.HasUnsavedChanges());
    store.DiscardUnsaved();
    EXPECT_EQ(store.GetInt("coins"), 10);
    EXPECT_FALSE(store.HasKey("owned_skins"));
    EXPECT_FALSE(store.HasUnsavedChanges());

    // The discard above left the saved state in place, so it can be returned to a second time
    // without another Save.
    store.DeleteAll();
    store.DiscardUnsaved();
    EXPECT_EQ(store.GetInt("coins"), 10) << "an unsaved DeleteAll is undone too";
}

} // namespace
