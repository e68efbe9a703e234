/*
 * Places copies of a template at random points in circular zones. For each object Spawn picks a
 * zone, a point in it and a template, creates the object under objectsRoot and, if asked, lets it
 * rise. Zones come either from a radius-weighted draw or from a bag that empties before it
 * refills. Both pickers keep state that is built from the settings on first use and survives
 * between Spawn calls, so the zones should be final before the first pick.
 */
#include "game/pickups/AreaSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "game/look/RandomRotator.h"
#include "game/pickups/TemplatesList.h"

#include <algorithm>

namespace Talvik::PondRush {

void AreaSpawner::OnStart() {
    if (spawnOnStart) Spawn(0, false);
}

void AreaSpawner::Spawn(int count, bool animate) {
    if (count <= 0) count = settings.GetToysCount();
    if (count <= 0) return;
    if (settings.GetSpawnZonesCount() == 0) {
        engine::Log::Error("AreaSpawner: " + gameObject().name() + " has no spawn zones");
        return;
    }

    engine::Random& random = world().random();
    // A request for 1200 still creates 1000 objects, and the error is logged after the loop.
    const int total = std::min(count, kMaxObjectsPerSpawn);
    for (int i = 0; i < total; ++i) {
        const SpawnZone zone = settings.GetSpawnZoneByIndex(ChooseZoneIndex());
        const glm::vec2 u = random.InsideUnitCircle();
        // Drawn anew for each object, so one batch can mix templates. A missing or invalid one
        // ends the batch, but objects already created stay.
        const engine::ObjectTemplate* objectToCreate =
            templatesList != nullptr ? templatesList->GetRandomTemplate(random) : objectTemplate;
        if (objectToCreate == nullptr || !objectToCreate->valid()) {
            engine::Log::Error("AreaSpawner: " + gameObject().name() + " has no template to create");
            return;
        }
        engine::GameObject& object = objectToCreate->Instantiate(world(), objectsRoot);
        // The random circle lies flat: its second coordinate goes to z, and the height is the
        // zone's own.
        object.transform().SetLocalPosition(glm::vec3(zone.position.x + u.x * zone.circleRadius, zone.position.y,
                                                      zone.position.z + u.y * zone.circleRadius));
        if (animate) Rise(object);
    }
    if (count > kMaxObjectsPerSpawn) engine::Log::Error("Infinity cycle!");
}

int AreaSpawner::ChooseZoneIndex() { return useWeightedSearch ? WeightedZoneIndex() : ShuffledZoneIndex(); }

int AreaSpawner::WeightedZoneIndex() {
    const int zones = settings.GetSpawnZonesCount();
    if (zones == 0) return 0;
    if (_weights.empty()) {
        // Running sums turn the radii into intervals: radii 1, 3 and 2 give 1, 4 and 6. A draw of
        // 3.5 then lands on the second zone, as 4 is the first sum not below it.
        float sum = 0.0f;
        for (const SpawnZone& zone : settings.spawnZones) {
            sum += zone.circleRadius;
            _weights.push_back(sum);
        }
    }
    const float r = world().random().Value() * _weights.back();
    for (std::size_t i = 0; i < _weights.size(); ++i)
        if (_weights[i] >= r) return static_cast<int>(i);
    return static_cast<int>(_weights.size()) - 1;
}

int AreaSpawner::ShuffledZoneIndex() {
    if (_areaIndexes.empty())
        for (int i = 0; i < settings.GetSpawnZonesCount(); ++i) _areaIndexes.push_back(i);
    if (_areaIndexes.empty()) return 0;
    const int position = world().random().Range(0, static_cast<int>(_areaIndexes.size()));
    const int index = _areaIndexes[static_cast<std::size_t>(position)];
    // Removing the index keeps a zone from repeating until the bag is empty. With three zones each
    // comes up once in three picks, though the last of one bag may open the next.
    _areaIndexes.erase(_areaIndexes.begin() + position);
    return index;
}

void AreaSpawner::Rise(engine::GameObject& object) {
    if (auto* rotator = object.GetComponent<Animations::RandomRotator>()) rotator->Rotate();
    engine::Transform& t = object.transform();
    glm::vec3 local = t.localPosition();
    local.y -= kRiseDepth;
    t.SetLocalPosition(local);
    // OutBack overshoots the target slightly before settling, so the object bobs up out of the
    // water.
    engine::tweens::LocalMoveY(t, 0.0f, kRiseSeconds).SetEase(engine::Ease::OutBack);
}

} // namespace Talvik::PondRush
