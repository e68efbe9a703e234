/*
 * Draws a world with OpenGL 3.3: cameras that target textures first, then the main camera, then
 * screen labels and the joystick overlay. For each view the mesh renderers are culled and gathered
 * into groups that share a mesh, shading mode and transparency, and each group becomes one
 * instanced draw. Trails, particles and text are built on the CPU into one vertex list and drawn
 * in a single call after the meshes. GPU copies of meshes and render targets are created on first
 * use, stamped with the frame number and dropped once they go unused. Init must succeed before
 * Render, and every call that touches GL needs the context to be current.
 */
#include "engine/desktop/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/InstancedRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <epoxy/gl.h>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

// These values are compared as plain numbers in the mesh fragment shader (uMode), so both places
// must change together.
enum Mode { kLit = 0, kUnlit = 1, kWater = 2 };
// The sprite fragment shader tests the same numbers. The mode travels with every vertex, which
// lets flat ribbons, discs and glyphs share one draw call.
enum SpriteMode { kSpriteFlat = 0, kSpriteDisc = 1, kSpriteText = 2 };

// The attribute locations must match the pointers set in Upload. A mat4 attribute takes four
// consecutive locations, so iModel fills 4 to 7 and the instance colours start at 8.
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iColor2;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vColor2;
out vec2 vUV;
void main() {
    vec4 w = iModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(iModel) * aNormal;
    vColor = aColor * iColor;
    vColor2 = iColor2;
    vUV = aUV;
    gl_Position = uViewProj * w;
}
)";

// uLight points towards the light, since a positive dot product brightens the surface. Fog is
// linear between uFog.x and uFog.y: with 50 and 150, a fragment 100 units from the camera is half
// fog colour. The max with 0.001 avoids dividing by zero when both ends are equal. Fog changes
// only the colour, never the alpha.
const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vColor2;
in vec2 vUV;
uniform int uMode;
uniform vec3 uLight;
uniform vec3 uCamera;
uniform vec4 uFogColor;
uniform vec2 uFog;
uniform float uTime;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCamera - vWorld);
    vec3 col;
    if (uMode == 1) {
        col = vColor.rgb;
    } else if (uMode == 2) {
        // Two drifting wave fields; where they pile up the foam colour shows through.
        vec2 p = vWorld.xz;
        float w = sin(p.x * 0.45 + uTime * 0.9) * sin(p.y * 0.38 - uTime * 0.7)
                + 0.6 * sin((p.x * 0.8 - p.y * 0.6) + uTime * 1.4)
                + 0.35 * sin(p.y * 1.7 + p.x * 0.3 - uTime * 1.9);
        float foam = smoothstep(0.95, 1.45, w);
        col = mix(vColor.rgb, vColor2.rgb, foam * 0.55);
        col *= 0.92 + 0.08 * sin(w * 2.0);
        vec3 h = normalize(uLight + v);
        col += vec3(pow(max(dot(vec3(0.0, 1.0, 0.0), h), 0.0), 64.0) * 0.35);
    } else {
        // Wrapped diffuse and a sky/ground fill keep shadows soft and colours bright.
        float diff = clamp(dot(n, uLight) * 0.6 + 0.4, 0.0, 1.0);
        vec3 hemi = mix(vec3(0.55, 0.52, 0.62), vec3(1.0, 1.0, 1.05), n.y * 0.5 + 0.5);
        vec3 h = normalize(uLight + v);
        float shine = pow(max(dot(n, h), 0.0), 40.0) * 0.28;
        float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.18;
        col = vColor.rgb * (hemi * 0.42 + diff * 0.72) + vec3(shine + rim);
    }
    float d = length(vWorld - uCamera);
    float f = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(col, uFogColor.rgb, f), vColor.a);
}
)";

// The mode arrives as a float attribute; adding 0.5 before the cut rounds it to the nearest
// integer, and flat passes it on without interpolation.
const char* kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aColor2;
layout(location = 4) in float aMode;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
out vec4 vColor2;
flat out int vMode;
void main() {
    vUV = aUV;
    vColor = aColor;
    vColor2 = aColor2;
    vMode = int(aMode + 0.5);
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// A disc is cut out of its quad by distance from the UV centre, so its quad must span UV 0 to 1;
// it is solid up to 0.6 of the radius and fades out at the edge. Text takes the largest of eight
// atlas samples, 45 degrees apart and 2.5 texels away, as outline coverage, then mixes the fill
// colour over the outline colour by the glyph's own coverage.
const char* kSpriteFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
in vec4 vColor2;
flat in int vMode;
uniform sampler2D uAtlas;
uniform vec2 uTexel;
out vec4 fragColor;
void main() {
    if (vMode == 0) {
        fragColor = vColor;
    } else if (vMode == 1) {
        float r = length(vUV * 2.0 - 1.0);
        float a = 1.0 - smoothstep(0.6, 1.0, r);
        fragColor = vec4(vColor.rgb, vColor.a * a);
    } else {
        float a = texture(uAtlas, vUV).r;
        // Outline: the strongest coverage a few texels around.
        float o = 0.0;
        for (int i = 0; i < 8; ++i) {
            float ang = float(i) * 0.785398;
            o = max(o, texture(uAtlas, vUV + vec2(cos(ang), sin(ang)) * uTexel * 2.5).r);
        }
        vec3 rgb = mix(vColor2.rgb, vColor.rgb, a);
        float alpha = max(a * vColor.a, o * vColor2.a);
        fragColor = vec4(rgb, alpha);
    }
    if (fragColor.a < 0.004) discard;
}
)";

