#pragma once
// Draws a world's render data with OpenGL 3.3 core. Everything is instanced: renderers that share a mesh
// and a shader kind become one draw call whatever their number, so the count of draw calls follows the
// number of distinct meshes, never the number of toys. Trails, particles and world labels share one
// dynamic buffer and one call; screen labels and the on-screen stick another. Cameras with a target
// texture draw first, each into a framebuffer of its own whose colour the UI can show.
#include "engine/desktop/TextAtlas.h"
#include "engine/render/Material.h"
#include "engine/render/Projection.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Mesh;
class World;
class Camera;

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;     // mesh instances drawn
    int culled = 0;        // mesh instances outside the view
    std::int64_t triangles = 0;
};

struct RenderSettings {
    glm::vec3 lightDirection{-0.35f, 1.0f, -0.45f}; // towards the light
    float fogStart = 70.0f;
    float fogEnd = 200.0f;
    glm::vec4 clearWithoutCamera{0.12f, 0.14f, 0.2f, 1.0f};
    // Off when the UI renderer draws the screen labels (AddScreenLabelQuads).
    bool drawScreenLabels = true;
};

// The on-screen joystick, in window pixels (y down).
struct JoystickOverlay {
    bool active = false;
    glm::vec2 origin{0.0f};
    glm::vec2 knob{0.0f};
    float radius = 90.0f;
    // A light rim around a dark base and a light knob with a dark edge read on any water colour.
    glm::vec4 rimColor{1.0f, 1.0f, 1.0f, 0.7f};
    glm::vec4 baseColor{0.02f, 0.12f, 0.25f, 0.35f};
    glm::vec4 knobColor{1.0f, 1.0f, 1.0f, 0.95f};
    glm::vec4 knobEdgeColor{0.02f, 0.12f, 0.25f, 0.6f};
    float rimWidth = 0.08f;  // share of the radius
    float knobRadius = 0.45f; // share of the radius
};

class GlRenderer {
public:
    GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer();

    // Needs a current GL 3.3 core context. False with `why` when the shaders cannot be built.
    bool Init(std::string& why);

    // Draws the main camera's view into the current framebuffer of `width` x `height` pixels. The
    // camera's output size is updated so the game's viewport queries match the picture.
    // `behindScene` draws after the clear and before the 3D view (UI canvases behind the scene).
    void Render(World& world, int width, int height, const JoystickOverlay* overlay = nullptr,
                const std::function<void()>& behindScene = {});

    const RenderStats& stats() const { return _stats; }
    RenderSettings& settings() { return _settings; }
    // The last projection used (identical to the camera's own).
    const glm::mat4& viewProjection() const { return _viewProjection; }

    // Colour texture a camera with a target texture drew into this frame (0: none yet), for the UI.
    unsigned TargetTexture(std::uint32_t renderTextureId) const;

    // Waits until the GPU has drawn everything queued (for timing; frames never need it).
    void Finish() const;

    // Reads the framebuffer as RGBA rows from the top.
    std::vector<std::uint8_t> ReadPixels(int width, int height) const;

private:
    struct GpuMesh;
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
        glm::vec4 color2;
    };
    struct GroupKey {
        std::uint64_t mesh;
        int mode;
        bool transparent;
        bool operator==(const GroupKey& o) const { return mesh == o.mesh && mode == o.mode && transparent == o.transparent; }
    };
    struct GroupKeyHash {
        std::size_t operator()(const GroupKey& k) const {
            return std::hash<std::uint64_t>()(k.mesh * 8 + static_cast<std::uint64_t>(k.mode * 2 + (k.transparent ? 1 : 0)));
        }
    };
    struct Group {
        GpuMesh* mesh = nullptr;
        int mode = 0;
        float largest = 0.0f; // biggest world radius among the instances
        std::vector<Instance> instances;
    };
    struct SpriteVertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
        glm::vec4 color2;
        float mode;
    };

    struct GpuTarget {
        unsigned fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
        std::int64_t lastUsed = 0;
    };

    void DrawTextureCameras(World& world);
    void DrawView(World& world, Camera& camera, int width, int height, const glm::vec4& clear);
    static void ReleaseTarget(GpuTarget& t);
    GpuMesh* Upload(const std::shared_ptr<Mesh>& mesh);
    void AddInstance(const std::shared_ptr<Mesh>& mesh, const Material& material, const glm::mat4& model);
    void CollectMeshes(World& world);
    void DrawGroups(bool transparent);
    void BuildSprites(World& world, const Camera* camera);
    void BuildScreenSprites(World& world, int width, int height, const JoystickOverlay* overlay);
    void AddQuad(std::vector<SpriteVertex>& out, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                 const glm::vec3& d, const glm::vec2& uv0, const glm::vec2& uv1, const glm::vec4& color,
                 const glm::vec4& color2, float mode);
    void AddText(std::vector<SpriteVertex>& out, const std::string& text, const glm::vec3& origin, const glm::vec3& right,
                 const glm::vec3& up, float height, const glm::vec2& anchor, const glm::vec4& color,
                 const glm::vec4& outline, const glm::vec4& backColor = glm::vec4(0.0f),
                 const glm::vec2& backSize = glm::vec2(0.0f));
    void DrawSprites(const std::vector<SpriteVertex>& vertices, const glm::mat4& viewProjection);
    void PurgeMeshes();
    bool InView(const GpuMesh& mesh, const glm::mat4& model) const;

    unsigned _meshProgram = 0;
    unsigned _spriteProgram = 0;
    unsigned _spriteVao = 0, _spriteVbo = 0;
    unsigned _whiteTexture = 0;
    std::unordered_map<std::uint64_t, std::unique_ptr<GpuMesh>> _meshes;
    std::unordered_map<GroupKey, Group, GroupKeyHash> _groups;
    std::unordered_map<std::uint32_t, GpuTarget> _targets;
    std::vector<Group*> _drawOrder;
    std::vector<SpriteVertex> _worldSprites, _screenSprites;
    TextAtlas _atlas;
    RenderSettings _settings;
    RenderStats _stats;
    glm::mat4 _viewProjection{1.0f};
    glm::vec4 _frustum[6];
    glm::vec3 _cameraPosition{0.0f};
    std::int64_t _frame = 0;
    double _time = 0.0;
};

} // namespace engine
