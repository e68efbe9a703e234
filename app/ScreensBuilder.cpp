#include "app/ScreensBuilder.h"

#include "app/GameAssets.h"

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/World.h"
#include "game/core/EventByTime.h"
#include "game/core/TimerBehaviour.h"
#include "game/services/Localize.h"
#include "game/ui/DMRewardUI.h"
#include "game/ui/DeathMatchCompletedUI.h"
#include "game/ui/LobbyUI.h"
#include "game/ui/ModalScreensController.h"
#include "game/ui/PlateFadeAnimator.h"
#include "game/ui/PlayerDataUI.h"
#include "game/ui/RandomObjectsAnimator.h"
#include "game/ui/ScalePopAnimator.h"
#include "game/ui/SceneChanger.h"
#include "game/ui/SceneFaderUI.h"
#include "game/ui/ScreenButton.h"
#include "game/ui/ScreenText.h"
#include "game/ui/ScreensSettings.h"
#include "game/ui/SmoothValueLabel.h"

namespace pond {
namespace {

namespace PR = Talvik::PondRush;

// The screens' own random source (cascade delays), so no screen draws from the match's generator.
class ScreensRandom final : public engine::Component {
public:
    engine::Random random{0x5C4EE45u};
};

// A backdrop or cover: a plate far larger than any window, centred on the view.
constexpr float kCoverPixels = 16384.0f;

engine::TextLabel& Label(engine::GameObject& object, const PR::ScreenTextSettings& s, const std::string& text) {
    auto& label = object.AddComponent<engine::TextLabel>(text);
    label.space = engine::LabelSpace::Screen;
    label.size = s.size;
    label.color = s.color;
    label.anchor = {0.5f, 0.5f};
    return label;
}

PR::ScreenText& Placed(engine::GameObject& object, engine::TextLabel& label, const PR::ScreenTextSettings& s,
                       engine::Camera& camera) {
    auto& placed = object.AddComponent<PR::ScreenText>();
    placed.label = &label;
    placed.camera = &camera;
    placed.viewportPoint = s.viewportPoint;
    placed.pixelOffset = s.pixelOffset;
    placed.baseSize = s.size;
    return placed;
}

// A text whose words come from the localization table by key, in the player's language.
engine::TextLabel& KeyedText(engine::World& world, engine::Transform& parent, const std::string& name,
                             const PR::ScreenTextSettings& s, engine::Camera& camera, GameAssets& a) {
    engine::GameObject& object = world.CreateObject(name, &parent);
    engine::TextLabel& label = Label(object, s, s.text);
    Placed(object, label, s, camera);
    auto& localize = object.AddComponent<Talvik::Localize>();
    localize.manager = &a.localization.manager;
    localize.key = s.text;
    return label;
}

// A text whose words the code writes (numbers, formats filled in).
engine::TextLabel& CodeText(engine::World& world, engine::Transform& parent, const std::string& name,
                            const PR::ScreenTextSettings& s, engine::Camera& camera) {
    engine::GameObject& object = world.CreateObject(name, &parent);
    engine::TextLabel& label = Label(object, s, "");
    Placed(object, label, s, camera);
    return label;
}

engine::GameObject& Backdrop(engine::World& world, engine::Transform& parent, const std::string& name,
                             const glm::vec4& color, engine::Camera& camera) {
    engine::GameObject& object = world.CreateObject(name, &parent);
    PR::ScreenTextSettings s;
    s.size = 1.0f;
    s.color = glm::vec4(0.0f);
    engine::TextLabel& label = Label(object, s, " ");
    label.outlineColor = glm::vec4(0.0f);
    label.backColor = color;
    label.backSize = glm::vec2(kCoverPixels);
    Placed(object, label, s, camera).opacity = 0.0f;
    return object;
}

// A button: its key's text on a plate that takes presses; it pops in and out with its animator.
engine::GameObject& Button(engine::World& world, engine::Transform& parent, const std::string& name,
                           const PR::ScreenButtonSettings& s, engine::Camera& camera, GameAssets& a,
                           std::function<void()> onClick) {
    engine::TextLabel& label = KeyedText(world, parent, name, s.text, camera, a);
    engine::GameObject& object = label.gameObject();
    label.backColor = s.backColor;
    label.backSize = s.backSize;
    object.GetComponent<PR::ScreenText>()->baseBackSize = s.backSize;
    auto& button = object.AddComponent<Talvik::ScreenButton>();
    button.plate = &label;
    button.onClick = std::move(onClick);
    object.AddComponent<Talvik::ScalePopAnimator>();
    return object;
}

std::string Text(GameAssets& a, const std::string& key) { return a.localization.manager.GetText(key); }

} // namespace

// Shared by the lobby and the results screen.
Talvik::PlayerDataUI& CoinsDisplay(engine::World& world, engine::Transform& parent, GameAssets& a,
                                   engine::Camera& camera, const Talvik::PondRush::ScreensSettings& settings);

ResultsScreen BuildResultsScreen(engine::World& world, GameAssets& a, engine::Camera& camera,
                                 const PR::ScreensSettings& settings, Talvik::Utils::RateUsManager* rateUs) {
    const PR::ResultsScreenSettings& s = settings.results;
    engine::World::BuildScope scope(world);
    ResultsScreen out;
    engine::GameObject& root = world.CreateObject("ResultsScreen");
    engine::Random& random = root.AddComponent<ScreensRandom>().random;
    auto& screen = root.AddComponent<Talvik::DeathMatchCompletedUI>();
    out.screen = &screen;
    screen.playerData = &a.playerData;
    screen.hideDelay = s.hideDelay;
    screen.matchStatistics = &a.statistics;
    screen.leaderboardDelta = &a.placeDelta;
    screen.random = &world.random();
    screen.rateUs = rateUs;
    screen.rvCompletedEvent = &a.rvCompletedEvent;
    screen.onEnableEvent = &a.resultsShownEvent;

    Backdrop(world, root.transform(), "Backdrop", s.backdropColor, camera);

    // The reward panel: the win side (title, claim) or the lose side (title), the place, the coins line.
    engine::GameObject& panelObject = world.CreateObject("RewardPanel", &root.transform());
    auto& panel = panelObject.AddComponent<Talvik::DMRewardUI>();
    out.reward = &panel;
    panel.fxTimer = &panelObject.AddComponent<Talvik::TimerBehaviour>();
    engine::GameObject& exitObject = world.CreateObject("Exit", &panelObject.transform());
    exitObject.AddComponent<Talvik::TimerBehaviour>();
    auto& exit = exitObject.AddComponent<Talvik::EventByTime>();
    exit.delay = s.exitDelay;
    exit.activateOnStart = false;
    exit.callback = [&panel] { panel.Close(); };
    panel.exitEvent = &exit;
    panel.onLoseHideDelay = s.onLoseHideDelay;
    panel.starDelay = s.starDelay;

    engine::GameObject& win = world.CreateObject("Win", &panelObject.transform());
    engine::GameObject& lose = world.CreateObject("Lose", &panelObject.transform());
    panel.winObject = &win;
    panel.loseObject = &lose;
    auto cascade = [&](engine::GameObject& holder) {
        auto& animator = holder.AddComponent<Talvik::RandomObjectsAnimator>();
        animator.randomSource = &random;
        animator.random = false;
        animator.appearDelay = 0.1f;
        return &animator;
    };
    panel.winAnimator = cascade(win);
    panel.loseAnimator = cascade(lose);

    engine::TextLabel& winTitle = KeyedText(world, win.transform(), "Title", s.winTitle, camera, a);
    winTitle.gameObject().AddComponent<Talvik::ScalePopAnimator>();
    panel.winAnimator->AddObject(winTitle.gameObject());
    engine::GameObject& claim =
        Button(world, win.transform(), "ClaimButton", s.claimButton, camera, a, [&panel] { panel.OnExitButtonClick(); });
    panel.winAnimator->AddObject(claim);
    engine::TextLabel& loseTitle = KeyedText(world, lose.transform(), "Title", s.loseTitle, camera, a);
    loseTitle.gameObject().AddComponent<Talvik::ScalePopAnimator>();
    panel.loseAnimator->AddObject(loseTitle.gameObject());

    engine::TextLabel& place = CodeText(world, panelObject.transform(), "Place", s.place, camera);
    panel.placeValues.push_back(&place);
    panel.placeFormat = Text(a, s.place.text);
    panel.rankColors = s.rankColors;
    engine::TextLabel& coinsLine = CodeText(world, panelObject.transform(), "CoinsLine", s.coinsLine, camera);
    panel.loseCoinsRewardLabel = &coinsLine;
    panel.coinsLineFormat = Text(a, s.coinsLine.text);
    screen.dmRewardUI = &panel;
    panelObject.SetActive(false);

    // The next button: appears once the coins are paid.
    engine::GameObject& nextHolder = world.CreateObject("Next", &root.transform());
    auto& nextAnimator = nextHolder.AddComponent<Talvik::RandomObjectsAnimator>();
    nextAnimator.randomSource = &random;
    nextAnimator.random = false;
    nextAnimator.minAppearDelay = s.nextAppearDelay;
    engine::GameObject& next =
        Button(world, nextHolder.transform(), "NextButton", s.nextButton, camera, a, [&screen] { screen.OnNextLevelClick(); });
    nextAnimator.AddObject(next);
    next.SetActive(false);
    screen.nextButtonAnimator = &nextAnimator;

    Talvik::PlayerDataUI& coins = CoinsDisplay(world, root.transform(), a, camera, settings);
    screen.playerDataUI = &coins;
    out.coins = &coins;
    return out;
}

Talvik::PlayerDataUI& CoinsDisplay(engine::World& world, engine::Transform& parent, GameAssets& a,
                                   engine::Camera& camera, const PR::ScreensSettings& settings) {
    // At the top, counting to the profile's coins and bouncing on a change.
    engine::GameObject& coinsObject = world.CreateObject("Coins", &parent);
    engine::TextLabel& coinsLabel = CodeText(world, coinsObject.transform(), "Count", settings.coins.label, camera);
    auto& counter = coinsLabel.gameObject().AddComponent<Talvik::SmoothValueLabel>();
    counter.smoothTime = settings.coins.smoothTime;
    counter.formatString = settings.coins.label.text;
    counter.SetLabel(&coinsLabel);
    auto& bounce = coinsLabel.gameObject().AddComponent<Talvik::ScalePopAnimator>();
    bounce.bounceScale = settings.coins.bounceScale;
    bounce.bounceTime = settings.coins.bounceTime;
    auto& coins = coinsObject.AddComponent<Talvik::PlayerDataUI>();
    coins.coinsLabel = &counter;
    coins.coinsObject = &coinsObject;
    coins.playerData = &a.playerData;
    coins.coinsAnimator = &bounce;
    coins.localization = &a.localization.manager;
    return coins;
}

Talvik::SingleScreen& BuildLobbyScreen(engine::World& world, GameAssets& a, engine::Camera& camera,
                                       const PR::ScreensSettings& settings, Talvik::Utils::RateUsManager* rateUs) {
    engine::World::BuildScope scope(world);
    engine::GameObject& root = world.CreateObject("LobbyScreen");
    auto& lobby = root.AddComponent<Talvik::LobbyUI>();
    lobby.playerData = &a.playerData;
    lobby.rateUs = rateUs;
    lobby.playerDataUI = &CoinsDisplay(world, root.transform(), a, camera, settings);
    return lobby;
}

Talvik::SceneFaderUI& BuildSceneCover(engine::World& world, GameAssets& a, engine::Camera& camera,
                                      const PR::ScreensSettings& settings) {
    engine::World::BuildScope scope(world);
    engine::GameObject& object = world.CreateObject("SceneFader");
    auto& fader = object.AddComponent<Talvik::SceneFaderUI>();
    fader.timer = &object.AddComponent<Talvik::TimerBehaviour>();
    fader.timer->SetEnabled(false);
    fader.disableDelay = settings.cover.disableDelay;
    fader.sceneTransitionStart = settings.cover.sceneTransitionStart;
    fader.adsManager = a.adsManager;
    fader.onFadeOut = &a.sceneFadeOutEvent;
    Talvik::SceneChanger* changer = &a.sceneChanger;
    fader.sceneTransitionEvent = [changer] { changer->GoToLobby(); };
    engine::GameObject& cover = Backdrop(world, object.transform(), "Cover", settings.cover.color, camera);
    fader.root = &cover;
    auto& fade = cover.AddComponent<Talvik::PlateFadeAnimator>();
    fade.plate = cover.GetComponent<engine::TextLabel>();
    fade.shownAlpha = settings.cover.color.w;
    fade.appearTime = settings.cover.sceneTransitionStart;
    fade.disappearTime = settings.cover.disableDelay;
    fader.animator = &fade;
    return fader;
}

Talvik::ModalScreensController& AddScreensController(engine::GameObject& holder, GameAssets& a,
                                                     std::initializer_list<Talvik::SingleScreen*> screens) {
    auto& controller = holder.AddComponent<Talvik::ModalScreensController>();
    controller.playerData = &a.playerData;
    controller.messagesManager = &a.messages;
    controller.store = &a.store;
    controller.defaultScreen = Talvik::ScreenType::Lobby;
    for (Talvik::SingleScreen* s : screens)
        if (s != nullptr) controller.screens.push_back(s);
    return controller;
}

} // namespace pond
