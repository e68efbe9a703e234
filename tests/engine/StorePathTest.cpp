// Where the profile lives by default, and OpenStore's choice of backend.
#include "StoreTestSupport.h"

#include "engine/core/Log.h"
#include "engine/store/OpenStore.h"
#include "engine/store/SqliteStore.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

// Sets or clears an environment variable for one test and puts the old value back afterwards.
class EnvOverride {
public:
    // Copies the old value, because a later setenv may invalidate the pointer from getenv. A null
    // value removes the variable, which is not the same as setting it to an empty string.
    EnvOverride(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // An empty optional means the variable did not exist before, so it is removed again rather
    // than left empty.
    ~EnvOverride() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }
    // A copy would restore the same variable a second time, possibly over a newer value.
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* _name;
    std::optional<std::string> _old;
};

struct PathCase {
    const char* name;
    bool xdgSet;
    std::string xdg; // placed under the scratch folder when xdgAbsolute
    bool xdgAbsolute;
    std::string expected; // below the scratch folder
};

TEST(StorePath, DefaultPathFollowsXdgDataHomeThenHome) {
    const PathCase cases[] = {
        {"XDG_DATA_HOME set", true, "xdg", true, "xdg/pondrush/profile.db"},
        {"XDG_DATA_HOME unset", false, "", false, "home/.local/share/pondrush/profile.db"},
        {"XDG_DATA_HOME empty", true, "", false, "home/.local/share/pondrush/profile.db"},
        {"XDG_DATA_HOME relative is ignored", true, "relative/data", false, "home/.local/share/pondrush/profile.db"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so a directory made for an earlier case cannot satisfy
        // the check that one is created.
        storetest::ScratchDir dir;
        // A relative value is passed on as it stands; joining it to the scratch folder would make
        // it absolute and defeat the case.
        const std::string xdg = c.xdgAbsolute ? dir.File(c.xdg) : c.xdg;
        // HOME is redirected in every case, so the fallback lands in the scratch folder and not in
        // the home of whoever runs the tests.
        EnvOverride home("HOME", dir.File("home").c_str());
        EnvOverride data("XDG_DATA_HOME", c.xdgSet ? xdg.c_str() : nullptr);

        const std::string path = engine::DefaultStorePath();
        EXPECT_EQ(path, dir.File(c.expected));
        EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(path).parent_path()))
            << "the folder is created";
        EXPECT_FALSE(std::filesystem::exists(path)) << "the file itself is left to the store";
    }
}

TEST(StorePath, OpenStoreWithoutAPathUsesTheDefaultFile) {
    storetest::ScratchDir dir;
    EnvOverride data("XDG_DATA_HOME", dir.File("xdg").c_str());
    {
        auto store = engine::OpenStore("");
        // The cast tells a store backed by a file from the in-memory fallback, which would also
        // accept the writes below.
        ASSERT_NE(dynamic_cast<engine::SqliteStore*>(store.get()), nullptr);
        store->SetInt("coins", 12);
        store->Save();
    }
    EXPECT_EQ(storetest::CountRows(dir.File("xdg/pondrush/profile.db")), 1);
    // A second opening has to arrive at the same default file to find the 12.
    EXPECT_EQ(engine::OpenStore("")->GetInt("coins"), 12);
}

TEST(StorePath, AnExplicitPathOverridesTheDefaultAndGetsItsFolder) {
    storetest::ScratchDir dir;
    // The default is redirected as well, so that its absence can be checked at the end.
    EnvOverride data("XDG_DATA_HOME", dir.File("xdg").c_str());
    // Neither "custom" nor "saves" exists yet, so opening has to create both levels.
    const std::string path = dir.File("custom/saves/mine.db");
    {
        auto store = engine::OpenStore(path);
        store->SetString("owned_skins", "0_2");
        store->Save();
    }
    EXPECT_EQ(storetest::CountRows(path), 1);
    EXPECT_FALSE(std::filesystem::exists(dir.File("xdg/pondrush/profile.db")));
    EXPECT_EQ(engine::OpenStore(path)->GetString("owned_skins"), "0_2");
}

// Names SQLite would read as special (an in-memory database, a URI) are plain files here.
TEST(StorePath, SpecialLookingNamesAreOrdinaryFiles) {
    storetest::ScratchDir dir;
    const auto previous = std::filesystem::current_path();
    // The names below are relative, so the working directory decides where the files appear. It
    // applies to the whole process and has to be put back for later tests.
    std::filesystem::current_path(dir.path());
    for (const char* name : {":memory:", "file:profile.db?mode=memory"}) {
        SCOPED_TRACE(name);
        {
            auto store = engine::OpenStore(name);
            store->SetInt("coins", 1);
            store->Save();
        }
        // A database held in memory would have left no saved row to count under this name.
        EXPECT_EQ(storetest::CountRows(dir.File(name)), 1);
    }
    std::filesystem::current_path(previous);
}

} // namespace
