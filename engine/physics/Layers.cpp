#include "engine/physics/Layers.h"

#include "engine/core/Log.h"

#include <array>

namespace engine {
namespace {

std::array<std::string, Layers::kCount> DefaultNames() {
    std::array<std::string, Layers::kCount> names{};
    names[Layers::kDefault] = "Default";
    names[Layers::kWater] = "Water";
    names[Layers::kUI] = "UI";
    return names;
}

std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = DefaultNames();
    return names;
}

} // namespace

int Layers::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

bool Layers::Define(int layer, std::string_view name) {
    if (layer < 0 || layer >= kCount) {
        Log::Error("Layers: layer index " + std::to_string(layer) + " is out of range 0-31");
        return false;
    }
    if (name.empty()) {
        Log::Error("Layers: empty name for layer " + std::to_string(layer));
        return false;
    }
    const int existing = NameToLayer(name);
    if (existing >= 0 && existing != layer) {
        Log::Error("Layers: name '" + std::string(name) + "' is already layer " + std::to_string(existing));
        return false;
    }
    Names()[static_cast<std::size_t>(layer)] = std::string(name);
    return true;
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = kNone;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("Layers: no layer named '" + std::string(name) + "'");
            continue;
        }
        mask |= Mask(layer);
    }
    return mask;
}

void Layers::ResetToDefaults() { Names() = DefaultNames(); }

} // namespace engine
