#pragma once
// Owns every scene object and drives the loop: physics ticks, frame ticks, late ticks, then
// end-of-frame destruction and scene loads. Nothing here reads the wall clock: the clock is injected.
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class ObjectTemplate;

// Engine services that run alongside the components (physics contacts, rendering hooks...).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // After every component's physics tick of one fixed step.
    virtual void AfterPhysicsTick() {}
    // Around the components' frame ticks (tweens run after them, so late ticks see their values).
    virtual void BeforeFrameTicks() {}
    virtual void AfterFrameTicks() {}
    // After the late frame ticks, before end-of-frame destruction.
    virtual void AfterFrame() {}
    // An object is about to be destroyed (its components are still there).
    virtual void OnObjectDestroyed(GameObject&) {}
    // The scene is about to be replaced.
    virtual void OnSceneUnload() {}
    // A level is set up (see World::WarmForSpawns): room in the system's own lists for ratio times
    // what they hold now.
    virtual void ReserveForSpawns(double /*ratio*/) {}
};

class World {
public:
    explicit World(std::uint64_t seed = 1, std::shared_ptr<Clock> clock = nullptr);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Takes effect at the end of the frame; the object's children go with it.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    // A root object that survives scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // One frame: due physics ticks, frame ticks, late ticks, end-of-frame work.
    void Step(float frameDelta);
    // Calls OnApplicationQuit on every live component.
    void Quit();
    // Calls OnApplicationPause on every live component.
    void Pause(bool paused);

    // Wall-clock seconds spent in each part of Step, measured only while profiling is on (for the
    // runner's timing report and benchmarks; game logic never reads it).
    struct StepTimes {
        double physics = 0.0; // components' physics ticks and the systems after them
        double frame = 0.0;   // frame ticks
        double late = 0.0;    // late ticks and systems after the frame
        double endOfFrame = 0.0;
    };
    void SetProfiling(bool on) { _profiling = on; }
    const StepTimes& stepTimes() const { return _stepTimes; }
    void ResetStepTimes() { _stepTimes = {}; }

    Time& time() { return _time; }
    const Time& time() const { return _time; }
    Random& random() { return _random; }
    const Clock& clock() const { return *_clock; }
    double realtimeSinceStartup() const { return _clock->RealSeconds(); }

    void AddSystem(WorldSystem& system);
    void RemoveSystem(WorldSystem& system);

    // Handed only by Get: a service whose constructor asks for one can be made by its world alone, so
    // no second, silently unused instance can exist beside the world's own.
    class Passkey {
        friend class World;
        Passkey() = default;
    };

    // World-owned services (physics, tweens, UI events...): one instance per type and world, made on
    // the first Get (from `World&` and a Passkey, or `World&`, when it takes them) and destroyed after
    // every scene object, so two worlds never share state. A service that is a WorldSystem is also run
    // as one.
    template <class T>
    T& Get() {
        if (T* found = Find<T>()) return *found;
        std::unique_ptr<T> made;
        if constexpr (std::is_constructible_v<T, World&, Passkey>)
            made = std::make_unique<T>(*this, Passkey{});
        else if constexpr (std::is_constructible_v<T, World&>)
            made = std::make_unique<T>(*this);
        else
            made = std::make_unique<T>();
        T& ref = *made;
        _services.push_back({ServiceKey<T>(), std::shared_ptr<void>(std::move(made))});
        if constexpr (std::is_base_of_v<WorldSystem, T>) AddSystem(ref);
        return ref;
    }
    template <class T>
    T* Find() const {
        for (const auto& s : _services)
            if (s.first == ServiceKey<T>()) return static_cast<T*>(s.second.get());
        return nullptr;
    }

