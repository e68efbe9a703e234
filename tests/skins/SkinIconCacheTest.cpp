// The skin icon cache: where the icons live, the key that retires them when their sources change,
// and which files count as an icon.
#include "TestFiles.h"

#include "game/skins/SkinIconCache.h"
#include "game/skins/SkinsCollection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

namespace {

namespace fs = std::filesystem;
using Talvik::PondRush::SkinIconCache;

// Sets an environment variable for one scope and puts the old value back.
class EnvGuard {
public:
    // The old value is copied into a string before setenv or unsetenv runs, because the pointer
    // from getenv may not stay valid after the environment changes. An empty optional as value
    // removes the variable for the scope.
    EnvGuard(const char* name, const std::optional<std::string>& value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~EnvGuard() {
        if (_old) setenv(_name, _old->c_str(), 1);
        else unsetenv(_name);
    }
    // A copy would restore the variable a second time, possibly after a later guard had set it.
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    // Only the pointer is kept and the destructor uses it again, so the name must outlive the
    // guard. The string literals passed in this file do.
    const char* _name;
    // Empty means the variable did not exist, which is different from an existing variable with an
    // empty value: the first is unset again, the second is set back to an empty text.
    std::optional<std::string> _old;
};

// The first bytes of a PNG file: enough for its size to be read.
void WritePngHeader(const fs::path& path, int width, int height) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    const unsigned char sig[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    out.write(reinterpret_cast<const char*>(sig), sizeof sig);
    // Width comes first, then height, each as four bytes with the highest first, as PNG stores
    // them. A value of 300 is written as 0, 0, 1, 44.
    for (int v : {width, height})
        for (int shift : {24, 16, 8, 0}) out.put(static_cast<char>((v >> shift) & 0xFF));
    out << std::string(16, '\0');
}

TEST(SkinIconCache, DefaultFolderFollowsXdgCacheAndTheKey) {
    testfiles::TempDir dir("skin-icons");
    {
        // The inner block ends this guard before the next one for the same variable starts, so the
        // two never overlap.
        const EnvGuard xdg("XDG_CACHE_HOME", dir.File("cache"));
        EXPECT_EQ(SkinIconCache::DefaultFolder(), dir / "cache" / "pondrush" / "skin-icons" / SkinIconCache::ContentKey());
    }
    // A relative XDG_CACHE_HOME is ignored, as the rules say: the home's .cache is used.
    const EnvGuard xdg("XDG_CACHE_HOME", std::string("relative/cache"));
    const EnvGuard home("HOME", dir.File("home"));
    EXPECT_EQ(SkinIconCache::DefaultFolder(), dir / "home" / ".cache" / "pondrush" / "skin-icons" / SkinIconCache::ContentKey());
}

TEST(SkinIconCache, KeyChangesWithTheSkinsContentOnly) {
    testfiles::TempDir dir("skin-icons");
    // The test appends to and deletes content files, so it works on a copy, and the guard points
    // the content root at that copy until the test ends.
    testfiles::CopyContent(dir.path());
    const testfiles::ContentRootGuard root(dir.path());
    const std::string key = SkinIconCache::ContentKey();
    ASSERT_EQ(key.size(), 16u);
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos) << key;
    EXPECT_EQ(SkinIconCache::ContentKey(), key) << "the same sources give the same key";

