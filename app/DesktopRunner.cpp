#include "app/DesktopRunner.h"

#include "app/DesktopDemo.h"
#include "app/DesktopScript.h"
#include "app/DesktopSkinIcons.h"
#include "app/GameSession.h"
#include "app/Look.h"
#include "app/TemplateSettings.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/desktop/AudioSdl.h"
#include "engine/desktop/FrameFence.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/desktop/JoystickQuads.h"
#include "engine/desktop/RenderTarget.h"
#include "engine/desktop/ScreenLabelQuads.h"
#include "engine/desktop/SdlAppPause.h"
#include "engine/desktop/Screenshot.h"
#include "engine/desktop/SdlInput.h"
#include "engine/desktop/TtfFontMetrics.h"
#include "engine/desktop/UiDebugOverlay.h"
#include "engine/desktop/UiEventInput.h"
#include "engine/desktop/UiFontSet.h"
#include "engine/desktop/UiRenderer.h"
#include "engine/desktop/Window.h"
#include "engine/input/JoystickState.h"
#include "engine/locale/SystemLanguage.h"
#include "game/skins/SkinIconCache.h"
#include "game/ui/ScreenType.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRate.h"
#include "engine/scene/World.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pond {
namespace {

// Steers like a wandering player: a press to start, then slow loops that sweep the pool.
glm::vec2 AutopilotAxes(double t) {
    const auto ft = static_cast<float>(t);
    return glm::normalize(glm::vec2(std::sin(ft * 0.55f) + 0.4f * std::sin(ft * 1.7f), std::cos(ft * 0.4f)));
}

// The on-screen joystick's look from content/joystick.json; a bad file is logged and the defaults stay.
engine::JoystickOverlay JoystickLook() {
    engine::JoystickOverlay look;
    try {
        engine::ContentFile file = engine::ContentFile::Load("joystick.json");
        engine::JsonView v = file.root();
        if (v.Has("rimColor")) look.rimColor = v["rimColor"].AsColor();
        if (v.Has("baseColor")) look.baseColor = v["baseColor"].AsColor();
        if (v.Has("knobColor")) look.knobColor = v["knobColor"].AsColor();
        if (v.Has("knobEdgeColor")) look.knobEdgeColor = v["knobEdgeColor"].AsColor();
        look.rimWidth = v.Float("rimWidth", look.rimWidth);
        if (look.rimWidth < 0.0f || look.rimWidth > 0.5f) v["rimWidth"].Fail("expected 0 to 0.5");
        look.knobRadius = v.Float("knobRadius", look.knobRadius);
        if (!(look.knobRadius > 0.0f && look.knobRadius <= 1.0f)) v["knobRadius"].Fail("expected more than 0, up to 1");
    } catch (const engine::ContentError& e) {
        engine::Log::Error(std::string(e.what()) + "; the joystick keeps its built-in look");
        return engine::JoystickOverlay{};
    }
    return look;
}

// The real font metrics for as long as the window runs, so UI layout measures what is drawn.
struct InstalledMetrics {
    explicit InstalledMetrics(const engine::FontMetrics& m) { engine::FontMetrics::Install(&m); }
    ~InstalledMetrics() { engine::FontMetrics::Install(nullptr); }
    InstalledMetrics(const InstalledMetrics&) = delete;
    InstalledMetrics& operator=(const InstalledMetrics&) = delete;
};

// --show-ad: puts an ad up past the pacing rules (those still hold for the game's own requests).
bool ShowAdOnceLoaded(GameSession& session, const std::string& kind) {
    Talvik::SimulatedAdSdk& sdk = *session.ads().sdk;
    Talvik::AdsManager& manager = *session.ads().manager;
    if (kind == "banner") {
        if (!manager.bannerIsLoaded()) return false;
        sdk.ShowBanner(manager.bannerAdUnitId());
        return true;
    }
    if (kind == "rewarded") {
        if (!manager.IsRewardedAdsAvailable()) return false;
        manager.ShowRewarded();
        return true;
    }
    static const std::string unit = Talvik::AdsSettings::Load().interstitialAdUnitId;
    if (!sdk.IsInterstitialReady(unit)) return false;
    sdk.ShowInterstitial(unit, "", "");
    return true;
}

} // namespace