// Returns 0 on failure with the driver's log in why, and leaves no shader object behind.
GLuint Compile(GLenum type, const char* source, std::string& why) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[2048] = {0};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        why = std::string("shader does not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// On failure why holds the reason and everything created here has been deleted, so the caller has
// nothing to release.
GLuint Link(const char* vs, const char* fs, std::string& why) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, why);
    if (v == 0) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, why);
    if (f == 0) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // An attached shader is only flagged for deletion here; GL keeps it until the program itself
    // goes, so the program stays usable.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        char log[2048] = {0};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        why = std::string("shader does not link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Lit leaves the switch and shares the final return, which also catches any value outside the
// enum.
int ModeOf(ShaderKind kind) {
    switch (kind) {
    case ShaderKind::Unlit: return kUnlit;
    case ShaderKind::Water: return kWater;
    case ShaderKind::Lit: break;
    }
    return kLit;
}

} // namespace

// The GPU side of one mesh: its buffers plus what culling and purging need to know. It lives
// behind a unique_ptr in _meshes, so the raw pointers kept in groups stay valid while the map
// grows.
struct GlRenderer::GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0, ibo = 0;
    GLsizei indexCount = 0;
    // Starts at the largest value so that the first comparison in Upload finds a difference and
    // fills the buffers.
    std::uint64_t revision = ~0ull;
    // Weak, so the cache does not keep a mesh alive; PurgeMeshes looks at whether it has expired.
    std::weak_ptr<Mesh> source;
    // Size of the instance buffer in bytes, not in instances.
    std::size_t instanceCapacity = 0;
    // Bounding sphere in the mesh's own space; InView moves it into the world for each instance.
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
    std::int64_t lastUsed = 0;
};

GlRenderer::GlRenderer() = default;

// The context must still be current here, because GL names can only be deleted through it.
GlRenderer::~GlRenderer() {
    for (auto& [id, m] : _meshes) {
        glDeleteVertexArrays(1, &m->vao);
        GLuint buffers[] = {m->vbo, m->ebo, m->ibo};
        glDeleteBuffers(3, buffers);
    }
    for (auto& [id, t] : _targets) ReleaseTarget(t);
    if (_spriteVao != 0) glDeleteVertexArrays(1, &_spriteVao);
    if (_spriteVbo != 0) glDeleteBuffers(1, &_spriteVbo);
    if (_whiteTexture != 0) glDeleteTextures(1, &_whiteTexture);
    if (_meshProgram != 0) glDeleteProgram(_meshProgram);
    if (_spriteProgram != 0) glDeleteProgram(_spriteProgram);
}

// Stops at the first program that fails, with the reason in why. A mesh program that was already
// linked stays in its member and is deleted by the destructor.
bool GlRenderer::Init(std::string& why) {
    _meshProgram = Link(kMeshVertex, kMeshFragment, why);
    if (_meshProgram == 0) return false;
    _spriteProgram = Link(kSpriteVertex, kSpriteFragment, why);
    if (_spriteProgram == 0) return false;

    glGenVertexArrays(1, &_spriteVao);
    glGenBuffers(1, &_spriteVbo);
    glBindVertexArray(_spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, _spriteVbo);
    // The attribute numbers follow the layout locations in the sprite vertex shader: position, uv,
    // color, color2, mode.
    const auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, color2)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, mode)));
    glBindVertexArray(0);

    // Sprites without text still bind a texture, so the sampler is always complete.
    glGenTextures(1, &_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, _whiteTexture);
    const std::uint8_t white = 255;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    _atlas.Init();
    return true;
}

