/*
 * Turns ScreensSettings into node trees for the results screen, the lobby's base, the coins
 * display and the cover that hides scene changes. Local helpers make canvases, labels and buttons,
 * and the public builders put them together and join the components by pointers and callbacks. On
 * the results screen the reward panel hands the basic reward to the multiplier minigame, whose
 * next event leads back to the panel's exit. Settings are mostly read once while building, but the
 * leaderboard's row factory keeps a reference to its part, so they must outlive the screen.
 */
#include "app/ScreensBuilder.h"

#include "app/GameAssets.h"
#include "app/UiNodeBuilders.h"

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/EventByTime.h"
#include "game/core/TimerBehaviour.h"
#include "game/services/SoundEffectPlayer.h"
#include "game/ui/DefaultSelection.h"
#include "game/ui/ClickAction.h"
#include "game/ui/DMRewardUI.h"
#include "game/ui/DeathMatchCompletedUI.h"
#include "game/ui/GroupFadeAnimator.h"
#include "game/ui/LeaderboardAnimator.h"
#include "game/ui/LeaderboardPlaceUI.h"
#include "game/ui/LobbyUI.h"
#include "game/ui/ModalScreensController.h"
#include "game/ui/PlaceDeltaAnimation.h"
#include "game/ui/PlayerDataUI.h"
#include "game/ui/PricedButton.h"
#include "game/ui/RewardMultiplierMinigame.h"
#include "game/ui/SpriteButton.h"
#include "game/ui/TextParent.h"
#include "game/ui/RandomObjectsAnimator.h"
#include "game/ui/ScaleButton.h"
#include "game/ui/ScalePopAnimator.h"
#include "game/ui/SceneChanger.h"
#include "game/ui/SceneFaderUI.h"
#include "game/ui/ScreensSettings.h"
#include "game/ui/SmoothValueLabel.h"

#include <algorithm>
#include <cmath>

