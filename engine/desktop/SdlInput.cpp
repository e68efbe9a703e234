/*
 * Routes SDL mouse, touch, keyboard and controller events either to the UI target or to the
 * InputMapper that steers. A press is offered to the UI first, and who took it is remembered until
 * release, so the moves and the release of that press go to the same side. Positions go to the UI
 * in drawable pixels through Pixels and to the mapper in window points. Back presses are only
 * counted here and collected with TakeBackPresses. Losing the window focus drops the presses held,
 * because their releases may not arrive.
 */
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

bool DpadDirection(Uint8 button, InputDirection& out) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = InputDirection::Left; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = InputDirection::Right; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = InputDirection::Up; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = InputDirection::Down; return true;
    default: return false;
    }
}

// Window pixels, y down.
glm::vec2 NavigationVector(InputDirection d) {
    switch (d) {
    case InputDirection::Left: return {-1.0f, 0.0f};
    case InputDirection::Right: return {1.0f, 0.0f};
    case InputDirection::Up: return {0.0f, -1.0f};
    default: return {0.0f, 1.0f};
    }
}

// SDL's axis range is -32768 to 32767, so full left divides to just under -1 and the clamp brings
// it back to -1; 16384 gives about 0.5.
float StickValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

} // namespace

SdlInput::SdlInput() { OpenControllers(); }

SdlInput::~SdlInput() {
    if (_controller != nullptr) SDL_GameControllerClose(static_cast<SDL_GameController*>(_controller));
}

// Keeps at most one controller: the first that opens wins, and the call does nothing while one is
// held. If the controller subsystem is not running yet, a later device-added event tries again.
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

// The slot index doubles as the UI's pointer id. Asking for -1 finds the first free slot; a result
// of -1 means none matched.
int SdlInput::FingerSlot(long long sdlId) const {
    for (std::size_t i = 0; i < _fingers.size(); ++i)
        if (_fingers[i].sdlId == sdlId) return static_cast<int>(i);
    return -1;
}

int SdlInput::TakeBackPresses() {
    const int n = _backPresses;
    _backPresses = 0;
    return n;
}

void SdlInput::SetWindowSize(int width, int height) {
    // Nine percent of the shorter side: 1280 by 720 gives 64.8. Below about 267 the floor of 24
    // takes over, so the radius cannot shrink to nothing.
    _mapper.radius = std::max(24.0f, 0.09f * static_cast<float>(std::min(width, height)));
}

