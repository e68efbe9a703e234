#include "engine/scene/World.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cassert>
#include <chrono>

namespace engine {

World::World(std::uint64_t seed, std::shared_ptr<Clock> clock)
    : _random(seed), _clock(clock ? std::move(clock) : std::make_shared<SystemClock>()) {}

World::~World() {
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnSceneUnload();
    TransformList roots = _roots;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyNow((*it)->gameObject());
    _graveyard.clear();
    _componentGraveyard.clear();
    // Services go last, newest first: objects may still have talked to them while being destroyed.
    _systems.clear();
    while (!_services.empty()) _services.pop_back();
}


GameObject& World::CreateObject(std::string name, Transform* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    ++_objectsCreated;
    GameObject& ref = *obj;
    ref._index = _objects.size();
    _objects.push_back(std::move(obj));
    if (parent != nullptr && (parent->gameObject()._destroyed || parent->gameObject()._dying)) {
        Log::Warning("World: '" + ref._name + "' created under '" + parent->gameObject()._name +
                     "' while it is being destroyed; created at the root instead");
        parent = nullptr;
    }
    if (parent != nullptr) {
        ref._transform._parent = parent;
        parent->_children.push_back(&ref._transform);
        ref._activeInHierarchy = parent->gameObject()._activeInHierarchy;
    } else {
        _roots.push_back(&ref._transform);
    }
    if (building()) _built.emplace_back(&ref);
    return ref;
}

void World::WarmForSpawns(double ratio) {
    auto room = [ratio](auto& list, std::size_t floor) {
        const auto wanted = static_cast<std::size_t>(static_cast<double>(list.size()) * (1.0 + ratio));
        list.reserve(std::max(wanted, floor));
    };
    // Lists that only hold one frame's or one call's worth get a fixed floor.
    constexpr std::size_t kScratch = 256;
    room(_objects, kScratch);
    room(_roots, kScratch);
    room(_ticking, kScratch);
    room(_physicsList, kScratch);
    room(_frameList, kScratch);
    room(_lateList, kScratch);
    room(_built, kScratch);
    room(_flushStack, kScratch);
    room(_destroyQueue, kScratch);
    room(_destroyingObjects, kScratch);
    room(_componentDestroyQueue, kScratch);
    room(_destroyingComponents, kScratch);
    room(_resumed, kScratch);
    room(_resuming, kScratch);
    room(_relist, kScratch);
    room(_relistHook, kScratch);
    room(_componentStack, kScratch);
    room(_childStack, kScratch);
    room(_destroyStack, kScratch);
    room(_destroyWalk, kScratch);
    room(_graveyard, kScratch);
    room(_componentGraveyard, kScratch);
    // Containers (of toys, pick-ups, effects) get room for many more children: a ring spawn or a
    // top-up adds dozens at once.
    constexpr std::size_t kContainer = 4;
    constexpr std::size_t kMoreChildren = 512;
    for (const auto& object : _objects) {
        TransformList& children = object->_transform._children;
        if (children.size() >= kContainer) room(children, children.size() + kMoreChildren);
    }
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->ReserveForSpawns(ratio);
    BlockPool::ReserveSpares(ratio);
}

void World::RemoveRoot(Transform& t) { _roots.erase(std::remove(_roots.begin(), _roots.end(), &t), _roots.end()); }

void World::RegisterComponent(Component& c) {
    c._order = _nextOrder++;
    _ticking.push_back(&c);
    _physicsList.push_back(&c);
    _frameList.push_back(&c);
    _lateList.push_back(&c);
}

void World::SetHierarchyFlag(GameObject& object, bool parentActive) {
    object._activeInHierarchy = parentActive && object._activeSelf;
    for (Transform* child : object._transform._children) SetHierarchyFlag(child->gameObject(), object._activeInHierarchy);
}

void World::EnableComponent(Component& c) {
    GameObject& obj = *c._gameObject;
    if (c._destroyed || obj._destroyed || obj._dying || !obj._activeInHierarchy) return;
    if (!c._created) {
        c._created = true;
        c.OnCreate();
    }
    if (c._enabled && !c._live && !c._destroyed && obj._activeInHierarchy) {
        c._live = true;
        // Taken out of the tick lists while it was off: back at its place in the tick order now,
        // so that it ticks in a pass that is running as it would have without leaving. Within an
        // enable walk it goes in with the others when the walk ends.
        if (!c._listed && c._ticking) {
            if (_enableDepth > 0) {
                c._listed = true;
                _relist.push_back(&c);
            } else {
                ListAgain(c);
            }
        }
        c.OnEnable();
    }
}

void World::DisableComponent(Component& c) {
    if (!c._live) return;
    c._live = false;
    _pruneNeeded = true;
    c.OnDisable();
}

bool World::RunEnable(GameObject& object) {
    if (!object._activeInHierarchy || object._destroyed || object._dying) return true;
    struct Depth {
        World& world;
        explicit Depth(World& w) : world(w) { ++world._enableDepth; }
        ~Depth() {
            if (--world._enableDepth == 0 && !world._relist.empty()) world.ListCollected();
        }
    } depth(*this);
    return EnableWalk(object);
}

bool World::EnableWalk(GameObject& object) {
    if (!object._activeInHierarchy || object._destroyed || object._dying) return true;
    // Hooks may add components or children meanwhile: walk snapshots, kept on stacks that nested
    // calls grow on top of, so enabling a spawned object allocates nothing once they are warm.
    const std::size_t from = _componentStack.size();
    for (const auto& c : object._components) _componentStack.push_back(c.get());
    const std::size_t to = _componentStack.size();
    for (std::size_t i = from; i < to; ++i) {
        if (!object._activeInHierarchy) break;
        EnableComponent(*_componentStack[i]);
    }
    _componentStack.resize(from);
    if (!object._activeInHierarchy) return false;
    const std::size_t childFrom = _childStack.size();
    _childStack.insert(_childStack.end(), object._transform._children.begin(), object._transform._children.end());
    const std::size_t childTo = _childStack.size();
    bool complete = true;
    for (std::size_t i = childFrom; i < childTo; ++i) {
        Transform* child = _childStack[i];
        if (child->parent() == &object._transform && child->gameObject()._activeInHierarchy)
            complete = EnableWalk(child->gameObject()) && complete;
    }
    _childStack.resize(childFrom);
    if (complete) object._enabledInRound = _flushRound;
    return complete;
}

void World::RunDisable(GameObject& object) {
    const std::size_t from = _componentStack.size();
    for (const auto& c : object._components) _componentStack.push_back(c.get());
    const std::size_t to = _componentStack.size();
    for (std::size_t i = from; i < to; ++i) DisableComponent(*_componentStack[i]);
    _componentStack.resize(from);
    const std::size_t childFrom = _childStack.size();
    _childStack.insert(_childStack.end(), object._transform._children.begin(), object._transform._children.end());
    const std::size_t childTo = _childStack.size();
    for (std::size_t i = childFrom; i < childTo; ++i) {
        Transform* child = _childStack[i];
        if (child->parent() == &object._transform) RunDisable(child->gameObject());
    }
    _childStack.resize(childFrom);
}

World::BuildScope::~BuildScope() {
    if (--_world._buildDepth == 0) _world.FlushBuild();
}

void World::FlushBuild() {
    // The pending objects move onto a kept stack (enable hooks may build more, which nest on top),
    // so a spawn allocates nothing here once the stack is warm.
    while (!_built.empty()) {
        const std::size_t from = _flushStack.size();
        _flushStack.insert(_flushStack.end(), _built.begin(), _built.end());
        _built.clear();
        const std::size_t to = _flushStack.size();
        const std::uint64_t round = ++_flushRound;
        for (std::size_t i = from; i < to; ++i) {
            GameObject* obj = _flushStack[i].Get();
            if (obj == nullptr) continue;
            // Already walked to the end in this round, and no nested flush ran since: walking it
            // again would find everything enabled.
            if (obj->_enabledInRound == round && _flushRound == round) continue;
            RunEnable(*obj);
        }
        _flushStack.resize(from);
    }
}

void World::Destroy(GameObject& object) {
    if (object._destroyed || object._destroyPending) return;
    object._destroyPending = true;
    _destroyQueue.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (component._destroyed) return;
    _componentDestroyQueue.emplace_back(&component);
}

void World::DestroyImmediate(GameObject& object) { DestroyNow(object); }
void World::DestroyImmediate(Component& component) { DestroyComponentNow(component); }

void World::DontDestroyOnLoad(GameObject& object) {
    Transform& root = object._transform.root();
    root.gameObject()._persistent = true;
}

void World::DestroyNow(GameObject& object) {
    if (object._destroyed || object._dying) return;
    // Disable calls first (the whole subtree), then destroy calls, both depth first. The object stays
    // in its hierarchy until the hooks have run, so they still see their parents.
    bool wasActive = object._activeInHierarchy;
    SetHierarchyFlag(object, false);
    // The subtree and the component snapshots live on kept stacks (hooks may destroy more, nesting on
    // top), indexed because a nested call may move them.
    const std::size_t subFrom = _destroyStack.size();
    _destroyWalk.clear();
    _destroyWalk.push_back(&object);
    while (!_destroyWalk.empty()) {
        GameObject* o = _destroyWalk.back();
        _destroyWalk.pop_back();
        o->_dying = true;
        _destroyStack.push_back(o);
        for (auto it = o->_transform._children.rbegin(); it != o->_transform._children.rend(); ++it)
            _destroyWalk.push_back(&(*it)->gameObject());
    }
    const std::size_t subTo = _destroyStack.size();
    if (wasActive) RunDisable(object);

    for (std::size_t s = subFrom; s < subTo; ++s) {
        GameObject* o = _destroyStack[s];
        // Index loop: a system may remove itself from inside the call.
        for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnObjectDestroyed(*o);
        const std::size_t from = _componentStack.size();
        for (const auto& c : o->_components) _componentStack.push_back(c.get());
        const std::size_t to = _componentStack.size();
        for (std::size_t k = from; k < to; ++k) {
            Component& c = *_componentStack[k];
            if (c._destroyed) continue;
            DisableComponent(c);
            c._destroyed = true;
            if (c._created) c.OnDestroy();
            c._life.reset();
        }
        _componentStack.resize(from);
    }
    object._transform.DetachFromParent();
    for (std::size_t s = subFrom; s < subTo; ++s) {
        GameObject* o = _destroyStack[s];
        // Components added by the hooks above never ran; they go with their object.
        for (const auto& c : o->_components) {
            c->_destroyed = true;
            c->_live = false;
            c->_life.reset();
        }
        o->_destroyed = true;
        o->_life.reset();
        o->_transform.EndKeptPlacement();
        std::size_t idx = o->_index;
        if (idx < _objects.size() && _objects[idx].get() == o) {
            _graveyard.push_back(std::move(_objects[idx]));
            if (idx + 1 != _objects.size()) {
                _objects[idx] = std::move(_objects.back());
                _objects[idx]->_index = idx;
            }
            _objects.pop_back();
        }
    }
    _destroyStack.resize(subFrom);
}

void World::DestroyComponentNow(Component& c) {
    if (c._destroyed || c._gameObject == nullptr) return;
    DisableComponent(c);
    c._destroyed = true;
    if (c._created) c.OnDestroy();
    c._life.reset();
    GameObject& obj = *c._gameObject;
    auto it = std::find_if(obj._components.begin(), obj._components.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != obj._components.end()) {
        _componentGraveyard.push_back(std::move(*it));
        obj._components.erase(it);
        ++obj._componentsVersion;
    }
}

void World::ResumeTicks(Component& c) {
    _resumed.emplace_back(&c);
    if (!_inTickPass) FlushResumed();
}

void World::FlushResumed() {
    if (_resumed.empty()) return;
    // Two kept buffers take turns, so resuming allocates nothing once they are warm.
    std::vector<WeakRef<Component>>& resumed = _resuming;
    resumed.swap(_resumed);
    for (auto& ref : resumed) {
        Component* c = ref.Get();
        // One that is off goes back when it is enabled again.
        if (c == nullptr || c->_destroyed || c->_listed || !c->_ticking || !c->_live) continue;
        ListAgain(*c);
    }
    resumed.clear();
}

void World::ListAgain(Component& c) {
    c._listed = true;
    auto insert = [this, &c](std::vector<Component*>& list, std::uint8_t hook) {
        // A started component of a type without the hook never goes back.
        if (c._started && (c._hooks & hook) == 0) return;
        auto at = std::lower_bound(list.begin(), list.end(), &c,
                                   [](const Component* a, const Component* b) { return a->_order < b->_order; });
        if (at != list.end() && *at == &c) return;
        const auto index = static_cast<std::size_t>(at - list.begin());
        list.insert(at, &c);
        // The pass walking this list keeps its place. Everything in the list when the pass began
        // is older than what joined during it, so the component lands inside the pass's range.
        if (_pass.list == &list) {
            if (index <= _pass.index) ++_pass.index;
            if (index <= _pass.end) ++_pass.end;
        }
    };
    insert(_physicsList, Component::kPhysicsHook);
    insert(_frameList, Component::kFrameHook);
    insert(_lateList, Component::kLateHook);
}

void World::ListCollected() {
    // Hooks of the walk may have enabled more (nested walks add to the same list): all of them go in
    // now, in tick order, as if each had been inserted when it was enabled.
    auto byOrder = [](const Component* a, const Component* b) { return a->_order < b->_order; };
    // The walk meets them nearly in creation order (trees are built depth first).
    if (!std::is_sorted(_relist.begin(), _relist.end(), byOrder)) std::sort(_relist.begin(), _relist.end(), byOrder);
    auto merge = [&](std::vector<Component*>& list, std::uint8_t hook) {
        _relistHook.clear();
        for (Component* c : _relist) {
            // A started component of a type without the hook never goes back.
            if (c->_started && (c->_hooks & hook) == 0) continue;
            // One that leaves a list leaves all three and is marked unlisted (see Prune), so none of
            // these is in the list.
            assert(!std::binary_search(list.begin(), list.end(), c, byOrder));
            _relistHook.push_back(c);
        }
        if (!_relistHook.empty()) MergeIntoList(list, _relistHook);
    };
    merge(_physicsList, Component::kPhysicsHook);
    merge(_frameList, Component::kFrameHook);
    merge(_lateList, Component::kLateHook);
    _relist.clear();
    _relistHook.clear();
}

void World::MergeIntoList(std::vector<Component*>& list, const std::vector<Component*>& add) {
    auto byOrder = [](const Component* a, const Component* b) { return a->_order < b->_order; };
    const std::size_t n = list.size();
    const std::size_t k = add.size();
    list.resize(n + k);
    // From the back: the old entries before `kept` have not moved yet, so each insertion point is
    // found among them, and everything from there on moves up by the number still to insert.
    std::size_t kept = n;
    std::size_t shiftIndex = 0;
    std::size_t shiftEnd = 0;
    const bool passing = _pass.list == &list;
    for (std::size_t j = k; j-- > 0;) {
        Component* c = add[j];
        const auto at = std::lower_bound(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(kept), c, byOrder);
        const auto pos = static_cast<std::size_t>(at - list.begin());
        std::move_backward(at, list.begin() + static_cast<std::ptrdiff_t>(kept),
                           list.begin() + static_cast<std::ptrdiff_t>(kept + j + 1));
        list[pos + j] = c;
        kept = pos;
        // The running pass keeps its place, as with one insertion at a time (see ListAgain):
        // counted against the old positions.
        if (passing) {
            if (pos <= _pass.index) ++shiftIndex;
            if (pos <= _pass.end) ++shiftEnd;
        }
    }
    _pass.index += shiftIndex;
    _pass.end += shiftEnd;
}

template <class F>
void World::TickPass(std::vector<Component*>& list, F&& call) {
    // Components created during the pass (appended) wait for the next one.
    _pass = PassCursor{&list, 0, list.size()};
    _inTickPass = true;
    for (; _pass.index < _pass.end; ++_pass.index) {
        Component* c = list[_pass.index];
        if (c->_destroyed || !c->_live || !c->_ticking) {
            // Off: out of the lists at the end of the frame, back when enabled again.
            _pruneNeeded = true;
            continue;
        }
        if (!c->_started) {
            c->_started = true;
            c->OnStart();
            if (c->_destroyed || !c->_live) continue;
        }
        call(*c);
    }
    _pass = PassCursor{};
    _inTickPass = false;
    FlushResumed();
}

namespace {
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
} // namespace

void World::Step(float frameDelta) {
    double mark = _profiling ? Now() : 0.0;
    auto lap = [&](double& into) {
        if (!_profiling) return;
        const double now = Now();
        into += now - mark;
        mark = now;
    };
    if (!(frameDelta > 0.0f)) frameDelta = 0.0f;
    frameDelta = std::min(frameDelta, _time.maximumDeltaTime);
    _time.unscaledDeltaTime = frameDelta;
    _time.unscaledTime += frameDelta;
    if (_time.timeScale != 1.0f) frameDelta *= std::max(_time.timeScale, 0.0f);
    _accumulator += frameDelta;
    const double fixed = _time.fixedDeltaTime;
    while (fixed > 0.0 && _accumulator + 1e-7 >= fixed) {
        _accumulator -= fixed;
        _time.inPhysicsTick = true;
        _time.deltaTime = _time.fixedDeltaTime;
        _time.fixedTime += fixed;
        TickPass(_physicsList, [this](Component& c) {
            if ((c._hooks & Component::kPhysicsHook) == 0) return;
            c.OnPhysics();
            if ((c._hooks & Component::kPhysicsHook) == 0) _pruneNeeded = true;
        });
        for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->AfterPhysicsTick();
        ++_time.physicsTickCount;
        _time.inPhysicsTick = false;
    }
    if (_accumulator < 0.0) _accumulator = 0.0;
    lap(_stepTimes.physics);

    _time.deltaTime = frameDelta;
    _time.frameDeltaTime = frameDelta;
    _time.time += frameDelta;
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->BeforeFrameTicks();
    TickPass(_frameList, [this](Component& c) {
        if ((c._hooks & Component::kFrameHook) == 0) return;
        c.OnFrame();
        if ((c._hooks & Component::kFrameHook) == 0) _pruneNeeded = true;
    });
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->AfterFrameTicks();
    lap(_stepTimes.frame);
    {
        _pass = PassCursor{&_lateList, 0, _lateList.size()};
        _inTickPass = true;
        for (; _pass.index < _pass.end; ++_pass.index) {
            Component* c = _lateList[_pass.index];
            if (c->_destroyed || !c->_live || !c->_ticking) {
                _pruneNeeded = true;
                continue;
            }
            if (c->_started && (c->_hooks & Component::kLateHook) != 0) {
                c->OnLateFrame();
                if ((c->_hooks & Component::kLateHook) == 0) _pruneNeeded = true;
            }
        }
        _pass = PassCursor{};
        _inTickPass = false;
        FlushResumed();
    }
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->AfterFrame();
    lap(_stepTimes.late);
    EndOfFrame();
    lap(_stepTimes.endOfFrame);
    ++_time.frameCount;
}

void World::EndOfFrame() {
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        // Each queue and its kept twin take turns (destruction hooks queue more into the other).
        _destroyingComponents.swap(_componentDestroyQueue);
        for (auto& ref : _destroyingComponents)
            if (Component* c = ref.Get()) DestroyComponentNow(*c);
        _destroyingComponents.clear();
        _destroyingObjects.swap(_destroyQueue);
        for (auto& ref : _destroyingObjects)
            if (GameObject* o = ref.Get()) DestroyNow(*o);
        _destroyingObjects.clear();
    }
    if (!_pendingScene.empty()) {
        std::string name;
        name.swap(_pendingScene);
        LoadSceneNow(name);
    }
    // Destroyed components are freed below, so no list may keep them.
    if (_pruneNeeded || !_graveyard.empty() || !_componentGraveyard.empty())
        Prune(!_graveyard.empty() || !_componentGraveyard.empty());
    _graveyard.clear();
    _componentGraveyard.clear();
}