    // Scenes are built by named builders; a load replaces every object not kept across loads.
    using SceneBuilder = std::function<void(World&)>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return _scenes.count(name) != 0; }
    // Takes effect at the end of the frame.
    void LoadScene(const std::string& name);
    void LoadSceneNow(const std::string& name);
    const std::string& currentScene() const { return _currentScene; }
    int sceneLoadCount() const { return _sceneLoads; }

    // While a scope is open, creation and enable calls are held back; closing the last scope runs them.
    class BuildScope {
    public:
        explicit BuildScope(World& world) : _world(world) { ++_world._buildDepth; }
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& _world;
    };
    bool building() const { return _buildDepth > 0; }

    // Once a level is set up: room for ratio times today's objects and components in every list the
    // world keeps (tick lists, large child lists, destruction queues) and in the block pool, so the
    // spawns of the match that follows need no heap.
    void WarmForSpawns(double ratio);

    const TransformList& Roots() const { return _roots; }
    std::size_t objectCount() const { return _objects.size(); }
    // Objects created since the world was made (for allocation checks that tell spawns apart).
    std::uint64_t objectsCreated() const { return _objectsCreated; }
    // Kept placements ended so far (see Transform::SetLocalPositionAndUnitRotationKept).
    std::uint64_t keptPlacementEnds() const { return _keptPlacementEnds; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    template <class T>
    static const void* ServiceKey() {
        static const char key = 0;
        return &key;
    }

    void AddRoot(Transform& t) { _roots.push_back(&t); }
    void RemoveRoot(Transform& t);
    TransformList& RootsMutable() { return _roots; }

    void RegisterComponent(Component& c);
    // True when the whole walk ran: nothing in the subtree was left to enable. Components the walk
    // (and whatever its hooks enable) puts back into the tick lists go in together when the
    // outermost walk ends, before control returns to anyone who could run a tick pass.
    bool RunEnable(GameObject& object);
    bool EnableWalk(GameObject& object);
    void RunDisable(GameObject& object);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    static void SetHierarchyFlag(GameObject& object, bool parentActive);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& c);
    void FlushBuild();
    // Puts a component whose ticks were switched back on into the tick lists, in creation order; while
    // a pass runs it waits for the pass to end, so the pass neither skips nor repeats anyone.
    void ResumeTicks(Component& c);
    void FlushResumed();
    void EndOfFrame();
    // Drops what no tick list may keep; destroyed: components were destroyed this frame.
    void Prune(bool destroyed);
    void UnloadScene();
    template <class F>
    void TickPass(std::vector<Component*>& list, F&& call);
    // Puts a component that was taken out back into the tick lists, in tick order.
    void ListAgain(Component& c);
    // ListAgain for every component an enable walk collected, one pass over each list.
    void ListCollected();
    // Inserts the components of `add` (sorted by tick order, none in the list) into the list.
    void MergeIntoList(std::vector<Component*>& list, const std::vector<Component*>& add);
    // The list a tick pass walks, where it is and where it stops (kept right when ListAgain inserts).
    struct PassCursor {
        std::vector<Component*>* list = nullptr;
        std::size_t index = 0;
        std::size_t end = 0;
    };
    PassCursor _pass;

    Time _time;
    Random _random;
    std::shared_ptr<Clock> _clock;
    double _accumulator = 0.0;

    std::vector<std::unique_ptr<GameObject>> _objects;
    TransformList _roots;
    // Every component (for start-up and quit), and per tick hook the ones that may use it.
    std::vector<Component*> _ticking;
    std::vector<Component*> _physicsList;
    std::vector<Component*> _frameList;
    std::vector<Component*> _lateList;
    // Set when a list holds entries to drop (destroyed components, or types without the hook).
    bool _pruneNeeded = false;
    std::vector<WeakRef<Component>> _resumed;
    bool _profiling = false;
    StepTimes _stepTimes;
    std::uint64_t _nextOrder = 1;
    std::uint64_t _objectsCreated = 0;
    std::uint64_t _keptPlacementEnds = 0;
    std::vector<WeakRef<GameObject>> _destroyQueue;
    std::vector<WeakRef<Component>> _componentDestroyQueue;
    // Destroyed objects are freed at the end of the frame, so code still running on them stays safe.
    std::vector<std::unique_ptr<GameObject>> _graveyard;
    std::vector<std::unique_ptr<Component>> _componentGraveyard;

    int _buildDepth = 0;
    std::vector<WeakRef<GameObject>> _built;
    // Counts flush rounds; an object walked to the end in the current round is not walked again
    // (it is queued once per component added and under every ancestor built with it).
    std::uint64_t _flushRound = 0;

    // While an enable walk runs (depth), the components it puts back into the tick lists; screens
    // switched on bring hundreds, and one insertion each would move the lists' tails every time.
    int _enableDepth = 0;
    std::vector<Component*> _relist;
    std::vector<Component*> _relistHook;
    // Snapshots of component and child lists while enable and disable hooks run (see RunEnable).
    std::vector<Component*> _componentStack;
    std::vector<Transform*> _childStack;
    // Kept buffers of the build flush, destruction and resumed ticks (see FlushBuild, DestroyNow).
    std::vector<WeakRef<GameObject>> _flushStack;
    std::vector<GameObject*> _destroyStack;
    std::vector<GameObject*> _destroyWalk;
    std::vector<WeakRef<GameObject>> _destroyingObjects;
    std::vector<WeakRef<Component>> _destroyingComponents;
    std::vector<WeakRef<Component>> _resuming;

    std::vector<WorldSystem*> _systems;
    std::vector<std::pair<const void*, std::shared_ptr<void>>> _services;
    std::map<std::string, SceneBuilder> _scenes;
    std::string _currentScene;
    std::string _pendingScene;
    int _sceneLoads = 0;
    bool _inTickPass = false;
};

} // namespace engine
