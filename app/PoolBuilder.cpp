/*
 * Builds one level's pool under a given root: water, ground, walls, obstacles and surrounding
 * scenery. BuildPool makes the level's materials first, with the key in front of their names, then
 * the water and the ground, and passes the shared look and settings on to the helpers. Round and
 * rectangular pools take separate branches for walls, scenery and the visible water. Water lies at
 * height 0 of the root, and the other heights are measured from there.
 */
#include "app/PoolBuilder.h"

#include "app/GameAssets.h"
#include "app/TemplateParts.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/InstancedRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace pond {
namespace {

// The size goes to the collider as it is and to a child as scale. Scaling the wall object itself
// would put the size on the collider's own transform as well.
void AddWall(Look& look, engine::GameObject& parent, const glm::vec3& center, const glm::vec3& size, float yaw,
             engine::Material* material) {
    engine::GameObject& wall = Child(parent, "Wall", center);
    wall.transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
    wall.AddComponent<engine::BoxCollider>(size);
    engine::GameObject& visual = Child(wall, "Visual", glm::vec3(0.0f));
    visual.transform().SetLocalScale(size);
    visual.AddComponent<engine::MeshRenderer>(look.Mesh("wall"), material);
}

void AddWalls(Look& look, const PoolSettings& s, engine::GameObject& root, const LevelData& level,
              engine::Material* material) {
    const glm::vec2 half = level.HalfExtents();
    const float h = level.wallHeight;
    const float t = level.wallThickness;
    // Sinking lengthens the wall downwards without moving its top. With h = 1 and wallSink = 0.2
    // the height is 1.4 and the centre is at 0.3, so the wall runs from -0.4 to 1.0.
    const float height = h + 2.0f * s.wallSink;
    const float y = h * 0.5f - s.wallSink;
    if (level.circle) {
        // A ring of boxes, each a little longer than its arc so the ring has no gaps.
        const int segments = std::max(s.circleMinSegments, static_cast<int>(level.radius * 2.0f));
        // Boxes are centred half a thickness outside the radius, so their inner faces touch the
        // pool's edge. With radius 10, thickness 1 and a lower minimum there are 20 segments on a
        // ring of 10.5, each about 3.3 long before the overlap factor.
        const float r = level.radius + t * 0.5f;
        const float length =
            2.0f * static_cast<float>(M_PI) * r / static_cast<float>(segments) * s.circleSegmentOverlap;
        for (int i = 0; i < segments; ++i) {
            const float yaw = 360.0f * static_cast<float>(i) / static_cast<float>(segments);
            const float rad = glm::radians(yaw);
            // The yaw that places the box also turns it, so its thin side points at the centre and
            // its length runs along the ring.
            AddWall(look, root, {std::sin(rad) * r, y, std::cos(rad) * r}, glm::vec3(length, height, t), yaw, material);
        }
        return;
    }
    // The two walls along x also cover the corners, and the side walls fit between them. With
    // half.x = 5 and t = 1 they are 12 long and end at 6, the outer face of the side walls.
    const float across = half.x * 2.0f + 2.0f * t;
    AddWall(look, root, {0.0f, y, half.y + t * 0.5f}, {across, height, t}, 0.0f, material);
    AddWall(look, root, {0.0f, y, -half.y - t * 0.5f}, {across, height, t}, 0.0f, material);
    AddWall(look, root, {half.x + t * 0.5f, y, 0.0f}, {t, height, half.y * 2.0f}, 0.0f, material);
    AddWall(look, root, {-half.x - t * 0.5f, y, 0.0f}, {t, height, half.y * 2.0f}, 0.0f, material);
}

void AddObstacles(Look& look, const PoolSettings& s, engine::GameObject& root, const LevelData& level,
                  const std::string& key) {
    for (std::size_t i = 0; i < level.obstacles.size(); ++i) {
        const ObstacleData& o = level.obstacles[i];
        // The index in the name sets each obstacle's material apart from the others of the level,
        // so each can have its own colour.
        engine::Material* mat = look.AddMat(key + "obstacle" + std::to_string(i), o.color);
        if (o.box) {
            // o.center is the foot of the box, and the whole box is lowered. With size.y = 2 and
            // wallSink = 0.2 it runs from -0.2 to 1.8, so unlike a pool wall its top drops too.
            AddWall(look, root, o.center + glm::vec3(0.0f, o.size.y * 0.5f - s.wallSink, 0.0f), o.size, o.yaw, mat);
            continue;
        }
        engine::GameObject& rock = Child(root, "Island", o.center);
        rock.AddComponent<engine::SphereCollider>(o.radius);
        engine::GameObject& visual = Child(rock, "Visual", glm::vec3(0.0f, 0.1f, 0.0f));
        // Just the footprint follows the radius; the height scale stays 0.9 however large the
        // sphere collider is.
        visual.transform().SetLocalScale(glm::vec3(o.radius, 0.9f, o.radius));
        visual.AddComponent<engine::MeshRenderer>(look.Mesh("post"), mat);
    }
}

// Scenery on a ring around the pool, drawn in one instanced call.
void AddScenery(Look& look, const PoolSettings& s, engine::GameObject& root, const LevelData& level,
                const std::string& key) {
    // This also keeps the count from being 0 in the division for the angle below.
    if (level.scenery.count <= 0) return;
    std::shared_ptr<engine::Mesh> mesh = look.Mesh(level.scenery.mesh);
    if (mesh == nullptr) return;
    const glm::vec2 half = level.HalfExtents();
    engine::GameObject& scenery = Child(root, "Scenery", glm::vec3(0.0f));
    auto& inst = scenery.AddComponent<engine::InstancedRenderer>();
    inst.mesh = mesh;
    inst.material = look.AddMat(key + "scenery", level.scenery.color);
    inst.localSpace = true;
    for (int i = 0; i < level.scenery.count; ++i) {
        // The half step keeps the items off the pool's axes: four of them stand at 45, 135, 225
        // and 315 degrees.
        const float ang =
            2.0f * static_cast<float>(M_PI) * (static_cast<float>(i) + 0.5f) / static_cast<float>(level.scenery.count);
        glm::vec3 p;
        if (level.circle) {
            p = glm::vec3(std::sin(ang) * level.scenery.ring, 0.0f, std::cos(ang) * level.scenery.ring);
        } else {
            // Same angle, pushed out to a rectangle around the pool.
            const glm::vec2 d(std::sin(ang), std::cos(ang));
            // The ring's gap to the shorter side is used on both axes. With half = (6, 4) and ring
            // = 7 the gap is 3 and the edge is (9, 7). At 45 degrees the smaller k is about 9.9,
            // which puts the item at (7, 0, 7) on the long side.
            const glm::vec2 edge = half + glm::vec2(level.scenery.ring - std::min(half.x, half.y));
            // The floor of 0.001 avoids a division by zero when the direction runs along an axis.
            // That quotient becomes huge and the min picks the other one.
            const float k = std::min(edge.x / std::max(1e-3f, std::abs(d.x)), edge.y / std::max(1e-3f, std::abs(d.y)));
            p = glm::vec3(d.x * k, 0.0f, d.y * k);
        }
        // A fixed spread of sizes, the same on every run.
        const float size = s.sceneryScaleMin + s.sceneryScaleSpread * static_cast<float>((i * 37) % 10) / 10.0f;
        glm::mat4 m = glm::translate(glm::mat4(1.0f), p + glm::vec3(0.0f, level.wallHeight * 0.5f, 0.0f));
        m = glm::rotate(m, ang, glm::vec3(0, 1, 0));
        // Scale acts first, then the turn, then the move, so an item's size does not change its
        // distance from the pool.
        inst.Add(glm::scale(m, glm::vec3(size)));
    }
}

} // namespace