// Returns the GPU copy of a mesh, creating its buffers on the first call and refilling them when
// the mesh's revision has changed. Each call also marks the mesh as used in this frame, which
// keeps PurgeMeshes away from it.
GlRenderer::GpuMesh* GlRenderer::Upload(const std::shared_ptr<Mesh>& mesh) {
    auto& slot = _meshes[mesh->id()];
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        GpuMesh& g = *slot;
        g.source = mesh;
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        // One vertex is 12 floats: position 3, normal 3, colour 4, uv 2. The byte offsets are
        // therefore 0, 12, 24 and 40, and the fill loop below must write the same order.
        const GLsizei stride = 12 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(10 * sizeof(float)));
        // glVertexAttribPointer records the buffer bound at the moment of the call, so the
        // instance buffer has to be bound before the per-instance attributes are described.
        glBindBuffer(GL_ARRAY_BUFFER, g.ibo);
        const GLsizei istride = sizeof(Instance);
        // One attribute per matrix column: column 2 goes to location 6, 32 bytes into the model
        // matrix. Divisor 1 advances it once per instance instead of once per vertex.
        for (int c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(static_cast<GLuint>(4 + c));
            glVertexAttribPointer(static_cast<GLuint>(4 + c), 4, GL_FLOAT, GL_FALSE, istride,
                                  reinterpret_cast<void*>(offsetof(Instance, model) + static_cast<std::size_t>(c) * 4 * sizeof(float)));
            glVertexAttribDivisor(static_cast<GLuint>(4 + c), 1);
        }
        glEnableVertexAttribArray(8);
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, istride, reinterpret_cast<void*>(offsetof(Instance, color)));
        glVertexAttribDivisor(8, 1);
        glEnableVertexAttribArray(9);
        glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, istride, reinterpret_cast<void*>(offsetof(Instance, color2)));
        glVertexAttribDivisor(9, 1);
        // The element buffer binding is stored in the vertex array, so it must be made while the
        // array is still bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glBindVertexArray(0);
    }
    GpuMesh& g = *slot;
    g.lastUsed = _frame;
    // Editing a mesh has no effect on screen unless its revision changes, since that is the only
    // thing compared here.
    if (g.revision != mesh->revision()) {
        g.revision = mesh->revision();
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        const auto& c = mesh->colors();
        const auto& uv = mesh->uv();
        std::vector<float> data;
        data.reserve(v.size() * 12);
        glm::vec3 lo = mesh->boundsMin(), hi = mesh->boundsMax();
        // The sphere is centred on the bounding box, but its radius is the distance to the
        // farthest real vertex, which is never more than half the box diagonal when the box
        // encloses the vertices.
        g.centre = (lo + hi) * 0.5f;
        g.radius = 0.0f;
        for (std::size_t i = 0; i < v.size(); ++i) {
            // Attribute arrays may be shorter than the vertex list or empty. The gaps get an
            // upward normal, white and uv zero, so the interleaved buffer keeps 12 floats for each
            // vertex.
            const glm::vec3 nn = i < n.size() ? n[i] : glm::vec3(0, 1, 0);
            const glm::vec4 cc = i < c.size() ? c[i] : glm::vec4(1.0f);
            const glm::vec2 tt = i < uv.size() ? uv[i] : glm::vec2(0.0f);
            data.insert(data.end(), {v[i].x, v[i].y, v[i].z, nn.x, nn.y, nn.z, cc.x, cc.y, cc.z, cc.w, tt.x, tt.y});
            g.radius = std::max(g.radius, glm::distance(v[i], g.centre));
        }
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        const auto& t = mesh->triangles();
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(t.size() * sizeof(std::uint32_t)), t.data(), GL_STATIC_DRAW);
        g.indexCount = static_cast<GLsizei>(t.size());
        glBindVertexArray(0);
    }
    return &g;
}

namespace {

// The lengths of the first three columns are the axis scales. Taking the largest keeps the sphere
// around the mesh under uneven scaling: radius 2 with scales 1, 3 and 2 gives 6.
float WorldRadius(float radius, const glm::mat4& model) {
    return radius * std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
}

} // namespace

// Sphere against the six frustum planes, whose normals point inwards. A sphere is rejected only
// when it lies wholly behind one plane, so some just outside a corner still pass; they cost a draw
// but nothing visible goes missing. The planes must have unit normals, which DrawView sees to.
bool GlRenderer::InView(const GpuMesh& mesh, const glm::mat4& model) const {
    const glm::vec3 centre = glm::vec3(model * glm::vec4(mesh.centre, 1.0f));
    const float r = WorldRadius(mesh.radius, model);
    for (const auto& plane : _frustum)
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -r) return false;
    return true;
}

// Uploading comes before culling because the bounding sphere is computed there. A culled mesh
// therefore still counts as used and keeps its buffers.
void GlRenderer::AddInstance(const std::shared_ptr<Mesh>& mesh, const Material& material, const glm::mat4& model) {
    if (mesh->triangles().empty()) return;
    GpuMesh* g = Upload(mesh);
    if (!InView(*g, model)) {
        ++_stats.culled;
        return;
    }
    const int mode = ModeOf(material.shader());
    glm::vec4 c = material.color(), c2(1.0f);
    // Water prefers its own colour property and falls back on the material colour. The foam colour
    // rides in the second instance colour, which stays white for the other modes, where the shader
    // ignores it.
    if (mode == kWater) {
        if (material.HasColor("_WaterColor")) c = material.GetColor("_WaterColor");
        c2 = material.GetColor("_FoamColor");
    }
    // Alpha below 0.999 moves an instance to the blended pass. One mesh can thus own several
    // groups, for example an opaque and a transparent one, which share its GPU buffers but are
    // drawn separately.
    Group& group = _groups[GroupKey{mesh->id(), mode, c.w < 0.999f}];
    group.mesh = g;
    group.mode = mode;
    // The biggest world radius in the group decides its place in the draw order.
    group.largest = std::max(group.largest, WorldRadius(g->radius, model));
    group.instances.push_back({model, c, c2});
}

