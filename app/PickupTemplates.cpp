/*
 * Fills the shared assets with the object templates for toys, boosters and math gates. A template
 * is a lambda that builds one pick-up each time it is spawned, so it captures what it needs by
 * value and the assets by reference; the assets must outlive the templates. Boosters and gates
 * share PickupBase for their trigger, animator and coin, while toys go without it. Boosters and
 * gates are also sorted into one list per level, which needs the levels and the powerup records to
 * be loaded first.
 */
#include "app/Templates.h"

#include "app/GameAssets.h"
#include "app/LevelLook.h"
#include "app/TemplateParts.h"
#include "app/UnitBuilder.h"

#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/TextLabel.h"
#include "game/pickups/Coin.h"
#include "game/pickups/CoinAnimator.h"
#include "game/pickups/MathPowerup.h"
#include "game/pickups/PickableItem.h"
#include "game/pickups/TriggerFilter.h"
#include "game/units/DMToy.h"

namespace pond {
namespace {

// A pick-up's common parts: the coin, its trigger for units, its animator and the magnet mark.
PR::Coin& PickupBase(GameAssets& a, engine::GameObject& root, engine::Transform& body, engine::Transform* label) {
    // Creation follows the links: the collider and the animator exist before the coin that points
    // to them, and the coin before the filter whose callback calls it. The label may be null, as
    // it is for boosters, which show no number.
    auto& trigger = root.AddComponent<engine::SphereCollider>(a.templateSettings.pickups.triggerRadius, true);
    auto& animator = root.AddComponent<PR::CoinAnimator>();
    animator.targetTransform = &body;
    animator.valueTransform = label;
    animator.settings = &a.coinAnimator;
    auto& coin = root.AddComponent<PR::Coin>();
    coin.coinsController = &a.coins;
    coin.myCollider = &trigger;
    coin.coinAnimator = &animator;
    auto& filter = root.AddComponent<PR::TriggerFilter>();
    filter.tags = {kUnitTag};
    // The coin is captured by reference, which works because the coin and the filter are
    // components of the same object. The filter has kUnitTag as its single tag.
    filter.onTrigger = [&coin](engine::Collider& other) { coin.OnTrigger(other); };
    root.AddComponent<PR::PickableItem>();
    return coin;
}

void BuildToyTemplate(GameAssets& a) {
    Look& l = a.look;
    // The look is complete by now: its meshes and materials are found once here, not on every spawn.
    struct Parts {
        std::shared_ptr<engine::Mesh> body, head, beak;
        engine::Material* neutral;
        engine::Material* beakMat;
    };
    // The shared pointers are copied into the template and keep the meshes alive; the materials
    // are plain pointers and rely on the look to stay alive.
    const Parts parts{l.Mesh("toyBody"), l.Mesh("toyHead"), l.Mesh("toyBeak"), l.Mat("toyNeutral"), l.Mat("toyBeak")};
    a.toyTemplate = engine::ObjectTemplate("Toy", [&a, parts](engine::GameObject& root) {
        engine::GameObject& model = Child(root, "Model", glm::vec3(0.0f, 0.05f, 0.0f));
        auto& body = Part(model, "Body", parts.body, parts.neutral, {0.0f, 0.18f, 0.0f});
        Part(model, "Head", parts.head, parts.neutral, {0.0f, 0.48f, 0.16f});
        auto& beak = Part(model, "Beak", parts.beak, parts.beakMat, {0.0f, 0.46f, 0.38f}, {90.0f, 0.0f, 0.0f});
        // No trigger collider: the toy registry's sweep finds every contact, and a switched-off
        // collider on each of hundreds of toys would only cost the loop.
        auto& toy = root.AddComponent<PR::DMToy>();
        toy.toysController = &a.toys;
        toy.dmController = &a.dmController;
        toy.toyBody = &body;
        toy.toyBeak = &beak;
        toy.neutralMaterial = parts.neutral;
        // Both beak fields get the same material, so the beak looks the same in either state,
        // while the body has a neutral material of its own.
        toy.neutralBeakMaterial = parts.beakMat;
        toy.normalBeakMaterial = parts.beakMat;
        root.AddComponent<PR::PickableItem>();
        AddToyLook(a.levelLooks, root);
    });
}

// One template per timed powerup record, and each level's booster list in the order the level names them.
void BuildBoosterTemplates(GameAssets& a) {
    Look& l = a.look;
    for (const PR::PowerupData& record : a.powerups.powerups) {
        // Other powerup types, such as the math ones, get no booster template and so cannot be
        // found by id below.
        if (record.powerupType != PR::PowerupType::Speed && record.powerupType != PR::PowerupType::Magnet) continue;
        const int id = record.id;
        const bool speed = record.powerupType == PR::PowerupType::Speed;
        // The template is run long after this loop has ended, so the id and the kind are copied
        // and the record itself is not captured.
        a.boosterById[id] = engine::ObjectTemplate("Booster" + std::to_string(id), [&a, &l, id, speed](engine::GameObject& root) {
            engine::GameObject& body = Child(root, "Body", glm::vec3(0.0f));
            Part(body, "Base", l.Mesh("boosterBase"), l.Mat("boosterBase"), {0.0f, 0.06f, 0.0f});
            if (speed)
                Part(body, "Icon", l.Mesh("boosterSpeed"), l.Mat("boosterSpeed"), {0.0f, 0.55f, 0.0f}, {-90.0f, 0.0f, 0.0f});
            else
                Part(body, "Icon", l.Mesh("boosterMagnet"), l.Mat("boosterMagnet"), {0.0f, 0.55f, 0.0f}, {90.0f, 0.0f, 0.0f});
            PR::Coin& coin = PickupBase(a, root, body.transform(), nullptr);
            coin.powerupId = id;
        });
    }

    for (const LevelData& level : a.levels) {
        auto list = std::make_unique<PR::TemplatesList>();
        for (int id : level.boosterIds) {
            // find is used because indexing the map would quietly add an empty template for an
            // unknown id. With ids 2 and 9 and no template for 9, the error is logged and the list
            // holds 2 alone.
            auto it = a.boosterById.find(id);
            if (it == a.boosterById.end()) {
                engine::Log::Error("Level " + std::to_string(level.id) + ": no booster pick-up for powerup id " +
                                   std::to_string(id) + "; skipped");
                continue;
            }
            list->templates.push_back({id, it->second});
        }
        // Added even when it is empty, so the lists stay in step with the order of the levels.
        a.levelBoosters.push_back(std::move(list));
    }
}

// Math gates: one template per authored gate kind of each level, coloured by its first powerup's kind.
void BuildGateTemplates(GameAssets& a) {
    for (const LevelData& level : a.levels) {
        std::vector<PR::WeightedTemplate> gates;
        for (const MathGateTemplateData& g : level.mathTemplates) {
            std::vector<int> ids = g.ids;
            // Each gate needs at least one id, because front() on an empty list is undefined. The
            // remaining ids do not affect the colour.
            const PR::PowerupData* first = a.powerups.GetPowerupById(ids.front());
            // Plus is the fallback: it also covers a first id that has no record, where the
            // pointer is null.
            std::string matName = "gatePlus";
            if (first != nullptr && first->powerupType == PR::PowerupType::MathMinus) matName = "gateMinus";
            if (first != nullptr && first->powerupType == PR::PowerupType::MathMultiply) matName = "gateMultiply";
            auto t = std::make_unique<engine::ObjectTemplate>("MathGate", [&a, ids, matName](engine::GameObject& root) {
                // The mesh and the material are looked up by name on each spawn here, unlike the
                // toy's, which are found once.
                Look& l = a.look;
                const PickupSettings& s = a.templateSettings.pickups;
                engine::GameObject& body = Child(root, "Body", glm::vec3(0.0f));
                Part(body, "Panel", l.Mesh("gate"), l.Mat(matName), {0.0f, 0.55f, 0.0f});
                engine::GameObject& labelObject = Child(root, "Label", glm::vec3(0.0f, s.gateLabelHeight, 0.0f));
                auto& label = labelObject.AddComponent<engine::TextLabel>();
                label.size = s.gateLabelSize;
                PR::Coin& coin = PickupBase(a, root, body.transform(), &labelObject.transform());
                auto& math = root.AddComponent<PR::MathPowerup>();
                // The gate carries its whole id list, whereas a booster sets a single powerupId on
                // its coin. The MathPowerup gets the coin, the label and the records, which link
                // the ids to the shown text.
                math.ids.assign(ids.begin(), ids.end());
                math.powerup = &coin;
                math.mathLabel = &label;
                math.settings = &a.powerups;
            });
            // The raw pointer is taken before the owner is moved away on the next line; the other
            // way round it would be null. Moving a unique_ptr leaves the template where it is, so
            // the pointer stays valid while mathTemplates grows.
            gates.push_back({g.weight, t.get()});
            a.mathTemplates.push_back(std::move(t));
        }
        a.levelGates.push_back(std::move(gates));
    }
}

} // namespace

void BuildPickupTemplates(GameAssets& a) {
    BuildToyTemplate(a);
    BuildBoosterTemplates(a);
    BuildGateTemplates(a);
}

} // namespace pond
