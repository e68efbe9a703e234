#pragma once
// The authored state machine an Animator plays: parameters, states (each with an optional clip and a
// speed), and transitions taken on parameter conditions or when a state has played long enough.
// Shared by every animator that uses it; read-only once loaded.
#include "engine/anim/AnimationClip.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class JsonView;

using ClipLibrary = std::map<std::string, std::shared_ptr<const AnimationClip>>;

class AnimatorController {
public:
    enum class ParamType { Trigger, Bool, Int, Float };
    struct Parameter {
        std::string name;
        ParamType type = ParamType::Trigger;
        float defaultValue = 0.0f; // bools: 0 or 1
    };
    enum class Op { TriggerSet, IsTrue, IsFalse, Greater, Less, Equals, NotEqual };
    struct Condition {
        int parameter = 0;
        Op op = Op::TriggerSet;
        float value = 0.0f;
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip; // none: the state holds the object as it is
        float speed = 1.0f;
    };
    static constexpr int kAnyState = -1;
    struct Transition {
        int from = kAnyState;
        int to = 0;
        std::vector<Condition> conditions;
        // Taken only once the state has played this share of its clip (1 = to its end).
        bool hasExitTime = false;
        float exitTime = 1.0f;
        // From any state: may restart the state being played.
        bool canTransitionToSelf = true;
    };

    std::string name;
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int entry = 0;

    int FindParameter(const std::string& parameterName) const;
    int FindState(const std::string& stateName) const;

    // One empty state and no parameters: what an animator plays when its controller could not load.
    static std::shared_ptr<const AnimatorController> Empty(const std::string& name);

    // {"parameters": {"name": "trigger" | "bool" | "int" | "float" | {"type", "default"}},
    //  "entry": "State", "states": [{"name", "clip", "speed"}],
    //  "transitions": [{"from": "State" | "Any", "to", "when": [{"param", "is" | "greater" | "less" |
    //  "equals" | "notEqual"}], "exitTime", "canTransitionToSelf"}]}.
    // Clips are named from `clips`. Throws ContentError naming the file and field.
    static std::shared_ptr<const AnimatorController> FromJson(const JsonView& view, const std::string& name,
                                                              const ClipLibrary& clips);
};

// The clips and controllers of the content folder, loaded once and shared.
class AnimationLibrary {
public:
    // Reads `folder`/clips.json and `folder`/controllers.json under the content root. A clip or a
    // controller with an error is logged with its file and field and replaced by an empty one of the
    // same name, so the rest still loads and nothing that uses it breaks.
    static AnimationLibrary Load(const std::string& folder = "anim");
    static AnimationLibrary FromJson(const JsonView& clipsRoot, const JsonView& controllersRoot);

    // The named controller; an unknown name is logged and answered with an empty controller.
    std::shared_ptr<const AnimatorController> Controller(const std::string& name) const;
    bool HasController(const std::string& name) const { return _controllers.count(name) != 0; }
    const ClipLibrary& clips() const { return _clips; }

private:
    ClipLibrary _clips;
    std::map<std::string, std::shared_ptr<const AnimatorController>> _controllers;
};

} // namespace engine
