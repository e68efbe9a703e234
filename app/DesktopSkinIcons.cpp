/*
 * Renders skin icons offscreen. Folder, icon model, renderer and target are set up in that order,
 * and a failure in one of them returns -1 with a reason. Then one duck is reused for the whole
 * list: apply a skin, step, draw, read back, save, rename.
 */
#include "app/DesktopSkinIcons.h"

#include "app/SkinsScreenBuilder.h"

#include "engine/core/Log.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/desktop/RenderTarget.h"
#include "engine/desktop/Screenshot.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "game/skins/SkinIconCache.h"
#include "game/skins/SkinsCollection.h"
#include "game/skins/UnitSkinBehaviour.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace pond {

namespace PR = Talvik::PondRush;

int RenderSkinIcons(PR::SkinsCollection& skins, Look* look, const PR::SkinIconCache& cache, bool all, std::string& why) {
    namespace fs = std::filesystem;
    if (cache.folder().empty()) {
        why = "no cache folder";
        return -1;
    }
    std::error_code ec;
    // An existing folder makes this return false without an error, so the error code is tested and
    // not the result.
    fs::create_directories(cache.folder(), ec);
    if (ec) {
        why = "cannot create '" + cache.folder().string() + "': " + ec.message();
        return -1;
    }
    // A studio of its own: one duck and one camera, never part of the game's scenes.
    engine::World studio{1};
    studio.Get<engine::PhysicsWorld>();
    const SkinIconModel model = BuildSkinIconModel(studio, skins, look, glm::vec3(0.0f), SkinIconBackground(), nullptr);
    if (model.skin == nullptr || model.camera == nullptr) {
        why = "the icon duck has no skin slot";
        return -1;
    }
    engine::GlRenderer renderer;
    if (!renderer.Init(why)) return -1;
    constexpr int kPixels = PR::SkinIconCache::kPixels;
    engine::RenderTarget target;
    if (!target.Init(kPixels, kPixels)) {
        why = "cannot create an offscreen framebuffer";
        return -1;
    }
    constexpr float kFrame = 1.0f / 60.0f;
    // One step before the loop, so the first skin too goes onto a duck that has already run a
    // frame.
    studio.Step(kFrame);
    int written = 0;
    for (const PR::UnitSkinData& skin : skins.GetAllSkins()) {
        // With a full cache and no `all`, every skin is skipped and the result is 0, which is not
        // a failure.
        if (!all && cache.Has(skin.id)) continue;
        model.skin->ApplySkinById(skin.id);
        // The skin's parts settle in (hats are made on the next frame).
        studio.Step(kFrame);
        target.Bind();
        renderer.Render(studio, kPixels, kPixels);
        // Read before Unbind, while the offscreen target is still the bound framebuffer.
        const auto pixels = renderer.ReadPixels(kPixels, kPixels);
        engine::RenderTarget::Unbind();
        const fs::path path = cache.IconPath(skin.id);
        // A name of this process's own, so two games filling the cache at once never share a file.
        const fs::path part = path.string() + "." + std::to_string(getpid()) + ".part";
        std::string error;
        // One failed write ends the run, but icons already renamed stay, so a later call without
        // `all` goes on from there.
        if (!engine::SavePng(part.string(), pixels, kPixels, kPixels, error)) {
            why = "cannot write '" + part.string() + "': " + error;
            fs::remove(part, ec);
            return -1;
        }
        fs::rename(part, path, ec);
        if (ec) {
            // The message is built before the cleanup, because remove reuses `ec` and would
            // overwrite the cause.
            why = "cannot write '" + path.string() + "': " + ec.message();
            fs::remove(part, ec);
            return -1;
        }
        ++written;
    }
    return written;
}

} // namespace pond
