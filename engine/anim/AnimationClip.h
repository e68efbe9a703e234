#pragma once
// A clip: a few tracks, each a tween of one property of the animated object, authored as data.
//   position / scale / rotation: the transform's local position, scale and Euler angles (degrees);
//   any other name: a float the object binds to the animator (Animator::BindFloat), such as "opacity".
// A missing `from` starts from the value the object has when the clip starts; a missing `to` ends on
// the object's rest value (what it had when the animator first ran). `relative` makes both offsets
// from the rest value.
#include "engine/tween/Ease.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {

class JsonView;

struct AnimationTrack {
    enum class Property { Position, Scale, Rotation, Float };
    Property property = Property::Scale;
    // The bound float's name for Property::Float.
    std::string name;
    std::optional<glm::vec3> from;
    std::optional<glm::vec3> to;
    bool relative = false;
    float delay = 0.0f;
    float duration = 0.0f;
    Ease ease = Ease::Linear;
    // -1: endless.
    int loops = 1;
    LoopType loopType = LoopType::Restart;

    // delay + every cycle (an endless track counts one cycle).
    float Length() const;
};

struct AnimationClip {
    std::string name;
    std::vector<AnimationTrack> tracks;
    // Plays over and over (its length is the longest track's).
    bool loop = false;

    float Length() const;
    // Comes to an end: not looping and no endless track.
    bool Ends() const;

    // {"loop": bool, "tracks": [{"property", "from", "to", "relative", "delay", "duration", "ease",
    // "loops", "loopType"}]}. Throws ContentError naming the file and field.
    static AnimationClip FromJson(const JsonView& view, const std::string& name);
};

} // namespace engine
