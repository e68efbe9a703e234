#pragma once
// The picture of each pool for the lobby's level strip, by pool id, with a default for pools without one.
#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {
class JsonView;
}

namespace Talvik {

struct PoolIcon {
    std::string sprite;
    glm::vec4 color{1.0f};
};

class PoolIconsCollection {
public:
    struct Entry {
        int poolId = 0;
        PoolIcon poolIcon;
    };

    std::vector<Entry> icons;
    PoolIcon defaultIcon;

    // The first entry with that pool id, else the default.
    const PoolIcon& GetIconForPoolById(int id) const;

    // {"icons": [{"poolId": 1, "sprite": "circle", "color": "#..."}], "default": {"sprite", "color"}};
    // throws engine::ContentError naming the field.
    static PoolIconsCollection FromJson(const engine::JsonView& v);
};

} // namespace Talvik
