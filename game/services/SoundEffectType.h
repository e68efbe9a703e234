#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Talvik {

// The kinds of one-shot sound; the numbers are authored in content, so they are fixed.
enum class SoundEffectType : int {
    none = -1,
    button_click = 0,
    screen_show = 1,
    dialog_show = 2,
    dialog_reward = 3,
    final_bubbles = 4,
    error = 5,
    foam_destory = 6,
    unit_death = 7,
    button_click_back = 8,
    lost_toy_found = 9,
    coin_found = 10,
    skin_button_click = 11,
    level_completed = 12,
    character_upgrade = 13,
    star_appear = 14,
};

// The enumerator's own name ("coin_found"); a number outside the enumeration reads as its digits.
std::string SoundEffectTypeName(SoundEffectType type);
// By name as above, or by number; nothing for anything else.
std::optional<SoundEffectType> ParseSoundEffectType(std::string_view text);

} // namespace Talvik