bool ResolveScreenName(const std::string& name, Talvik::ScreenType& type) {
    if (name == "skins") {
        type = Talvik::ScreenType::UnitSkins;
        return true;
    }
    if (name == "settings") {
        type = Talvik::ScreenType::Settings;
        return true;
    }
    return Talvik::ParseScreenType(name.c_str(), type) && type != Talvik::ScreenType::Count;
}

int RenderSkinIconsInto(const std::string& folder) {
    engine::WindowOptions wo;
    wo.width = wo.height = 64;
    wo.hidden = true;
    std::string why;
    auto window = engine::Window::Open(wo, why);
    if (!window) {
        std::fprintf(stderr, "pondrush: cannot render the skin icons: %s\n", why.c_str());
        return 1;
    }
    Talvik::PondRush::SkinsCollection skins = Talvik::PondRush::SkinsCollection::Load();
    const Talvik::PondRush::SkinIconCache cache(folder);
    // The look's meshes and colours, as the game makes them, for the ducks' swim rings.
    const TemplateSettings templates = TemplateSettings::Load();
    Look look;
    for (const auto& [name, mesh] : templates.meshes) look.meshes[name] = mesh;
    for (const auto& [name, colour] : templates.palette) look.AddMat(name, colour.color, colour.shader);
    const int written = RenderSkinIcons(skins, &look, cache, true, why);
    if (written < 0) {
        std::fprintf(stderr, "pondrush: cannot render the skin icons: %s\n", why.c_str());
        return 1;
    }
    std::printf("pondrush: wrote %d skin icons into %s\n", written, folder.c_str());
    return 0;
}