void BuildPool(GameAssets& a, engine::GameObject& root, const LevelData& level, const std::string& key) {
    Look& l = a.look;
    const PoolSettings& s = a.templateSettings.pool;
    engine::Material* waterMat = l.AddMat(key + "water", level.water, engine::ShaderKind::Water);
    waterMat->SetColor("_WaterColor", level.water);
    waterMat->SetColor("_FoamColor", level.foam);
    engine::Material* wallMat = l.AddMat(key + "wall", level.wall);
    engine::Material* groundMat = l.AddMat(key + "ground", level.ground);
    const glm::vec2 half = level.HalfExtents();

    engine::GameObject& water = Child(root, "Water", glm::vec3(0.0f));
    water.SetLayer(engine::Layers::kWater);
    // The collider reaches the outer faces of the walls and stays a rectangle even for a round
    // pool; just the visible surface becomes a disc.
    water.AddComponent<engine::PlaneCollider>(half * 2.0f + glm::vec2(level.wallThickness * 2.0f));
    engine::GameObject& waterVisual = Child(water, "Surface", glm::vec3(0.0f));
    // A round pool falls back to the rectangular surface when the look has no disc mesh.
    if (level.circle && l.Mesh("waterDisc") != nullptr) {
        // A round pool's water is a disc that ends inside the wall, never a square poking out past it.
        const float r = level.radius + level.wallThickness * 0.5f;
        waterVisual.transform().SetLocalScale(glm::vec3(r, 1.0f, r));
        waterVisual.AddComponent<engine::MeshRenderer>(l.Mesh("waterDisc"), waterMat);
    } else {
        // The surface goes 0.5 past the pool on each side, so its edge is hidden inside walls at
        // least that thick.
        waterVisual.transform().SetLocalScale(glm::vec3(half.x * 2.0f + 1.0f, 1.0f, half.y * 2.0f + 1.0f));
        waterVisual.AddComponent<engine::MeshRenderer>(l.Mesh("water"), waterMat);
    }

    engine::GameObject& ground = Child(root, "Ground", glm::vec3(0.0f, -s.groundDepth, 0.0f));
    // The margin is a total, so half of groundMargin shows on each side of the pool.
    ground.transform().SetLocalScale(
        glm::vec3(half.x * 2.0f + s.groundMargin, 1.0f, half.y * 2.0f + s.groundMargin));
    ground.AddComponent<engine::MeshRenderer>(l.Mesh("ground"), groundMat);

    AddWalls(l, s, root, level, wallMat);
    AddObstacles(l, s, root, level, key);
    AddScenery(l, s, root, level, key);
}

} // namespace pond
