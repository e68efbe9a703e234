/*
 * Turns a list of UI quads into triangles and draws them over the bound framebuffer. Draw hands
 * the chosen range to Build, which finds each quad's clip and picture and passes it on to Emit,
 * glyphs by way of AddGlyph; Emit appends four vertices and opens or extends a batch. Draw then
 * uploads the vertices and issues one indexed call per batch. Init has to succeed first with the
 * GL context current: while _program is 0, Draw only zeroes its stats. Vertices, batches and stats
 * belong to the latest Draw, while the glyph atlas, the pictures and the grown buffers last across
 * frames.
 */
#include "engine/desktop/UiRenderer.h"

#include "engine/core/Log.h"
#include "engine/desktop/GlShader.h"
#include "engine/desktop/UiFontSet.h"

#include <epoxy/gl.h>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

// Emit writes the same flat values to all four corners, so the fragment shader can mix the corner
// colours across the whole quad; mixed per triangle they would crease along the diagonal. Pixels
// become clip space with y turned over: on an 800 by 600 screen (0, 0) goes to (-1, 1) and (800,
// 600) to (1, -1).
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aHalf;
layout(location = 3) in vec2 aUV;
layout(location = 4) in vec4 aC0;
layout(location = 5) in vec4 aC1;
layout(location = 6) in vec4 aC2;
layout(location = 7) in vec4 aC3;
layout(location = 8) in vec4 aParams;
layout(location = 9) in vec4 aFill;
layout(location = 10) in vec4 aClip;
layout(location = 11) in vec4 aOutline;
layout(location = 12) in float aKind;
uniform vec2 uScreen;
out vec2 vWin;
out vec2 vLocal;
out vec2 vUV;
flat out vec2 vHalf;
flat out vec4 vC0, vC1, vC2, vC3;
flat out vec4 vParams, vFill, vClip, vOutline;
flat out int vKind;
void main() {
    vWin = aPos;
    vLocal = aLocal;
    vUV = aUV;
    vHalf = aHalf;
    vC0 = aC0; vC1 = aC1; vC2 = aC2; vC3 = aC3;
    vParams = aParams;
    vFill = aFill;
    vClip = aClip;
    vOutline = aOutline;
    vKind = int(aKind + 0.5);
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Distances are in window pixels, so a one-pixel ramp at the edge is the whole antialiasing.
const char* kFragment = R"(#version 330 core
in vec2 vWin;
in vec2 vLocal;
in vec2 vUV;
flat in vec2 vHalf;
flat in vec4 vC0, vC1, vC2, vC3;
flat in vec4 vParams, vFill, vClip, vOutline;
flat in int vKind;
uniform sampler2D uAtlas;
uniform sampler2D uImage;
out vec4 fragColor;
const float TAU = 6.28318530718;

float sdBox(vec2 p, vec2 b, float r) {
    r = clamp(r, 0.0, min(b.x, b.y));
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float sdEllipse(vec2 p, vec2 b) {
    b = max(b, vec2(0.001));
    float k0 = length(p / b);
    float k1 = length(p / (b * b));
    return k1 > 0.0 ? k0 * (k0 - 1.0) / k1 : -min(b.x, b.y);
}
float sdStar(vec2 p, vec2 b, float points, float inner) {
    float n = points >= 3.0 ? floor(points + 0.5) : 5.0;
    float k = inner > 0.0 ? clamp(inner, 0.01, 1.0) : 0.5;
    float R = min(b.x, b.y);
    vec2 q = p / max(b, vec2(0.001)) * R;
    float sector = TAU / n;
    // Up is a point; fold the plane into half a sector between a point (0) and a notch.
    float a = atan(q.x, -q.y);
    a = abs(mod(a + 0.5 * sector, sector) - 0.5 * sector);
    vec2 f = length(q) * vec2(sin(a), cos(a));
    vec2 A = vec2(0.0, R);
    vec2 B = k * R * vec2(sin(0.5 * sector), cos(0.5 * sector));
    vec2 e = B - A, w = f - A;
    float h = clamp(dot(w, e) / dot(e, e), 0.0, 1.0);
    float d = length(w - e * h);
    return (e.x * w.y - e.y * w.x) < 0.0 ? -d : d;
}

void main() {
    if (vWin.x < vClip.x || vWin.y < vClip.y || vWin.x >= vClip.z || vWin.y >= vClip.w) discard;
    vec2 n = clamp(vLocal / max(2.0 * vHalf, vec2(0.0001)) + 0.5, 0.0, 1.0);
    vec4 col = mix(mix(vC0, vC1, n.x), mix(vC3, vC2, n.x), n.y);
    // Radial fill: the swept part only, with its two straight edges antialiased like the shapes'.
    float swept = 1.0;
    if (vFill.x > 0.5) {
        if (vFill.w <= 0.0) discard;
        vec2 p = vLocal / max(vHalf, vec2(0.0001));
        float t = mod(vFill.z * (atan(p.x, -p.y) - vFill.y), TAU);
        float sweep = vFill.w * TAU;
        float inside = t <= sweep ? min(t, sweep - t) : -min(t - sweep, TAU - t);
        swept = clamp(0.5 + inside * length(vLocal), 0.0, 1.0);
        if (swept <= 0.0) discard;
    }
    float cover = swept;
    if (vKind == 0) {
        cover *= clamp(0.5 - sdBox(vLocal, vHalf, 0.0), 0.0, 1.0);
    } else if (vKind == 1) {
        cover *= clamp(0.5 - sdBox(vLocal, vHalf, vParams.x), 0.0, 1.0);
    } else if (vKind == 2) {
        cover *= clamp(0.5 - sdEllipse(vLocal, vHalf), 0.0, 1.0);
    } else if (vKind == 3) {
        float t = max(vParams.x, 0.5);
        cover *= clamp(0.5 - (abs(sdEllipse(vLocal, vHalf) + 0.5 * t) - 0.5 * t), 0.0, 1.0);
    } else if (vKind == 4) {
        cover *= clamp(0.5 - sdStar(vLocal, vHalf, vParams.x, vParams.y), 0.0, 1.0);
    } else if (vKind == 5) {
        vec4 tex = texture(uImage, vUV); // premultiplied
        fragColor = tex * vec4(col.rgb * col.a, col.a) * swept;
        if (fragColor.a < 0.002) discard;
        return;
    } else if (vKind == 6) {
        vec2 g = texture(uAtlas, vUV).rg;
        float f = g.r * col.a;
        float o = g.g * vOutline.a;
        vec3 rgb = col.rgb * f + vOutline.rgb * o * (1.0 - f);
        fragColor = vec4(rgb, f + o * (1.0 - f)) * swept;
        if (fragColor.a < 0.002) discard;
        return;
    } else if (vKind == 7) {
        // A camera's picture: straight alpha, transparent where its background is.
        vec4 tex = texture(uImage, vUV);
        float a = tex.a * col.a;
        fragColor = vec4(tex.rgb * col.rgb * a, a) * swept;
        return;
    }
    float a = col.a * cover;
    if (a < 0.002) discard;
    fragColor = vec4(col.rgb * a, a);
}
)";

constexpr glm::vec4 kNoClip{-1e9f, -1e9f, 1e9f, 1e9f};

// The window rectangle a quad is clipped to; false when its clip does not exist.
bool ClipOf(const UiDrawList& list, const UiQuad& q, glm::vec4& clip) {
    clip = kNoClip;
    // A negative index means unclipped and has to be tested before the cast, which would turn it
    // into a huge index and hide the quad.
    if (q.clip < 0) return true;
    if (static_cast<std::size_t>(q.clip) >= list.clips.size()) return false;
    const UiClipRect& c = list.clips[static_cast<std::size_t>(q.clip)];
    clip = glm::vec4(c.min, c.max);
    return true;
}

bool Outlined(const UiQuad& q) {
    return q.kind == UiQuadKind::Glyph && q.codepoint > U' ' && q.outlineWidth > 0.0f && q.outlineColor.w > 0.0f;
}

// Spaces and line breaks only move the pen.
bool Blank(const UiQuad& q) { return q.kind == UiQuadKind::Glyph && q.codepoint <= U' '; }

} // namespace