int RunDesktop(const AppOptions& options, const DesktopOptions& desktopOptions, std::string& why) {
    DesktopOptions desktop = desktopOptions;
    std::vector<ScriptStep> steps;
    if (!desktop.script.empty()) {
        std::string error;
        if (!ParseScreenshotScript(desktop.script, steps, error)) {
            std::fprintf(stderr, "pondrush: --script: %s\n", error.c_str());
            return 1;
        }
        std::error_code ec;
        std::filesystem::create_directories(desktop.screenshotDir, ec);
        if (ec) {
            std::fprintf(stderr, "pondrush: cannot create the folder %s: %s\n", desktop.screenshotDir.c_str(), ec.message().c_str());
            return 1;
        }
        // The matches of a script are played by the autopilot.
        desktop.autoplay = true;
    }
    Talvik::ScreenType openScreen = Talvik::ScreenType::Count;
    if (!desktop.screen.empty() && !ResolveScreenName(desktop.screen, openScreen)) {
        std::fprintf(stderr, "pondrush: --screen: unknown screen '%s'\n", desktop.screen.c_str());
        return 1;
    }
    const bool scripted = !steps.empty();
    const bool capture = !desktop.screenshot.empty() || scripted;
    engine::WindowOptions wo;
    wo.width = std::max(desktop.width, 64);
    wo.height = std::max(desktop.height, 64);
    wo.fullscreen = desktop.fullscreen;
    wo.hidden = capture;
    auto window = engine::Window::Open(wo, why);
    if (!window) return -1;
    engine::GlRenderer renderer;
    if (!renderer.Init(why)) return -1;
    // Screenshots draw into a framebuffer of the asked size: a hidden window's own pixels are undefined.
    engine::RenderTarget target;
    if (capture && !target.Init(wo.width, wo.height)) {
        why = "cannot create an offscreen framebuffer";
        return -1;
    }
    engine::UiFontSet fonts;
    engine::TtfFontMetrics metrics(fonts);
    const InstalledMetrics installed(metrics);
    engine::UiRenderer ui(fonts);
    bool uiReady = ui.Init(why);
    if (!uiReady) engine::Log::Error("Screen UI disabled: " + why);
    renderer.settings().drawScreenLabels = !uiReady;
    why.clear();
    engine::UiDrawList uiList;
    std::vector<engine::UiQuad> labelQuads;
    bool debugOverlay = desktop.debugOverlay;
    // Without vsync the driver would queue frames without bound; each frame waits for the one before.
    engine::FrameFence fence;
    const auto outputWidth = [&] { return capture ? target.width() : window->width(); };
    const auto outputHeight = [&] { return capture ? target.height() : window->height(); };

    // The system language as SDL reports it (it may be empty or repeat entries; the game falls back).
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::vector<std::string> tags;
        for (SDL_Locale* p = locales; p->language != nullptr; ++p)
            tags.push_back(std::string(p->language) + (p->country != nullptr ? std::string("_") + p->country : std::string()));
        SDL_free(locales);
        engine::PlatformSystemLanguage::SetPreferredLocales(std::move(tags));
    }
    // The game itself; with --autoplay a bot brain steers the player's unit through its axes.
    GameSession session(options, desktop.autoplay);
    // A person at the window closes full-screen ads with their close button; the autopilot lets them run out.
    session.ads().sdk->SetViewerClosesAds(!desktop.autoplay);
    session.audio().UseDevice(engine::OpenDesktopAudio());
    // An explicit --fps wins over the game's own frame-rate setting.
    if (desktop.targetFps >= 0) session.assets().applyFrameRateSetting = false;
    engine::World& world = session.world();
    engine::JoystickState& joystick = session.assets().joystick;
    engine::SdlInput input;
    // Presses reach the UI first; only those no node took steer the joystick.
    engine::UiEventInput uiInput(world);
    input.SetUiTarget(&uiInput);
    engine::SdlAppPause appPause(world);
    const engine::JoystickOverlay joystickLook = JoystickLook();
    // The skin icons come from the cache; those it lacks (a first start, changed content) are
    // rendered into it now. Without a writable cache the skins screen draws them live.
    Talvik::PondRush::SkinIconCache skinIcons(Talvik::PondRush::SkinIconCache::DefaultFolder());
    if (!skinIcons.folder().empty() && !skinIcons.Complete(session.assets().skins)) {
        std::string iconsWhy;
        const int written = RenderSkinIcons(session.assets().skins, &session.assets().look, skinIcons, false, iconsWhy);
        if (written < 0) {
            engine::Log::Warning("Skin icons not cached (" + iconsWhy + "); the skins screen draws them live");
        } else {
            engine::Log::Info("Skin icons: rendered " + std::to_string(written) + " into " + skinIcons.folder().string());
            skinIcons.RemoveStaleSiblings();
        }
    }
    if (skinIcons.Complete(session.assets().skins)) session.assets().skinIcons = &skinIcons;
    std::unique_ptr<DesktopScript> script;
    if (scripted) script = std::make_unique<DesktopScript>(session, std::move(steps));
    DesktopDemoAssets demoAssets;
    RegisterDesktopDemo(world, demoAssets, joystick);
    if (desktop.demo)
        world.LoadSceneNow("DesktopDemo");
    else
        session.Start();

    // Screenshots step a fixed 1/60 s so the same options give the same picture.
    // A script runs until its last picture; --frames then only bounds it.
    const int frames = options.frames > 0 ? options.frames : (capture && !scripted ? 60 : 0);
    // --fps decides once; otherwise the game's own setting does, read every frame.
    if (desktop.targetFps >= 0) world.Get<engine::FrameRate>().SetTarget(desktop.targetFps);
    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    std::uint64_t last = SDL_GetPerformanceCounter();
    const std::uint64_t start = last;
    double statsClock = 0.0;
    int lastFps = 0;
    int lastUiDrawCalls = 0;
    int statsFrames = 0;
    bool running = true;
    int frame = 0;
    int exitCode = 0;

    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) running = false;
            // Esc steps back where the shown screen allows it, and quits where none does.
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE && e.key.repeat == 0 &&
                !session.assets().messages.OnBackInput())
                running = false;
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3) debugOverlay = !debugOverlay;
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11)
                window->SetFullscreen((SDL_GetWindowFlags(window->native()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0);
            int w = 0, h = 0;
            SDL_GetWindowSize(window->native(), &w, &h);
            input.Handle(e, w, h);
            appPause.Handle(e);
        }
        if (!running) break;
        for (int n = input.TakeBackPresses(); n > 0; --n) session.assets().messages.OnBackInput();
        {
            int w = 0, h = 0;
            SDL_GetWindowSize(window->native(), &w, &h);
            input.SetWindowSize(w, h);
        }

        const std::uint64_t now = SDL_GetPerformanceCounter();
        const double real = static_cast<double>(now - last) / static_cast<double>(freq);
        last = now;
        const float delta = capture ? 1.0f / 60.0f : static_cast<float>(std::min(real, 0.25));

        if (desktop.demo && desktop.autoplay) {
            const double t = world.time().time;
            if (t > 0.3) {
                joystick.Press();
                joystick.SetAxes(AutopilotAxes(t));
            }
        } else if (!desktop.autoplay) {
            input.mapper().Apply(joystick);
        }

        // Half a second in, the lobby has shown; a requested screen replaces it (screenshots of screens).
        constexpr int kScreenFrame = 30;
        if (frame == kScreenFrame && openScreen != Talvik::ScreenType::Count)
            session.assets().messages.ShowSingleScreenByType(openScreen);
        if (!desktop.showAd.empty() && ShowAdOnceLoaded(session, desktop.showAd)) desktop.showAd.clear();
        if (script) {
            script->BeforeFrame();
            if (!script->error().empty()) {
                std::fprintf(stderr, "pondrush: --script: %s\n", script->error().c_str());
                exitCode = 1;
                break;
            }
        }
        world.Step(delta);
        // Until the match scene brings its own camera, the window shows the stand-in scene.
        if (frame == 2 && engine::Camera::Main(world) == nullptr && world.currentScene() != "DesktopDemo") {
            engine::Log::Info("Scene \"" + world.currentScene() + "\" has no camera yet: showing the desktop demo scene");
            world.LoadScene("DesktopDemo");
        }

        // Pointer events come in window points; the picture is in drawable pixels (they differ on HiDPI).
        int pointsW = 0, pointsH = 0;
        SDL_GetWindowSize(window->native(), &pointsW, &pointsH);
        const float scale = pointsW > 0 ? static_cast<float>(window->width()) / static_cast<float>(pointsW) : 1.0f;
        input.SetPixelScale(scale);
        engine::JoystickOverlay overlay = joystickLook;
        const auto& m = input.mapper();
        overlay.active = m.pointerActive() && !desktop.autoplay;
        overlay.origin = m.pointerOrigin() * scale;
        overlay.knob = m.knobPosition() * scale;
        overlay.radius = m.radius * scale;
        fence.WaitPrevious();
        if (capture) target.Bind();
        // The screens as the world lays them out now; this also gives the next input its hit targets.
        engine::UiPainter::Paint(world, outputWidth(), outputHeight(), uiList);
        if (uiReady) {
            // The HUD's screen labels go under the screens' canvases, over the 3D view.
            labelQuads.clear();
            AddScreenLabelQuads(world, outputHeight(), labelQuads);
            uiList.quads.insert(uiList.quads.begin() + static_cast<std::ptrdiff_t>(uiList.behindScene), labelQuads.begin(),
                                labelQuads.end());
            AddJoystickQuads(uiList, overlay);
        }
        if (debugOverlay) {
            const auto& st = renderer.stats();
            AddDebugText(uiList,
                         "fps " + std::to_string(lastFps) + "  draw calls " + std::to_string(st.drawCalls) + " + " +
                             std::to_string(lastUiDrawCalls) + " ui  instances " + std::to_string(st.instances) +
                             "  ui quads " + std::to_string(ui.stats().quads),
                         {8.0f * scale, 8.0f * scale}, 16.0f * scale);
        }
        const auto targets = [&](std::uint32_t id) { return renderer.TargetTexture(id); };
        int uiDrawCalls = 0;
        // Without the UI pass the 3D renderer draws the stick itself.
        renderer.Render(world, outputWidth(), outputHeight(), uiReady ? nullptr : &overlay, [&] {
            if (!uiReady || uiList.behindScene == 0) return;
            ui.DrawBehindScene(uiList, outputWidth(), outputHeight(), targets);
            uiDrawCalls += ui.stats().drawCalls;
        });
        if (uiReady) {
            ui.DrawOverScene(uiList, outputWidth(), outputHeight(), targets);
            uiDrawCalls += ui.stats().drawCalls;
        }
        lastUiDrawCalls = uiDrawCalls;
        ++frame;

        if (script && script->ShootNow()) {
            const std::string path =
                (std::filesystem::path(desktop.screenshotDir) / ScriptStepFileName(script->index(), script->step())).string();
            const auto pixels = renderer.ReadPixels(outputWidth(), outputHeight());
            std::string err;
            if (engine::SavePng(path, pixels, outputWidth(), outputHeight(), err)) {
                std::printf("pondrush: wrote %s (%dx%d, frame %d, %.1f game seconds)\n", path.c_str(), outputWidth(),
                            outputHeight(), frame, world.time().time);
            } else {
                std::fprintf(stderr, "pondrush: cannot write %s: %s\n", path.c_str(), err.c_str());
                exitCode = 1;
                running = false;
            }
            script->Next();
            if (script->done()) running = false;
        }
        if (capture && !scripted && frame >= frames) {
            const auto pixels = renderer.ReadPixels(outputWidth(), outputHeight());
            std::string err;
            if (engine::SavePng(desktop.screenshot, pixels, outputWidth(), outputHeight(), err)) {
                std::printf("pondrush: wrote %s (%dx%d, %d frames, %d draw calls, %d instances)\n", desktop.screenshot.c_str(),
                            outputWidth(), outputHeight(), frame, renderer.stats().drawCalls, renderer.stats().instances);
            } else {
                std::fprintf(stderr, "pondrush: cannot write %s: %s\n", desktop.screenshot.c_str(), err.c_str());
                exitCode = 1;
            }
            running = false;
        }
        window->Swap();
        fence.Mark();

        statsClock += real;
        ++statsFrames;
        if (statsClock >= 1.0) lastFps = static_cast<int>(std::lround(statsFrames / statsClock));
        if (statsClock >= 5.0) {
            engine::Log::Debug("fps " + std::to_string(static_cast<int>(std::lround(statsFrames / statsClock))) + ", draw calls " +
                               std::to_string(renderer.stats().drawCalls) + ", instances " +
                               std::to_string(renderer.stats().instances) + ", culled " + std::to_string(renderer.stats().culled));
            statsClock = 0.0;
            statsFrames = 0;
        }
        if ((!capture || scripted) && frames > 0 && frame >= frames) {
            if (script && !script->done()) {
                std::fprintf(stderr, "pondrush: --script: stopped by --frames %d before step %d\n", frames, script->index() + 1);
                exitCode = 1;
            }
            running = false;
        }

        const int cap = world.Get<engine::FrameRate>().target();
        const double frameBudget = cap > 0 ? 1.0 / cap : 0.0;
        if (!capture && frameBudget > 0.0) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(freq);
            if (spent < frameBudget) SDL_Delay(static_cast<Uint32>((frameBudget - spent) * 1000.0));
        }
    }
    // Lets every component save what it holds before the window goes.
    world.Quit();
    const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(freq);
    if (!capture)
        std::printf("pondrush: %d frames in %.1f s (%.1f fps), %d draw calls in the last frame\n", frame, seconds,
                    seconds > 0 ? frame / seconds : 0.0, renderer.stats().drawCalls);
    return exitCode;
}

} // namespace pond