// Runs once per view, because culling depends on the camera.
void GlRenderer::CollectMeshes(World& world) {
    // Groups outlive the frame and are only emptied, so their vectors keep their capacity. Groups
    // that receive nothing this time are skipped by DrawGroups.
    for (auto& [key, group] : _groups) {
        group.instances.clear();
        group.largest = 0.0f;
    }
    for (MeshRenderer* r : MeshRenderer::All(world)) {
        if (!r->drawable()) continue;
        AddInstance(r->mesh, *r->material, r->transform().localToWorldMatrix());
    }
    for (InstancedRenderer* r : InstancedRenderer::All(world)) {
        if (!r->drawable()) continue;
        // With localSpace the matrices are relative to the renderer's transform and are multiplied
        // by it; otherwise they already are world matrices.
        const glm::mat4 parent = r->localSpace ? r->transform().localToWorldMatrix() : glm::mat4(1.0f);
        for (const glm::mat4& m : r->matrices()) AddInstance(r->mesh, *r->material, r->localSpace ? parent * m : m);
    }
}

// Draws the opaque or the blended groups, one instanced call each. The mesh program must be in use
// with its per-view uniforms set; blending and depth state are the caller's job as well.
void GlRenderer::DrawGroups(bool transparent) {
    _drawOrder.clear();
    for (auto& [key, group] : _groups)
        if (key.transparent == transparent && !group.instances.empty() && group.mesh != nullptr) _drawOrder.push_back(&group);
    // Small things first: they are mostly in front, so the depth test spares the big surfaces' pixels
    // behind them (the software renderer pays for every shaded pixel). Ties by mesh id keep frames stable.
    std::sort(_drawOrder.begin(), _drawOrder.end(), [](const Group* a, const Group* b) {
        if (a->largest != b->largest) return a->largest < b->largest;
        return a->mesh < b->mesh;
    });
    // Blended groups go largest first, so small transparent things land on top of wide surfaces.
    // The order is by size and not by distance from the camera.
    if (transparent) std::reverse(_drawOrder.begin(), _drawOrder.end());
    for (Group* gp : _drawOrder) {
        Group& group = *gp;
        GpuMesh& g = *group.mesh;
        glUniform1i(glGetUniformLocation(_meshProgram, "uMode"), group.mode);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.ibo);
        const std::size_t bytes = group.instances.size() * sizeof(Instance);
        if (bytes > g.instanceCapacity) {
            // Growing at least doubles the buffer, so a slowly rising count does not enlarge it
            // every frame. From 1000 bytes, a need of 1200 gives 2000, while a need of 3000 gives
            // 3000.
            g.instanceCapacity = std::max(bytes, g.instanceCapacity * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.instanceCapacity), nullptr, GL_STREAM_DRAW);
        } else {
            // Orphaning keeps the driver from waiting on last frame's draw.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.instanceCapacity), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), group.instances.data());
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(group.instances.size()));
        // The counters add up over every view of the frame, so an object seen by two cameras is
        // counted twice.
        ++_stats.drawCalls;
        _stats.instances += static_cast<int>(group.instances.size());
        _stats.triangles += static_cast<std::int64_t>(g.indexCount / 3) * static_cast<std::int64_t>(group.instances.size());
    }
}

// Appends two triangles, a-b-c and a-c-d, which share the diagonal from a to c. uv0 belongs to
// corner a and uv1 to corner c.
void GlRenderer::AddQuad(std::vector<SpriteVertex>& out, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                         const glm::vec3& d, const glm::vec2& uv0, const glm::vec2& uv1, const glm::vec4& color,
                         const glm::vec4& color2, float mode) {
    // a top-left, b top-right, c bottom-right, d bottom-left.
    const SpriteVertex va{a, {uv0.x, uv0.y}, color, color2, mode};
    const SpriteVertex vb{b, {uv1.x, uv0.y}, color, color2, mode};
    const SpriteVertex vc{c, {uv1.x, uv1.y}, color, color2, mode};
    const SpriteVertex vd{d, {uv0.x, uv1.y}, color, color2, mode};
    out.insert(out.end(), {va, vb, vc, va, vc, vd});
}

