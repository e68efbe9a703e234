/*
 * Picks a colour and a skin for each agent of a match and puts them on its unit. Two pools start
 * as the full lists of colour indexes and skin ids minus the player's own entries. Bots draw from
 * the pools without putting anything back, while the player's agent takes the profile's values
 * directly. Both pools are rebuilt on every call, so no draw carries over to the next one.
 */
#include "game/skins/DMSkinsController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "game/match/AgentIds.h"
#include "game/match/DeathMatchAgent.h"
#include "game/match/DeathMatchController.h"
#include "game/profile/PlayerData.h"
#include "game/skins/DeathMatchAgentMaterial.h"
#include "game/skins/MaterialsCollection.h"
#include "game/skins/SkinsCollection.h"
#include "game/skins/UnitSkinBehaviour.h"

#include <algorithm>

namespace Talvik::PondRush {

namespace {

// Drops one occurrence at most; a value that is not in the list leaves it unchanged, so a stale
// profile id does no harm here.
void RemoveFirst(std::vector<int>& list, int value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}

// Takes a random entry out of the pool. An exhausted pool is refilled (without the player's entry
// when there is anything else), so extra units repeat an earlier pick instead of going undressed.
int Draw(std::vector<int>& pool, const std::vector<int>& refill, int playerValue, const char* what,
         engine::Random& random) {
    if (pool.empty()) {
        pool = refill;
        // With colours 0, 1, 2 and player colour 1, the refill is 0, 2 again. With a single colour
        // 0 that the player also wears, removing it would leave nothing to draw, so it stays and
        // the bot shares it.
        if (pool.size() > 1) RemoveFirst(pool, playerValue);
        engine::Log::Warning(std::string("DMSkinsController: more units than ") + what + ", reusing them");
    }
    // Reached only when the catalogue itself is empty, since a refill from a non-empty list keeps
    // at least one entry.
    if (pool.empty()) return playerValue;
    const int position = random.Range(0, static_cast<int>(pool.size()));
    const int value = pool[static_cast<std::size_t>(position)];
    pool.erase(pool.begin() + position);
    return value;
}

} // namespace

void DMSkinsController::ApplySkins(engine::Random& random) {
    if (playerData == nullptr || agentsController == nullptr || materialsCollection == nullptr ||
        skinsCollection == nullptr) {
        engine::Log::Error("DMSkinsController: not wired (profile, agents, colours and skins are needed); units keep their looks");
        return;
    }
    const auto& materials = materialsCollection->GetMaterials();
    const int playerMaterial = playerData->TorsoMaterialId();
    const int playerSkin = playerData->CurrentSkinId();

    std::vector<int> allMaterials;
    for (int i = 0; i < static_cast<int>(materials.size()); ++i) allMaterials.push_back(i);
    std::vector<int> allSkins;
    for (const auto& skin : skinsCollection->GetAllSkins()) allSkins.push_back(skin.id);

    // The full lists stay untouched beside the pools because Draw refills from them.
    _materialIndexes = allMaterials;
    RemoveFirst(_materialIndexes, playerMaterial);
    _skinIds = allSkins;
    RemoveFirst(_skinIds, playerSkin);

    for (const auto& [id, agent] : agentsController->GetAgents()) {
        if (agent == nullptr) continue;
        int materialIndex = playerMaterial;
        int skinId = playerSkin;
        if (id != kPlayerAgentId) {
            materialIndex = Draw(_materialIndexes, allMaterials, playerMaterial, "unit colours", random);
            skinId = Draw(_skinIds, allSkins, playerSkin, "skins", random);
        }

        engine::GameObject& unit = agent->gameObject();
        DeathMatchAgentMaterial* material = agent->agentMaterial != nullptr
                                                ? agent->agentMaterial
                                                : unit.GetComponent<DeathMatchAgentMaterial>();
        if (material != nullptr) {
            const UnitMaterialData* data = materialsCollection->Get(materialIndex);
            // A bot's index comes from the list itself, so this mainly catches a profile colour
            // beyond the current list. Colour 0 is missing too when the list is empty, and then
            // the unit keeps its material.
            if (data == nullptr) {
                engine::Log::Error("DMSkinsController: colour " + std::to_string(materialIndex) +
                                   " is not in the colour list, using colour 0");
                data = materialsCollection->Get(0);
            }
            if (data != nullptr) {
                material->SetMaterialData(data);
                material->ApplyMaterial();
            }
        }
        if (auto* skin = unit.GetComponent<UnitSkinBehaviour>()) skin->ApplySkinById(skinId);
    }
}

} // namespace Talvik::PondRush
