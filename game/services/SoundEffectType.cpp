/*
 * Converts sound effect types to text and back through one name table, indexed by the enum value
 * plus one because none is -1.
 */
#include "game/services/SoundEffectType.h"

#include <array>
#include <charconv>

namespace Talvik {

namespace {
// Order must follow the enumerators: coin_found is 10, so it sits at index 11.
constexpr std::array<std::string_view, 16> kNames = {
    "none",         "button_click", "screen_show",       "dialog_show",    "dialog_reward", "final_bubbles",
    "error",        "foam_destory", "unit_death",        "button_click_back", "lost_toy_found", "coin_found",
    "skin_button_click", "level_completed", "character_upgrade", "star_appear"};
} // namespace

std::string SoundEffectTypeName(SoundEffectType type) {
    const int index = static_cast<int>(type) + 1;
    if (index >= 0 && index < static_cast<int>(kNames.size())) return std::string(kNames[static_cast<std::size_t>(index)]);
    // Value 15 gives index 16, past the table, so it returns "15", which the parser rejects.
    return std::to_string(static_cast<int>(type));
}

std::optional<SoundEffectType> ParseSoundEffectType(std::string_view text) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == text) return static_cast<SoundEffectType>(static_cast<int>(i) - 1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number from -1 to 14: "7" passes, "7x" and "15" fail.
    if (error == std::errc() && end == text.data() + text.size() && value >= -1 &&
        value < static_cast<int>(kNames.size()) - 1)
        return static_cast<SoundEffectType>(value);
    return std::nullopt;
}

} // namespace Talvik