// Lays out one run of text along right and up, which lets the same code serve world labels facing
// the camera and screen labels in pixels. The height is that of the whole line, and glyph sizes
// and advances are scaled from atlas units to match it.
void GlRenderer::AddText(std::vector<SpriteVertex>& out, const std::string& text, const glm::vec3& origin,
                         const glm::vec3& right, const glm::vec3& up, float height, const glm::vec2& anchor,
                         const glm::vec4& color, const glm::vec4& outline, const glm::vec4& backColor,
                         const glm::vec2& backSize) {
    if (!_atlas.ready() || height <= 0.0f) return;
    // With an atlas line height of 48, a label of height 24 gets scale 0.5 for its glyph sizes and
    // advances.
    const float scale = height / _atlas.lineHeight();
    const float width = _atlas.Measure(text) * scale;
    // The pen starts at the top-left corner of the text box. For a text 4 wide and 1 high, anchor
    // (0.5, 0.5) moves it 2 left and 0.5 up, which centres the text on origin; anchor y 0 puts the
    // bottom edge there and 1 the top edge.
    glm::vec3 pen = origin - right * (anchor.x * width) + up * ((1.0f - anchor.y) * height);
    if (backColor.w > 0.0f) {
        // Centred on the text box; queued first so the glyphs blend over it.
        const glm::vec3 centre = pen + right * (0.5f * width) - up * (0.5f * height);
        // Each background dimension that is zero or negative falls back on the measured text,
        // independently of the other. The values are halved because the corners are offsets from
        // the centre.
        const float w = 0.5f * (backSize.x > 0.0f ? backSize.x : width), h = 0.5f * (backSize.y > 0.0f ? backSize.y : height);
        AddQuad(out, centre - right * w + up * h, centre + right * w + up * h, centre + right * w - up * h,
                centre - right * w - up * h, {0, 0}, {0, 0}, backColor, backColor, kSpriteFlat);
    }
    for (char32_t cp : TextAtlas::DecodeUtf8(text)) {
        const Glyph* g = _atlas.Get(cp);
        // A character without a glyph is left out and takes no width.
        if (g == nullptr) continue;
        const glm::vec3 w = right * (g->size.x * scale), h = up * (g->size.y * scale);
        // A space only advances the pen. Glyph quads hang down from the pen, which stays on the
        // top edge of the line.
        if (cp != U' ') AddQuad(out, pen, pen + w, pen + w - h, pen - h, g->uv0, g->uv1, color, outline, kSpriteText);
        pen += right * (g->advance * scale);
    }
}

// Fills _worldSprites with trails, then particles, then world labels. They are drawn in that order
// without writing depth, so later ones blend over earlier ones whatever their distance. Trails
// that face the camera read _cameraPosition, which DrawView must have set for this view.
void GlRenderer::BuildSprites(World& world, const Camera* camera) {
    _worldSprites.clear();
    const glm::vec3 camRight = camera != nullptr ? camera->transform().right() : glm::vec3(1, 0, 0);
    const glm::vec3 camUp = camera != nullptr ? camera->transform().up() : glm::vec3(0, 1, 0);

    for (TrailRenderer* t : TrailRenderer::All(world)) {
        const std::vector<TrailPoint> pts = t->Snapshot();
        if (pts.size() < 2 || t->time <= 0.0f) continue;
        const double now = t->now();
        glm::vec3 prevL{0.0f}, prevR{0.0f};
        glm::vec4 prevC{0.0f};
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const glm::vec3 p = pts[i].position + glm::vec3(0, t->alignment == TrailAlignment::Horizontal ? t->heightOffset : 0.0f, 0);
            // The direction at a point runs from its previous to its next neighbour, which smooths
            // corners. At both ends the index is clamped, so the point itself stands in for the
            // missing neighbour.
            const glm::vec3 next = pts[std::min(i + 1, pts.size() - 1)].position;
            const glm::vec3 prev = pts[i > 0 ? i - 1 : 0].position;
            glm::vec3 tangent = next - prev;
            // Coinciding neighbours give no direction, so a fixed one is used to keep the cross
            // product meaningful.
            if (glm::length(tangent) < 1e-6f) tangent = glm::vec3(0, 0, 1);
            // A horizontal trail lies flat, with its width at right angles to the up axis; any
            // other alignment turns the ribbon towards the camera.
            glm::vec3 side = t->alignment == TrailAlignment::Horizontal ? glm::cross(glm::vec3(0, 1, 0), tangent)
                                                                        : glm::cross(tangent, _cameraPosition - p);
            // The cross product vanishes when the trail runs straight up, or straight at the
            // camera for a facing ribbon. Normalising it then would produce NaN corners, hence the
            // fixed axis.
            side = glm::length(side) > 1e-6f ? glm::normalize(side) : glm::vec3(1, 0, 0);
            // 0 at the newest point, 1 where points expire.
            const float age = std::clamp(static_cast<float>((now - pts[i].time) / static_cast<double>(t->time)), 0.0f, 1.0f);
            // The factor runs from 1 at the newest point to endWidthFactor at the oldest. With
            // width 1, multiplier 1, end factor 0.2 and age 0.5 it is 0.6, so the half width is
            // 0.3.
            const float halfWidth = 0.5f * t->width * t->widthMultiplier * (1.0f + (t->endWidthFactor - 1.0f) * age);
            const glm::vec4 c = t->startColor + (t->endColor - t->startColor) * age;
            const glm::vec3 l = p - side * halfWidth, r = p + side * halfWidth;
            // A segment joins the edge saved from the previous point to the current one, so n
            // points give n - 1 quads. Neighbouring quads share their corners and colours, which
            // leaves no gap or colour step.
            if (i > 0) {
                const SpriteVertex a{prevL, {0, 0}, prevC, prevC, kSpriteFlat}, b{prevR, {0, 0}, prevC, prevC, kSpriteFlat};
                const SpriteVertex cc{r, {0, 0}, c, c, kSpriteFlat}, d{l, {0, 0}, c, c, kSpriteFlat};
                _worldSprites.insert(_worldSprites.end(), {a, b, cc, a, cc, d});
            }
            prevL = l;
            prevR = r;
            prevC = c;
        }
    }

    for (ParticleSystem* ps : ParticleSystem::All(world)) {
        for (const Particle& p : ps->particles()) {
            // Fraction of the lifetime already spent; size and colour run linearly from their
            // start to their end values with it.
            const float k = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
            const float half = 0.5f * p.size * (1.0f + (ps->endSizeFactor - 1.0f) * k);
            const glm::vec4 c = ps->startColor + (ps->endColor - ps->startColor) * k;
            const float cs = std::cos(p.rotation), sn = std::sin(p.rotation);
            // The camera axes turned by the particle's rotation. They stay perpendicular and half
            // a particle long, so the quad keeps facing the camera while it spins.
            const glm::vec3 r = (camRight * cs + camUp * sn) * half, u = (camUp * cs - camRight * sn) * half;
            AddQuad(_worldSprites, p.position - r + u, p.position + r + u, p.position + r - u, p.position - r - u,
                    {0, 0}, {1, 1}, c, c, kSpriteDisc);
        }
    }

    for (TextLabel* label : TextLabel::All(world)) {
        if (!label->drawable() || label->space != LabelSpace::World) continue;
        // Only the vertical world scale counts, for the text and its background box alike, so
        // uneven scaling never stretches the letters.
        const float s = label->size * label->transform().lossyScale().y;
        AddText(_worldSprites, label->text, label->transform().position(), camRight, camUp, s, label->anchor, label->color,
                label->outlineColor, label->backColor, label->backSize * label->transform().lossyScale().y);
    }
}

