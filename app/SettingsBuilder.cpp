/*
 * Builds the settings screen from a layout file and joins each control to the component that
 * carries out its action. A press goes from the button to the row's component, and the component's
 * showState callback sets the switch's look. The root with its screen component is made first and
 * the layout under it second, so a layout that fails can be removed while the screen itself
 * remains usable.
 */
#include "app/SettingsBuilder.h"

#include "app/GameAssets.h"
#include "app/UiLayout.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTree.h"
#include "game/services/BatteryUI.h"
#include "game/services/LocalizationManager.h"
#include "game/services/SoundUI.h"
#include "game/services/TapticsUI.h"
#include "game/ui/DefaultSelection.h"
#include "game/ui/LanguageSelectUI.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/SpriteButton.h"
#include "game/ui/SwitchButton.h"

namespace pond {
namespace {

constexpr const char* kLayoutFile = "ui/settings.json";

// A switch on a row: its on and off looks, pressed as one button.
Talvik::SwitchButton& Switch(engine::World& world, const engine::JsonView& v, engine::GameObject& row,
                             Talvik::LocalizationManager& loc, std::function<void()> onPress) {
    // Each call builds a fresh copy of the same layout node, so the rows share one design but no
    // objects.
    engine::GameObject& node = engine::UiTree::Build(world, v, &row.transform());
    LocalizeTexts(node, loc);
    auto& sw = node.AddComponent<Talvik::SwitchButton>();
    sw.onObject = &Node(node, "On");
    sw.offObject = &Node(node, "Off");
    // The press does not change the look itself; that is left to the row's showState callback, so
    // the switch shows the state the component reports.
    node.AddComponent<Talvik::SpriteButton>().OnPointerDownEvent = std::move(onPress);
    return sw;
}

// May throw part way through, with some rows already built; the caller removes the remains.
void BuildLayout(engine::World& world, engine::GameObject& root, GameAssets& a, Talvik::TargetFrameRate* frameRate,
                 SettingsScreen& out) {
    const engine::ContentFile& doc = a.LayoutFile(kLayoutFile);
    const engine::JsonView v = doc.root();
    Talvik::LocalizationManager& loc = a.localization.manager;
    engine::GameObject& canvas = engine::UiTree::Build(world, v["layout"], &root.transform());
    LocalizeTexts(canvas, loc);
    engine::GameObject& panel = Node(canvas, "Panel");

    engine::GameObject& soundRow = Node(panel, "Sound");
    auto& sound = soundRow.AddComponent<Talvik::SoundUI>();
    Talvik::SoundUI* s = &sound;
    // The two need each other: the press handler takes the component, which exists already, and
    // showState can be set only once the switch has been built. Plain pointers will do, since both
    // sit under the same canvas.
    Talvik::SwitchButton* soundSwitch = &Switch(world, v["switch"], soundRow, loc, [s] { s->OnSoundToggle(); });
    sound.showState = [soundSwitch](bool on) { soundSwitch->SetState(on); };

    engine::GameObject& vibrationRow = Node(panel, "Vibration");
    auto& taptics = vibrationRow.AddComponent<Talvik::TapticsUI>();
    Talvik::TapticsUI* t = &taptics;
    Talvik::SwitchButton* vibrationSwitch = &Switch(world, v["switch"], vibrationRow, loc, [t] { t->OnButtonClick(); });
    taptics.showState = [vibrationSwitch](bool on) { vibrationSwitch->SetState(on); };

    engine::GameObject& batteryRow = Node(panel, "Battery");
    auto& battery = batteryRow.AddComponent<Talvik::BatteryUI>();
    battery.targetFrameRate = frameRate;
    Talvik::BatteryUI* b = &battery;
    Talvik::SwitchButton* batterySwitch = &Switch(world, v["switch"], batteryRow, loc, [b] { b->OnButtonClick(); });
    battery.showState = [batterySwitch](bool on) { batterySwitch->SetState(on); };
    // The row is hidden only after it is fully wired, so its layout nodes are needed even when no
    // setter is given.
    if (frameRate == nullptr) batteryRow.SetActive(false);

    engine::GameObject& grid = Node(panel, "Languages");
    auto& languages = grid.AddComponent<Talvik::LanguageSelectUI>();
    languages.manager = &loc;
    languages.store = &a.store;
    const engine::JsonView list = v["languages"];
    if (!list.isArray()) list.Fail("expected a list");
    Talvik::LanguageSelectUI* l = &languages;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string code = list[i].String("code");
        // Checked before the button is built, so a wrong code in the layout is reported at its own
        // place in the file.
        if (!Talvik::LocalizationManager::IsKnownLanguage(code)) list[i]["code"].Fail("unknown language '" + code + "'");
        engine::GameObject& button = engine::UiTree::Build(world, v["languageButton"], &grid.transform());
        button.SetName("Language" + code);
        NodeComponent<engine::UiText>(button, "Label")->SetText(list[i].String("name"));
        // Pairs the code with the mark that shows it as chosen; the click handler below keeps its
        // own copy of the code, as this one ends with the loop pass.
        languages.choices.push_back({code, &Node(button, "Selected")});
        button.AddComponent<Talvik::SpriteButton>().OnPointerDownEvent = [l, code] { l->OnLanguageClick(code); };
    }
    out.languages = &languages;

    Talvik::GameMessagesManager* messages = &a.messages;
    engine::GameObject& close = Node(panel, "Close");
    close.AddComponent<Talvik::SpriteButton>().OnPointerDownEvent = [messages] {
        messages->OnSingleScreenBackButtonClick();
    };
    // Enter or a controller's confirm: the first switch; the arrows move down the rows from there.
    auto& selection = canvas.AddComponent<Talvik::DefaultSelection>();
    // In order of preference: the close button comes second, after the sound switch.
    selection.preferred = {&soundSwitch->gameObject(), &close};
}

} // namespace

SettingsScreen BuildSettings(engine::World& world, GameAssets& a, Talvik::TargetFrameRate* frameRate) {
    // Held open until the function returns, so the components are wired before their creation
    // hooks run.
    engine::World::BuildScope scope(world);
    SettingsScreen out;
    engine::GameObject& root = world.CreateObject("SettingsScreen");
    auto& screen = root.AddComponent<Talvik::SettingsUI>();
    screen.playerData = &a.playerData;
    // Set before the layout is read, so the caller gets a screen even when the layout fails.
    out.screen = &screen;
    try {
        BuildLayout(world, root, a, frameRate, out);
    } catch (const engine::ContentError& e) {
        engine::Log::Error(std::string("SettingsBuilder: ") + e.what());
        // Takes the half-built rows away with their canvas. It is looked up by name, so the
        // layout's top node must be called "SettingsCanvas"; nothing is found when the failure
        // came before the canvas was made.
        if (engine::GameObject* canvas = engine::UiTree::Find(root, "SettingsCanvas")) world.DestroyImmediate(*canvas);
        // The language component lived under the canvas just destroyed, so the pointer must not be
        // handed out.
        out.languages = nullptr;
    }
    return out;
}

} // namespace pond
