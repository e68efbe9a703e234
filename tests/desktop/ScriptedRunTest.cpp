// The scripted window run end to end: the real executable walks lobby, match, results and lobby under
// SDL's offscreen driver and writes one picture per step.
#include "GlTestContext.h"
#include "TestFiles.h"

#include "game/skins/SkinIconCache.h"
#include "game/skins/SkinsCollection.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program; RunGame reads it to build the child's environment.
extern char** environ;

namespace {

// Pixels are stored row by row, so (x, y) is at y * width + x. Alpha is dropped and plays no part
// in comparisons.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb; // one 0xRRGGBB per pixel
};

// Returns false when the file cannot be read or converted, and leaves `out` untouched then.
bool Load(const std::string& path, Picture& out) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return false;
    // Converting to one fixed layout puts the bytes in the order R, G, B, A whatever format the
    // file used.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the null check, so a failed conversion does not leak the loaded surface.
    SDL_FreeSurface(loaded);
    if (s == nullptr) return false;
    out.width = s->w;
    out.height = s->h;
    out.rgb.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch because SDL may pad them beyond width * 4 bytes.
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const std::uint8_t* p = row + x * 4;
            out.rgb[static_cast<std::size_t>(y * s->w + x)] = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
        }
    }
    SDL_FreeSurface(s);
    return true;
}

// Share of pixels whose colour differs by more than a little in any channel.
double DifferentShare(const Picture& a, const Picture& b) {
    // Both pictures must have the same size and at least one pixel: the first one's pixel count
    // bounds the loop over both and divides the result.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            const int ca = static_cast<int>((a.rgb[i] >> shift) & 0xFF), cb = static_cast<int>((b.rgb[i] >> shift) & 0xFF);
            // A channel going from 100 to 108 still counts as equal, 109 does not.
            if (std::abs(ca - cb) > 8) {
                ++differing;
                // Stops at the first differing channel, so a pixel is counted once at most.
                break;
            }
        }
    }
    return static_cast<double>(differing) / static_cast<double>(a.rgb.size());
}

// Runs a program, waits for it to end and returns its exit code, or -1 when it could not be
// started or waited for or was ended by a signal. args[0] must be the program's path, as
// posix_spawn does not search PATH. Entries of `env` have the form NAME=value and replace
// inherited variables of the same name.
int RunGame(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> keep;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const std::string& over : env)
            replaced = replaced || entry.compare(0, over.find('=') + 1, over, 0, over.find('=') + 1) == 0;
        // The comparison includes the '=', so an override of NAME leaves NAME2 alone. An override
        // without '=' would compare zero characters and drop every inherited variable.
        if (!replaced) keep.push_back(entry);
    }
    // Added after the filtering, so an overridden name does not appear twice with two values.
    keep.insert(keep.end(), env.begin(), env.end());
    std::vector<char*> envp;
    // Pointers are taken only once `keep` is complete, because a growing vector may move its
    // strings and leave earlier pointers dangling.
    for (const std::string& e : keep) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ScriptedRun, LobbyMatchResultsLobbyGiveFourDistinctPictures) {
    // The same driver the child process will use: without a GL context here, there is none there.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string why;
    if (testgl::SharedWindow(why) == nullptr) GTEST_SKIP() << "no GL window can be opened here: " << why;

    testfiles::TempDir dir("pondrush-script");
    const std::string shots = dir.File("shots");
    // The profile, pictures and icon cache all go into the temporary directory, where the checks
    // below look for them.
    const int code = RunGame({std::string(POND_TEST_BINARY_DIR) + "/pondrush", "--script", "lobby,match:3,results,lobby",
                          "--screenshot-dir", shots, "--store", dir.File("profile.db"), "--seed", "5", "--width", "270",
                          "--height", "480"},
                         {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "XDG_CACHE_HOME=" + dir.File("cache")});
    ASSERT_EQ(code, 0) << "the scripted run failed";

    const char* names[] = {"01-lobby.png", "02-match.png", "03-results.png", "04-lobby.png"};
    std::vector<Picture> pictures(std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i) {
        ASSERT_TRUE(Load(shots + "/" + names[i], pictures[i])) << names[i] << ": " << IMG_GetError();
        const Picture& p = pictures[i];
        EXPECT_EQ(p.width, 270) << names[i];
        EXPECT_EQ(p.height, 480) << names[i];
        // Counting distinct colours catches a window that was cleared but never drawn: a single
        // flat colour gives 1.
        const std::set<std::uint32_t> colours(p.rgb.begin(), p.rgb.end());
        EXPECT_GT(colours.size(), 64u) << names[i] << " is close to blank";
    }
    // Compares each of the six pairs once, the two lobby pictures included. At 270 x 480 a share
    // of 0.01 means more than 1296 differing pixels.
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_GT(DifferentShare(pictures[i], pictures[j]), 0.01) << names[i] << " and " << names[j] << " are alike";

    // The window's start rendered the skin icons into the user's cache, under the content's key.
    const std::filesystem::path icons = dir / "cache" / "pondrush" / "skin-icons" / Talvik::PondRush::SkinIconCache::ContentKey();
    EXPECT_TRUE(Talvik::PondRush::SkinIconCache(icons).Complete(Talvik::PondRush::SkinsCollection::Load())) << icons;
}

TEST(ScriptedRun, RenderSkinIconsWritesADistinctPictureOfEverySkin) {
    // The final 0 keeps a driver that is already set. This has to come before SharedWindow, since
    // SDL reads the variable when its video part starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string why;
    if (testgl::SharedWindow(why) == nullptr) GTEST_SKIP() << "no GL window can be opened here: " << why;
    testfiles::TempDir dir("pondrush-icons");
    ASSERT_EQ(RunGame({std::string(POND_TEST_BINARY_DIR) + "/pondrush", "--render-skin-icons", dir.File("icons")},
                      {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}),
              0);
    const Talvik::PondRush::SkinsCollection skins = Talvik::PondRush::SkinsCollection::Load();
    const Talvik::PondRush::SkinIconCache cache(dir / "icons");
    ASSERT_TRUE(cache.Complete(skins));
    std::vector<Picture> pictures;
    // Pictures are added in the order of GetAllSkins, so the same index names the skin in the
    // comparison below.
    for (const auto& skin : skins.GetAllSkins()) {
        Picture p;
        ASSERT_TRUE(Load(cache.IconPath(skin.id).string(), p)) << skin.id;
        const std::set<std::uint32_t> colours(p.rgb.begin(), p.rgb.end());
        EXPECT_GT(colours.size(), 16u) << "skin " << skin.id << " has a blank icon";
        pictures.push_back(std::move(p));
    }
    // Every skin looks different on the duck, so no two icons may be the same picture.
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_GT(DifferentShare(pictures[i], pictures[j]), 0.0) << skins.GetAllSkins()[i].id << " and "
                                                                       << skins.GetAllSkins()[j].id;
}

TEST(ScriptedRun, UnknownStepIsAClearErrorBeforeAnyWindow) {
    testfiles::TempDir dir("pondrush-script");
    const int code = RunGame({std::string(POND_TEST_BINARY_DIR) + "/pondrush", "--script", "lobby,podium", "--screenshot-dir",
                          dir.File("shots"), "--store", dir.File("profile.db")},
                         {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
    // A crash by signal would come back as -1, so 1 shows that the program ended by itself.
    EXPECT_EQ(code, 1);
    // The first step is valid, so its missing picture shows that the bad second step stopped the
    // run before any step was drawn.
    EXPECT_FALSE(std::filesystem::exists(dir / "shots/01-lobby.png"));
}

} // namespace