// Builds the flat overlay in pixels with the origin at the bottom left, matching the orthographic
// matrix in Render. The joystick is added after the labels and so covers them.
void GlRenderer::BuildScreenSprites(World& world, int width, int height, const JoystickOverlay* overlay) {
    _screenSprites.clear();
    (void)width;
    for (TextLabel* label : TextLabel::All(world)) {
        // The setting hides labels only; the joystick below is still drawn.
        if (!_settings.drawScreenLabels) break;
        if (!label->drawable() || label->space != LabelSpace::Screen) continue;
        AddText(_screenSprites, label->text, glm::vec3(label->screenPosition, 0.0f), glm::vec3(1, 0, 0), glm::vec3(0, 1, 0),
                label->size, label->anchor, label->color, label->outlineColor, label->backColor, label->backSize);
    }
    if (overlay != nullptr && overlay->active) {
        // Window pixels have y down; the screen pass has y up.
        const glm::vec3 o(overlay->origin.x, static_cast<float>(height) - overlay->origin.y, 0.0f);
        const glm::vec3 k(overlay->knob.x, static_cast<float>(height) - overlay->knob.y, 0.0f);
        // UVs from 0 to 1 are what the disc mode needs to find its centre and cut the circle.
        auto disc = [this](const glm::vec3& c, float radius, const glm::vec4& colour) {
            AddQuad(_screenSprites, c + glm::vec3(-radius, radius, 0), c + glm::vec3(radius, radius, 0),
                    c + glm::vec3(radius, -radius, 0), c + glm::vec3(-radius, -radius, 0), {0, 0}, {1, 1}, colour, colour,
                    kSpriteDisc);
        };
        const float r = overlay->radius;
        const float kr = r * overlay->knobRadius;
        // Later discs cover earlier ones, so the smaller base leaves the rim showing as a ring,
        // and likewise for the knob. With radius 100, rimWidth 0.1 and knobRadius 0.4 the radii
        // are 100, 90, 46 and 40.
        disc(o, r, overlay->rimColor);
        disc(o, r * (1.0f - overlay->rimWidth), overlay->baseColor);
        disc(k, kr * (1.0f + overlay->rimWidth * 1.5f), overlay->knobEdgeColor);
        disc(k, kr, overlay->knobColor);
    }
}