    dir.Write("bots.json", "{}");
    EXPECT_EQ(SkinIconCache::ContentKey(), key) << "a file the icons do not use leaves them valid";
    // One trailing space leaves the JSON's meaning as it was, yet the key must change: it follows
    // the file's bytes, not the parsed values.
    std::ofstream(dir / "skins.json", std::ios::app) << " ";
    const std::string changed = SkinIconCache::ContentKey();
    EXPECT_NE(changed, key) << "a changed skins file retires the icons";
    fs::remove(dir / "skins.json");
    // Compared with the key from just before the removal, so the missing file itself has to make
    // the difference.
    EXPECT_NE(SkinIconCache::ContentKey(), changed) << "so does a missing one";
}

TEST(SkinIconCache, OnlyPicturesOfTheIconSizeCount) {
    testfiles::TempDir dir("skin-icons");
    const SkinIconCache cache(dir / "icons");
    EXPECT_FALSE(cache.Has(1)) << "missing";
    // WritePngHeader creates the icons folder on the way; the cache was made and asked about icon
    // 1 before the folder existed.
    WritePngHeader(cache.IconPath(1), SkinIconCache::kPixels, SkinIconCache::kPixels);
    EXPECT_TRUE(cache.Has(1));
    WritePngHeader(cache.IconPath(2), 64, 64);
    EXPECT_FALSE(cache.Has(2)) << "another size";
    dir.Write("icons/skin-3.png", "not a picture");
    EXPECT_FALSE(cache.Has(3));
    // File names come from the skin's number alone and stay in the folder.
    EXPECT_EQ(cache.IconPath(-4).parent_path(), dir / "icons");
    // The prefix ends in a dash and the number brings its own minus sign, so -4 gives two dashes
    // in a row.
    EXPECT_EQ(cache.IconPath(-4).filename(), "skin--4.png");
    EXPECT_FALSE(SkinIconCache(fs::path()).Has(1)) << "no folder, no icons";
}

TEST(SkinIconCache, CompleteNeedsEverySkinOfTheCatalogue) {
    testfiles::TempDir dir("skin-icons");
    const SkinIconCache cache(dir / "icons");
    const Talvik::PondRush::SkinsCollection skins = Talvik::PondRush::SkinsCollection::Load();
    ASSERT_GT(skins.GetAllSkins().size(), 1u);
    EXPECT_FALSE(cache.Complete(skins));
    for (const auto& skin : skins.GetAllSkins()) WritePngHeader(cache.IconPath(skin.id), SkinIconCache::kPixels, SkinIconCache::kPixels);
    EXPECT_TRUE(cache.Complete(skins));
    // Removing a single icon, that of the last skin, is enough to make the set incomplete again.
    fs::remove(cache.IconPath(skins.GetAllSkins().back().id));
    EXPECT_FALSE(cache.Complete(skins));
}

TEST(SkinIconCache, StaleSiblingsGoOtherFoldersStay) {
    testfiles::TempDir dir("skin-icons");
    // The cache folder is itself named like a key, sixteen lowercase hex digits. Its siblings in
    // the same parent are candidates for removal only if they are real folders with that kind of
    // name.
    const SkinIconCache cache(dir / "0123456789abcdef");
    WritePngHeader(cache.IconPath(1), SkinIconCache::kPixels, SkinIconCache::kPixels);
    WritePngHeader(dir / "fedcba9876543210" / "skin-1.png", SkinIconCache::kPixels, SkinIconCache::kPixels);
    dir.Write("mine/keep.txt", "x");
    dir.Write("FEDCBA9876543210/keep.txt", "x");
    // The next entries each miss one condition: this one has a fitting name but is a plain file,
    // and the link below has a fitting name but only points to a folder.
    dir.Write("0000000000000000", "a file, not a folder");
    fs::create_directories(dir / "elsewhere");
    fs::create_directory_symlink(dir / "elsewhere", dir / "1111111111111111");
    cache.RemoveStaleSiblings();
    EXPECT_TRUE(cache.Has(1));
    EXPECT_FALSE(fs::exists(dir / "fedcba9876543210"));
    EXPECT_TRUE(fs::exists(dir / "mine/keep.txt"));
    EXPECT_TRUE(fs::exists(dir / "FEDCBA9876543210/keep.txt"));
    EXPECT_TRUE(fs::exists(dir / "0000000000000000"));
    EXPECT_TRUE(fs::exists(dir / "elsewhere")) << "a link is never followed";
}

} // namespace
