#pragma once
// A text label drawn by the backend: in the world at its object's position (facing the camera), or on the
// screen in pixels from the bottom-left corner.
#include "engine/render/Registry.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {

enum class LabelSpace { World, Screen };

class TextLabel : public Cloneable<TextLabel> {
public:
    TextLabel() = default;
    explicit TextLabel(std::string text) : text(std::move(text)) {}
    TextLabel(const TextLabel& other)
        : Cloneable(other), text(other.text), color(other.color), outlineColor(other.outlineColor), size(other.size),
          space(other.space), screenPosition(other.screenPosition), anchor(other.anchor), visible(other.visible),
          backColor(other.backColor), backSize(other.backSize) {}
    ~TextLabel() override;

    std::string text;
    glm::vec4 color{1.0f};
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.6f}; // alpha 0: no outline
    // Height of a line: world units for world labels, pixels for screen labels.
    float size = 1.0f;
    LabelSpace space = LabelSpace::World;
    glm::vec2 screenPosition{0.0f};
    // Which point of the text box sits at the position: (0.5, 0.5) is the centre.
    glm::vec2 anchor{0.5f, 0.5f};
    bool visible = true;
    // A plate behind the text, centred on the text box (alpha 0: none). Size in the label's units
    // (pixels on screen, world units in the world); a zero width or height takes the text's own.
    glm::vec4 backColor{0.0f};
    glm::vec2 backSize{0.0f};

    bool drawable() const { return isActiveAndEnabled() && visible && !text.empty(); }

    static const std::vector<TextLabel*>& All(const World& world);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderList<TextLabel>;
    std::size_t _renderSlot = RenderList<TextLabel>::npos;
};

} // namespace engine
