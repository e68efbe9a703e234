/*
 * Runs one countdown per list entry and sends the shared trigger name when it ends. Appear and
 * Disappear set that name and the delays, then call Step with no time passed, so entries without a
 * delay play within the call. OnFrame goes on counting until Step finds nothing pending.
 */
#include "game/ui/RandomObjectsAnimator.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Talvik {

float RandomObjectsAnimator::Draw(float min, float max) {
    if (max < min) std::swap(min, max);
    return randomSource != nullptr ? randomSource->Range(min, max) : max;
}

void RandomObjectsAnimator::Appear() {
    _currentTrigger = "Appear";
    for (std::size_t i = 0; i < appearList.size(); ++i) {
        AppearAnimator& e = appearList[i];
        if (e.animator != nullptr) e.animator->animatedObject().SetActive(false);
        // In list order appearDelay is the gap between neighbours: with 0.1 and 0.5 the third
        // entry waits 0.1 + 0.5 * 2 = 1.1 seconds. In random mode it is the far bound of the draw.
        e.delay = random ? Draw(minAppearDelay, appearDelay) : minAppearDelay + appearDelay * static_cast<float>(i);
    }
    _appearCount = static_cast<int>(appearList.size());
    Step(0.0f);
}

void RandomObjectsAnimator::Disappear() {
    _currentTrigger = "Disappear";
    for (AppearAnimator& e : appearList) e.delay = Draw(0.0f, disappearDelay);
    _appearCount = static_cast<int>(appearList.size());
    Step(0.0f);
}

void RandomObjectsAnimator::AddAnimator(ITriggerAnimator* animator) {
    if (animator == nullptr) return;
    // A second entry for one controller would trigger it twice per cascade.
    for (const AppearAnimator& e : appearList)
        if (e.animator == animator) return;
    appearList.push_back({animator, 0.0f});
}

void RandomObjectsAnimator::AddObject(engine::GameObject& object) {
    for (const auto& c : object.components())
        if (auto* animator = dynamic_cast<ITriggerAnimator*>(c.get())) {
            AddAnimator(animator);
            return;
        }
}

void RandomObjectsAnimator::OnEnable() {
    if (appearOnEnable) Appear();
}

void RandomObjectsAnimator::OnFrame() {
    if (_appearCount > 0) Step(time().deltaTime);
}

void RandomObjectsAnimator::Step(float elapsed) {
    // Recounted on each pass, so it reaches 0 in the very step that plays the last entry.
    _appearCount = 0;
    for (AppearAnimator& e : appearList) {
        if (e.delay < 0.0f) continue;
        e.delay -= elapsed;
        if (e.delay > 0.0f) {
            ++_appearCount;
            continue;
        }
        // Played: never again until the next Appear or Disappear.
        e.delay = -1.0f;
        if (e.animator == nullptr) continue;
        e.animator->animatedObject().SetActive(true);
        e.animator->SetTrigger(_currentTrigger);
    }
}

} // namespace Talvik
