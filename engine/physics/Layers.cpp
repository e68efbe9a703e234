/*
 * Keeps one name per layer index and translates between names, indices and bit masks by a linear
 * search over the 32 entries. An empty entry marks an unnamed layer, and Define lets no two
 * indices share a name, so a lookup has at most one answer.
 */
#include "engine/physics/Layers.h"

#include "engine/core/Log.h"

#include <array>

namespace engine {

LayerNames::LayerNames() {
    _names[Layers::kDefault] = "Default";
    _names[Layers::kWater] = "Water";
    _names[Layers::kUI] = "UI";
}

int LayerNames::NameToLayer(std::string_view name) const {
    // Without this test an empty name would match the first unnamed layer, which is 1 after
    // construction.
    if (name.empty()) return -1;
    for (int i = 0; i < Layers::kCount; ++i)
        if (_names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerNames::LayerToName(int layer) const {
    if (layer < 0 || layer >= Layers::kCount) return {};
    return _names[static_cast<std::size_t>(layer)];
}

bool LayerNames::Define(int layer, std::string_view name) {
    if (layer < 0 || layer >= Layers::kCount) {
        Log::Error("Layers: layer index " + std::to_string(layer) + " is out of range 0-31");
        return false;
    }
    if (name.empty()) {
        Log::Error("Layers: empty name for layer " + std::to_string(layer));
        return false;
    }
    const int existing = NameToLayer(name);
    // Giving a layer the name it already has succeeds. Renaming a layer frees its earlier name for
    // another index.
    if (existing >= 0 && existing != layer) {
        Log::Error("Layers: name '" + std::string(name) + "' is already layer " + std::to_string(existing));
        return false;
    }
    _names[static_cast<std::size_t>(layer)] = std::string(name);
    return true;
}

LayerMask LayerNames::GetMask(std::initializer_list<std::string_view> names) const {
    LayerMask mask = Layers::kNone;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("Layers: no layer named '" + std::string(name) + "'");
            continue;
        }
        // Water (4) and UI (5) give 16 | 32 = 48; if no name is known the mask stays kNone.
        mask |= Layers::Mask(layer);
    }
    return mask;
}

} // namespace engine