namespace pond {
namespace {

namespace PR = Talvik::PondRush;

// Draw order of the scene's canvases: the lobby, the results over the match, the cover over all.
constexpr int kLobbyOrder = 10;
constexpr int kResultsOrder = 20;
constexpr int kCoverOrder = 100;

// The screens' own random source (cascade delays), so no screen draws from the match's generator.
class ScreensRandom final : public engine::Component {
public:
    // The seed is constant, so a newly built results screen starts the same sequence again.
    engine::Random random{0x5C4EE45u};
};

// The scene's canvases made here share one reference resolution and match value, so authored
// positions and sizes mean the same on each; only the order differs.
engine::GameObject& Canvas(engine::World& world, const std::string& name, const PR::ScreensSettings& s, int order) {
    engine::GameObject& object = world.CreateObject(name);
    auto& canvas = object.AddComponent<engine::UiCanvas>();
    canvas.referenceResolution = s.referenceResolution;
    canvas.matchWidthOrHeight = s.matchWidthOrHeight;
    canvas.sortOrder = order;
    return object;
}

// A label whose text is `text` as given (a key already looked up, or a number the code writes).
engine::UiText& Label(engine::World& world, engine::GameObject& parent, const std::string& name,
                      const PR::UiTextSettings& s, const std::string& text) {
    // The qualification is needed: inside this namespace the plain name finds the local Label,
    // which hides the shared builder and takes other arguments.
    auto& label = pond::Label(world, parent, name, s.place, s.fontSize, text);
    label.color = s.color;
    label.material = s.material;
    // A minimum size of zero or less means a fixed font size, and the label then keeps its own
    // default minimum.
    label.autoSize = s.minFontSize > 0.0f;
    if (label.autoSize) label.minFontSize = s.minFontSize;
    return label;
}

// Gives the text as it is now. Formats fetched this way are stored as plain strings and do not
// follow a later language change, unlike a KeyLabel.
std::string Text(GameAssets& a, const std::string& key) { return a.localization.manager.GetText(key); }

// A label whose authored text is a Strings key, in the player's language and following its changes.
engine::UiText& KeyLabel(engine::World& world, engine::GameObject& parent, const std::string& name,
                         const PR::UiTextSettings& s, GameAssets& a) {
    // Created empty because s.text is a key here and not something to show; FollowLanguage
    // receives the key and supplies the words.
    engine::UiText& label = Label(world, parent, name, s, "");
    FollowLanguage(label.gameObject(), a.localization.manager, s.text);
    return label;
}

// A button: a plate that takes clicks and presses in, with its key's text, popping in with its animator.
Talvik::ScalePopAnimator& Pop(engine::GameObject& o, const PR::ResultsScreenSettings& s) {
    auto& pop = o.AddComponent<Talvik::ScalePopAnimator>();
    pop.appearTime = s.popInTime;
    pop.disappearTime = s.popOutTime;
    // Returned so that titles can go straight into a cascade with AddAnimator; Button has no use
    // for it and drops it.
    return pop;
}

engine::GameObject& Button(engine::World& world, engine::GameObject& parent, const std::string& name,
                           const PR::UiButtonSettings& s, const PR::ResultsScreenSettings& r, GameAssets& a,
                           std::function<void()> onClick) {
    engine::GameObject& o = Placed(world, parent, name, s.place);
    // The plate, not the label, is the part that takes presses, so the whole placed area reacts.
    Image(o, s.sprite, s.color, true);
    KeyLabel(world, o, "Label", s.label, a);
    o.AddComponent<Talvik::ScaleButton>();
    o.AddComponent<Talvik::ClickAction>().onClick = std::move(onClick);
    Pop(o, r);
    return o;
}

// The leaderboard slice: a titled frame whose clipping panel holds the rows and the floating delta labels.
Talvik::LeaderboardAnimator& Leaderboard(engine::World& world, engine::GameObject& parent, GameAssets& a,
                                         const PR::LeaderboardSettings& s, engine::Random& random) {
    engine::GameObject& holder = Stretched(world, parent, "Leaderboard");
    auto& animator = holder.AddComponent<Talvik::LeaderboardAnimator>();
    animator.timer = &holder.AddComponent<Talvik::TimerBehaviour>();
    engine::GameObject& frame = Placed(world, holder, "Frame", s.panel);
    KeyLabel(world, frame, "Title", s.title, a);
    engine::GameObject& panel = Stretched(world, frame, "Panel");
    Image(panel, "roundedRect", s.panelColor, false);
    // The rows and both delta labels are children of this panel, so whatever moves past its edge
    // is cut off.
    panel.AddComponent<engine::RectMask>();
    engine::GameObject& rows = Stretched(world, panel, "Rows");
    animator.leaderboardRoot = &rows.transform();
    const std::string placeFormat = Text(a, s.placeLabel.text);
    // Called by the animator after this function has returned, so the captures matter: world and s
    // are references that must still be valid then, while the looked-up format is copied in, since
    // it is a local.
    animator.placeTemplate = [&world, &s, placeFormat](engine::Transform& rowsRoot,
                                                       const std::string& name) -> Talvik::LeaderboardPlaceUI& {
        // A new row sits at the panel's centre with no offset, so whoever asks for it has to move
        // it to its slot.
        engine::GameObject& row = Placed(world, rowsRoot.gameObject(), name, {{0.5f, 0.5f}, {0.0f, 0.0f}, s.rowSize});
        Image(row, "roundedRect", s.rowColor, false);
        auto& place = row.AddComponent<Talvik::LeaderboardPlaceUI>();
        // Made after the row's plate and before the labels, so it tints the row without covering
        // the text.
        engine::GameObject& mark = Stretched(world, row, "PlayerMark");
        Image(mark, "roundedRect", s.playerRowColor, false);
        place.playerMarks.push_back(&mark);
        place.placeLabel = &Label(world, row, "Place", s.placeLabel, "");
        place.nickLabel = &Label(world, row, "Nick", s.nickLabel, "");
        place.placeFormat = placeFormat;
        return place;
    };
    animator.settings = s.animation;
    animator.nicksCollection = &a.nicks;
    // The screen's own generator, so the leaderboard does not shift the match's random sequence.
    animator.random = &random;
    animator.playerName = Text(a, s.playerNameKey);
    // The label rises from the player's new slot; its holder keeps the authored x.
    auto delta = [&](const char* name, const glm::vec4& color) {
        // Splits the authored place between two nodes: a position of (120, 40) puts the column at
        // x 120, y 0 and the label at (0, 0) inside it. The animation can then move the label
        // without losing the x, and the authored y is not used.
        engine::GameObject& column =
            Placed(world, panel, name, {{0.5f, 0.5f}, {s.deltaLabel.place.position.x, 0.0f}, s.deltaLabel.place.size});
        // Works on a copy, because the settings are shared by both labels and must keep their
        // position and colour.
        PR::UiTextSettings text = s.deltaLabel;
        text.place.position = glm::vec2(0.0f);
        text.color = color;
        engine::UiText& label = Label(world, column, "Delta", text, "");
        auto& anim = label.gameObject().AddComponent<Talvik::PlaceDeltaAnimation>();
        anim.root = label.gameObject().GetComponent<engine::RectTransform>();
        anim.canvasGroup = &label.gameObject().AddComponent<engine::CanvasGroup>();
        anim.deltaText = &label;
        // Sits on the column, which stays active, and not on the label, which is switched off just
        // below.
        anim.timer = &column.AddComponent<Talvik::TimerBehaviour>();
        label.gameObject().SetActive(false);
        return &anim;
    };
    animator.placeUp = delta("DeltaUp", s.deltaLabel.color);
    animator.placeDown = delta("DeltaDown", s.deltaDownColor);
    // Hidden from the start; the results screen gets the animator and with it the job of showing
    // the board.
    holder.SetActive(false);
    return animator;
}

} // namespace

// Shared by the lobby and the results screen: at the top, counting to the profile's coins and
// bouncing on a change.
Talvik::PlayerDataUI& CoinsDisplay(engine::World& world, engine::GameObject& parent, GameAssets& a,
                                   const PR::ScreensSettings& settings) {
    // PlayerDataUI ties the parts together: it reads the profile, gives the number to the
    // smoothing counter and uses the bounce animator on the label.
    engine::GameObject& coinsObject = Stretched(world, parent, "Coins");
    Image(Placed(world, coinsObject, "Icon", settings.coins.icon), "coin", glm::vec4(1.0f), false);
    engine::UiText& label = Label(world, coinsObject, "Count", settings.coins.label, "");
    auto& counter = label.gameObject().AddComponent<Talvik::SmoothValueLabel>();
    counter.smoothTime = settings.coins.smoothTime;
    // In this setting the text is a number format, not a Strings key, which is why the label
    // itself is created empty.
    counter.formatString = settings.coins.label.text;
    counter.SetLabel(&label);
    // Only the bounce values are set; this label is not popped in or out like the buttons.
    auto& bounce = label.gameObject().AddComponent<Talvik::ScalePopAnimator>();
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

// Builds the tree from back to front: backdrop, reward panel, next button, leaderboard, coins. The
// returned pointers let the caller hook into the screen, reward panel, minigame and coins; they
// point into the scene and end with it.
ResultsScreen BuildResultsScreen(engine::World& world, GameAssets& a, const PR::ScreensSettings& settings,
                                 Talvik::Utils::RateUsManager* rateUs) {
    const PR::ResultsScreenSettings& s = settings.results;
    engine::World::BuildScope scope(world);
    ResultsScreen out;
    engine::GameObject& root = Canvas(world, "ResultsScreen", settings, kResultsOrder);
    // A reference into a component on the root, so the animators given its address can use it as
    // long as the screen exists.
    engine::Random& random = root.AddComponent<ScreensRandom>().random;
    auto& screen = root.AddComponent<Talvik::DeathMatchCompletedUI>();
    out.screen = &screen;
    screen.playerData = &a.playerData;
    screen.hideDelay = s.hideDelay;
    screen.matchStatistics = &a.statistics;
    screen.leaderboardDelta = &a.placeDelta;
    // Not the local generator: what the screen itself draws comes from the world's sequence, while
    // the cascades and the leaderboard use the screen's own.
    screen.random = &world.random();
    screen.rateUs = rateUs;
    // The minigame below receives this same event object, so both sides work with one signal.
    screen.rvCompletedEvent = &a.rvCompletedEvent;
    screen.onEnableEvent = &a.resultsShownEvent;

    // The backdrop takes every press, so nothing reaches the joystick under the screen.
    Image(Stretched(world, root, "Backdrop"), "", s.backdropColor, true);

    // The reward panel: the win side (stars, title, claim) or the lose side (title), the place, the coins line.
    engine::GameObject& panelObject = Stretched(world, root, "RewardPanel");
    auto& panel = panelObject.AddComponent<Talvik::DMRewardUI>();
    out.reward = &panel;
    panel.fxTimer = &panelObject.AddComponent<Talvik::TimerBehaviour>();
    // The exit delay has an object of its own, so its timer is kept apart from fxTimer on the
    // panel.
    engine::GameObject& exitObject = world.CreateObject("Exit", &panelObject.transform());
    exitObject.AddComponent<Talvik::TimerBehaviour>();
    auto& exit = exitObject.AddComponent<Talvik::EventByTime>();
    exit.delay = s.exitDelay;
    // The countdown must not begin when the object wakes, as the panel is built long before a
    // match ends; it is started through panel.exitEvent.
    exit.activateOnStart = false;
    exit.callback = [&panel] { panel.Close(); };
    panel.exitEvent = &exit;
    panel.onLoseHideDelay = s.onLoseHideDelay;
    panel.starDelay = s.starDelay;

    engine::GameObject& win = Stretched(world, panelObject, "Win");
    engine::GameObject& lose = Stretched(world, panelObject, "Lose");
    panel.winObject = &win;
    panel.loseObject = &lose;
    // Creates an empty cascade with a fixed step. Its members are added further down: the title,
    // the multiply button and the claim button on the win side, the title alone on the lose side.
    // The stars are kept in a list of their own.
    auto cascade = [&](engine::GameObject& holder) {
        auto& animator = holder.AddComponent<Talvik::RandomObjectsAnimator>();
        animator.randomSource = &random;
        animator.random = false;
        animator.appearDelay = s.cascadeStep;
        return &animator;
    };
    panel.winAnimator = cascade(win);
    panel.loseAnimator = cascade(lose);

    for (int i = 0; i < s.starCount; ++i) {
        // A copy per star, shifted from the first one's place: with x at -100 and a spacing of
        // 100, three stars stand at -100, 0 and 100. A count of zero makes none.
        PR::UiPlacement place = s.star;
        place.position.x += s.starSpacing * static_cast<float>(i);
        // The empty slot under the star, so a third place still shows what it missed.
        engine::GameObject& slot = Placed(world, win, "StarSlot" + std::to_string(i), place);
        Image(slot, "star", s.starSlotColor, false);
        engine::GameObject& star = Placed(world, win, "Star" + std::to_string(i), place);
        Image(star, "star", s.starColor, false);
        auto& pop = star.AddComponent<Talvik::ScalePopAnimator>();
        pop.appearTime = s.starAppearTime;
        // Links the star to the empty slot beneath it, so the slot can give way when the star
        // appears.
        pop.replaces = &slot;
        // The list keeps the order of i, starting with the star at the unshifted place.
        panel.starsAnimators.push_back(&pop);
    }
    engine::UiText& winTitle = KeyLabel(world, win, "Title", s.winTitle, a);
    panel.winAnimator->AddAnimator(&Pop(winTitle.gameObject(), s));
    // The multiplier: the dial with its zones, the swinging pointer, the multiply and the basic buttons.
    const PR::MultiplierSettings& ms = s.multiplier;
    engine::GameObject& game = Stretched(world, win, "Multiplier");
    auto& minigame = game.AddComponent<Talvik::RewardMultiplierMinigame>();
    minigame.adsManager = a.adsManager;
    minigame.rvCompletedEvent = &a.rvCompletedEvent;
    minigame.pointerTime = ms.pointerTime;
    minigame.getXFormat = Text(a, ms.button.label.text);
    // The minigame knows nothing of the panel; this callback is its way back once the player moves
    // on.
    minigame.onNextButtonEvent = [&panel] { panel.OnExitButtonClick(); };
    engine::GameObject& dial = Placed(world, game, "Dial", ms.dial);
    Image(dial, "roundedRect", ms.dialColor, false);
    // Zone labels on an arc about the pointer's pivot, at the middle of each zone on both sides; the
    // minigame's own table, so the labels always read what the pointer pays.
    const auto zones = Talvik::RewardMultiplierMinigame::Zones();
    int best = 0;
    // Finds the highest multiplier, which decides the label colour below. If several zones share
    // it, all of them get the best colour.
    for (const Talvik::MultiplierZone& z : zones) best = std::max(best, z.multiplier);
    // Places a label at an angle from straight up, with positive angles to the left. For a radius
    // of 100, 0 degrees gives the offset (0, 100) and 30 degrees gives (-50, 86.6), measured from
    // the pointer's position.
    const auto zoneLabel = [&](float degrees, int multiplier) {
        PR::UiTextSettings label;
        const float rad = glm::radians(degrees);
        label.place = {ms.pointer.anchor, ms.pointer.position + ms.labelRadius * glm::vec2(-std::sin(rad), std::cos(rad)),
                       ms.labelSize};
        label.fontSize = ms.labelFontSize;
        label.material = ms.labelMaterial;
        label.color = multiplier == best ? ms.bestLabelColor : ms.labelColor;
        Label(world, game, "Zone", label, "x" + std::to_string(multiplier));
    };
    for (const Talvik::MultiplierZone& z : zones) {
        // A zone that starts at or below zero gets one label at the top; mirroring it would put
        // two labels on one spot.
        if (z.fromDegrees <= 0.0f) {
            zoneLabel(0.0f, z.multiplier); // the middle band spans both sides of the middle
            continue;
        }
        // Zones are given for one side only. One from 20 to 40 degrees has its middle at 30 and
        // gets labels at 30 and -30.
        const float middle = 0.5f * (z.fromDegrees + z.toDegrees);
        zoneLabel(middle, z.multiplier);
        zoneLabel(-middle, z.multiplier);
    }
    engine::GameObject& needle = Node(world, game, "Pointer");
    // The pivot is the middle of the needle's lower edge, so it swings about its foot. That foot
    // is at ms.pointer.position, the centre of the label arc; moving one without the other would
    // make the needle point beside the labels.
    needle.GetComponent<engine::RectTransform>()->Place(ms.pointer.anchor, ms.pointer.position, ms.pointer.size,
                                                        {0.5f, 0.0f});
    Image(needle, "roundedRect", ms.pointerColor, false);
    minigame.pointer = &needle.transform();

    engine::GameObject& multiply = Placed(world, game, "MultiplyButton", ms.button.place);
    auto& sprite = multiply.AddComponent<Talvik::SpriteButton>();
    // The three looks lie over each other at full button size, and the SpriteButton holds one for
    // each state. All of them take presses, so the button reacts whichever is showing.
    auto plate = [&](const char* name, const glm::vec4& color) {
        engine::GameObject& o = Stretched(world, multiply, name);
        Image(o, ms.button.sprite, color, true);
        return &o;
    };
    sprite.normal = plate("Normal", ms.button.color);
    // Darkens the normal colour to four fifths and keeps its alpha: a channel of 0.5 becomes 0.4.
    sprite.pressed = plate("Pressed", ms.button.color * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
    sprite.disabled = plate("Disabled", ms.disabledColor);
    // Acts when the press begins, whereas the claim button goes through a ClickAction.
    sprite.OnPointerDownEvent = [&minigame] { minigame.OnMultiplyRewardButtonClick(); };
    minigame.resultRewardSprite = &sprite;
    auto& getX = multiply.AddComponent<Talvik::TextArray>();
    // Created empty and after the plates, so it lies above them; the minigame fills it using
    // getXFormat.
    getX.labels.push_back(&Label(world, multiply, "GetX", ms.button.label, ""));
    minigame.getXLabels = &getX;
    auto& amount = multiply.AddComponent<Talvik::PricedButton>();
    amount.priceLabels.push_back(&Label(world, multiply, "Amount", ms.amount, ""));
    minigame.resultRewardButton = &amount;
    // Comes before AddObject, which is handed the object and not its animator.
    Pop(multiply, s);
    panel.winAnimator->AddObject(multiply);

    // A click goes to the minigame first and not to the panel, so the minigame can finish before
    // its next event calls the panel's exit.
    engine::GameObject& claim =
        Button(world, game, "ClaimButton", s.claimButton, s, a, [&minigame] { minigame.OnNextButtonClick(); });
    minigame.basicRewardButton = &claim.AddComponent<Talvik::PricedButton>();
    panel.winAnimator->AddObject(claim);
    // The other half of the link: the panel passes the plain reward to the minigame without
    // knowing its type.
    panel.setBasicReward = [&minigame](int coins) { minigame.SetBasicReward(coins); };
    out.minigame = &minigame;
    engine::UiText& loseTitle = KeyLabel(world, lose, "Title", s.loseTitle, a);
    panel.loseAnimator->AddAnimator(&Pop(loseTitle.gameObject(), s));

    // This label, the medal and the coins line hang on the panel itself and not on a side, so they
    // are there for a win and a loss alike.
    engine::UiText& place = Label(world, panelObject, "Place", s.place, "");
    panel.placeValues.push_back(&place);
    panel.placeFormat = Text(a, s.place.text);
    panel.rankMaterials = s.rankMaterials;
    panel.medalSprites = s.medalSprites;
    panel.medalColors = s.medalColors;
    panel.medalGap = s.medalGap;
    engine::GameObject& medal = Placed(world, panelObject, "Medal", s.medal);
    // Starts without a sprite and in plain white; the panel holds the medal sprites and colours to
    // put on it.
    panel.medalImages.push_back(&Image(medal, "", glm::vec4(1.0f), false));
    engine::UiText& coinsLine = Label(world, panelObject, "CoinsLine", s.coinsLine, "");
    panel.loseCoinsRewardLabel = &coinsLine;
    panel.coinsLineFormat = Text(a, s.coinsLine.text);
    screen.dmRewardUI = &panel;
    // The panel is built hidden, so the screen can open without it and bring it up through
    // dmRewardUI.
    panelObject.SetActive(false);
    // Played when the coins are paid; always the first clip, so it draws nothing from the game's generator.
    auto& coinSound = root.AddComponent<Talvik::SoundEffectPlayer>();
    coinSound.soundType = Talvik::SoundEffectType::coin_found;
    // Without this the sound would play when the screen is enabled, before anything is paid.
    coinSound.playOnEnable = false;
    coinSound.chooseRandom = false;
    screen.coinSounds.push_back(&coinSound);

    // The next button: appears once the coins are paid.
    engine::GameObject& nextHolder = Stretched(world, root, "Next");
    auto& nextAnimator = nextHolder.AddComponent<Talvik::RandomObjectsAnimator>();
    nextAnimator.randomSource = &random;
    nextAnimator.random = false;
    // A single button needs no step between members, so the delay is set as the minimum before it
    // appears.
    nextAnimator.minAppearDelay = s.nextAppearDelay;
    engine::GameObject& next =
        Button(world, nextHolder, "NextButton", s.nextButton, s, a, [&screen] { screen.OnNextLevelClick(); });
    nextAnimator.AddObject(next);
    // Only the button is switched off; its holder with the animator stays active and can bring it
    // in later.
    next.SetActive(false);
    screen.nextButtonAnimator = &nextAnimator;
    // Enter or a controller's confirm: the basic reward, then the next button once it appears.
    auto& selection = root.AddComponent<Talvik::DefaultSelection>();
    selection.preferred = {&next, &claim, &multiply};

    screen.leaderboardAnimator = &Leaderboard(world, root, a, s.leaderboard, random);

    Talvik::PlayerDataUI& coins = CoinsDisplay(world, root, a, settings);
    screen.playerDataUI = &coins;
    out.coins = &coins;
    return out;
}

// Makes just the canvas, the LobbyUI and the coins display, and returns the screen as its base
// type. A caller that needs LobbyUI members has to convert it.
Talvik::SingleScreen& BuildLobbyScreen(engine::World& world, GameAssets& a, const PR::ScreensSettings& settings,
                                       Talvik::Utils::RateUsManager* rateUs) {
    engine::World::BuildScope scope(world);
    engine::GameObject& root = Canvas(world, "LobbyScreen", settings, kLobbyOrder);
    auto& lobby = root.AddComponent<Talvik::LobbyUI>();
    lobby.playerData = &a.playerData;
    lobby.rateUs = rateUs;
    lobby.adsManager = a.adsManager;
    lobby.playerDataUI = &CoinsDisplay(world, root, a, settings);
    return lobby;
}

Talvik::SceneFaderUI& BuildSceneCover(engine::World& world, GameAssets& a, const PR::ScreensSettings& settings) {
    engine::World::BuildScope scope(world);
    // The fader and its timer live apart from the cover they control, so switching the cover off
    // does not stop them.
    engine::GameObject& object = world.CreateObject("SceneFader");
    auto& fader = object.AddComponent<Talvik::SceneFaderUI>();
    fader.timer = &object.AddComponent<Talvik::TimerBehaviour>();
    // Kept off so it does not run by itself; the fader has to enable it when it needs a delay.
    fader.timer->SetEnabled(false);
    fader.disableDelay = settings.cover.disableDelay;
    fader.sceneTransitionStart = settings.cover.sceneTransitionStart;
    fader.adsManager = a.adsManager;
    fader.onFadeOut = &a.sceneFadeOutEvent;
    Talvik::SceneChanger* changer = &a.sceneChanger;
    // The default way to change scenes, captured as a pointer to an object in the assets that
    // outlives this scene. A caller may move the event out and wrap it, so it should stay one
    // self-contained call.
    fader.sceneTransitionEvent = [changer] { changer->GoToLobby(); };
    // The cover: its own canvas over everything, edge to edge (past the safe area), taking every press.
    engine::GameObject& cover = Canvas(world, "Cover", settings, kCoverOrder);
    cover.GetComponent<engine::UiCanvas>()->respectSafeArea = false;
    auto& group = cover.AddComponent<engine::CanvasGroup>();
    Image(Stretched(world, cover, "Plate"), "", settings.cover.color, true);
    auto& fade = cover.AddComponent<Talvik::GroupFadeAnimator>();
    fade.group = &group;
    // Both fade times reuse the fader's own delays. With 0.4 for sceneTransitionStart the plate is
    // fully in just as the scene change is due, and the fade-out lasts as long as the wait before
    // the cover is disabled. Separate values could show the change or cut the fade short.
    fade.appearTime = settings.cover.sceneTransitionStart;
    fade.disappearTime = settings.cover.disableDelay;
    fader.root = &cover;
    fader.animator = &fade;
    return fader;
}

// Registers finished screens with a new controller on the given object. Null entries are skipped,
// so a screen whose layout did not load needs no special case at the call, and the rest keep their
// order.
Talvik::ModalScreensController& AddScreensController(engine::GameObject& holder, GameAssets& a,
                                                     std::initializer_list<Talvik::SingleScreen*> screens) {
    auto& controller = holder.AddComponent<Talvik::ModalScreensController>();
    controller.playerData = &a.playerData;
    controller.messagesManager = &a.messages;
    controller.store = &a.store;
    controller.defaultScreen = Talvik::ScreenType::Lobby;
    // Copies the pointers out, because the list itself is valid only during this call.
    for (Talvik::SingleScreen* s : screens)
        if (s != nullptr) controller.screens.push_back(s);
    return controller;
}

} // namespace pond
