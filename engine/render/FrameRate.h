#pragma once
// The frame-rate cap the game asks for (a settings screen writes it); the window's loop reads it every
// frame. Headless runs ignore it. 0 or less means uncapped.
namespace engine {

class FrameRate {
public:
    static int target() { return _target; }
    // Values above 1000 are taken as 1000; 0 or less lift the cap.
    static void SetTarget(int framesPerSecond) { _target = framesPerSecond > 1000 ? 1000 : framesPerSecond; }

private:
    static inline int _target = 60;
};

} // namespace engine
