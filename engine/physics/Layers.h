#pragma once
// Names of the 32 object layers and the bit masks built from them. The registry is process wide, like
// the project settings it stands for: the app defines its layers once at start-up.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = std::uint32_t;

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    // Predefined: "Default" (0), "Water" (4), "UI" (5).
    static constexpr int kWater = 4;
    static constexpr int kUI = 5;
    static constexpr LayerMask kAll = 0xFFFFFFFFu;
    static constexpr LayerMask kNone = 0u;

    // Index of a named layer, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Name of a layer; empty for an unnamed or out-of-range index.
    static std::string LayerToName(int layer);
    // Names a layer (replacing an earlier name of that index). False, with a logged error, for an
    // index out of range, an empty name, or a name already used by another index.
    static bool Define(int layer, std::string_view name);
    // Bit of one layer; 0 for an index out of range.
    static constexpr LayerMask Mask(int layer) {
        return (layer >= 0 && layer < kCount) ? (LayerMask{1} << layer) : LayerMask{0};
    }
    // Mask of the named layers; an unknown name adds nothing and logs a warning.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    static bool Contains(LayerMask mask, int layer) { return (mask & Mask(layer)) != 0; }
    // Back to the predefined names only (for tests).
    static void ResetToDefaults();
};

} // namespace engine
