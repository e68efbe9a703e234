#pragma once
// A tab of the skins screen. The open tab is shown disabled and ignores taps.
#include "engine/scene/Component.h"

#include <functional>

namespace Talvik {

class SpriteButton;

class SkinsTabButton : public engine::Component {
public:
    SpriteButton* spriteButton = nullptr;
    int tabIndex = 0;

    void SetCallback(std::function<void(int)> callback) { _clickCallback = std::move(callback); }
    void SetActive(bool value);
    void OnButtonClick();
    bool isOpen() const { return _open; }

private:
    std::function<void(int)> _clickCallback;
    bool _open = false;
};

} // namespace Talvik
