/*
 * Builds the match screen as a tree of objects under one root and links them by pointer. Small
 * helpers make the repeated pieces: a placed text, a translated title, a kill pop-up, a timed
 * banner and the template for unit labels. BuildMatchScreen calls them, stores the results in the
 * DeathMatchUI component, adds the kill counter and the clock, and hands the finished screen to
 * the UI registry. Pop-ups and banners are built switched off, and their objects stay in the tree
 * between showings.
 */
#include "app/MatchScreenBuilder.h"

#include "app/GameAssets.h"
#include "app/UiNodeBuilders.h"

#include "engine/render/Camera.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"
#include "game/core/EventByTime.h"
#include "game/core/TimerBehaviour.h"
#include "game/services/LocalizationManager.h"
#include "game/ui/DMKillsCounterUI.h"
#include "game/ui/DeathMatchAgentUI.h"
#include "game/ui/DeathMatchTimerUI.h"
#include "game/ui/DeathMatchUI.h"
#include "game/ui/KillPopupUI.h"
#include "game/ui/MatchScreenSettings.h"
#include "game/ui/ScreenText.h"

namespace pond {
namespace {

// Keeps the unit label template alive as long as the screen that instantiates it.
class AgentLabelTemplateHolder final : public engine::Component {
public:
    engine::ObjectTemplate labelTemplate;
};

// Puts two components on one object: the label that holds the text and the ScreenText that holds
// its place on the screen, linked by pointer. The size from the settings goes into both, as the
// label's starting size and as baseSize, so the two must start out equal.
PR::ScreenText& PlacedText(engine::World& world, engine::Transform& parent, const std::string& name,
                           const PR::ScreenTextSettings& s, engine::Camera& camera, const std::string& text) {
    engine::GameObject& object = world.CreateObject(name, &parent);
    auto& label = ScreenLabel(object, s.size, s.color, text);
    auto& placed = object.AddComponent<PR::ScreenText>();
    placed.label = &label;
    placed.camera = &camera;
    placed.viewportPoint = s.viewportPoint;
    placed.pixelOffset = s.pixelOffset;
    placed.baseSize = s.size;
    return placed;
}

// A pop-up's title: its text is a key of the Strings table, re-read when the language changes.
PR::ScreenText& Title(engine::World& world, engine::Transform& parent, const PR::ScreenTextSettings& s,
                      engine::Camera& camera, Talvik::LocalizationManager& strings) {
    PR::ScreenText& title = PlacedText(world, parent, "Title", s, camera, s.text);
    // Until this call the label holds the raw key, since PlacedText was given s.text as its
    // literal text.
    FollowLanguage(title.gameObject(), strings, s.text);
    return title;
}

// Timing and position come from the pop-up's own settings, while the appear animation comes from
// the screen-wide ones, so the three kill pop-ups open alike. The texts list gathers the title
// and, if present, the name, so that the pop-up can reach each of its texts.
PR::KillPopupUI& KillPopup(engine::World& world, engine::Transform& parent, const std::string& name,
                           const PR::KillPopupSettings& s, const PR::MatchScreenSettings& all, engine::Camera& camera,
                           Talvik::LocalizationManager& strings) {
    engine::GameObject& root = world.CreateObject(name, &parent);
    auto& popup = root.AddComponent<PR::KillPopupUI>();
    popup.timer = &root.AddComponent<Talvik::TimerBehaviour>();
    popup.hideDelay = s.hideDelay;
    popup.appearDuration = all.popupAppearDuration;
    popup.appearScale = all.popupAppearScale;
    popup.texts.push_back(&Title(world, root.transform(), s.title, camera, strings));
    // Without a name, nameLabel keeps its default and the list holds the title alone. With one,
    // the text starts empty because the name is not known at build time.
    if (s.hasName) {
        PR::ScreenText& nameText = PlacedText(world, root.transform(), "Name", s.name, camera, "");
        popup.nameLabel = nameText.label;
        popup.texts.push_back(&nameText);
    }
    // Switched off last, after the children and links are in place.
    root.SetActive(false);
    return popup;
}

// Switched on by the screen; switches itself off after its lifetime (each time it is switched on).
engine::GameObject& Banner(engine::World& world, engine::Transform& parent, const std::string& name,
                           const PR::BannerPopupSettings& s, engine::Camera& camera,
                           Talvik::LocalizationManager& strings) {
    engine::GameObject& root = world.CreateObject(name, &parent);
    Title(world, root.transform(), s.title, camera, strings);
    root.AddComponent<Talvik::TimerBehaviour>();
    // The countdown is tied to enabling and not to the start, and it does not loop: one switch-on
    // gives one hide after s.lifetime. With activateOnEnable off, a banner shown a second time
    // would have nothing to start its countdown.
    auto& hide = root.AddComponent<Talvik::EventByTime>();
    hide.delay = s.lifetime;
    hide.loop = false;
    hide.activateOnStart = false;
    hide.activateOnEnable = true;
    engine::GameObject* self = &root;
    // The raw pointer is to the object that carries this very component, so the callback is stored
    // on the object it switches off.
    hide.callback = [self] { self->SetActive(false); };
    root.SetActive(false);
    return root;
}

// Returns a recipe, not an object: the lambda runs for each label made from the template. It
// captures the settings by value, so a label can be built long after this call without reaching
// back to the reference passed in. Both texts start empty and are reached through the
// DeathMatchAgentUI component.
engine::ObjectTemplate AgentLabelTemplate(const PR::AgentLabelSettings& s) {
    return engine::ObjectTemplate("AgentUI", [s](engine::GameObject& root) {
        engine::World& world = root.world();
        auto& ui = root.AddComponent<PR::DeathMatchAgentUI>();
        engine::GameObject& power = world.CreateObject("Power", &root.transform());
        ui.powerLabel = &ScreenLabel(power, s.powerSize, s.powerColor, "");
        engine::GameObject& nick = world.CreateObject("Nick", &root.transform());
        ui.nickLabel = &ScreenLabel(nick, s.nickSize, glm::vec4(1.0f), "");
        ui.nickLabel->anchor = {0.5f, 0.0f};
        // The plate behind the number is the back plate, in the unit's colour once that is known.
        ui.back = ui.powerLabel;
        ui.back->backColor = s.backColor;
        // The width starts at 0 and just the height is fixed here. The widths come in pairs with a
        // power cap, copied into backSettings below, so the plate can follow the number's size.
        ui.back->backSize = {0.0f, s.backHeight};
        ui.screenFrame = s.screenFrame;
        ui.positionOffset = s.positionOffset;
        ui.nickOffset = s.nickOffset;
        ui.powerCountDuration = s.powerCountDuration;
        for (const auto& b : s.backSettings) ui.backSettings.push_back({b.powerCap, b.backWidth});
    });
}

} // namespace

// The order matters in two places: the label template is stored in its holder before its address
// is taken, and the screen is registered after its parts are built. The links go to members of the
// shared assets and to the camera by address, so both must outlive the screen.
PR::DeathMatchUI& BuildMatchScreen(engine::World& world, GameAssets& a, engine::Camera& camera,
                                   const PR::MatchScreenSettings& settings) {
    engine::GameObject& screen = world.CreateObject("MatchScreen");
    auto& templates = screen.AddComponent<AgentLabelTemplateHolder>();
    templates.labelTemplate = AgentLabelTemplate(settings.agentLabel);
    auto& ui = screen.AddComponent<PR::DeathMatchUI>();
    engine::Transform& root = screen.transform();

    engine::GameObject& joystickUI = world.CreateObject("Joystick", &root);
    engine::GameObject& labels = world.CreateObject("AgentsUIRoot", &root);
    ui.userInputUI = &joystickUI;
    // Points into the holder component on this same screen object; a template local to this
    // function would leave the pointer dangling on return.
    ui.agentUITemplate = &templates.labelTemplate;
    ui.agentsUIRoot = &labels.transform();
    ui.controller = &a.dmUIController;
    ui.gameMessagesManager = &a.messages;
    ui.mainCamera = &camera;
    // No screen stack runs Init in this scene: the screen does it itself, before any unit registers.
    ui.initOnCreate = true;

    Talvik::LocalizationManager& strings = a.localization.manager;
    // Kill pop-ups and banners are direct children of the screen, each with its own root, so one
    // can be switched on without touching the others.
    ui.winPopup = &KillPopup(world, root, "WinPopup", settings.winPopup, settings, camera, strings);
    ui.losePopup = &KillPopup(world, root, "LosePopup", settings.losePopup, settings, camera, strings);
    ui.gameWinPopup = &KillPopup(world, root, "GameWinPopup", settings.gameWinPopup, settings, camera, strings);
    ui.headToHeadPopup = &Banner(world, root, "HeadToHeadPopup", settings.headToHeadPopup, camera, strings);
    ui.tailKillPopup = &Banner(world, root, "TailKillPopup", settings.tailKillPopup, camera, strings);
    ui.timeOutPopoup = &Banner(world, root, "TimeOutPopup", settings.timeOutPopup, camera, strings);

    engine::GameObject& killsRoot = world.CreateObject("KillsCounter", &root);
    PR::ScreenText& killsText = PlacedText(world, killsRoot.transform(), "Count", settings.killsCounter, camera, "0");
    // The icon is itself a text, and an empty one means no icon object at all.
    if (!settings.killsIcon.text.empty())
        PlacedText(world, killsRoot.transform(), "Icon", settings.killsIcon, camera, settings.killsIcon.text);
    auto& kills = killsRoot.AddComponent<PR::DMKillsCounterUI>();
    kills.stats = &a.statistics;
    kills.skullsCounter = killsText.label;
    // The count and the icon both hang under this object, so the root given for the pulse is their
    // common parent and not the number alone.
    kills.root = &killsRoot.transform();
    kills.playerKill = &a.unitKillEvent;
    kills.targetScale = settings.killsTargetScale;
    kills.duration = settings.killsPulseDuration;

    engine::GameObject& clockObject = world.CreateObject("Timer", &root);
    // Starts empty: the clock component gets the label, the match timer and two formats, and the
    // text is left to it.
    PR::ScreenText& clockText = PlacedText(world, clockObject.transform(), "Time", settings.timer, camera, "");
    auto& clock = clockObject.AddComponent<PR::DeathMatchTimerUI>();
    clock.dmTimer = &a.dmTimer;
    clock.timerLabel = clockText.label;
    clock.format = settings.timerFormat;
    clock.hoursFormat = settings.timerHoursFormat;

    // Registered last, once the pop-ups, the counter and the clock exist, so the registry is not
    // handed a half-built screen.
    a.dmUIController.SetUI(&ui);
    return ui;
}

} // namespace pond
