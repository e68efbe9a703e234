#pragma once
// A number label that counts smoothly to a new value: a linear blend over smoothTime, redrawn only
// when the rounded number changes (halves to even), optionally through a format such as "{0}%".
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class UiText;
}

namespace Talvik {

class SmoothValueLabel : public engine::Cloneable<SmoothValueLabel> {
public:
    class IListener {
    public:
        virtual ~IListener() = default;
        virtual void OnValueChanged(float value) = 0;
    };

    float smoothTime = 0.5f;
    std::string formatString;

    // Without animate (or with no smoothing time) the value is set and drawn at once, stopping any count.
    void SetValue(float v, bool animate);
    void SetFormatString(const std::string& value) { formatString = value; }
    void SetListener(IListener* listener) { _listener = listener; }
    // The label written to; the text label on the same object when unset.
    void SetLabel(engine::UiText* label) { _label = label; }

    float currentValue() const { return _currentValue; }
    float targetValue() const { return _targetValue; }
    bool counting() const { return _currentTime > 0.0f; }
    const std::string& text() const { return _text; }

protected:
    void OnFrame() override;

private:
    void Redraw();

    engine::UiText* _label = nullptr;
    IListener* _listener = nullptr;
    float _currentValue = 0.0f;
    float _startValue = 0.0f;
    float _targetValue = 0.0f;
    float _currentTime = 0.0f;
    long long _shown = 0;
    bool _drawn = false;
    std::string _text;
};

} // namespace Talvik
