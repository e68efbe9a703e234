/*
 * Runs a controller's state machine and writes the current state's clip onto the scene object. The
 * parameter values, state, time, rest pose and bindings live in Impl, which is created on first
 * use, so each entry point checks for it. A frame goes from OnFrame to Update, which advances the
 * time, lets Sample write the tracks and then looks for a transition. EnterState fixes each
 * track's start and end once, and Sample only interpolates between them. Parameter values are laid
 * out by index for one controller, so Layout has to run before an index is used on them.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiGraphic.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace engine {

using ParamType = AnimatorController::ParamType;

struct Animator::Impl {
    // Either function may be empty: a track needs get to be usable, while an empty set makes
    // writes do nothing.
    struct Binding {
        std::function<float()> get;
        std::function<void(float)> set;
    };

    // The controller the parameter values are laid out for.
    const AnimatorController* layout = nullptr;
    // Parallel to the controller's parameters. Booleans and triggers are 0 or 1, and a double
    // holds every int exactly, so one array serves all kinds.
    std::vector<double> values;
    // An index into the controller's states, or -1 until a state is entered; Update takes -1 as
    // the sign to call Reset.
    int state = -1;
    // Seconds in the state, already scaled by speed and never wrapped, so a looping clip keeps
    // counting and exit times above 1 work.
    float time = 0.0f;
    bool clipDone = false;
    // Set once and kept through later resets, so a pose left by an animation is not taken for the
    // rest pose.
    bool restRead = false;
    glm::vec3 restPosition{0.0f}, restScale{1.0f}, restEuler{0.0f};
    std::map<std::string, float> restFloats;
    std::map<std::string, Binding> bindings;
    // Start and end of every track of the state's clip, fixed when the state starts.
    std::vector<glm::vec3> from, to;
    // Parallel to from and to. 0 marks a track with no readable value or no rest value, which
    // Sample skips.
    std::vector<char> usable;
    std::set<std::string> warned;

    // Compares by pointer and does nothing for the controller already laid out, so parameters
    // survive repeated calls. A different controller brings its defaults and no current state, and
    // the next Update then enters its entry state.
    void Layout(const AnimatorController* controller) {
        if (layout == controller) return;
        layout = controller;
        values.clear();
        state = -1;
        if (controller == nullptr) return;
        for (const auto& p : controller->parameters) values.push_back(p.defaultValue);
    }
    // The keys outlive a change of controller, so one name is logged once in the animator's life.
    // Track keys carry the prefix "track " to stay apart from parameter names.
    void WarnOnce(const std::string& key, const std::string& text, LogLevel level = LogLevel::Warning) {
        if (warned.insert(key).second) Log::Write(level, text);
    }
};

namespace {

// Returns the position within the current cycle, 0 to 1, and the cycle's index from 0. With
// duration 0.5 and 3 loops, local 1.2 gives cycle 2 and progress 0.4. Needs local at 0 or more.
float Progress(const AnimationTrack& t, float local, int& cycle) {
    // Without a duration the track is at its end at once, in its last cycle; this also keeps the
    // divisions below from dividing by zero.
    if (t.duration <= 0.0f) {
        cycle = std::max(1, t.loops) - 1;
        return 1.0f;
    }
    // The end belongs to the last cycle: with duration 0.5 and 3 loops, local 1.5 gives cycle 2 at
    // progress 1. The floor below would give cycle 3 at progress 0, and a restarting track would
    // jump back to its start.
    if (t.loops >= 1 && local >= t.duration * static_cast<float>(t.loops)) {
        cycle = t.loops - 1;
        return 1.0f;
    }
    cycle = static_cast<int>(std::floor(local / t.duration));
    // The clamp absorbs rounding in the subtraction, which could land just outside 0 to 1.
    return std::clamp((local - static_cast<float>(cycle) * t.duration) / t.duration, 0.0f, 1.0f);
}

bool Numeric(ParamType t) { return t == ParamType::Int || t == ParamType::Float; }

// CurrentState returns a reference, so the empty name needs storage that outlives the call.
const std::string kNoState;

} // namespace

// Copies the settings only. The copy has no Impl, so it starts with its own parameters, rest pose
// and state, and floats bound with BindFloat must be bound again for it.
Animator::Animator(const Animator& other)
    : Cloneable<Animator>(other), controller(other.controller), speed(other.speed), unscaledTime(other.unscaledTime) {}

Animator::Animator() = default;
// Defined here because the unique_ptr needs the complete Impl to destroy it.
Animator::~Animator() = default;

// --- parameters -------------------------------------------------------------------------------

namespace {

// The parameter's index, or -1 (logged once per name) when the controller has none of that name and kind.
int FindParameter(Animator::Impl& impl, const AnimatorController* controller, const std::string& name,
                  ParamType wanted, const std::string& owner) {
    if (controller == nullptr) return -1;
    impl.Layout(controller);
    const int index = controller->FindParameter(name);
    if (index < 0) {
        impl.WarnOnce(name, "Animator: " + owner + ": controller '" + controller->name + "' has no parameter '" + name +
                                "'");
        return -1;
    }
    const ParamType type = controller->parameters[static_cast<std::size_t>(index)].type;
    // Int and float parameters accept each other's setters. SetFloat can therefore leave 2.5 in an
    // int parameter, which then equals no whole number.
    if (type != wanted && !(Numeric(type) && Numeric(wanted))) {
        impl.WarnOnce(name, "Animator: " + owner + ": parameter '" + name + "' of controller '" + controller->name +
                                "' is of another type");
        return -1;
    }
    return index;
}

} // namespace

// Declares index in the calling method, after making sure that Impl exists and is laid out for the
// current controller. An index of -1 makes the setter do nothing.
#define POND_ANIMATOR_PARAM(name, type)                                                                         \
    if (!_impl) _impl = std::make_unique<Impl>();                                                               \
    const int index = FindParameter(*_impl, controller.get(), name, type, gameObject().name());

void Animator::SetTrigger(const std::string& name) {
    POND_ANIMATOR_PARAM(name, ParamType::Trigger)
    if (index >= 0) _impl->values[static_cast<std::size_t>(index)] = 1.0;
}
void Animator::ResetTrigger(const std::string& name) {
    POND_ANIMATOR_PARAM(name, ParamType::Trigger)
    if (index >= 0) _impl->values[static_cast<std::size_t>(index)] = 0.0;
}
void Animator::SetBool(const std::string& name, bool value) {
    POND_ANIMATOR_PARAM(name, ParamType::Bool)
    if (index >= 0) _impl->values[static_cast<std::size_t>(index)] = value ? 1.0 : 0.0;
}
bool Animator::GetBool(const std::string& name) const {
    // The getters neither lay out values nor log. Until the current controller has been laid out
    // they return false or 0, not the parameter's default. They do not check the kind either.
    if (!_impl || !controller || _impl->layout != controller.get()) return false;
    const int index = controller->FindParameter(name);
    return index >= 0 && _impl->values[static_cast<std::size_t>(index)] != 0.0;
}
void Animator::SetInteger(const std::string& name, int value) {
    POND_ANIMATOR_PARAM(name, ParamType::Int)
    if (index >= 0) _impl->values[static_cast<std::size_t>(index)] = value;
}
int Animator::GetInteger(const std::string& name) const {
    if (!_impl || !controller || _impl->layout != controller.get()) return 0;
    const int index = controller->FindParameter(name);
    // The cast drops the fraction, so a float parameter at 2.7 reads as 2.
    return index >= 0 ? static_cast<int>(_impl->values[static_cast<std::size_t>(index)]) : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    POND_ANIMATOR_PARAM(name, ParamType::Float)
    if (index >= 0) _impl->values[static_cast<std::size_t>(index)] = value;
}
float Animator::GetFloat(const std::string& name) const {
    if (!_impl || !controller || _impl->layout != controller.get()) return 0.0f;
    const int index = controller->FindParameter(name);
    return index >= 0 ? static_cast<float>(_impl->values[static_cast<std::size_t>(index)]) : 0.0f;
}

#undef POND_ANIMATOR_PARAM

void Animator::BindFloat(const std::string& property, std::function<float()> get, std::function<void(float)> set) {
    if (!_impl) _impl = std::make_unique<Impl>();
    _impl->bindings[property] = {std::move(get), std::move(set)};
    // Once the rest pose has been read, a late binding takes its rest value now. A track that was
    // unusable when the state started stays so until a state is entered again.
    if (_impl->restRead && _impl->bindings[property].get) _impl->restFloats[property] = _impl->bindings[property].get();
}

// --- states -----------------------------------------------------------------------------------

bool Animator::IsReady() const { return controller != nullptr && isActiveAndEnabled(); }

const std::string& Animator::CurrentState() const {
    if (!_impl || !controller || _impl->layout != controller.get() || _impl->state < 0) return kNoState;
    return controller->states[static_cast<std::size_t>(_impl->state)].name;
}

float Animator::NormalizedTime() const {
    if (!_impl || !controller || _impl->layout != controller.get() || _impl->state < 0) return 0.0f;
    const auto& clip = controller->states[static_cast<std::size_t>(_impl->state)].clip;
    const float length = clip ? clip->Length() : 0.0f;
    // Can exceed 1: 3 seconds into a looping clip of 2 seconds gives 1.5.
    return length > 0.0f ? _impl->time / length : 0.0f;
}

namespace {

// Gives the tracks one vec3 interface to the transform and the bound floats, so that EnterState
// and Sample need no case for each property.
struct Access {
    Transform& transform;
    Animator::Impl& impl;
    const std::string& owner;

    bool Read(const AnimationTrack& t, glm::vec3& out) {
        switch (t.property) {
        case AnimationTrack::Property::Position: out = transform.localPosition(); return true;
        case AnimationTrack::Property::Scale: out = transform.localScale(); return true;
        case AnimationTrack::Property::Rotation: out = transform.localEulerAngles(); return true;
        case AnimationTrack::Property::Float: {
            auto it = impl.bindings.find(t.name);
            if (it == impl.bindings.end() || !it->second.get) return false;
            // A float fills all three components, so the interpolation is the same as for vectors;
            // Write takes x back out.
            out = glm::vec3(it->second.get());
            return true;
        }
        }
        return false;
    }
    bool Rest(const AnimationTrack& t, glm::vec3& out) {
        switch (t.property) {
        case AnimationTrack::Property::Position: out = impl.restPosition; return true;
        case AnimationTrack::Property::Scale: out = impl.restScale; return true;
        case AnimationTrack::Property::Rotation: out = impl.restEuler; return true;
        case AnimationTrack::Property::Float: {
            auto it = impl.restFloats.find(t.name);
            // Happens when nothing was bound under the name, or the binding had no getter when
            // rest values were read.
            if (it == impl.restFloats.end()) return false;
            out = glm::vec3(it->second);
            return true;
        }
        }
        return false;
    }
    void Write(const AnimationTrack& t, const glm::vec3& v) {
        switch (t.property) {
        case AnimationTrack::Property::Position: transform.SetLocalPosition(v); break;
        case AnimationTrack::Property::Scale: transform.SetLocalScale(v); break;
        case AnimationTrack::Property::Rotation: transform.SetLocalEulerAngles(v); break;
        case AnimationTrack::Property::Float: {
            auto it = impl.bindings.find(t.name);
            if (it != impl.bindings.end() && it->second.set) it->second.set(v.x);
            break;
        }
        }
    }
};

} // namespace

void Animator::Reset() {
    if (!_impl) _impl = std::make_unique<Impl>();
    Impl& impl = *_impl;
    // Clearing the layout makes Layout rebuild the values even when the controller is unchanged,
    // which puts every parameter back at its default.
    impl.layout = nullptr;
    impl.Layout(controller.get());
    if (!controller || controller->states.empty()) return;
    if (!impl.restRead) {
        impl.restRead = true;
        // Has to come before the loop over the bindings, so that the opacity's rest value is read
        // with the others.
        BindOpacity();
        impl.restPosition = transform().localPosition();
        impl.restScale = transform().localScale();
        impl.restEuler = transform().localEulerAngles();
        for (const auto& [name, binding] : impl.bindings)
            if (binding.get) impl.restFloats[name] = binding.get();
    }
    EnterState(controller->entry);
}

// Unless bound otherwise, "opacity" is the object's group opacity, or else its graphic's alpha.
void Animator::BindOpacity() {
    // A float bound by the object's own code before the first Reset takes precedence.
    if (_impl->bindings.count("opacity") != 0) return;
    if (auto* group = gameObject().GetComponent<CanvasGroup>()) {
        // The binding can outlive the component, so it holds a weak reference: once the component
        // is gone, reads give 1 and writes are dropped.
        WeakRef<CanvasGroup> ref(group);
        _impl->bindings["opacity"] = {[ref] { return ref ? ref->alpha : 1.0f; },
                                      [ref](float v) {
                                          if (ref) ref->alpha = v;
                                      }};
    } else if (auto* graphic = gameObject().GetComponent<UiGraphic>()) {
        WeakRef<UiGraphic> ref(graphic);
        _impl->bindings["opacity"] = {[ref] { return ref ? ref->color.w : 1.0f; },
                                      [ref](float v) {
                                          if (ref) ref->color.w = v;
                                      }};
    }
}

// Needs an existing Impl and at least one state, since the clamp has no valid range otherwise.
// Time restarts at 0, so whatever the frame ran past the transition is not carried over.
void Animator::EnterState(int index) {
    Impl& impl = *_impl;
    impl.state = std::clamp(index, 0, static_cast<int>(controller->states.size()) - 1);
    impl.time = 0.0f;
    impl.clipDone = false;
    impl.from.clear();
    impl.to.clear();
    impl.usable.clear();
    const auto& clip = controller->states[static_cast<std::size_t>(impl.state)].clip;
    if (!clip) return;
    Access access{transform(), impl, gameObject().name()};
    for (const AnimationTrack& t : clip->tracks) {
        glm::vec3 rest(0.0f), current(0.0f);
        // Both are needed, because a missing end falls back to rest and a missing start to the
        // current value.
        const bool ok = access.Rest(t, rest) && access.Read(t, current);
        if (!ok)
            // Shared clips animate what an object has (a plain 3D object has no opacity): not a fault.
            impl.WarnOnce("track " + t.name,
                          "Animator: " + gameObject().name() + ": clip '" + clip->name + "' moves '" + t.name +
                              "', which nothing on the object binds",
                          LogLevel::Debug);
        // With a rest scale of 1, a relative end of 0.2 gives 1.2 and an absolute one gives 0.2.
        // An omitted start is the current value even on a relative track.
        glm::vec3 end = t.to ? (t.relative ? rest + *t.to : *t.to) : rest;
        glm::vec3 start = t.from ? (t.relative ? rest + *t.from : *t.from) : current;
        if (t.property == AnimationTrack::Property::Rotation && !t.from) {
            // From wherever the object is, the short way round.
            for (int i = 0; i < 3; ++i) {
                // Moves the start by whole turns and leaves the end as authored. From 350 to 10
                // the difference is -340, which becomes 20, so the track runs from -10 to 10
                // instead of turning back through 340 degrees.
                float d = std::fmod(end[i] - start[i], 360.0f);
                if (d > 180.0f) d -= 360.0f;
                if (d < -180.0f) d += 360.0f;
                start[i] = end[i] - d;
            }
        }
        // Unusable tracks are stored too, because Sample finds the entries by track index.
        impl.from.push_back(start);
        impl.to.push_back(end);
        impl.usable.push_back(ok ? 1 : 0);
    }
    // Writes the first pose at once, so the object does not show the previous state's pose for
    // another frame.
    Sample();
}

void Animator::Sample() {
    Impl& impl = *_impl;
    if (impl.clipDone || impl.state < 0) return;
    const auto& clip = controller->states[static_cast<std::size_t>(impl.state)].clip;
    if (!clip) return;
    const float length = clip->Length();
    // The length check keeps fmod from dividing by zero, which would give NaN.
    const float t = clip->loop && length > 0.0f ? std::fmod(impl.time, length) : impl.time;
    Access access{transform(), impl, gameObject().name()};
    for (std::size_t i = 0; i < clip->tracks.size(); ++i) {
        if (impl.usable[i] == 0) continue;
        const AnimationTrack& track = clip->tracks[i];
        const float local = t - track.delay;
        if (local < 0.0f) {
            // Waiting: an authored start shows at once.
            if (track.from) access.Write(track, impl.from[i]);
            // Without an authored start the property is left alone during the delay, so other code
            // or an earlier track can still move it.
            continue;
        }
        int cycle = 0;
        const float progress = Progress(track, local, cycle);
        // Odd cycles run back, so a Yoyo track with 2 loops ends on its start value.
        const bool backwards = track.loopType == LoopType::Yoyo && (cycle % 2) != 0;
        const float eased = EaseValue(track.ease, backwards ? 1.0f - progress : progress);
        // Each finished cycle adds the full distance: from 0 to 10, in cycle 2 at an eased 0.4,
        // gives 10 * 2.4 = 24.
        const float increment = track.loopType == LoopType::Incremental ? static_cast<float>(cycle) : 0.0f;
        access.Write(track, impl.from[i] + (impl.to[i] - impl.from[i]) * (eased + increment));
    }
    // Set after the writes, so a frame that overshoots the end still puts the final values on the
    // object. A clip of length 0 is done as soon as its state is entered.
    if (clip->Ends() && impl.time >= length) impl.clipDone = true;
}

bool Animator::Holds(const AnimatorController::Condition& c) const {
    // Relies on the condition's index being valid for the controller the values are laid out for.
    const double v = _impl->values[static_cast<std::size_t>(c.parameter)];
    switch (c.op) {
    // Only tests the trigger. Update clears it once the whole transition is taken.
    case AnimatorController::Op::TriggerSet:
    case AnimatorController::Op::IsTrue: return v != 0.0;
    case AnimatorController::Op::IsFalse: return v == 0.0;
    case AnimatorController::Op::Greater: return v > c.value;
    case AnimatorController::Op::Less: return v < c.value;
    case AnimatorController::Op::Equals: return v == c.value;
    case AnimatorController::Op::NotEqual: return v != c.value;
    }
    return false;
}

void Animator::Update(float seconds) {
    if (!controller || controller->states.empty()) return;
    if (!_impl) _impl = std::make_unique<Impl>();
    Impl& impl = *_impl;
    // Covers the first run and a controller swapped since the last one. Reset also puts the
    // parameters back at their defaults.
    if (impl.layout != controller.get() || impl.state < 0) Reset();
    const auto& state = controller->states[static_cast<std::size_t>(impl.state)];
    // Negative or non-finite input counts as no time, so the state never runs backwards, but
    // transitions are still checked.
    const float delta = std::isfinite(seconds) ? std::max(0.0f, seconds * speed * state.speed) : 0.0f;
    impl.time += delta;
    Sample();
    const float length = state.clip ? state.clip->Length() : 0.0f;
    // Pass 0 looks at transitions from any state, pass 1 at those from the current state.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& tr : controller->transitions) {
            const bool fromAny = tr.from == AnimatorController::kAnyState;
            if (pass == 0 ? !fromAny : tr.from != impl.state) continue;
            // The flag restricts only transitions from any state. One authored from a state to
            // itself restarts it regardless.
            if (fromAny && !tr.canTransitionToSelf && tr.to == impl.state) continue;
            // Exit time is in clip lengths: 0.9 of a 2 second clip passes at 1.8 seconds. In a
            // state whose length is 0 it does not hold the transition back.
            if (tr.hasExitTime && length > 0.0f && impl.time < tr.exitTime * length) continue;
            // An empty list counts as true, so a transition with only an exit time is taken once
            // that has passed.
            if (!std::all_of(tr.conditions.begin(), tr.conditions.end(), [this](const auto& c) { return Holds(c); }))
                continue;
            // Triggers are cleared only here, so one whose transition fails another condition
            // stays set for later frames. When two transitions wait on one trigger, the first one
            // taken uses it up.
            for (const auto& c : tr.conditions)
                if (c.op == AnimatorController::Op::TriggerSet) impl.values[static_cast<std::size_t>(c.parameter)] = 0.0;
            EnterState(tr.to);
            return;
        }
    }
}

void Animator::OnEnable() {
    // Enabling again restarts the state machine, but keeps the rest pose from the first run.
    if (controller) Reset();
}

void Animator::OnFrame() {
    if (!controller) return;
    Update(unscaledTime ? time().unscaledDeltaTime : time().deltaTime);
}

} // namespace engine
