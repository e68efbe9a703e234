#pragma once
// What one frame of screen-space UI looks like once laid out: quads in window pixels (origin top-left,
// y down), in draw order. The headless core fills it; a backend draws it. Nothing here knows GL, so
// tests can read exactly what would be drawn and where.
#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// How a quad's pixels are produced. Procedural shapes are evaluated per pixel from their parameters
// (signed distance), so they stay crisp at any size.
enum class UiQuadKind : std::uint8_t {
    Solid,        // plain rectangle
    RoundedRect,  // params.x = corner radius in pixels
    Circle,       // ellipse filling the rectangle
    Ring,         // ellipse outline; params.x = thickness in pixels
    Star,         // params.x = points, params.y = inner radius as a fraction of the outer
    Sprite,       // a picture from the sprite table; uv in texture coordinates of that sprite's texture
    // One character of a font at a pixel size (the backend owns the glyph atlas). The quad is the
    // character's cell as laid out: x from the pen position over the advance, y over the line
    // height from the line's top; the baseline is at min.y + FontMetrics::Ascent(pixelSize).
    Glyph,
    Texture,      // a render target's colour texture (3D views inside a screen)
};

// Radial fill as the UI toolkit shows it: only the part of the quad swept from `origin` by `amount`
// of a turn is drawn. amount >= 1 (or method None) draws everything.
struct UiRadialFill {
    enum class Method : std::uint8_t { None, Radial360 };
    Method method = Method::None;
    // Start angle in degrees, 0 = up (12 o'clock), growing clockwise.
    float originDegrees = 0.0f;
    bool clockwise = true;
    float amount = 1.0f;
};

struct UiQuad {
    glm::vec2 min{0.0f}; // top-left corner, window pixels
    glm::vec2 max{0.0f}; // bottom-right corner
    // Colour per corner (top-left, top-right, bottom-right, bottom-left), straight alpha, already
    // multiplied by the group opacity. Equal corners for a plain tint.
    glm::vec4 colors[4] = {glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f)};
    glm::vec4 params{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
    UiRadialFill fill;
    UiQuadKind kind = UiQuadKind::Solid;
    // Sprite: sprite-table texture id. Texture: render-target id. Glyph: font id.
    std::uint32_t resource = 0;
    // Glyph only: the character and its pixel size; outline in pixels (0: none) and its colour.
    char32_t codepoint = 0;
    float pixelSize = 0.0f;
    float outlineWidth = 0.0f;
    glm::vec4 outlineColor{0.0f};
    // Index into UiDrawList::clips, -1 for no clipping.
    std::int32_t clip = -1;
    // Rotation about the quad's centre, degrees clockwise on screen (star pointers, swinging needles).
    float rotationDegrees = 0.0f;
};

struct UiClipRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

struct UiDrawList {
    int width = 0;  // window pixels the list was laid out for
    int height = 0;
    std::vector<UiQuad> quads;
    // The first `behindScene` quads belong to canvases drawn before the 3D scene; the rest go over it.
    std::size_t behindScene = 0;
    std::vector<UiClipRect> clips;
    // Picture files: a Sprite quad's `resource` indexes this table (paths the backend loads once and
    // caches). Kept by whoever fills the list; may be null when no quad is a sprite.
    const std::vector<std::string>* texturePaths = nullptr;

    void Clear(int w, int h) {
        width = w;
        height = h;
        quads.clear();
        clips.clear();
        behindScene = 0;
    }
};

} // namespace engine
