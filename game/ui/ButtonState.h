#pragma once
namespace Talvik {

// The states both kinds of button show.
enum class ButtonState { Normal = 0, Pressed = 1, Disabled = 2 };

} // namespace Talvik
