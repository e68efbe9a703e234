#pragma once
// Feeds an InputMapper from SDL events: mouse and touch drags, arrow keys and WASD, and the left stick
// of any connected game controller. With a UI target set, every press goes to the UI first and steers
// only when no UI node took it; a controller's confirm button (and Enter) reach the UI as confirm, its
// back button (and a phone's back key) count as back presses for whoever navigates back. Esc is left
// to the window.
#include "engine/desktop/InputMapper.h"
#include "engine/desktop/UiInputTarget.h"

#include <array>

union SDL_Event;

namespace engine {

class SdlInput {
public:
    SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;
    ~SdlInput();

    // True when the event was input (consumed).
    bool Handle(const SDL_Event& event, int windowWidth, int windowHeight);
    // Full deflection follows the window size so the stick feels the same at any resolution.
    void SetWindowSize(int width, int height);

    // nullptr: no UI, every press steers. The target must outlive its use here.
    void SetUiTarget(UiInputTarget* target) { _ui = target; }
    // Window points to drawable pixels (they differ on HiDPI screens); UI positions are pixels.
    void SetPixelScale(float scale) { _pixelScale = scale > 0.0f ? scale : 1.0f; }
    // Back presses since the last call.
    int TakeBackPresses();

    InputMapper& mapper() { return _mapper; }
    const InputMapper& mapper() const { return _mapper; }

private:
    struct Finger {
        long long sdlId = -1; // -1: slot free
        bool ui = false;      // the UI took this finger's press
    };
    void OpenControllers();
    glm::vec2 Pixels(glm::vec2 points) const { return points * _pixelScale; }
    int FingerSlot(long long sdlId) const;

    InputMapper _mapper;
    UiInputTarget* _ui = nullptr;
    float _pixelScale = 1.0f;
    void* _controller = nullptr;
    long long _fingerId = -1; // the finger that steers
    bool _mouseOnUi = false;
    bool _mouseDown = false;
    int _backPresses = 0;
    std::array<Finger, 10> _fingers{};
};

} // namespace engine
