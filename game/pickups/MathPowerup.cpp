/*
 * Settles at start which powerup record a gate stands for: one id is drawn from its list, the
 * record found for it supplies the label text, and the id goes to the coin.
 */
#include "game/pickups/MathPowerup.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Rounding.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/pickups/Coin.h"
#include "game/pickups/PowerupsSettings.h"

namespace Talvik::PondRush {

// The fraction is dropped, not rounded: a MathPlus power of 10.9 reads "+10".
std::string MathPowerup::LabelFor(const PowerupData& data) {
    const char* sign = "";
    switch (data.powerupType) {
    case PowerupType::MathPlus: sign = "+"; break;
    case PowerupType::MathMinus: sign = "-"; break;
    case PowerupType::MathMultiply: sign = "x"; break;
    default: break;
    }
    return engine::Format("{0}{1}", {sign, engine::TruncateToInt(data.power)});
}

void MathPowerup::OnStart() {
    if (ids.empty()) {
        engine::Log::Error("MathPowerup: '" + gameObject().name() + "' has no powerup ids");
        return;
    }
    // The upper bound must be excluded from the draw, as with three ids only 0 to 2 are valid
    // indexes.
    const int id = ids[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(ids.size())))];
    const PowerupData* data = settings != nullptr ? settings->GetPowerupById(id) : nullptr;
    if (data == nullptr)
        engine::Log::Warning(engine::Format("MathPowerup: no powerup with id {0} for '{1}'", {id, gameObject().name()}));
    else if (mathLabel != nullptr)
        mathLabel->text = LabelFor(*data);
    // Passed on even when the lookup found no record; only the label is left unchanged then.
    if (powerup != nullptr) powerup->SetId(id);
}

} // namespace Talvik::PondRush
