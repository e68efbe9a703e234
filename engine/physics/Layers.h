#pragma once
// The 32 object layers: bit masks built from indices (Layers) and the names of one world's layers
// (LayerNames, a service of the world: `world.Get<LayerNames>()`), so two worlds never share names and
// tests need no reset.
#include <array>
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

    // Bit of one layer; 0 for an index out of range.
    static constexpr LayerMask Mask(int layer) {
        return (layer >= 0 && layer < kCount) ? (LayerMask{1} << layer) : LayerMask{0};
    }
    static bool Contains(LayerMask mask, int layer) { return (mask & Mask(layer)) != 0; }
};

class LayerNames {
public:
    // Predefined: "Default" (0), "Water" (4), "UI" (5).
    LayerNames();

    // Index of a named layer, or -1 when no layer has that name.
    int NameToLayer(std::string_view name) const;
    // Name of a layer; empty for an unnamed or out-of-range index.
    std::string LayerToName(int layer) const;
    // Names a layer (replacing an earlier name of that index). False, with a logged error, for an
    // index out of range, an empty name, or a name already used by another index.
    bool Define(int layer, std::string_view name);
    // Mask of the named layers; an unknown name adds nothing and logs a warning.
    LayerMask GetMask(std::initializer_list<std::string_view> names) const;

private:
    std::array<std::string, Layers::kCount> _names{};
};

} // namespace engine
