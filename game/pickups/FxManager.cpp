/*
 * Keeps a pool of ready-made effect objects for each effect type and lends them out for a limited
 * time. Settings are read from JSON and turned into pools on creation; a spawn picks a free
 * object, or makes one more, places it and records it with its remaining lifetime. Each frame
 * counts those lifetimes down and returns expired objects to the manager. The settings, the
 * type-to-index cache and the pools must agree, and the two active lists run in parallel, one
 * index meaning the same effect in both.
 */
#include "game/pickups/FxManager.h"

#include "engine/content/Content.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace Talvik::PondRush {

namespace {
FxManager* g_instance = nullptr;
}

std::string FxTypeName(FxType type) {
    switch (type) {
    case FxType::MathPlus: return "MathPlus";
    case FxType::MathMinus: return "MathMinus";
    case FxType::MathMultiply: return "MathMultiply";
    case FxType::Magnet: return "Magnet";
    case FxType::Speedup: return "Speedup";
    case FxType::DuckyTake: return "DuckyTake";
    }
    // A value outside the listed types still gets a printable name, its number, which keeps log
    // messages usable.
    return std::to_string(static_cast<int>(type));
}

std::optional<FxType> FxTypeFromName(std::string_view name) {
    // The search stops at DuckyTake, so a type with a higher value is not found by name until this
    // bound is moved.
    for (int i = 0; i <= static_cast<int>(FxType::DuckyTake); ++i)
        if (FxTypeName(static_cast<FxType>(i)) == name) return static_cast<FxType>(i);
    return std::nullopt;
}

FxManagerSettings FxManagerSettings::FromJson(const engine::JsonView& root, const Templates& templates) {
    return FromJson(root, [&templates](FxType type, const engine::JsonView&) {
        auto it = templates.find(type);
        // A type without an entry yields an empty template, which the other overload logs and
        // leaves out.
        return it != templates.end() ? it->second : engine::ObjectTemplate();
    });
}

FxManagerSettings FxManagerSettings::FromJson(const engine::JsonView& root, const MakeTemplate& makeTemplate) {
    FxManagerSettings settings;
    engine::JsonView list = root["effects"];
    if (!list.isArray()) list.Fail("expected an array of effect records");
    for (std::size_t i = 0; i < list.size(); ++i) {
        engine::JsonView rec = list[i];
        const std::string name = rec.String("type");
        std::optional<FxType> type = FxTypeFromName(name);
        if (!type) rec["type"].Fail("unknown effect type '" + name + "'");
        Fx fx;
        fx.fxType = *type;
        fx.poolSize = rec.Int("poolSize", fx.poolSize, {0, 256});
        fx.lifeTime = rec.Float("lifeTime", fx.lifeTime, {0.0f, 60.0f});
        fx.onlyVisibleByCamera = rec.Bool("onlyVisibleByCamera", fx.onlyVisibleByCamera);
        // Zero is refused along with NaN and infinity, as each effect must be shown for some
        // finite time.
        if (!std::isfinite(fx.lifeTime) || fx.lifeTime <= 0.0f) rec["lifeTime"].Fail("must be more than 0 seconds");
        fx.fxTemplate = makeTemplate(fx.fxType, rec);
        // A missing template costs only this record, whereas a bad field fails the whole list and
        // Load then falls back to no effects.
        if (!fx.fxTemplate.valid()) {
            engine::Log::Error(list.file() + ": effect " + name + " has no template; left out");
            continue;
        }
        settings.effects.push_back(std::move(fx));
    }
    return settings;
}

FxManagerSettings FxManagerSettings::Load(const Templates& templates, const std::string& relativePath) {
    return Load([&templates](FxType type, const engine::JsonView&) {
        auto it = templates.find(type);
        return it != templates.end() ? it->second : engine::ObjectTemplate();
    }, relativePath);
}

FxManagerSettings FxManagerSettings::Load(const MakeTemplate& makeTemplate, const std::string& relativePath) {
    return engine::LoadOptional(
        relativePath, "FxManagerSettings", "no effect will be shown",
        [&makeTemplate](const engine::JsonView& root) { return FromJson(root, makeTemplate); },
        [] { return FxManagerSettings{}; });
}

FxManager* FxManager::Instance() { return g_instance; }
void FxManager::SetInstance(FxManager* value) { g_instance = value; }

FxType FxManager::GetFxTypeByPowerup(PowerupType powerupType) {
    switch (powerupType) {
    case PowerupType::Speed: return FxType::Speedup;
    case PowerupType::Magnet: return FxType::Magnet;
    case PowerupType::MathPlus: return FxType::MathPlus;
    case PowerupType::MathMinus: return FxType::MathMinus;
    // The powerup types not listed above share the multiply effect, so a new type shows it until
    // it gets its own case.
    default: return FxType::MathMultiply;
    }
}