// The caller's font set is held by reference, so it must outlive the renderer.
UiRenderer::UiRenderer(UiFontSet& fonts) : _fonts(fonts), _atlas(fonts) {}

// Needs the GL context still current, also for _textures, which deletes its own textures after
// this body. Ids still 0 were never created and are passed over.
UiRenderer::~UiRenderer() {
    if (_vao != 0) glDeleteVertexArrays(1, &_vao);
    if (_vbo != 0) glDeleteBuffers(1, &_vbo);
    if (_ebo != 0) glDeleteBuffers(1, &_ebo);
    if (_white != 0) glDeleteTextures(1, &_white);
    if (_program != 0) glDeleteProgram(_program);
}

bool UiRenderer::Init(std::string& why) {
    _program = LinkShaderProgram(kVertex, kFragment, "UI shader", why);
    if (_program == 0) return false;
    glUseProgram(_program);
    // Sampler units are program state, so setting them once is enough; Draw binds the atlas to
    // unit 0 and pictures to unit 1.
    glUniform1i(glGetUniformLocation(_program, "uAtlas"), 0);
    glUniform1i(glGetUniformLocation(_program, "uImage"), 1);
    glUseProgram(0);

    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ebo);
    // The vertex array records the attribute layout and the index buffer. EnsureCapacity later
    // resizes the same buffer ids, so this setup stays valid.
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    auto attrib = [&](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    };
    attrib(0, 2, offsetof(Vertex, position));
    attrib(1, 2, offsetof(Vertex, local));
    attrib(2, 2, offsetof(Vertex, half));
    attrib(3, 2, offsetof(Vertex, uv));
    for (GLuint c = 0; c < 4; ++c) attrib(4 + c, 4, offsetof(Vertex, corners) + c * sizeof(glm::vec4));
    attrib(8, 4, offsetof(Vertex, params));
    attrib(9, 4, offsetof(Vertex, fill));
    attrib(10, 4, offsetof(Vertex, clip));
    attrib(11, 4, offsetof(Vertex, outline));
    attrib(12, 1, offsetof(Vertex, kind));
    glBindVertexArray(0);

    // Batches without a picture still bind one, so the sampler is always complete.
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    if (!_atlas.Init()) Log::Error("UI text disabled: no glyph atlas texture");
    EnsureCapacity(1024);
    return true;
}