void World::Prune(bool destroyed) {
    _pruneNeeded = false;
    // Every component is in this list, so it is walked only when some were destroyed.
    if (destroyed)
        _ticking.erase(std::remove_if(_ticking.begin(), _ticking.end(), [](Component* c) { return c->_destroyed; }),
                       _ticking.end());
    // A started component whose type does not use a hook leaves that hook's list for good; one whose
    // ticks are switched off leaves every list until they are switched on again.
    // One that is off (disabled, or on an inactive object) leaves every list too, so passes do not
    // walk the many idle components of hidden screens; enabling it lists it again.
    auto prune = [](std::vector<Component*>& list, std::uint8_t hook) {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [hook](Component* c) {
                                      const bool off = !c->_ticking || !c->_live;
                                      if (!c->_destroyed && off) c->_listed = false;
                                      return c->_destroyed || off || (c->_started && (c->_hooks & hook) == 0);
                                  }),
                   list.end());
    };
    prune(_physicsList, Component::kPhysicsHook);
    prune(_frameList, Component::kFrameHook);
    prune(_lateList, Component::kLateHook);
}

void World::Quit() {
    const std::size_t n = _ticking.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = _ticking[i];
        if (!c->_destroyed && c->_live) c->OnApplicationQuit();
    }
}

void World::Pause(bool paused) {
    const std::size_t n = _ticking.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = _ticking[i];
        if (!c->_destroyed && c->_live) c->OnApplicationPause(paused);
    }
}

void World::AddSystem(WorldSystem& system) {
    if (std::find(_systems.begin(), _systems.end(), &system) == _systems.end()) _systems.push_back(&system);
}

void World::RemoveSystem(WorldSystem& system) {
    _systems.erase(std::remove(_systems.begin(), _systems.end(), &system), _systems.end());
}

void World::RegisterScene(const std::string& name, SceneBuilder builder) { _scenes[name] = std::move(builder); }

void World::LoadScene(const std::string& name) { _pendingScene = name; }

void World::UnloadScene() {
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnSceneUnload();
    TransformList roots = _roots;
    for (Transform* t : roots)
        if (!t->gameObject()._persistent) DestroyNow(t->gameObject());
}

void World::LoadSceneNow(const std::string& name) {
    auto it = _scenes.find(name);
    if (it == _scenes.end()) {
        Log::Error("World: no scene named '" + name + "'");
        return;
    }
    UnloadScene();
    _currentScene = name;
    ++_sceneLoads;
    BuildScope scope(*this);
    it->second(*this);
}

} // namespace engine
