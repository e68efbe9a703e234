#include "game/pickups/FxManager.h"

#include "engine/scene/GameObject.h"

namespace Talvik::PondRush {

namespace {
FxManager* g_instance = nullptr;
}

std::string FxTypeName(FxType type) {
    switch (type) {
    case FxType::MathPlus: return "MathPlus";
    case FxType::MathMinus: return "MathMinus";
    case FxType::MathMultiply: return "MathMultiply";
    case FxType::Magnet: return "Magnet";
    case FxType::Speedup: return "Speedup";
    case FxType::DuckyTake: return "DuckyTake";
    }
    return std::to_string(static_cast<int>(type));
}

FxManager* FxManager::Instance() { return g_instance; }
void FxManager::SetInstance(FxManager* value) { g_instance = value; }

engine::GameObject* FxManager::SpawnEffect(FxType, const glm::vec3&, const glm::quat&, engine::Transform*) {
    return nullptr;
}
engine::GameObject* FxManager::SpawnGameUIEffect(FxType, const glm::vec3&, const glm::quat&) { return nullptr; }

FxType FxManager::GetFxTypeByPowerup(PowerupType powerupType) {
    switch (powerupType) {
    case PowerupType::Speed: return FxType::Speedup;
    case PowerupType::Magnet: return FxType::Magnet;
    case PowerupType::MathPlus: return FxType::MathPlus;
    case PowerupType::MathMinus: return FxType::MathMinus;
    default: return FxType::MathMultiply;
    }
}

std::size_t FxManager::PoolSize(FxType fxType) const {
    auto it = _objectsPool.find(fxType);
    return it == _objectsPool.end() ? 0 : it->second.size();
}

void FxManager::OnCreate() { SetInstance(this); }
void FxManager::OnFrame() {}
void FxManager::OnDestroy() {
    if (g_instance == this) g_instance = nullptr;
}
void FxManager::BuildPools() {}
void FxManager::GrowPool(FxType, int) {}
void FxManager::TakeBack(std::size_t) {}

} // namespace Talvik::PondRush
