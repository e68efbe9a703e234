#pragma once
// Draws a frame's screen-space UI (a UiDrawList) over whatever is in the framebuffer. One vertex
// buffer, rewritten in place every frame, and one shader that evaluates every procedural shape by its
// signed distance (crisp at any size), samples glyphs from the glyph atlas and pictures from their
// textures, applies radial fill, per-corner colours, rotation and clip rects. Quads are batched; a
// batch ends only where the picture texture changes, so a screen costs a handful of draw calls
// whatever the number of nodes.
//
// Glyph quads are the character's cell as laid out with the installed FontMetrics: from the pen
// position to the pen plus the advance, from the top of the line to the top plus the line height. The
// glyph is rendered at the cell's on-screen size (scale included), so text stays sharp at every scale.
#include "engine/desktop/GlyphAtlas.h"
#include "engine/desktop/UiTextureCache.h"
#include "engine/ui/UiDrawList.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class UiFontSet;

struct UiRenderStats {
    int drawCalls = 0;
    int quads = 0;   // quads drawn
    int skipped = 0; // quads left out (missing picture or glyph, empty size)
};

class UiRenderer {
public:
    // Colour texture of a render target by its id, 0 when there is none.
    using TargetLookup = std::function<unsigned(std::uint32_t id)>;

    explicit UiRenderer(UiFontSet& fonts);
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer();

    // Needs a current GL 3.3 core context. False with `why` when the shader cannot be built.
    bool Init(std::string& why);

    // Draws quads [first, end) of `list` into the current framebuffer of `width` x `height` pixels; the
    // list's own size maps onto it (they are the same in a normal frame). Stats are this call's.
    void Draw(const UiDrawList& list, int width, int height, const TargetLookup& targets = {}, std::size_t first = 0,
              std::size_t end = static_cast<std::size_t>(-1));
    // The canvases behind the 3D scene, and those over it.
    void DrawBehindScene(const UiDrawList& list, int width, int height, const TargetLookup& targets = {}) {
        Draw(list, width, height, targets, 0, list.behindScene);
    }
    void DrawOverScene(const UiDrawList& list, int width, int height, const TargetLookup& targets = {}) {
        Draw(list, width, height, targets, list.behindScene);
    }

    const UiRenderStats& stats() const { return _stats; }
    GlyphAtlas& atlas() { return _atlas; }

    // The point size glyphs of `points` are rendered at: exact for small text, coarser steps for big
    // text so a growing label does not render a new size every frame.
    static int QuantisePointSize(float points);

private:
    struct Vertex {
        glm::vec2 position; // window pixels
        glm::vec2 local;    // pixels from the quad's centre, before rotation
        glm::vec2 half;     // half the quad's size
        glm::vec2 uv;
        glm::vec4 corners[4];
        glm::vec4 params;
        glm::vec4 fill;    // on, origin (radians), +1 clockwise / -1, amount
        glm::vec4 clip;    // min x, min y, max x, max y
        glm::vec4 outline; // glyph outline colour
        float kind;
    };
    struct Batch {
        unsigned texture = 0;
        int firstQuad = 0;
        int quadCount = 0;
    };

    void Build(const UiDrawList& list, const TargetLookup& targets, std::size_t first, std::size_t end);
    enum class GlyphPart { Whole, Outline, Face };
    bool AddGlyph(const UiQuad& q, const glm::vec4& clip, GlyphPart part = GlyphPart::Whole);
    void Emit(const UiQuad& q, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& clip,
              unsigned texture);
    void EnsureCapacity(std::size_t quads);

    UiFontSet& _fonts;
    GlyphAtlas _atlas;
    UiTextureCache _textures;
    unsigned _program = 0, _vao = 0, _vbo = 0, _ebo = 0, _white = 0;
    std::size_t _capacity = 0; // quads the buffers hold
    bool _warnedAtlasFull = false;
    std::vector<Vertex> _vertices;
    std::vector<Batch> _batches;
    UiRenderStats _stats;
};

} // namespace engine
