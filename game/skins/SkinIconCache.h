#pragma once
// Where the skins screen finds the icons the game rendered of its skins: one PNG per skin, named by
// the skin's number only ("skin-7.png"), so nothing read from content can lead a file out of the
// folder. The default folder sits in the user's cache under a key made from everything the pictures
// depend on; a changed skin, content file or game version gives a new key, so old icons are never shown.
#include <filesystem>
#include <string>

namespace Talvik::PondRush {

class SkinsCollection;

class SkinIconCache {
public:
    // Bump when the icons' look changes in code (camera, pose, background).
    static constexpr int kFormat = 2;
    static constexpr int kPixels = 192;

    explicit SkinIconCache(std::filesystem::path folder) : _folder(std::move(folder)) {}

    // "<cache>/skin-icons/<key>" under engine::CacheFolder(); empty when there is no cache folder.
    static std::filesystem::path DefaultFolder();
    // 16 hex digits from the format, the picture size, the game version and the bytes of the content
    // files the icons are made from (a missing file counts as empty).
    static std::string ContentKey();

    const std::filesystem::path& folder() const { return _folder; }
    std::filesystem::path IconPath(int skinId) const;
    // The skin's icon is there and is a PNG picture of the expected size.
    bool Has(int skinId) const;
    // Every skin of the catalogue has its icon.
    bool Complete(const SkinsCollection& skins) const;
    // Removes the icon folders of other keys beside this one (icons of older content or versions).
    void RemoveStaleSiblings() const;

private:
    std::filesystem::path _folder;
};

} // namespace Talvik::PondRush
