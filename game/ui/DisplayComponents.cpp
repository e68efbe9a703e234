/*
 * Each component here works alone on the objects wired into it: some act once at start, others
 * every frame or on each trigger contact. Unset labels, list entries and callbacks are skipped.
 */
#include "game/ui/DisplayComponents.h"

#include "engine/core/Format.h"
#include "engine/core/Rounding.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Talvik {

void FPSCounter::OnFrame() {
    const float delta = time().deltaTime;
    // A frame with zero delta adds no rate here but is still counted below, so it lowers the
    // average.
    if (delta > 0.0f) _accumulated += timeScale / delta;
    ++_frames;
    _timeLeft -= delta;
    if (_timeLeft > 0.0f) return;
    // This is the mean of the per-frame rates: frames of 0.01 s and 0.03 s give (100 + 33.3) / 2,
    // shown as 66, not 2 / 0.04 = 50.
    _shown = engine::TruncateToInt(static_cast<double>(_accumulated) / _frames);
    if (fpsLabel != nullptr) fpsLabel->text = std::to_string(_shown);
    _timeLeft = updateInterval;
    _accumulated = 0.0f;
    _frames = 0;
}

void VideoUIDisabler::OnStart() {
    for (engine::UiImage* image : imagesToHide)
        if (image != nullptr) image->color.w = 0.0f;
    for (engine::GameObject* object : objectsToHide)
        if (object != nullptr) object->SetActive(false);
}

void UIYSorter::OnLateFrame() {
    engine::TransformList children = transform().children();
    // Stable: equal heights keep their previous order.
    std::stable_sort(children.begin(), children.end(), [](engine::Transform* a, engine::Transform* b) {
        return a->position().y > b->position().y;
    });
    // Indices are assigned in ascending order, so placing a child does not disturb those already
    // placed.
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->SetSiblingIndex(static_cast<int>(i));
}

void GameVersionUI::OnStart() {
    if (label != nullptr) label->text = engine::Format("V. {0}", {version});
}

void TriggerFilter::OnTriggerEnter(engine::Collider& other) {
    if (&other.gameObject() == &gameObject()) return;
    for (const std::string& tag : tagsFilter)
        if (other.gameObject().CompareTag(tag)) {
            // Returning after the first match keeps it to one call per contact.
            if (triggerEnterCallback) triggerEnterCallback(other);
            return;
        }
}

} // namespace Talvik
