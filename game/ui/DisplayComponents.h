#pragma once
// Small one-purpose display components of the screens.
#include "engine/physics/ITriggerListener.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Collider;
class GameObject;
class TextLabel;
class UiImage;
class UiText;
}

namespace Talvik {

// Frames per second, averaged over an interval (the first frame already writes a value).
class FPSCounter : public engine::Component {
public:
    engine::UiText* fpsLabel = nullptr;
    float updateInterval = 0.5f;
    // The game's time scale (nothing in the game changes it).
    float timeScale = 1.0f;

    int shown() const { return _shown; }

protected:
    void OnFrame() override;

private:
    float _accumulated = 0.0f;
    int _frames = 0;
    float _timeLeft = 0.0f;
    int _shown = 0;
};

// Makes the listed images transparent (keeping their colour) and hides the listed objects on its first tick, for clean
// screen recordings.
class VideoUIDisabler : public engine::Component {
public:
    std::vector<engine::UiImage*> imagesToHide;
    std::vector<engine::GameObject*> objectsToHide;

protected:
    void OnStart() override;
};

// Late in every frame orders its children by world height, highest first (equal heights keep their
// order), so that lower elements are drawn in front of higher ones.
class UIYSorter : public engine::Component {
protected:
    void OnLateFrame() override;
};

// Writes "V. {0}" with the application's version on its first tick.
class GameVersionUI : public engine::Component {
public:
    engine::UiText* label = nullptr;
    // The build's version; the app wires it.
    std::string version;

protected:
    void OnStart() override;
};

// Raises its callback for trigger contacts with colliders whose tag is listed.
class TriggerFilter : public engine::Component, public engine::ITriggerListener {
public:
    std::vector<std::string> tagsFilter;
    std::function<void(engine::Collider&)> triggerEnterCallback;

    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace Talvik
