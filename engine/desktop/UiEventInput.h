#pragma once
// SdlInput's UI target for a world: pointer and confirm input go to the world's UiEventSystem, which
// hit tests the last painted frame.
#include "engine/desktop/UiInputTarget.h"

namespace engine {

class World;

class UiEventInput : public UiInputTarget {
public:
    explicit UiEventInput(World& world) : _world(world) {}

    bool PointerDown(int pointerId, glm::vec2 position) override;
    void PointerMove(int pointerId, glm::vec2 position) override;
    void PointerUp(int pointerId, glm::vec2 position) override;
    void Confirm(bool down) override;
    bool Navigate(glm::vec2 direction, bool steering) override;
    void NavigateNext(bool backwards) override;

private:
    World& _world;
};

} // namespace engine