void FxManager::OnCreate() {
    _mainCamera.Reset(mainCamera);
    // The pools are built before the manager is published, so nobody reaches it through Instance
    // while they are still empty.
    BuildPools();
    SetInstance(this);
}

// A newer manager may already have taken the static pointer; only a pointer to this one is
// cleared.
void FxManager::OnDestroy() {
    // The static accessor must never hand out a manager that is gone.
    if (g_instance == this) g_instance = nullptr;
}

engine::Camera* FxManager::MainCamera() {
    if (!_mainCamera) _mainCamera.Reset(engine::Camera::Main(world()));
    return _mainCamera.Get();
}

void FxManager::BuildPools() {
    _settingsCache.clear();
    if (settings == nullptr) {
        engine::Log::Error("FxManager: no settings, no effect can be spawned");
        return;
    }
    const std::vector<Fx>& effects = settings->Effects();
    for (std::size_t i = 0; i < effects.size(); ++i) {
        // Must precede GrowPool, which finds the template through this index. If a type is listed
        // twice, the later record decides lifetime and visibility but the objects add up: pool
        // sizes 3 and 5 give 8 objects, the first 3 from the earlier template.
        _settingsCache[effects[i].fxType] = i;
        GrowPool(effects[i].fxType, effects[i].poolSize);
    }
    // Room for every pooled effect at once and as many again, so handing effects out and taking
    // them back allocates nothing.
    for (auto& [type, pool] : _objectsPool) pool.reserve(2 * pool.size());
    // Comes after the pools have reserved, because it sums their capacities.
    ReserveActiveLists();
}

// Raises capacity only and creates no objects; the pool still grows one by one as effects are
// needed. A type without a pool is ignored.
void FxManager::ReserveRoom(FxType fxType, std::size_t onAtOnce) {
    auto it = _objectsPool.find(fxType);
    if (it == _objectsPool.end()) return;
    it->second.reserve(onAtOnce);
    ReserveActiveLists();
}

void FxManager::ReserveActiveLists() {
    // Every type's list full at once.
    std::size_t room = 0;
    // Pools of 4 and 8 objects, each reserved to twice its size, give the active lists room for at
    // least 24 effects.
    for (const auto& [type, pool] : _objectsPool) room += pool.capacity();
    _activeObjects.reserve(room);
    _activeObjectsLifeTime.reserve(room);
    _objectsToDestroy.reserve(room);
}

void FxManager::GrowPool(FxType fxType, int count) {
    // This creates the type's entry even for a count of 0, so an effect with an empty pool is
    // still known to Spawn and gets its first object on demand.
    auto& pool = _objectsPool[fxType];
    const Fx& fx = settings->Effects()[_settingsCache.at(fxType)];
    for (int i = 0; i < count; ++i) {
        engine::GameObject& obj =
            fx.fxTemplate.Instantiate(world(), transform().position(), glm::quat(1, 0, 0, 0), &transform());
        obj.SetActive(false);
        // Pooled inactive, its particle systems take their room now rather than at first use.
        engine::ParticleSystem::ReserveAllUnder(obj);
        pool.emplace_back(&obj);
    }
}

bool FxManager::IsVisible(const glm::vec3& position) {
    engine::Camera* camera = MainCamera();
    // With no camera to judge by, the effect counts as visible.
    if (camera == nullptr) return true;
    const glm::vec3 v = camera->WorldToViewportPoint(position);
    // A point behind the camera has a negative z and is rejected even when its x and y fall inside
    // the view. For example (0.5, 0.5, 3) is visible and (1.2, 0.5, 3) is not.
    return v.z >= 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
}

std::size_t FxManager::PoolSize(FxType fxType) const {
    auto it = _objectsPool.find(fxType);
    if (it == _objectsPool.end()) return 0;
    // Destroyed objects stay in the pool as empty references until the next spawn of their type,
    // so only live ones are counted.
    return static_cast<std::size_t>(
        std::count_if(it->second.begin(), it->second.end(), [](const auto& ref) { return static_cast<bool>(ref); }));
}

engine::GameObject* FxManager::SpawnEffect(FxType fxType, const glm::vec3& position, const glm::quat& rotation,
                                           engine::Transform* parent) {
    return Spawn(fxType, position, position, rotation, parent);
}

void FxManager::SetGameUITransform(engine::Transform* gameUI) {
    _gameUI.Reset(gameUI != nullptr ? &gameUI->gameObject() : nullptr);
}

