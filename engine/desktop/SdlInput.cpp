#include "engine/desktop/SdlInput.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

bool Direction(SDL_Keycode key, InputDirection& out) {
    switch (key) {
    case SDLK_LEFT: case SDLK_a: out = InputDirection::Left; return true;
    case SDLK_RIGHT: case SDLK_d: out = InputDirection::Right; return true;
    case SDLK_UP: case SDLK_w: out = InputDirection::Up; return true;
    case SDLK_DOWN: case SDLK_s: out = InputDirection::Down; return true;
    default: return false;
    }
}

float StickValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

} // namespace

SdlInput::SdlInput() { OpenControllers(); }

SdlInput::~SdlInput() {
    if (_controller != nullptr) SDL_GameControllerClose(static_cast<SDL_GameController*>(_controller));
}

void SdlInput::OpenControllers() {
    if (_controller != nullptr || SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i) == SDL_FALSE) continue;
        if (SDL_GameController* c = SDL_GameControllerOpen(i)) {
            _controller = c;
            const char* name = SDL_GameControllerName(c);
            Log::Info(std::string("Game controller: ") + (name != nullptr ? name : "?"));
            return;
        }
    }
}

void SdlInput::SetWindowSize(int width, int height) {
    _mapper.radius = std::max(24.0f, 0.09f * static_cast<float>(std::min(width, height)));
}

bool SdlInput::Handle(const SDL_Event& e, int windowWidth, int windowHeight) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
        _mapper.PointerDown({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
        _mapper.PointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
        return true;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
        _mapper.PointerUp();
        return true;
    case SDL_FINGERDOWN:
        if (_fingerId >= 0) return true; // one finger steers
        _fingerId = static_cast<long long>(e.tfinger.fingerId);
        _mapper.PointerDown({e.tfinger.x * static_cast<float>(windowWidth), e.tfinger.y * static_cast<float>(windowHeight)});
        return true;
    case SDL_FINGERMOTION:
        if (static_cast<long long>(e.tfinger.fingerId) != _fingerId) return true;
        _mapper.PointerMove({e.tfinger.x * static_cast<float>(windowWidth), e.tfinger.y * static_cast<float>(windowHeight)});
        return true;
    case SDL_FINGERUP:
        if (static_cast<long long>(e.tfinger.fingerId) != _fingerId) return true;
        _fingerId = -1;
        _mapper.PointerUp();
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        InputDirection d;
        if (!Direction(e.key.keysym.sym, d)) return false;
        _mapper.SetKey(d, e.type == SDL_KEYDOWN);
        return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
        OpenControllers();
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (_controller != nullptr &&
            SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(static_cast<SDL_GameController*>(_controller))) == e.cdevice.which) {
            SDL_GameControllerClose(static_cast<SDL_GameController*>(_controller));
            _controller = nullptr;
            _mapper.SetStick({0.0f, 0.0f});
            OpenControllers();
        }
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (_controller != nullptr && (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)) {
            auto* c = static_cast<SDL_GameController*>(_controller);
            _mapper.SetStick({StickValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX)),
                              StickValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY))});
        }
        return true;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) _mapper.ReleaseAll();
        return false;
    default:
        return false;
    }
}

} // namespace engine
