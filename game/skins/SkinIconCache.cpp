/*
 * Locates skin icons on disk, checks that they are usable and deletes folders left by other keys.
 * The folder name is a hash of the inputs the pictures depend on, so a change in them leads to a
 * different folder and needs no invalidation step. Writing the PNGs is left to the caller, who
 * gets the target from IconPath.
 */
#include "game/skins/SkinIconCache.h"

#include "engine/content/Content.h"
#include "engine/core/AppVersion.h"
#include "engine/core/Log.h"
#include "engine/store/UserFolders.h"
#include "engine/ui/UiSprites.h"
#include "game/skins/SkinsCollection.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Talvik::PondRush {
namespace {

namespace fs = std::filesystem;

// What the icon studio builds its ducks from.
constexpr const char* kSourceFiles[] = {"skins.json", "unit_colours.json", "templates.json"};

// Folds one part into the running hash, so the result depends on the order of the calls as well as
// on their bytes.
void Mix(std::uint64_t& hash, const std::string& bytes) {
    // FNV-1a: stable across runs and builds, which std::hash is not required to be.
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    // A separator, so moving bytes from one part to the next changes the key.
    hash ^= 0xff;
    hash *= 0x100000001b3ull;
}

// Accepts exactly what ContentKey prints: 16 characters, digits or lowercase a to f. Uppercase hex
// is refused.
bool IsKeyName(const std::string& name) {
    if (name.size() != 16) return false;
    for (char c : name)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

} // namespace

fs::path SkinIconCache::DefaultFolder() {
    const std::string base = engine::CacheFolder();
    // The empty path is passed on instead of a relative "skin-icons" folder, which would land in
    // the working directory.
    if (base.empty()) return {};
    return fs::path(base) / "skin-icons" / ContentKey();
}

std::string SkinIconCache::ContentKey() {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    Mix(hash, "format " + std::to_string(kFormat) + " pixels " + std::to_string(kPixels));
    Mix(hash, std::string(engine::AppVersion()));
    for (const char* name : kSourceFiles) {
        std::ifstream in(engine::ContentRoot() / name, std::ios::binary);
        // The name goes in before the bytes, so swapping the contents of two source files changes
        // the key.
        Mix(hash, name);
        Mix(hash, in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string());
    }
    char text[17];
    // Zero padding keeps the length fixed: a hash of 0xab prints as fourteen zeros and "ab".
    // Without it IsKeyName would not recognise such a folder, and it would never be cleaned up.
    // The buffer holds the 16 digits and the terminator.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

fs::path SkinIconCache::IconPath(int skinId) const { return _folder / ("skin-" + std::to_string(skinId) + ".png"); }

bool SkinIconCache::Has(int skinId) const {
    if (_folder.empty()) return false;
    glm::ivec2 size{0};
    // An icon of another size counts as absent, as does a file whose PNG size cannot be read.
    return engine::ReadPngSize(IconPath(skinId).string(), size) && size == glm::ivec2(kPixels);
}

bool SkinIconCache::Complete(const SkinsCollection& skins) const {
    for (const UnitSkinData& skin : skins.GetAllSkins())
        if (!Has(skin.id)) return false;
    // An empty catalogue passes the loop without a miss, so the folder is checked here as well.
    return !_folder.empty();
}

void SkinIconCache::RemoveStaleSiblings() const {
    const fs::path parent = _folder.parent_path();
    std::error_code ec;
    if (_folder.empty() || !fs::is_directory(parent, ec)) return;
    // The checks and removals report through ec, but creating and advancing the iterator can still
    // throw, for example when the parent is not readable.
    try {
        for (const fs::directory_entry& entry : fs::directory_iterator(parent)) {
            const std::string name = entry.path().filename().string();
            // Only folders this cache made: a key's 16 hex digits, never a link.
            if (name == _folder.filename().string() || !IsKeyName(name) || entry.is_symlink(ec) || !entry.is_directory(ec))
                continue;
            fs::remove_all(entry.path(), ec);
            if (ec) engine::Log::Warning("SkinIconCache: cannot remove '" + entry.path().string() + "': " + ec.message());
        }
    } catch (const fs::filesystem_error& e) {
        engine::Log::Warning(std::string("SkinIconCache: cannot list the old icons: ") + e.what());
    }
}

} // namespace Talvik::PondRush