// Steps are 1 point up to 40, 2 up to 80 and 4 up to 200: 55 gives 56 and 90 gives 92. AddGlyph
// scales the quad by the ratio of wanted to returned size, so rounding does not change the size on
// screen.
int UiRenderer::QuantisePointSize(float points) {
    // The negated test also catches NaN. Returning 1 keeps AddGlyph from dividing by zero.
    if (!(points > 0.0f)) return 1;
    const float p = std::min(points, 200.0f);
    if (p <= 40.0f) return std::max(1, static_cast<int>(std::lround(p)));
    if (p <= 80.0f) return static_cast<int>(std::lround(p / 2.0f)) * 2;
    return static_cast<int>(std::lround(p / 4.0f)) * 4;
}

// Grows at least twofold, so a slowly growing screen reallocates rarely: from 1024, a need of 1500
// gives 2048 and a need of 5000 gives 5000. Reallocating discards the vertex data, so Draw calls
// this before its upload.
void UiRenderer::EnsureCapacity(std::size_t quads) {
    if (quads <= _capacity) return;
    _capacity = std::max(quads, _capacity * 2);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity * 4 * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
    std::vector<std::uint32_t> indices(_capacity * 6);
    for (std::size_t q = 0; q < _capacity; ++q) {
        // The pattern depends only on the quad's place, so indices are written on growth alone;
        // quad 2 uses 8, 9, 10 and 8, 10, 11.
        const auto b = static_cast<std::uint32_t>(q * 4);
        const std::uint32_t six[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        std::copy(six, six + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

// The rectangle drawn is `min` to `max`, which for a glyph is its bitmap and not its cell; `q`
// supplies the style and the pivot. A `texture` of 0 means no picture is sampled.
void UiRenderer::Emit(const UiQuad& q, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& clip,
                      unsigned texture) {
    // A picture texture change ends the batch; shapes and glyphs join whatever batch is open.
    if (_batches.empty() || (texture != 0 && _batches.back().texture != 0 && _batches.back().texture != texture))
        _batches.push_back(Batch{texture, static_cast<int>(_vertices.size() / 4), 0});
    Batch& batch = _batches.back();
    // A batch opened by shapes takes the first picture that arrives, since they never sample it.
    // Shape, picture 7, glyph, picture 7, picture 9 gives two batches, of four quads and of one.
    if (texture != 0) batch.texture = texture;
    ++batch.quadCount;

    const glm::vec2 pivot = (q.min + q.max) * 0.5f; // rotation is about the node's own quad
    const glm::vec2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
    const float r = glm::radians(q.rotationDegrees);
    const float c = std::cos(r), s = std::sin(r);
    // A full circle turns the fill off: its two straight edges would meet at the origin angle,
    // where the shader's coverage drops to 0.5 and leaves a seam.
    const bool fill = q.fill.method == UiRadialFill::Method::Radial360 && q.fill.amount < 1.0f;
    Vertex v{};
    for (int i = 0; i < 4; ++i) v.corners[i] = q.colors[i];
    v.half = half;
    v.params = q.params;
    // The shader measures angles clockwise from up, so origin 0, clockwise, amount 0.25 shows the
    // top right quarter.
    v.fill = glm::vec4(fill ? 1.0f : 0.0f, glm::radians(q.fill.originDegrees), q.fill.clockwise ? 1.0f : -1.0f, q.fill.amount);
    v.clip = clip;
    v.outline = q.outlineColor;
    v.kind = static_cast<float>(q.kind);
    // Top left, top right, bottom right, bottom left: the order the index pattern and the shader's
    // colour mix rely on.
    const glm::vec2 corner[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    const glm::vec2 uv[4] = {{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
    for (int i = 0; i < 4; ++i) {
        // Clockwise on screen, with y down.
        const glm::vec2 d = corner[i] - pivot;
        v.position = pivot + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c);
        // Left unrotated, so the shader measures distances along the shape's own axes.
        v.local = corner[i] - centre;
        v.uv = uv[i];
        _vertices.push_back(v);
    }
}

// Returns false when nothing was emitted: an empty cell, a code point that resolves to no face, or
// no glyph from the atlas.
bool UiRenderer::AddGlyph(const UiQuad& q, const glm::vec4& clip, GlyphPart part) {
    const float cell = q.max.y - q.min.y;
    if (!(cell > 0.0f) || !(q.pixelSize > 0.0f)) return false;
    const UiFontSet::Resolved r = _fonts.Resolve(q.resource, q.codepoint);
    if (r.face < 0) return false;
    // The cell's height is the line height on screen: scale is already in it.
    const float desired = _fonts.PointSizeFor(r.face, cell);
    const int points = QuantisePointSize(desired);
    const float k = desired / static_cast<float>(points);
    // In atlas pixels: a width of 2 laid out at pixelSize 20 in a cell 40 high is 4 on screen,
    // then divided by k because the whole quad is scaled by k.
    int outline = 0;
    if (q.outlineWidth > 0.0f && q.outlineColor.w > 0.0f)
        outline = std::clamp(static_cast<int>(std::lround(q.outlineWidth * (cell / q.pixelSize) / k)), 1, 32);
    // Both parts of an outlined glyph ask with the same arguments, since the outline comes from
    // the untouched `q`, so they share one atlas cell and overlap exactly.
    const AtlasGlyph* g = _atlas.Get(r.face, points, r.codepoint, outline);
    if (g == nullptr) return false;
    // Taken from the quad's font, not the resolved face, so a fallback glyph keeps the baseline of
    // its neighbours.
    const float ascent = _fonts.Ascent(q.resource, cell);
    // The baseline sits `ascent` below the top of the cell, and the bitmap starts above it by its
    // own scaled baseline: ascent 30 and baseline 28 at k 1 start it 2 pixels down.
    glm::vec2 min = q.min + glm::vec2(g->left * k, ascent - g->baseline * k);
    // Upright text rendered at its own size lands on whole pixels, so filtering does not soften it.
    if (q.rotationDegrees == 0.0f && std::abs(k - 1.0f) < 0.02f) min = glm::floor(min + 0.5f);
    if (part == GlyphPart::Whole) {
        Emit(q, min, min + g->size * k, g->uvMin, g->uvMax, clip, 0);
        return true;
    }
    // One part of the same atlas cell: no face colour draws the outline alone, no outline colour the
    // face alone; the face over its outline blends to exactly the whole glyph.
    UiQuad only = q;
    if (part == GlyphPart::Outline)
        for (glm::vec4& c : only.colors) c.w = 0.0f;
    else
        only.outlineColor.w = 0.0f;
    Emit(only, min, min + g->size * k, g->uvMin, g->uvMax, clip, 0);
    return true;
}

// Starts from empty vectors and zero stats, so Draw can run it twice. Quads keep list order, which
// is the painting order, except inside a run of outlined glyphs.
void UiRenderer::Build(const UiDrawList& list, const TargetLookup& targets, std::size_t first, std::size_t end) {
    _vertices.clear();
    _batches.clear();
    _stats = UiRenderStats{};
    end = std::min(end, list.quads.size());
    for (std::size_t i = first; i < end; ++i) {
        const UiQuad& q = list.quads[i];
        glm::vec4 clip;
        if (!ClipOf(list, q, clip)) {
            ++_stats.skipped; // a clip that does not exist hides rather than leaks outside its mask
            continue;
        }
        if (Outlined(q)) {
            // A run of outlined glyphs (a label's line) draws every outline before any face: drawn
            // glyph by glyph, the outline of each would cover the edge of the face before it where
            // the two come close ("Tu", "ff", kerned pairs).
            std::size_t runEnd = i + 1;
            while (runEnd < end && (Outlined(list.quads[runEnd]) || Blank(list.quads[runEnd]))) ++runEnd;
            // Two passes over the same run. Only the face pass counts, so a glyph adds one to the
            // stats.
            for (const GlyphPart part : {GlyphPart::Outline, GlyphPart::Face})
                for (std::size_t k = i; k < runEnd; ++k) {
                    const UiQuad& g = list.quads[k];
                    if (Blank(g)) continue;
                    const bool drawn = ClipOf(list, g, clip) && AddGlyph(g, clip, part);
                    if (part == GlyphPart::Outline) continue;
                    if (drawn)
                        ++_stats.quads;
                    else
                        ++_stats.skipped;
                }
            // The loop's own increment then lands on runEnd: for a run from 4 to 8, runEnd is 9
            // and i becomes 8.
            i = runEnd - 1;
            continue;
        }
        bool drawn = false;
        if (q.kind == UiQuadKind::Glyph) {
            if (Blank(q)) continue;
            drawn = AddGlyph(q, clip);
        } else if (!(q.max.x > q.min.x) || !(q.max.y > q.min.y)) {
            // The negated tests skip NaN sizes too. Glyphs branch off earlier and are judged by
            // height alone, so a cell without width can still draw.
            drawn = false;
        } else if (q.kind == UiQuadKind::Sprite) {
            const std::vector<std::string>* paths = list.texturePaths;
            if (paths != nullptr && q.resource < paths->size()) {
                const UiTexture& t = _textures.Get((*paths)[q.resource]);
                if (t.id != 0) {
                    Emit(q, q.min, q.max, t.uvOffset + q.uvMin * t.uvScale, t.uvOffset + q.uvMax * t.uvScale, clip, t.id);
                    drawn = true;
                }
            }
        } else if (q.kind == UiQuadKind::Texture) {
            // An empty std::function would throw when called, and that is the default argument.
            const unsigned t = targets ? targets(q.resource) : 0u;
            if (t != 0) {
                // Render targets hold their rows bottom first.
                Emit(q, q.min, q.max, {q.uvMin.x, 1.0f - q.uvMin.y}, {q.uvMax.x, 1.0f - q.uvMax.y}, clip, t);
                drawn = true;
            }
        } else {
            Emit(q, q.min, q.max, q.uvMin, q.uvMax, clip, 0);
            drawn = true;
        }
        if (drawn)
            ++_stats.quads;
        else
            ++_stats.skipped;
    }
}

void UiRenderer::Draw(const UiDrawList& list, int width, int height, const TargetLookup& targets, std::size_t first,
                      std::size_t end) {
    if (_program == 0 || first >= std::min(end, list.quads.size())) {
        _stats = UiRenderStats{};
        return;
    }
    Build(list, targets, first, end);
    if (_atlas.overflowed()) {
        // This frame's text did not fit next to older glyphs: start the atlas afresh with only these.
        _atlas.Clear();
        // Everything is rebuilt because the first pass's vertices hold positions in the atlas that
        // was just cleared.
        Build(list, targets, first, end);
        if (_atlas.overflowed() && !_warnedAtlasFull) {
            _warnedAtlasFull = true; // once: a screen with too much big text would say it every frame
            Log::Warning("UI glyph atlas full: some characters of this frame are left out");
        }
    }
    if (_vertices.empty()) return;
    EnsureCapacity(_vertices.size() / 4);

    glViewport(0, 0, std::max(width, 1), std::max(height, 1));
    // Earlier drawing may have left these on: depth could hide the UI behind geometry, and a
    // scissor box could cut parts off.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); // the shader writes premultiplied colour
    glUseProgram(_program);
    // Positions are in list pixels, so a 1920 wide list on a 960 wide framebuffer shrinks by half.
    // A list without a size uses the framebuffer's.
    const float w = static_cast<float>(list.width > 0 ? list.width : width);
    const float h = static_cast<float>(list.height > 0 ? list.height : height);
    glUniform2f(glGetUniformLocation(_program, "uScreen"), w, h);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _atlas.texture() != 0 ? _atlas.texture() : _white);
    for (const Batch& b : _batches) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, b.texture != 0 ? b.texture : _white);
        // Six indices a quad and four bytes an index: a batch starting at quad 10 begins at byte
        // 240.
        glDrawElements(GL_TRIANGLES, b.quadCount * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::size_t>(b.firstQuad) * 6 * sizeof(std::uint32_t)));
        ++_stats.drawCalls;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    // Blending returns to straight alpha and depth writes resume. Depth test, culling and scissor
    // stay off, so later drawing that needs them has to enable them itself.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
}

} // namespace engine
