/*
 * Turns authored JSON into the clips and controllers that animators play. Names are resolved to
 * indices or shared clips while loading, so parameters are read before the conditions that use
 * them, states before transitions, and clips before controllers. The parsers report bad data
 * through Fail, which throws, and the code after a Fail relies on it not returning.
 * AnimationLibrary catches these errors for each entry and puts an empty clip or controller in its
 * place, so one bad entry does not stop the rest from loading.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

// --- clips ------------------------------------------------------------------------------------

float AnimationTrack::Length() const { return delay + duration * static_cast<float>(std::max(1, loops)); }

// The latest end among the tracks, or 0 with no tracks. A track with delay 0.2, duration 0.5 and 3
// loops ends at 1.7.
float AnimationClip::Length() const {
    float length = 0.0f;
    for (const AnimationTrack& t : tracks) length = std::max(length, t.Length());
    return length;
}

bool AnimationClip::Ends() const {
    if (loop) return false;
    // True for a clip without tracks, which therefore counts as finished as soon as it starts.
    return std::none_of(tracks.begin(), tracks.end(), [](const AnimationTrack& t) { return t.loops < 0; });
}

namespace {

// A missing key gives the fallback unchecked; a value that is present must be finite and not
// negative, since lengths and cycle counts are computed from it.
float Seconds(const JsonView& track, const std::string& key, float fallback) {
    if (!track.Has(key)) return fallback;
    const float v = track.Float(key);
    if (!std::isfinite(v) || v < 0.0f) track[key].Fail("must be 0 or more seconds");
    return v;
}

// Reads an endpoint as a vec3 whatever the property. A single number is spread over all
// components, so a scale of 1.2 means (1.2, 1.2, 1.2), and a bound float later uses only x.
glm::vec3 Value(const JsonView& v, AnimationTrack::Property property) {
    if (v.raw().is_number()) {
        if (property == AnimationTrack::Property::Position || property == AnimationTrack::Property::Rotation)
            v.Fail("a position or rotation needs [x, y, z]");
        return glm::vec3(v.AsFloat());
    }
    // A bound float has one component, so a vector is refused instead of losing y and z unnoticed.
    if (property == AnimationTrack::Property::Float) v.Fail("expected a number");
    return v.AsVec3();
}

} // namespace

AnimationClip AnimationClip::FromJson(const JsonView& view, const std::string& name) {
    AnimationClip clip;
    clip.name = name;
    clip.loop = view.Bool("loop", false);
    const JsonView tracks = view["tracks"];
    if (!tracks.isArray()) tracks.Fail("expected an array of tracks");
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const JsonView t = tracks[i];
        AnimationTrack track;
        const std::string property = t.String("property");
        // Any other non-empty name is taken for a bound float. A misspelt "position" therefore
        // loads without an error and shows up only as a debug message when the state starts.
        if (property == "position") track.property = AnimationTrack::Property::Position;
        else if (property == "scale") track.property = AnimationTrack::Property::Scale;
        else if (property == "rotation") track.property = AnimationTrack::Property::Rotation;
        else if (!property.empty()) track.property = AnimationTrack::Property::Float;
        else t["property"].Fail("names what the track moves");
        // Kept for the built-in properties too, although only bound floats are looked up by it.
        track.name = property;
        // Needs the property set above, which decides whether a plain number is allowed. Left out,
        // the optional stays empty, and the animator fills in the value when the state starts.
        if (t.Has("from")) track.from = Value(t["from"], track.property);
        if (t.Has("to")) track.to = Value(t["to"], track.property);
        track.relative = t.Bool("relative", false);
        track.delay = Seconds(t, "delay", 0.0f);
        track.duration = Seconds(t, "duration", 0.0f);
        if (t.Has("ease")) {
            const auto ease = EaseFromName(t.String("ease"));
            if (!ease) t["ease"].Fail("unknown ease '" + t.String("ease") + "'");
            track.ease = *ease;
        }
        track.loops = t.Int("loops", 1);
        // Zero cycles would contradict the length, which counts at least one, and -1 is the only
        // negative value accepted.
        if (track.loops < -1 || track.loops == 0) t["loops"].Fail("must be -1 (endless) or at least 1");
        if (t.Has("loopType")) {
            const auto type = LoopTypeFromName(t.String("loopType"));
            if (!type) t["loopType"].Fail("must be Restart, Yoyo or Incremental");
            track.loopType = *type;
        }
        // An endless track without a duration would sit at its end value while still keeping the
        // clip from ever ending.
        if (track.loops < 0 && track.duration <= 0.0f) t["duration"].Fail("an endless track needs a duration");
        clip.tracks.push_back(std::move(track));
    }
    // Checked after all tracks are read, because the length comes from them. Playback wraps the
    // time by this length, which needs it above 0.
    if (clip.loop && clip.Length() <= 0.0f) view["loop"].Fail("a looping clip needs a length");
    return clip;
}

// --- controllers ------------------------------------------------------------------------------

int AnimatorController::FindParameter(const std::string& parameterName) const {
    // The first match wins. The index is also the parameter's place in the animator's value array,
    // so the order must not change once a controller is in use.
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(const std::string& stateName) const {
    // FromJson relies on the -1 both to find duplicates while it adds states and to reject unknown
    // names in transitions.
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// The stand-by for a controller that is unknown or failed to load. Its one state has no clip, so
// an animator can run it without moving anything; as it has no parameters, setting one only logs a
// warning.
std::shared_ptr<const AnimatorController> AnimatorController::Empty(const std::string& name) {
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    c->states.push_back({"Empty", nullptr, 1.0f});
    return c;
}

namespace {

AnimatorController::Parameter ParameterFromJson(const JsonView& v, const std::string& name) {
    AnimatorController::Parameter p;
    p.name = name;
    // Two forms are accepted: the type alone, such as "bool", or an object such as {"type": "int",
    // "default": 3}. Only the object form can carry a default.
    const std::string type = v.raw().is_string() ? v.AsString() : v.String("type");
    if (type == "trigger") p.type = AnimatorController::ParamType::Trigger;
    else if (type == "bool") p.type = AnimatorController::ParamType::Bool;
    else if (type == "int") p.type = AnimatorController::ParamType::Int;
    else if (type == "float") p.type = AnimatorController::ParamType::Float;
    else (v.raw().is_string() ? v : v["type"]).Fail("must be trigger, bool, int or float");
    if (v.isObject() && v.Has("default")) {
        const JsonView d = v["default"];
        switch (p.type) {
        // The throw keeps this case from running on into the next one.
        case AnimatorController::ParamType::Trigger: d.Fail("a trigger has no default");
        case AnimatorController::ParamType::Bool: p.defaultValue = d.AsBool() ? 1.0f : 0.0f; break;
        case AnimatorController::ParamType::Int: p.defaultValue = static_cast<float>(d.AsInt()); break;
        case AnimatorController::ParamType::Float: p.defaultValue = d.AsFloat(); break;
        }
    }
    return p;
}

// Resolves the parameter by name against the controller being built, so that controller must
// already have all its parameters.
AnimatorController::Condition ConditionFromJson(const JsonView& v, const AnimatorController& c) {
    using Op = AnimatorController::Op;
    using Type = AnimatorController::ParamType;
    AnimatorController::Condition cond;
    const std::string param = v.String("param");
    cond.parameter = c.FindParameter(param);
    if (cond.parameter < 0) v["param"].Fail("no parameter '" + param + "'");
    const Type type = c.parameters[static_cast<std::size_t>(cond.parameter)].type;
    int operators = 0;
    // Counts operators so that a second one is refused instead of ignored. A range such as above 0
    // and below 5 takes two conditions, which both have to hold.
    for (const char* key : {"is", "greater", "less", "equals", "notEqual"})
        if (v.Has(key)) ++operators;
    if (operators > 1) v.Fail("one of is, greater, less, equals or notEqual");
    switch (type) {
    case Type::Trigger:
        if (operators != 0) v.Fail("a trigger condition takes no operator");
        cond.op = Op::TriggerSet;
        break;
    case Type::Bool:
        if (operators != 0 && !v.Has("is")) v.Fail("a bool condition takes 'is'");
        // The operator may be left out: {"param": "open"} holds while the bool is true, and "is":
        // false reverses it.
        cond.op = v.Bool("is", true) ? Op::IsTrue : Op::IsFalse;
        break;
    case Type::Int:
    case Type::Float:
        // Int parameters may be compared with a fraction here, so greater than 2.5 holds from 3
        // upwards.
        if (v.Has("greater")) {
            cond.op = Op::Greater;
            cond.value = v.Float("greater");
        } else if (v.Has("less")) {
            cond.op = Op::Less;
            cond.value = v.Float("less");
        } else if (type == Type::Int && v.Has("equals")) {
            cond.op = Op::Equals;
            cond.value = static_cast<float>(v.Int("equals"));
        } else if (type == Type::Int && v.Has("notEqual")) {
            cond.op = Op::NotEqual;
            cond.value = static_cast<float>(v.Int("notEqual"));
        } else {
            v.Fail(type == Type::Int ? "an int condition takes greater, less, equals or notEqual"
                                     : "a float condition takes greater or less");
        }
        break;
    }
    return cond;
}

} // namespace

// Throws on the first error, so a controller is returned complete or not at all. It shares the
// clips it names with the library and with other controllers.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const JsonView& view, const std::string& name,
                                                                        const ClipLibrary& clips) {
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    if (view.Has("parameters")) {
        const JsonView params = view["parameters"];
        if (!params.isObject()) params.Fail("expected an object of parameter types");
        for (const auto& item : params.raw().items()) c->parameters.push_back(ParameterFromJson(params[item.key()], item.key()));
    }
    const JsonView states = view["states"];
    // An animator with no states does nothing, and entering a state needs at least one to clamp
    // to.
    if (!states.isArray() || states.size() == 0) states.Fail("expected at least one state");
    for (std::size_t i = 0; i < states.size(); ++i) {
        const JsonView s = states[i];
        State state;
        state.name = s.String("name");
        // "Any" is reserved because a transition's "from" uses that name for every state.
        if (state.name.empty() || state.name == "Any") s["name"].Fail("needs a name other than 'Any'");
        // Checked before the state is added. With two of one name, lookups would find only the
        // first.
        if (c->FindState(state.name) >= 0) s["name"].Fail("a second state '" + state.name + "'");
        if (s.Has("clip")) {
            const std::string clip = s.String("clip");
            auto it = clips.find(clip);
            if (it == clips.end()) s["clip"].Fail("no clip '" + clip + "'");
            // Without a clip the pointer stays null: the state writes nothing and its exit times
            // do not hold transitions back.
            state.clip = it->second;
        }
        state.speed = s.Float("speed", 1.0f);
        // Speed 0 is allowed and holds the state at its first pose, from which only transitions
        // whose exit time has passed or is absent can leave.
        if (!std::isfinite(state.speed) || state.speed < 0.0f) s["speed"].Fail("must be 0 or more");
        c->states.push_back(std::move(state));
    }
    // Read after the states so the name can be resolved. Left out, entry keeps its initial value.
    if (view.Has("entry")) {
        const std::string entry = view.String("entry");
        c->entry = c->FindState(entry);
        if (c->entry < 0) view["entry"].Fail("no state '" + entry + "'");
    }
    if (view.Has("transitions")) {
        const JsonView transitions = view["transitions"];
        for (std::size_t i = 0; i < transitions.size(); ++i) {
            const JsonView t = transitions[i];
            Transition tr;
            // A missing "from" means the same as "Any".
            const std::string from = t.String("from", "Any");
            tr.from = from == "Any" ? kAnyState : c->FindState(from);
            // The name is tested too, so that the any-state marker is not mistaken for a failed
            // lookup.
            if (from != "Any" && tr.from < 0) t["from"].Fail("no state '" + from + "'");
            const std::string to = t.String("to");
            // All states exist by now, so a transition may lead to one listed later than its
            // source.
            tr.to = c->FindState(to);
            if (tr.to < 0) t["to"].Fail("no state '" + to + "'");
            if (t.Has("when")) {
                const JsonView when = t["when"];
                for (std::size_t k = 0; k < when.size(); ++k) tr.conditions.push_back(ConditionFromJson(when[k], *c));
            }
            if (t.Has("exitTime")) {
                tr.hasExitTime = true;
                tr.exitTime = t.Float("exitTime");
                if (!std::isfinite(tr.exitTime) || tr.exitTime < 0.0f) t["exitTime"].Fail("must be 0 or more");
            }
            tr.canTransitionToSelf = t.Bool("canTransitionToSelf", true);
            // With neither, nothing would hold the transition back and it would be taken on the
            // first update. An exit time of 0 counts as given.
            if (tr.conditions.empty() && !tr.hasExitTime) t.Fail("needs a condition ('when') or an exit time");
            c->transitions.push_back(std::move(tr));
        }
    }
    return c;
}

// --- library ----------------------------------------------------------------------------------

AnimationLibrary AnimationLibrary::FromJson(const JsonView& clipsRoot, const JsonView& controllersRoot) {
    AnimationLibrary lib;
    // Visits each named entry under the key. The outer catch handles a missing or malformed
    // section, which then yields no entries; the callbacks catch their own errors, so a bad entry
    // does not end the loop.
    auto each = [](const JsonView& root, const char* key, auto&& read) {
        try {
            const JsonView all = root[key];
            if (!all.isObject()) all.Fail("expected an object of named entries");
            for (const auto& item : all.raw().items()) read(all, item.key());
        } catch (const ContentError& e) {
            Log::Error(std::string("AnimationLibrary: ") + e.what());
        }
    };
    each(clipsRoot, "clips", [&](const JsonView& all, const std::string& name) {
        try {
            lib._clips[name] = std::make_shared<const AnimationClip>(AnimationClip::FromJson(all[name], name));
        } catch (const ContentError& e) {
            Log::Error(std::string("AnimationLibrary: ") + e.what() + "; clip '" + name + "' plays nothing");
            // The empty clip keeps the name known, so controllers that use it still load. Its
            // length is 0, so exit times out of such a state pass at once.
            auto empty = std::make_shared<AnimationClip>();
            empty->name = name;
            lib._clips[name] = empty;
        }
    });
    // Has to follow the clips, because each controller looks its clips up in the finished map.
    each(controllersRoot, "controllers", [&](const JsonView& all, const std::string& name) {
        try {
            lib._controllers[name] = AnimatorController::FromJson(all[name], name, lib._clips);
        } catch (const ContentError& e) {
            Log::Error(std::string("AnimationLibrary: ") + e.what() + "; controller '" + name + "' is left empty");
            lib._controllers[name] = AnimatorController::Empty(name);
        }
    });
    return lib;
}

AnimationLibrary AnimationLibrary::Load(const std::string& folder) {
    const std::string clipsName = folder + "/clips.json";
    const std::string controllersName = folder + "/controllers.json";
    ContentFile clips, controllers;
    try {
        // The two files fail separately. One that cannot be loaded is replaced by an empty but
        // valid section, so FromJson has no second error to log for it. Without clips, though,
        // controllers that name one are left empty.
        clips = ContentFile::Load(clipsName);
    } catch (const ContentError& e) {
        Log::Error(std::string("AnimationLibrary: ") + e.what());
        clips = ContentFile::Parse(R"({"clips": {}})", clipsName);
    }
    try {
        controllers = ContentFile::Load(controllersName);
    } catch (const ContentError& e) {
        Log::Error(std::string("AnimationLibrary: ") + e.what());
        controllers = ContentFile::Parse(R"({"controllers": {}})", controllersName);
    }
    return FromJson(clips.root(), controllers.root());
}

// Does not return null for an unknown name. Each such call logs an error and builds a new empty
// controller that is not stored, so two calls give different objects.
std::shared_ptr<const AnimatorController> AnimationLibrary::Controller(const std::string& name) const {
    auto it = _controllers.find(name);
    if (it != _controllers.end()) return it->second;
    Log::Error("AnimationLibrary: no animation controller '" + name + "'");
    return AnimatorController::Empty(name);
}

} // namespace engine
