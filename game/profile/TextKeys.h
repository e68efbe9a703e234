#pragma once
// Every persistent-store key, animation trigger name and UI text key of the game, in one table.

namespace Talvik::TextKeys {

inline constexpr char LINE_BREAKER = '\n';

inline constexpr const char* PREFS_EXP = "exp";
inline constexpr const char* PREFS_PLACE = "place";
inline constexpr const char* PREFS_UNIT_LEVEL = "unit_lvl";
inline constexpr const char* PREFS_CURRENT_LEVEL = "current_lvl";
inline constexpr const char* PREFS_CURRENT_WIN = "current_win";
inline constexpr const char* PREFS_CURRENT_ATTEMPT = "current_attempt";
inline constexpr const char* PREFS_COINS = "coins";
inline constexpr const char* PREFS_SOFT_SPENT_COUNT = "soft_spent_count";
inline constexpr const char* PREFS_SOFT_GAINED_COUNT = "soft_gained_count";
inline constexpr const char* PREFS_SKINS = "owned_skins";
// Pattern: {0} is the skin id in decimal.
inline constexpr const char* PREFS_SKIN_ADS = "skin_{0}_ads";
inline constexpr const char* PREFS_CURRENT_SKIN = "current_skin";
inline constexpr const char* PREFS_TORSO_MATERIAL = "torso_material";
inline constexpr const char* PREFS_TUBE_MATERIAL = "tube_material";
inline constexpr const char* PREFS_TOTAL_ADS_VIEWED = "total_ads_viewed";
inline constexpr const char* PREFS_TUTORIAL = "tutorial";
// Reserved: nothing reads or writes it.
inline constexpr const char* PREFS_SYNCHRONIZED = "synchronized";
inline constexpr const char* PREFS_RATED_APP = "rated_app";
// Reserved: nothing reads or writes it.
inline constexpr const char* PREFS_GPGS_PROMPTED = "gpgs_prompted";
// Reserved: nothing reads or writes it.
inline constexpr const char* PREFS_GPGS_SILENT_LOGIN = "gpgs_silent_login";
// Prefix: followed by the upgrade number in decimal.
inline constexpr const char* PREFS_UPGRADES_LEVELS = "upgrades_lvl_";
// Coins of a settled match not yet paid: written with the settlement, removed with the payment, so a
// game that ends in between pays them at its next start.
inline constexpr const char* PREFS_PENDING_REWARD = "pending_reward_coins";
inline constexpr const char* PREFS_GAME_START_TIME = "game_start_time";
inline constexpr const char* PREFS_SOUND_ON = "sound";
inline constexpr const char* PREFS_VIBRO_ON = "vibro";
inline constexpr const char* PREFS_TARGET_FPS = "target_fps";
// Reserved: nothing reads or writes it.
inline constexpr const char* PREFS_SHOW_INTER = "show_inter";
// Reserved.
inline constexpr const char* SHOP_LOADING = "loading";

inline constexpr const char* ANIMATOR_APPEAR = "Appear";
// Some controllers take it as a boolean.
inline constexpr const char* ANIMATOR_DISAPPEAR = "Disappear";
inline constexpr const char* ANIMATOR_TUTORIAL = "Tutorial";
inline constexpr const char* ANIMATOR_BOUNCE = "Bounce";
inline constexpr const char* ANIMATOR_BOUNCE_FAST = "Bounce_Fast";
// Boolean of the skins screen camera.
inline constexpr const char* ANIMATOR_UP_CLOSE = "up_close";

inline constexpr const char* LABEL_CONGRATS = "congrats";
inline constexpr const char* LABEL_LEVEL = "level";
inline constexpr const char* LABEL_DM_PLACE = "dm_place";
inline constexpr const char* LABEL_ERROR = "error";
inline constexpr const char* LABEL_NO_INTERNET = "no_internet";
inline constexpr const char* LABEL_NO_REWARDED_VIDEO = "no_rewarded_video";

inline constexpr const char* SOUND_BLOCK_CLICK = "block_click";
inline constexpr const char* SOUND_BLOCK_CLICK_LAST = "block_click_win";

} // namespace Talvik::TextKeys
