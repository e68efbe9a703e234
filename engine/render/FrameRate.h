#pragma once
// The frame-rate cap a world's game asks for (a settings screen writes it); the window's loop reads it
// every frame from the world it runs (`world.Get<FrameRate>()`). Headless runs ignore it.
namespace engine {

class FrameRate {
public:
    // 0 or less means uncapped.
    int target() const { return _target; }
    // Values above 1000 are taken as 1000; 0 or less lift the cap.
    void SetTarget(int framesPerSecond) { _target = framesPerSecond > 1000 ? 1000 : framesPerSecond; }

private:
    int _target = 60;
};

} // namespace engine
