#pragma once
// Pools of pre-made, switched-off effect objects per effect type: a spawn hands out a free one,
// places it and switches it on; the manager takes it back when the type's lifetime is up.
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/pickups/FxType.h"
#include "game/pickups/PowerupType.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Camera;
class JsonView;
class GameObject;
class Transform;
}

namespace Talvik::PondRush {

struct Fx {
    FxType fxType = FxType::MathPlus;
    // What is instantiated into the pool.
    engine::ObjectTemplate fxTemplate;
    int poolSize = 1;
    // Seconds a spawned object stays on before it is taken back.
    float lifeTime = 1.0f;
    // Spawn only where the main camera sees the position.
    bool onlyVisibleByCamera = true;
};

class FxManagerSettings {
public:
    using Templates = std::map<FxType, engine::ObjectTemplate>;
    // Makes a type's template from its record (which may carry the effect's look beside the pool
    // fields); an invalid template leaves the record out. May throw engine::ContentError.
    using MakeTemplate = std::function<engine::ObjectTemplate(FxType, const engine::JsonView& record)>;

    std::vector<Fx> effects;
    const std::vector<Fx>& Effects() const { return effects; }

    // Reads {"effects": [{"type": "DuckyTake", "poolSize", "lifeTime", "onlyVisibleByCamera"}, ...]} and
    // takes each record's template by type from `templates`; a record without a template is logged and
    // left out. Throws engine::ContentError for unknown types and bad numbers.
    static FxManagerSettings FromJson(const engine::JsonView& root, const Templates& templates);
    static FxManagerSettings FromJson(const engine::JsonView& root, const MakeTemplate& makeTemplate);
    // On any error logs it and returns an empty table (every spawn then logs its missing type).
    static FxManagerSettings Load(const Templates& templates, const std::string& relativePath = "effects.json");
    static FxManagerSettings Load(const MakeTemplate& makeTemplate, const std::string& relativePath = "effects.json");
};

class FxManager : public engine::Component {
public:
    const FxManagerSettings* settings = nullptr;
    // When not wired (or gone), the world's main camera is used. Without any camera (headless runs)
    // every position counts as visible.
    engine::Camera* mainCamera = nullptr;

    static FxManager* Instance();
    static bool IsExists() { return Instance() != nullptr; }
    static void SetInstance(FxManager* value);

    void SetGameUITransform(engine::Transform* gameUI);

    // The effect object, or nullptr (unknown type, or not visible for a visible-only type).
    // Without a parent the object stays under the manager.
    engine::GameObject* SpawnEffect(FxType fxType, const glm::vec3& position,
                                    const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                                    engine::Transform* parent = nullptr);
    // Spawns at the main camera's screen point of `position`, under the game UI.
    engine::GameObject* SpawnGameUIEffect(FxType fxType, const glm::vec3& position,
                                          const glm::quat& rotation = glm::quat(1, 0, 0, 0));

    static FxType GetFxTypeByPowerup(PowerupType powerupType);

    // Room in the lists for up to `onAtOnce` effects of a type on at the same time (objects are still
    // made only when all of the type's are in use), so a match that needs that many allocates nothing.
    void ReserveRoom(FxType fxType, std::size_t onAtOnce);

    // Pool size of a type (0 when it has no pool) and number of objects handed out.
    std::size_t PoolSize(FxType fxType) const;
    std::size_t ActiveCount() const { return _activeObjects.size(); }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void BuildPools();
    void GrowPool(FxType fxType, int count);
    void ReserveActiveLists();
    void TakeBack(std::size_t index);
    static void ClearParticles(engine::Transform& t);
    bool IsVisible(const glm::vec3& position);
    engine::Camera* MainCamera();
    engine::GameObject* Spawn(FxType fxType, const glm::vec3& seenAt, const glm::vec3& position,
                              const glm::quat& rotation, engine::Transform* parent);

    // Weak: an effect parented under a unit goes down with the unit if the unit is destroyed first.
    std::map<FxType, std::vector<engine::WeakRef<engine::GameObject>>> _objectsPool;
    std::vector<engine::WeakRef<engine::GameObject>> _activeObjects;
    std::vector<float> _activeObjectsLifeTime;
    std::vector<std::size_t> _objectsToDestroy;
    std::map<FxType, std::size_t> _settingsCache;
    // Weak: the UI may be rebuilt while the manager lives on.
    engine::WeakRef<engine::GameObject> _gameUI;
    engine::WeakRef<engine::Camera> _mainCamera;
};

} // namespace Talvik::PondRush
