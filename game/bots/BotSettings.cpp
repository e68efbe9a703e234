/*
 * Turns the authored JSON into checked numbers and copies them onto a bot's components. FromJson
 * starts from the struct's defaults and replaces only what the document gives, so an absent object
 * or key changes nothing. The ApplyTo overloads then write plain fields and recompute nothing.
 */
#include "game/bots/BotSettings.h"

#include "engine/content/Content.h"
#include "game/bots/ActionDMFindCoin.h"
#include "game/bots/ActionDMFindEnemy.h"
#include "game/bots/ActionDMFindToy.h"
#include "game/bots/ActionDMWander.h"
#include "game/bots/DMBotBrain.h"

namespace Talvik::PondRush {
namespace {
// Distances and periods past this would leave a bot chasing a point it never reaches.
constexpr float kMaxBotDistance = 400.0f;

// The lower bound of -max lets zero and negatives through to the clearer message below. Writing
// the test as !(v > 0) also catches NaN, which a plain v <= 0 would miss.
float Positive(const engine::JsonView& parent, const char* key, float fallback, float max = kMaxBotDistance) {
    if (!parent.Has(key)) return fallback;
    float v = parent[key].AsFloat({-max, max});
    if (!(v > 0.0f)) parent[key].Fail("must be greater than 0");
    return v;
}
} // namespace

BotSettings BotSettings::FromJson(const engine::JsonView& root) {
    BotSettings s;
    if (root.Has("brain")) {
        engine::JsonView b = root["brain"];
        s.thinkPeriod = Positive(b, "thinkPeriod", s.thinkPeriod);
        s.targetArriveDistance = Positive(b, "targetArriveDistance", s.targetArriveDistance);
        // A squared distance, so its cap is squared too: 400 * 400 = 160000.
        s.targetCloseCheckDSqr =
            Positive(b, "targetCloseCheckDSqr", s.targetCloseCheckDSqr, kMaxBotDistance * kMaxBotDistance);
        s.inputDumping = Positive(b, "inputDumping", s.inputDumping);
        // The brain uses this as the Slerp fraction of each physics step, where 1 means reaching
        // the wanted input at once.
        if (s.inputDumping > 1.0f) b["inputDumping"].Fail("must be at most 1");
    }
    if (root.Has("findToy")) {
        engine::JsonView t = root["findToy"];
        // Unlike the other radii this one may be 0, which leaves no toy too close.
        s.toyMinRadius = t.Float("minRadius", s.toyMinRadius, {0.0f, kMaxBotDistance});
        s.toyFOVRadius = Positive(t, "FOVRadius", s.toyFOVRadius);
    }
    if (root.Has("findCoin")) s.coinFOVRadius = Positive(root["findCoin"], "FOVRadius", s.coinFOVRadius);
    if (root.Has("findEnemy")) s.enemyFOVRadius = Positive(root["findEnemy"], "FOVRadius", s.enemyFOVRadius);
    if (root.Has("wander")) {
        engine::JsonView w = root["wander"];
        s.wanderMinRadius = Positive(w, "minRadius", s.wanderMinRadius);
        s.wanderMaxRadius = Positive(w, "maxRadius", s.wanderMaxRadius);
        // Compares the final values, defaults included: a document giving only minRadius 9 is
        // refused against the default maximum of 8.
        if (s.wanderMaxRadius < s.wanderMinRadius) w["maxRadius"].Fail("must not be below minRadius");
        s.wanderMaxAttempts = w.Int("maxAttempts", s.wanderMaxAttempts, {1, 1000});
    }
    return s;
}

void BotSettings::ApplyTo(DMBotBrain& brain) const {
    brain.thinkPeriod = thinkPeriod;
    brain.targetArriveDistance = targetArriveDistance;
    brain.targetCloseCheckDSqr = targetCloseCheckDSqr;
    brain.inputDumping = inputDumping;
}

// The finder searches with squares computed in OnCreate or SetRadius, so fields copied later stay
// without effect until one of those runs.
void BotSettings::ApplyTo(ActionDMFindToy& finder) const {
    finder.minRadius = toyMinRadius;
    finder.FOVRadius = toyFOVRadius;
}

void BotSettings::ApplyTo(ActionDMFindCoin& finder) const { finder.FOVRadius = coinFOVRadius; }
void BotSettings::ApplyTo(ActionDMFindEnemy& finder) const { finder.FOVRadius = enemyFOVRadius; }

// FindTarget reads these fields on every call, so they take effect even on a live bot.
void BotSettings::ApplyTo(ActionDMWander& wander) const {
    wander.minRadius = wanderMinRadius;
    wander.maxRadius = wanderMaxRadius;
    wander.maxAttempts = wanderMaxAttempts;
}

} // namespace Talvik::PondRush
