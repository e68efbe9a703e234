/*
 * Builds the ad overlay from a JSON layout and hands back a component wired to the nodes it found
 * by path. Almost all the work sits in one try block: the helpers throw a ContentError naming the
 * file and node, and the outer catch logs it, destroys the tree if it was already built and
 * returns null. The optional "wide" section has its own inner catch, so an error there does not
 * cost the overlay. The overlay keeps plain pointers to the sdk and the localization manager, so
 * both must stay valid while it uses them.
 */
#include "app/AdOverlayBuilder.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/UiWideLayout.h"
#include "game/ui/DefaultSelection.h"
#include "game/services/AdOverlay.h"
#include "game/services/LocalizationManager.h"

namespace pond {

namespace {

// Turns a missing node into a ContentError, so callers can keep a plain reference and leave the
// cleanup to the one catch in BuildAdOverlay.
engine::GameObject& Required(engine::GameObject& root, const char* path, const std::string& file) {
    engine::GameObject* found = engine::UiTree::Find(root, path);
    if (found == nullptr) throw engine::ContentError(file + ": layout: the node \"" + std::string(path) + "\" is missing");
    return *found;
}

// Looks the node up through Required first, so a missing node and a node without a text component
// are logged with different messages.
engine::UiText& RequiredText(engine::GameObject& root, const char* path, const std::string& file) {
    engine::UiText* text = Required(root, path, file).GetComponent<engine::UiText>();
    if (text == nullptr) throw engine::ContentError(file + ": layout: the node \"" + std::string(path) + "\" has no text");
    return *text;
}

} // namespace

Talvik::AdOverlay* BuildAdOverlay(engine::World& world, Talvik::SimulatedAdSdk& sdk,
                                  Talvik::LocalizationManager* localization, const std::string& contentFile) {
    // Declared outside the try so the catch can reach it. It is still null when the file or its
    // settings fail to load, and then there is no tree to destroy.
    engine::GameObject* root = nullptr;
    try {
        const engine::ContentFile file = engine::ContentFile::Load(contentFile);
        const Talvik::AdOverlaySettings settings = Talvik::AdOverlaySettings::FromJson(file.root());
        // The scope ends as the try block is left, so on an error it has already closed when the
        // catch destroys the tree.
        engine::World::BuildScope scope(world);
        // Keys stay as they are here: the overlay puts them into the player's language each time an ad opens.
        root = &engine::UiTree::Build(world, file.root()["layout"], nullptr);
        if (file.root().Has("wide")) {
            // A broken wide arrangement leaves the ads as they are laid out for tall screens.
            try {
                engine::UiWideLayout::Read(*root->GetComponent<engine::UiCanvas>(), file.root()["wide"]);
            } catch (const engine::ContentError& e) {
                engine::Log::Error(std::string("AdOverlay: ") + e.what() + "; wide windows get the tall arrangement");
            }
        }
        auto& overlay = root->AddComponent<Talvik::AdOverlay>();
        overlay.sdk = &sdk;
        overlay.localization = localization;
        overlay.settings = settings;
        overlay.fullscreen = &Required(*root, "Fullscreen", contentFile);
        overlay.banner = &Required(*root, "Banner", contentFile);
        overlay.closeButton = &Required(*root, "Fullscreen/Close", contentFile);
        overlay.title = &RequiredText(*root, "Fullscreen/Title", contentFile);
        overlay.countdown = &RequiredText(*root, "Fullscreen/Countdown", contentFile);
        overlay.note = &RequiredText(*root, "Fullscreen/Note", contentFile);
        overlay.closeButton->AddComponent<Talvik::AdCloseButton>().overlay = &overlay;
        // A keyboard or controller player closes the ad with confirm once its close button shows; the
        // screen under it keeps the say over the steering keys.
        auto& selection = overlay.fullscreen->AddComponent<Talvik::DefaultSelection>();
        selection.preferred = {overlay.closeButton};
        selection.steeringKeysNavigate = false;
        for (engine::UiText* text : root->GetComponentsInChildren<engine::UiText>(true)) {
            if (text == overlay.title || text == overlay.countdown || text == overlay.note || text->text.empty()) continue;
            // The key must be stored before SetText below replaces it; the other way round, the
            // overlay would keep a translated text where it needs the key. The title, countdown
            // and note are skipped because the overlay reaches them through their own pointers.
            overlay.fixedTexts.emplace_back(text, text->text);
            if (localization != nullptr) text->SetText(localization->GetText(text->text));
        }
        world.DontDestroyOnLoad(*root);
        return &overlay;
    } catch (const engine::ContentError& e) {
        engine::Log::Error(std::string("AdOverlay: ads are not drawn: ") + e.what());
        if (root != nullptr) world.Destroy(*root);
        return nullptr;
    }
}

} // namespace pond
