#pragma once
// Named colour triples for authoring; the game reads nothing from it at run time.
#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Talvik::PondRush {

class ColorsPalette {
public:
    struct ColorSet {
        std::string name;
        glm::vec4 primaryColor{1.0f};
        glm::vec4 secondaryColor{1.0f};
        glm::vec4 lightColor{1.0f};
    };

    std::vector<ColorSet> colors;
};

} // namespace Talvik::PondRush
