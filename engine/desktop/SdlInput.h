#pragma once
// Feeds an InputMapper from SDL events: mouse and touch drags, arrow keys and WASD, and the left stick
// of any connected game controller.
#include "engine/desktop/InputMapper.h"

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

    InputMapper& mapper() { return _mapper; }
    const InputMapper& mapper() const { return _mapper; }

private:
    void OpenControllers();
    InputMapper _mapper;
    void* _controller = nullptr;
    long long _fingerId = -1;
};

} // namespace engine
