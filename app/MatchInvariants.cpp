/*
 * Walks the state of a running match once and turns each breach of its rules into a line of text.
 * The agent pass checks every registered agent and then the toys in its tail, and a second pass
 * takes the free toys. Both feed one set of toys already met, so a toy that sits in a tail and is
 * also listed as free is caught. The stale position count and the coin balance come last.
 */
#include "app/MatchInvariants.h"

#include "app/GameAssets.h"

#include "engine/scene/GameObject.h"
#include "game/match/DeathMatchAgent.h"
#include "game/units/DMToy.h"

#include <cmath>
#include <set>

namespace pond {
namespace {

namespace PR = Talvik::PondRush;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

std::vector<std::string> CheckMatchInvariants(const GameAssets& assets) {
    std::vector<std::string> broken;
    std::set<const engine::Transform*> seen;
    // insert().second is false when the toy is already in the set. The line names the place of the
    // repeat, not of the first listing, and a toy met three times gives two lines.
    auto toyOnce = [&](const engine::Transform* toy, const std::string& where) {
        if (!seen.insert(toy).second) broken.push_back("a toy is listed twice (" + where + ")");
    };
    for (const auto& [id, agent] : assets.dmController.GetAgents()) {
        const std::string name = "agent " + std::to_string(id);
        // Reported and skipped, because the checks below call through the pointer.
        if (agent == nullptr) {
            broken.push_back(name + " is registered as null");
            continue;
        }
        if (agent->GetAgentId() != id) broken.push_back(name + " carries id " + std::to_string(agent->GetAgentId()));
        // Dead agents are exempt from the power rule, but their position and tail are still
        // checked.
        if (!agent->IsDead() && agent->GetPower() < 1)
            broken.push_back(name + " has power " + std::to_string(agent->GetPower()));
        if (!Finite(agent->gameObject().transform().position())) broken.push_back(name + " has a position off the map");
        if (const auto* tail = assets.toys.GetTailToys(id)) {
            for (const engine::Transform* toy : *tail) {
                toyOnce(toy, "tail of " + name);
                const auto* t = toy->gameObject().GetComponent<PR::DMToy>();
                // A toy object without a DMToy component passes the owner check, though it still
                // counts for the duplicate check.
                if (t != nullptr && t->GetOwnerId() != id)
                    broken.push_back("a toy in the tail of " + name + " is owned by " + std::to_string(t->GetOwnerId()));
            }
        }
    }
    for (const engine::Transform* toy : assets.toys.GetIdleToys()) {
        toyOnce(toy, "free toys");
        const auto* t = toy->gameObject().GetComponent<PR::DMToy>();
        if (t != nullptr && !t->IsFree()) broken.push_back("a free toy is owned by " + std::to_string(t->GetOwnerId()));
        if (!Finite(toy->position())) broken.push_back("a free toy has a position off the map");
    }
    if (const std::size_t stale = assets.toys.CountStaleIdlePositions(); stale > 0)
        broken.push_back(std::to_string(stale) + " free toys moved without telling the toy registry");
    if (assets.playerData.Coins() < 0) broken.push_back("coins below 0: " + std::to_string(assets.playerData.Coins()));
    return broken;
}

} // namespace pond
