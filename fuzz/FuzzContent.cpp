// Any bytes as a content file, read by every content reader: only ContentError may come out.
#include "app/CameraRig.h"
#include "app/LevelData.h"
#include "app/TemplateSettings.h"
#include "engine/content/Content.h"
#include "game/bots/BotSettings.h"
#include "game/bots/BotsDifficulty.h"
#include "game/match/DeathMatchAgentPowerData.h"
#include "game/match/GameBalance.h"
#include "game/pickups/BoosterHudSettings.h"
#include "game/pickups/CoinAnimatorSettings.h"
#include "game/pickups/FxManager.h"
#include "game/pickups/PowerupsSettings.h"
#include "game/profile/LeaderboardPlaceDelta.h"
#include "game/profile/NicksCollection.h"
#include "game/profile/PlayerLevelups.h"
#include "game/profile/UnitLevelups.h"
#include "game/services/AdsSettings.h"
#include "game/services/ServicesSettings.h"
#include "game/services/SimulatedAdSdk.h"
#include "game/services/SoundManagerSettings.h"
#include "game/skins/MaterialsCollection.h"
#include "game/skins/SkinsCollection.h"
#include "game/ui/MatchScreenSettings.h"
#include "game/ui/ScreensSettings.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace PR = Talvik::PondRush;

// Parses the bytes once and hands the same root to each reader in turn. Results are thrown away:
// the check is which exceptions come out. Anything but ContentError leaves the function uncaught,
// which libFuzzer reports as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Declared outside the try so that the parsed content is still alive while the readers below
    // use its root.
    engine::ContentFile file;
    try {
        // The size is passed on because the bytes carry no terminator and may hold zeros in the
        // middle.
        file = engine::ContentFile::Parse(std::string(reinterpret_cast<const char*>(data), size), "content/fuzz.json");
    } catch (const engine::ContentError&) {
        // Without a parsed document there is no root to read, so a refused input ends the run as a
        // normal one.
        return 0;
    }
    const engine::JsonView root = file.root();
    // The lambdas hold root by reference, which works because they run before this function
    // returns. A further reader is covered once it gets a line here.
    const std::function<void()> readers[] = {
        [&] { pond::ReadLevels(root); },
        [&] { PR::GameBalance::FromJson(root); },
        [&] { PR::BotSettings::FromJson(root); },
        [&] { PR::BotsDifficulty().Load(root); },
        [&] { PR::DeathMatchAgentPowerData::FromJson(root); },
        [&] { PR::BoosterHudSettings::FromJson(root); },
        [&] { PR::CoinAnimatorSettings::FromJson(root); },
        [&] { PR::FxManagerSettings::FromJson(root, PR::FxManagerSettings::Templates{}); },
        [&] { PR::PowerupsSettings::FromJson(root); },
        [&] { Talvik::LeaderboardPlaceDelta::FromJson(root); },
        [&] { Talvik::NicksCollection::FromJson(root); },
        [&] { Talvik::PlayerLevelups::FromJson(root); },
        [&] { Talvik::UnitLevelups::FromJson(root); },
        [&] { Talvik::AdsSettings::FromJson(root); },
        [&] { Talvik::Utils::ServicesSettings::FromJson(root); },
        [&] { Talvik::SimulatedAdSdkSettings::FromJson(root); },
        [&] { Talvik::SoundManagerSettings::FromJson(root); },
        [&] { PR::MaterialsCollection::FromJson(root); },
        [&] { PR::SkinsCollection::FromJson(root); },
        [&] { PR::MatchScreenSettings::FromJson(root); },
        [&] { pond::CameraRigSettings::FromJson(root); },
        [&] { pond::TemplateSettings::FromJson(root); },
        [&] { PR::ScreensSettings::FromJson(root); },
    };
    // The try sits inside the loop so that one reader's refusal does not hide the rest: a document
    // that ReadLevels rejects still reaches GameBalance and those after it.
    for (const auto& read : readers) {
        try {
            read();
        } catch (const engine::ContentError&) {
        }
    }
    return 0;
}
