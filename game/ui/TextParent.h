#pragma once
// Text setters for authored callbacks: one label, or the same text on several labels.
#include "engine/ui/UiText.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Talvik {

class TextParent : public engine::Component {
public:
    engine::UiText* label = nullptr;
    void SetText(const std::string& text) {
        if (label != nullptr) label->text = text;
    }
};

class TextArray : public engine::Component {
public:
    std::vector<engine::UiText*> labels;
    void SetText(const std::string& text) {
        for (engine::UiText* label : labels)
            if (label != nullptr) label->text = text;
    }
};

} // namespace Talvik