bool SdlInput::Handle(const SDL_Event& e, int windowWidth, int windowHeight) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: {
        // SDL also reports touches as mouse events; they are swallowed here since the finger
        // events already handle them.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
        const glm::vec2 p{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        _mouseDown = true;
        _mouseOnUi = _ui != nullptr && _ui->PointerDown(0, Pixels(p));
        if (!_mouseOnUi) _mapper.PointerDown(p);
        return true;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
        const glm::vec2 p{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
        // Hovering reaches the UI too (enter and exit); a steering drag does not.
        if (_ui != nullptr && (_mouseOnUi || !_mouseDown)) _ui->PointerMove(0, Pixels(p));
        if (!_mouseOnUi) _mapper.PointerMove(p);
        return true;
    }
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
        const glm::vec2 p{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        if (_mouseOnUi && _ui != nullptr)
            _ui->PointerUp(0, Pixels(p));
        else
            _mapper.PointerUp();
        _mouseOnUi = _mouseDown = false;
        return true;
    }
    case SDL_FINGERDOWN: {
        const auto id = static_cast<long long>(e.tfinger.fingerId);
        // SDL gives touch positions as fractions of the window: 0.5 across a 1280 wide window is
        // 640.
        const glm::vec2 p{e.tfinger.x * static_cast<float>(windowWidth), e.tfinger.y * static_cast<float>(windowHeight)};
        const int slot = FingerSlot(-1);
        if (slot < 0) return true; // more fingers than anyone uses
        Finger& f = _fingers[static_cast<std::size_t>(slot)];
        f.sdlId = id;
        f.ui = _ui != nullptr && _ui->PointerDown(slot, Pixels(p));
        // A second finger the UI refuses keeps its slot but steers nothing, even after the first
        // one lifts.
        if (!f.ui && _fingerId < 0) { // one finger steers
            _fingerId = id;
            _mapper.PointerDown(p);
        }
        return true;
    }
    case SDL_FINGERMOTION: {
        const auto id = static_cast<long long>(e.tfinger.fingerId);
        const glm::vec2 p{e.tfinger.x * static_cast<float>(windowWidth), e.tfinger.y * static_cast<float>(windowHeight)};
        const int slot = FingerSlot(id);
        if (slot >= 0 && _fingers[static_cast<std::size_t>(slot)].ui) _ui->PointerMove(slot, Pixels(p));
        if (id == _fingerId) _mapper.PointerMove(p);
        return true;
    }
    case SDL_FINGERUP: {
        const auto id = static_cast<long long>(e.tfinger.fingerId);
        const glm::vec2 p{e.tfinger.x * static_cast<float>(windowWidth), e.tfinger.y * static_cast<float>(windowHeight)};
        const int slot = FingerSlot(id);
        if (slot >= 0) {
            Finger& f = _fingers[static_cast<std::size_t>(slot)];
            if (f.ui && _ui != nullptr) _ui->PointerUp(slot, Pixels(p));
            f = Finger{};
        }
        if (id == _fingerId) {
            _fingerId = -1;
            _mapper.PointerUp();
        }
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Keycode key = e.key.keysym.sym;
        if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
            // A held Enter repeats its key-down; only the first counts, while the key-up has
            // repeat 0 and passes.
            if (_ui != nullptr && e.key.repeat == 0) _ui->Confirm(e.type == SDL_KEYDOWN);
            return _ui != nullptr;
        }
        if (key == SDLK_AC_BACK) { // a phone's back key; Esc is the window's (it also quits)
            if (e.type == SDL_KEYDOWN && e.key.repeat == 0) ++_backPresses;
            return true;
        }
        if (key == SDLK_TAB) {
            // Repeats are let through, so holding Tab keeps moving on; Shift reverses the
            // direction.
            if (_ui != nullptr && e.type == SDL_KEYDOWN) _ui->NavigateNext((e.key.keysym.mod & KMOD_SHIFT) != 0);
            return _ui != nullptr;
        }
        InputDirection d;
        if (!Direction(e.key.keysym.sym, d)) return false;
        // Where the screen does not steer with them, the steering keys move between buttons.
        if (e.type == SDL_KEYDOWN && _ui != nullptr && _ui->Navigate(NavigationVector(d), true)) return true;
        // Key-up skips the navigation test above, so a key that began steering is released even if
        // the UI has taken over the direction keys since.
        _mapper.SetKey(d, e.type == SDL_KEYDOWN);
        return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
        OpenControllers();
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        // On removal the event carries an instance id, not a device index, so it is compared with
        // the open controller's own. Another controller leaving changes nothing.
        if (_controller != nullptr &&
            SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(static_cast<SDL_GameController*>(_controller))) == e.cdevice.which) {
            SDL_GameControllerClose(static_cast<SDL_GameController*>(_controller));
            _controller = nullptr;
            // An unplugged stick sends no return to centre; without this its last deflection would
            // keep steering.
            _mapper.SetStick({0.0f, 0.0f});
            OpenControllers();
        }
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (_controller != nullptr && (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)) {
            auto* c = static_cast<SDL_GameController*>(_controller);
            // The event carries one axis, but SetStick takes both, so both are read from the
            // controller.
            _mapper.SetStick({StickValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX)),
                              StickValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY))});
        }
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) {
            if (_ui != nullptr) _ui->Confirm(down);
        } else if (InputDirection d; DpadDirection(e.cbutton.button, d)) {
            // The d-pad does not steer, so it passes steering as false, which UiEventInput takes
            // as leave to navigate on any screen.
            if (_ui != nullptr && down) _ui->Navigate(NavigationVector(d), false);
        } else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B || e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) {
            if (down) ++_backPresses;
        }
        return true;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            _mapper.ReleaseAll();
            _fingerId = -1;
            // The UI hears the release of whatever it held, so no button stays pressed.
            if (_ui != nullptr) {
                // Position (-1, -1) lies outside the window. These releases must come before the
                // slots are cleared, which would lose who held what.
                if (_mouseOnUi) _ui->PointerUp(0, glm::vec2(-1.0f));
                for (std::size_t i = 0; i < _fingers.size(); ++i)
                    if (_fingers[i].sdlId >= 0 && _fingers[i].ui) _ui->PointerUp(static_cast<int>(i), glm::vec2(-1.0f));
            }
            _fingers.fill(Finger{});
            _mouseOnUi = _mouseDown = false;
        }
        // Left unconsumed, so that other listeners such as SdlAppPause can still act on the focus
        // change.
        return false;
    default:
        return false;
    }
}

} // namespace engine
