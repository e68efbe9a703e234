/*
 * Builds the game's long-lived objects in dependency order: content tables first, then the
 * pointers between them, then the templates made from both. The objects point at each other's
 * addresses inside this one instance, which is why it cannot be copied and must outlive whatever
 * uses its templates.
 */
#include "app/GameAssets.h"

#include "app/Templates.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"

namespace pond {

GameAssets::GameAssets(engine::KeyValueStore& storeRef)
    : store(storeRef),
      playerLevelups(Talvik::PlayerLevelups::Load()),
      unitLevelups(Talvik::UnitLevelups::Load()),
      placeDelta(Talvik::LeaderboardPlaceDelta::Load()),
      nicks(Talvik::NicksCollection::Load()),
      skins(PR::SkinsCollection::Load()),
      colours(PR::MaterialsCollection::Load()),
      powerups(PR::PowerupsSettings::Load()),
      powerData(PR::DeathMatchAgentPowerData::Load()),
      coinAnimator(PR::CoinAnimatorSettings::Load()),
      playerData(storeRef) {
    // Levels, worlds and bots are required: without them there is no match to play.
    engine::ContentFile levelsFile = engine::ContentFile::Load("levels.json");
    balance = PR::GameBalance::FromJson(levelsFile.root()["gameBalance"]);
    levels = ReadLevels(levelsFile.root());
    // Checks worlds against levels while both are at hand, so a world naming pool 7 when no level
    // has id 7 stops the start with its level range in the message.
    for (const auto& world : balance.worlds) {
        bool found = false;
        for (const auto& level : levels) found = found || level.id == world.poolId;
        if (!found)
            levelsFile.root()["gameBalance"].Fail("world of levels " + std::to_string(world.firstLevelIndex) + "-" +
                                                  std::to_string(world.lastLevelIndex) + " names pool " +
                                                  std::to_string(world.poolId) + ", which no level has");
    }
    engine::ContentFile botsFile = engine::ContentFile::Load("bots.json");
    botsDifficulty.Load(botsFile.root()["difficulty"]);
    botSettings = PR::BotSettings::FromJson(botsFile.root());

    // The profile is given plain pointers to sibling members, so nothing here passes ownership.
    playerData.skinsCollection = &skins;
    playerData.unitLevelups = &unitLevelups;
    playerData.playerLevelups = &playerLevelups;
    playerData.placeDelta = &placeDelta;
    botsDifficulty.playerData = &playerData;

    registries().Wire();

    skinsController.playerData = &playerData;
    skinsController.agentsController = &dmController;
    skinsController.materialsCollection = &colours;
    skinsController.skinsCollection = &skins;

    // Last, because the builders take the whole object and may read any table or link set above.
    BuildTemplates();
}

GameAssets::~GameAssets() = default;

void GameAssets::BuildTemplates() {
    // Comes first because the level looks are loaded with `look`, and the level templates in turn
    // need those looks.
    BuildLookAssets(*this);
    levelLooks.Load(look, levels);
    BuildEffectTemplates(*this);
    BuildPickupTemplates(*this);
    BuildUnitTemplates(*this);
    BuildLevelTemplates(*this);
}

// The returned reference stays valid as more layouts are read, since inserting into a std::map
// does not move its entries.
const engine::ContentFile& GameAssets::LayoutFile(const std::string& relativePath) {
    const std::string key = (engine::ContentRoot() / relativePath).string();
    auto it = _layouts.find(key);
    // Load runs before emplace is entered, so when it throws the map is left unchanged.
    if (it == _layouts.end()) it = _layouts.emplace(key, engine::ContentFile::Load(relativePath)).first;
    return it->second;
}

} // namespace pond
