#pragma once
// One step of the lobby's level strip: one look per state (ahead, current, completed), exactly one shown.
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class GameObject;
class UiText;
}

namespace Talvik {

class LevelIcon : public engine::Component {
public:
    enum class LevelIconState { Normal = 0, Current = 1, Completed = 2, Count = 3 };

    // Indexed by the state's value.
    std::vector<engine::GameObject*> states;
    engine::GameObject* bonusLevelMark = nullptr;
    // Optional: shows the level number.
    engine::UiText* numberLabel = nullptr;

    void Init(LevelIconState state, bool isBonusLevel);
    void SetNumber(int level);
    LevelIconState state() const { return _state; }

private:
    LevelIconState _state = LevelIconState::Normal;
};

} // namespace Talvik