engine::GameObject* FxManager::SpawnGameUIEffect(FxType fxType, const glm::vec3& position,
                                                 const glm::quat& rotation) {
    engine::Camera* camera = MainCamera();
    if (camera == nullptr) {
        engine::Log::Warning("FxManager: no main camera, UI effect " + FxTypeName(fxType) + " skipped");
        return nullptr;
    }
    glm::vec3 screen = camera->WorldToScreenPoint(position);
    // The depth from the camera is dropped, leaving a flat position in screen pixels.
    screen.z = 0.0f;
    // Visibility is judged where the camera sees the world point, not on the screen coordinates.
    engine::GameObject* ui = _gameUI.Get();
    // If the UI is unset or gone, the parent is null and the effect stays under the manager.
    return Spawn(fxType, position, screen, rotation, ui != nullptr ? &ui->transform() : nullptr);
}

engine::GameObject* FxManager::Spawn(FxType fxType, const glm::vec3& seenAt, const glm::vec3& position,
                                     const glm::quat& rotation, engine::Transform* parent) {
    auto poolIt = _objectsPool.find(fxType);
    if (poolIt == _objectsPool.end()) {
        engine::Log::Error(engine::Format("FxManager {0} fx not found!", {FxTypeName(fxType)}));
        return nullptr;
    }
    // The lookup cannot miss here, since a pool is made only for a type already in the cache.
    const Fx& fx = settings->Effects()[_settingsCache.at(fxType)];
    // Null is an ordinary result for an effect out of view and is not logged, so callers must
    // expect it.
    if (fx.onlyVisibleByCamera && !IsVisible(seenAt)) return nullptr;

    auto& pool = poolIt->second;
    // Objects destroyed together with a unit they were parented to are gone for good.
    pool.erase(std::remove_if(pool.begin(), pool.end(), [](const auto& ref) { return !ref; }), pool.end());
    engine::GameObject* obj = nullptr;
    for (const auto& ref : pool) {
        engine::GameObject* candidate = ref.Get();
        if (candidate->activeSelf()) continue;
        // Something switched a handed-out object off early: it is still counted, so it is not free.
        if (std::find(_activeObjects.begin(), _activeObjects.end(), candidate) != _activeObjects.end()) continue;
        obj = candidate;
        break;
    }
    if (obj == nullptr) {
        // All objects are in use, so the pool grows by one; the new object is appended, which
        // makes it the last entry.
        GrowPool(fxType, 1);
        obj = pool.back().Get();
    }
    // Parenting without keeping the world placement can shift the object, so the position and
    // rotation are set afterwards.
    if (parent != nullptr) obj->transform().SetParent(parent, false);
    obj->transform().SetPositionAndRotation(position, rotation);
    obj->SetActive(true);
    _activeObjects.emplace_back(obj);
    _activeObjectsLifeTime.push_back(fx.lifeTime);
    return obj;
}

void FxManager::OnFrame() {
    if (_activeObjects.empty()) return;
    const float dt = time().deltaTime;
    for (std::size_t i = 0; i < _activeObjects.size(); ++i) {
        // A lifetime of 1 second at 0.4 per frame goes to 0.6, 0.2 and -0.2, so the effect is
        // taken back in the third frame.
        _activeObjectsLifeTime[i] -= dt;
        if (_activeObjectsLifeTime[i] <= 0.0f || !_activeObjects[i]) _objectsToDestroy.push_back(i);
    }
    // The indices were gathered in rising order and are worked from the back, because each removal
    // shifts the later entries: with 1 and 3 due, removing 3 first leaves 1 valid.
    for (auto it = _objectsToDestroy.rbegin(); it != _objectsToDestroy.rend(); ++it) TakeBack(*it);
    _objectsToDestroy.clear();
}

void FxManager::ClearParticles(engine::Transform& t) {
    // Walked by hand: a list of the particle systems would be made for every effect taken back.
    for (const auto& c : t.gameObject().components())
        if (auto* ps = dynamic_cast<engine::ParticleSystem*>(c.get()); ps != nullptr && !ps->destroyed()) ps->Clear();
    for (engine::Transform* child : t.children()) ClearParticles(*child);
}

void FxManager::TakeBack(std::size_t index) {
    // An object destroyed while lent out has nothing to reset, but its entries below must still
    // go.
    if (engine::GameObject* obj = _activeObjects[index].Get()) {
        obj->SetActive(false);
        // Particles left from this use would otherwise show up when the object is next switched
        // on.
        ClearParticles(obj->transform());
        // Brought back under the manager, the object no longer shares the fate of the unit it was
        // attached to.
        if (obj->transform().parent() != &transform()) obj->transform().SetParent(&transform(), false);
    }
    // Both lists lose the same index, or the remaining lifetimes would belong to the wrong
    // effects.
    _activeObjects.erase(_activeObjects.begin() + static_cast<std::ptrdiff_t>(index));
    _activeObjectsLifeTime.erase(_activeObjectsLifeTime.begin() + static_cast<std::ptrdiff_t>(index));
}

} // namespace Talvik::PondRush