// Sends the whole list in one draw. The buffer is refilled on each call, which lets one vertex
// buffer serve every view and the screen pass. Blending, depth and culling are left as the caller
// set them.
void GlRenderer::DrawSprites(const std::vector<SpriteVertex>& vertices, const glm::mat4& viewProjection) {
    if (vertices.empty()) return;
    glUseProgram(_spriteProgram);
    glUniformMatrix4fv(glGetUniformLocation(_spriteProgram, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(glGetUniformLocation(_spriteProgram, "uAtlas"), 0);
    // The size of one atlas texel in UV units, which the shader uses to step outwards for the
    // outline.
    const float texel = 1.0f / static_cast<float>(_atlas.atlasSize());
    glUniform2f(glGetUniformLocation(_spriteProgram, "uTexel"), texel, texel);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _atlas.ready() ? _atlas.texture() : _whiteTexture);
    glBindVertexArray(_spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, _spriteVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SpriteVertex)), vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++_stats.drawCalls;
    _stats.triangles += static_cast<std::int64_t>(vertices.size() / 3);
}

void GlRenderer::PurgeMeshes() {
    // Meshes nobody holds any more, or unused for a while, give their buffers back.
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        GpuMesh& g = *it->second;
        // The limit is counted in frames, not seconds: 600 frames are 10 seconds at 60 frames per
        // second.
        if (g.source.expired() || _frame - g.lastUsed > 600) {
            // Groups hold raw pointers to the GPU mesh, so they have to go before it is destroyed;
            // otherwise the next DrawGroups could follow a dangling pointer.
            for (auto gi = _groups.begin(); gi != _groups.end();)
                gi = gi->second.mesh == &g ? _groups.erase(gi) : std::next(gi);
            glDeleteVertexArrays(1, &g.vao);
            GLuint buffers[] = {g.vbo, g.ebo, g.ibo};
            glDeleteBuffers(3, buffers);
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
}

// Draws one camera into the bound framebuffer, which the caller has already cleared and given a
// viewport. It leaves blending on and depth writes off, so whoever clears next must turn depth
// writes back on.
void GlRenderer::DrawView(World& world, Camera& camera, int width, int height, const glm::vec4& clear) {
    camera.SetPixelSize(width, height);
    _viewProjection = camera.viewProjectionMatrix();
    _cameraPosition = camera.transform().position();
    // Frustum planes (Gribb-Hartmann) for culling instances.
    const glm::mat4 m = glm::transpose(_viewProjection);
    _frustum[0] = m[3] + m[0];
    _frustum[1] = m[3] - m[0];
    _frustum[2] = m[3] + m[1];
    _frustum[3] = m[3] - m[1];
    _frustum[4] = m[3] + m[2];
    _frustum[5] = m[3] - m[2];
    // Dividing by the normal's length makes the plane test a true distance, which InView compares
    // with a radius in world units. The lower bound avoids dividing by zero.
    for (auto& p : _frustum) p /= std::max(glm::length(glm::vec3(p)), 1e-6f);

    CollectMeshes(world);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Front faces wind clockwise in our left-handed frame; the projection keeps handedness.
    glFrontFace(GL_CW);
    // Blending must be switched off explicitly, since an earlier view or the previous frame's
    // screen pass left it on.
    glDisable(GL_BLEND);
    glUseProgram(_meshProgram);
    glUniformMatrix4fv(glGetUniformLocation(_meshProgram, "uViewProj"), 1, GL_FALSE, glm::value_ptr(_viewProjection));
    const glm::vec3 light = glm::normalize(_settings.lightDirection);
    glUniform3f(glGetUniformLocation(_meshProgram, "uLight"), light.x, light.y, light.z);
    glUniform3f(glGetUniformLocation(_meshProgram, "uCamera"), _cameraPosition.x, _cameraPosition.y, _cameraPosition.z);
    // Fog fades to the view's own background colour, so distant geometry melts into the cleared
    // area behind it.
    glUniform4f(glGetUniformLocation(_meshProgram, "uFogColor"), clear.x, clear.y, clear.z, 1.0f);
    glUniform2f(glGetUniformLocation(_meshProgram, "uFog"), _settings.fogStart, _settings.fogEnd);
    glUniform1f(glGetUniformLocation(_meshProgram, "uTime"), static_cast<float>(_time));
    DrawGroups(false);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still hidden by opaque ones but do not write depth, so they cannot
    // block what is blended after them.
    glDepthMask(GL_FALSE);
    DrawGroups(true);

    // Ribbons and quads have no fixed winding towards the camera, so both sides must be drawn.
    glDisable(GL_CULL_FACE);
    BuildSprites(world, &camera);
    DrawSprites(_worldSprites, _viewProjection);
}

// Renders each camera that has a target texture into a framebuffer kept under the texture's id. It
// runs even without such cameras while old targets remain, so that these can expire.
void GlRenderer::DrawTextureCameras(World& world) {
    const std::vector<Camera*> cameras = Camera::TextureCameras(world);
    if (cameras.empty() && _targets.empty()) return;
    // The caller may be drawing into a framebuffer of its own, so the current binding is
    // remembered and put back instead of assuming 0.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    for (Camera* camera : cameras) {
        const RenderTexture& texture = *camera->targetTexture;
        GpuTarget& t = _targets[texture.id()];
        // A new map entry has no framebuffer yet, and a size change needs new storage; both cases
        // build everything again.
        if (t.fbo == 0 || t.width != texture.width() || t.height != texture.height()) {
            ReleaseTarget(t);
            t.width = texture.width();
            t.height = texture.height();
            glGenFramebuffers(1, &t.fbo);
            glGenTextures(1, &t.color);
            glBindTexture(GL_TEXTURE_2D, t.color);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glGenRenderbuffers(1, &t.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
            glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
                Log::Error("Render texture " + std::to_string(texture.id()) + " cannot be created; its view stays empty");
                // Releasing resets fbo to 0, so a later frame tries to create the target again.
                ReleaseTarget(t);
                continue;
            }
        }
        t.lastUsed = _frame;
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glViewport(0, 0, t.width, t.height);
        const glm::vec4 clear = camera->backgroundColor;
        // The background's alpha is kept, so a preview can float over the screen behind it.
        glClearColor(clear.x, clear.y, clear.z, clear.w);
        // glClear respects the depth mask, and the previous view ended with it off; without this
        // line the old depth values would stay.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawView(world, *camera, t.width, t.height, clear);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // Targets no camera drew into for a while give their memory back.
    for (auto it = _targets.begin(); it != _targets.end();) {
        // Half the patience given to meshes: 300 frames without a camera drawing into the target.
        if (_frame - it->second.lastUsed > 300) {
            ReleaseTarget(it->second);
            it = _targets.erase(it);
        } else {
            ++it;
        }
    }
}

void GlRenderer::ReleaseTarget(GpuTarget& t) {
    if (t.fbo != 0) glDeleteFramebuffers(1, &t.fbo);
    if (t.color != 0) glDeleteTextures(1, &t.color);
    if (t.depth != 0) glDeleteRenderbuffers(1, &t.depth);
    // Zero means no object, so a released target can be released again without deleting anything
    // twice, and DrawTextureCameras sees that it must be rebuilt.
    t.fbo = t.color = t.depth = 0;
}

// Gives 0, GL's name for no texture, while nothing has been rendered for this id or after its
// target was dropped.
unsigned GlRenderer::TargetTexture(std::uint32_t id) const {
    auto it = _targets.find(id);
    return it != _targets.end() ? it->second.color : 0u;
}

// Draws one whole frame into the currently bound framebuffer. The optional behindScene callback
// runs between the clear and the main camera, so what it draws shows wherever the scene leaves the
// background uncovered.
void GlRenderer::Render(World& world, int width, int height, const JoystickOverlay* overlay,
                        const std::function<void()>& behindScene) {
    // Advances first, so everything touched during this frame is stamped with the new number that
    // the purge checks compare against.
    ++_frame;
    _stats = RenderStats{};
    _time = world.time().time;
    // A minimised window can report size 0, which would break the aspect ratio and the
    // orthographic matrix.
    width = std::max(width, 1);
    height = std::max(height, 1);
    DrawTextureCameras(world);
    // The texture cameras set viewports of their own, so the window's is set again.
    glViewport(0, 0, width, height);

    Camera* camera = Camera::Main(world);
    const glm::vec4 clear = camera != nullptr ? camera->backgroundColor : _settings.clearWithoutCamera;
    glClearColor(clear.x, clear.y, clear.z, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (behindScene) {
        behindScene();
        // The callback may have changed the viewport for its own drawing.
        glViewport(0, 0, width, height);
    }
    if (camera != nullptr) DrawView(world, *camera, width, height, clear);

    // The full state is set here because DrawView does not run without a main camera. The overlay
    // ignores depth, so the scene can never cover it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    BuildScreenSprites(world, width, height, overlay);
    // One unit is one pixel with y up, so label sizes and positions are pixel values.
    DrawSprites(_screenSprites, glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f));
    // Depth writes go back on so that a clear done by later code reaches the depth buffer.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);

    // The scan comes after all drawing, when no group pointer is needed any more in this frame,
    // and only every 120th frame.
    if (_frame % 120 == 0) PurgeMeshes();
}

void GlRenderer::Finish() const { glFinish(); }

// Reads the bottom-left width by height area of the bound framebuffer as RGBA, 4 bytes per pixel,
// and returns it with the top row first.
std::vector<std::uint8_t> GlRenderer::ReadPixels(int width, int height) const {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Makes GL write rows without padding, which the row size used for flipping relies on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows start at the bottom; images start at the top.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Swaps rows from the outside in. With height 5, rows 0 and 4 and rows 1 and 3 change places,
    // and the middle row stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y + 1) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * row));
    return pixels;
}

} // namespace engine
