/*
 * Builds a playable preview scene out of simple meshes: a walled pool, scattered toys, a player
 * duck, wandering bots, math gates and a title. Registration stores a builder that runs when the
 * scene is loaded and fills it from the shared assets. Swimmers move in the physics step, record
 * their path and pull collected toys along it, all of them taking from one shared toy list. The
 * camera follows the player in the late frame and backs away as the tail grows. Materials,
 * joystick and lists are held by pointer, so they must outlive the scene objects.
 */
#include "app/DesktopDemo.h"

#include "engine/input/JoystickState.h"
#include "engine/math/Smooth.h"
#include "engine/render/Camera.h"
#include "engine/render/InstancedRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <deque>

namespace pond {
namespace {

using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;

// Stand-in look: the real game takes its colours from the level content.
constexpr float kPoolHalf = 30.0f;
// Each toy is a root object with three parts, so 400 toys make 1600 scene objects.
constexpr int kToyCount = 400;

// Takes 0xRRGGBB and returns an opaque colour. 0xFF9F1C splits into 255, 159 and 28, which gives
// about (1.0, 0.62, 0.11, 1.0).
glm::vec4 Rgb(int hex) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, 1.0f};
}

// Position, scale and angles are relative to the parent. The renderer gets the address of the
// material, so the material must outlive the object.
GameObject& Part(GameObject& parent, const char* name, const std::shared_ptr<engine::Mesh>& mesh, Material& material,
                 const glm::vec3& position, const glm::vec3& scale, const glm::vec3& euler = glm::vec3(0.0f)) {
    GameObject& o = parent.world().CreateObject(name, &parent.transform());
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalScale(scale);
    o.transform().SetLocalEulerAngles(euler);
    o.AddComponent<MeshRenderer>(mesh, &material);
    return o;
}

// Every duck and toy in the demo: swims towards a heading and drags a tail of toys along its way.
class DemoSwimmer final : public engine::Component {
public:
    const engine::JoystickState* joystick = nullptr; // the player; bots wander
    float speed = 7.0f;
    float wanderPhase = 0.0f;
    Material* bodyMaterial = nullptr;
    engine::TextLabel* label = nullptr;
    std::string nickname;
    // The same vector is shared by all swimmers: a toy taken by one is erased from it and can no
    // longer be taken by another.
    std::vector<engine::Transform*>* toys = nullptr;
    std::vector<DemoSwimmer*>* swimmers = nullptr;
    engine::ParticleSystem* burst = nullptr;

    // In order of collection; index 0 swims closest to the duck.
    std::vector<engine::Transform*> tail;

protected:
    // One step runs in a fixed order: choose a heading, turn, move, record the path, pull the
    // tail, collect. The tail reads the path recorded just before it, and collecting comes last,
    // so a new toy starts to follow on the next step.
    void OnPhysics() override {
        const float dt = time().deltaTime;
        glm::vec2 input(0.0f);
        if (joystick != nullptr) {
            input = joystick->axes();
        } else {
            // Bots: a slow wander, turned back towards the middle near the walls.
            const float t = static_cast<float>(time().fixedTime) * 0.35f + wanderPhase;
            input = glm::vec2(std::sin(t * 1.3f + std::sin(t * 0.7f)), std::cos(t));
            const glm::vec3 p = transform().position();
            // Past 24 units from the middle on either axis the wander is replaced by a heading to
            // the centre. At (25, 10) the input becomes (-25, -10); its length does not matter,
            // because the speed factor is capped at 1 below.
            if (std::abs(p.x) > kPoolHalf - 6.0f || std::abs(p.z) > kPoolHalf - 6.0f) input = -glm::vec2(p.x, p.z);
        }
        // Below this dead zone the direction of the input is mostly noise, so the duck keeps its
        // last heading.
        if (glm::length(input) > 0.05f) {
            // With x as the first argument the angle is measured from +Z: input (0, 1) gives 0
            // degrees and (1, 0) gives 90. The sin and cos in the move below use the same
            // convention.
            const float targetYaw = glm::degrees(std::atan2(input.x, input.y));
            _yaw = engine::SmoothDampAngle(_yaw, targetYaw, _yawVelocity, 0.12f, dt);
            _speedFactor = std::min(1.0f, glm::length(input));
        } else {
            // Without input the duck coasts along its last heading; the factor drops by 2 per
            // second, so full speed fades out in half a second.
            _speedFactor = std::max(0.0f, _speedFactor - dt * 2.0f);
        }
        const float yaw = glm::radians(_yaw);
        glm::vec3 p = transform().position() + glm::vec3(std::sin(yaw), 0.0f, std::cos(yaw)) * speed * _speedFactor * dt;
        // Keeps the centre within 28.5 units, which leaves 1.5 units to the inner wall faces at
        // 30.
        p.x = std::clamp(p.x, -kPoolHalf + 1.5f, kPoolHalf - 1.5f);
        p.z = std::clamp(p.z, -kPoolHalf + 1.5f, kPoolHalf - 1.5f);
        transform().SetPositionAndRotation(p, glm::angleAxis(yaw, glm::vec3(0, 1, 0)));

        // Points are stored by distance, not by time, so a resting duck does not fill the path and
        // draw its tail together. At speed 8 and a step of 0.02 s it moves 0.16 a step, so every
        // second step adds a point. The empty check guarantees at least one point for the tail
        // loop.
        if (_way.empty() || glm::distance(_way.front(), p) > 0.25f) _way.push_front(p);
        // Keeps more than the present tail reads. With 3 toys the farthest index used is 15 and
        // the limit is 29, so a fourth toy at index 20 has a point as well.
        const std::size_t needed = (tail.size() + 2) * kSpacing + 4;
        while (_way.size() > needed) _way.pop_back();
        for (std::size_t i = 0; i < tail.size(); ++i) {
            // Toy 0 aims at point 5, toy 1 at point 10 and so on. While the path is still short
            // the index is held at the oldest point; size() - 1 cannot wrap because the path is
            // never empty here.
            const std::size_t k = std::min((i + 1) * kSpacing, _way.size() - 1);
            const glm::vec3 target = _way[k];
            const glm::vec3 from = tail[i]->position();
            const glm::vec3 d = target - from;
            // A toy that has reached its point has no direction to face, so it keeps its last
            // rotation.
            if (glm::length(d) > 1e-4f) tail[i]->SetRotation(glm::angleAxis(std::atan2(d.x, d.z), glm::vec3(0, 1, 0)));
            // Closes part of the gap per step, 24 percent at 0.02 s. The cap at 1 stops a long
            // step from overshooting the target.
            tail[i]->SetPosition(glm::mix(from, target, std::min(1.0f, dt * 12.0f)));
        }
        Collect(p);
    }

    void OnFrame() override {
        // The extra 1 counts the duck itself, so a swimmer without a tail shows 1.
        if (label != nullptr) label->text = nickname + " " + std::to_string(tail.size() + 1);
    }

private:
    // Path points between neighbours in the tail. Points are more than 0.25 apart, so toys trail
    // each other by over 1.25 units along the path.
    static constexpr std::size_t kSpacing = 5;

    // Moves each toy close enough to the head from the shared list to this swimmer's tail.
    void Collect(const glm::vec3& head) {
        if (toys == nullptr) return;
        for (auto it = toys->begin(); it != toys->end();) {
            // Copied out of the list because the erase below invalidates the iterator, while the
            // toy is still needed for the tail.
            engine::Transform* toy = *it;
            if (glm::distance(toy->position(), head) < 1.6f) {
                // Recolours the part named "ToyBody" to match its new owner; the head and beak
                // keep their materials.
                for (auto* r : toy->gameObject().GetComponentsInChildren<MeshRenderer>())
                    if (r->gameObject().name() == "ToyBody") r->material = bodyMaterial;
                tail.push_back(toy);
                // erase returns the next element, so the iterator is advanced by hand only in the
                // other branch; doing both would skip a toy.
                it = toys->erase(it);
                // The single burst effect is shared, so it is moved to the head before playing,
                // and only for the swimmer with a joystick.
                if (burst != nullptr && joystick != nullptr) {
                    burst->transform().SetPosition(head + glm::vec3(0, 0.8f, 0));
                    burst->Play();
                }
            } else {
                ++it;
            }
        }
    }

    // Newest point first, so a larger index lies further behind the duck.
    std::deque<glm::vec3> _way;
    float _yaw = 0.0f, _yawVelocity = 0.0f, _speedFactor = 0.0f;
};

// Keeps the camera behind and above the player, pulling back as the tail grows.
class DemoCameraRig final : public engine::Component {
public:
    DemoSwimmer* target = nullptr;

protected:
    void OnLateFrame() override {
        if (target == nullptr) return;
        // Reaches full distance at 60 toys. With 30 toys grow is 0.5 and the camera aims for 19.5
        // units above and 15.5 behind the player, between 15 and 12 at the start and 24 and 19 at
        // the end.
        const float grow = std::min(1.0f, static_cast<float>(target->tail.size()) / 60.0f);
        const glm::vec3 goal = target->transform().position() + glm::vec3(0.0f, 15.0f + grow * 9.0f, -12.0f - grow * 7.0f);
        const glm::vec3 p = engine::SmoothDamp(transform().position(), goal, _velocity, 0.25f, time().deltaTime);
        transform().SetPosition(p);
        // Aims two units past the player along +Z, which places the duck a little below the middle
        // of the view.
        transform().LookAt(target->transform().position() + glm::vec3(0, 0, 2.0f));
    }

private:
    glm::vec3 _velocity{0.0f};
};

// Bobs a math gate and spins it slowly.
class DemoBob final : public engine::Component {
public:
    // Seconds added to the clock, which shift both the bob and the spin, so gates do not move in
    // step.
    float phase = 0.0f;

protected:
    void OnFrame() override {
        const float t = static_cast<float>(time().time) + phase;
        glm::vec3 p = transform().localPosition();
        // Swings between 0.35 and 0.85. The height is set outright, so 0.6 must match the height
        // the ring is built with.
        p.y = 0.6f + 0.25f * std::sin(t * 2.0f);
        transform().SetLocalPosition(p);
        // At 40 degrees per second a full turn takes 9 seconds.
        transform().SetLocalEulerAngles({0.0f, t * 40.0f, 0.0f});
    }
};

// Keeps a screen label in the top-left corner whatever the window size.
class DemoCornerLabel final : public engine::Component {
public:
    engine::TextLabel* label = nullptr;

protected:
    void OnLateFrame() override {
        // Set again each late frame, because the height changes with the window. Screen y grows
        // upwards here, so the top edge is pixelHeight.
        if (const engine::Camera* cam = engine::Camera::Main(world()); cam != nullptr && label != nullptr)
            label->screenPosition = {16.0f, static_cast<float>(cam->pixelHeight) - 16.0f};
    }
};

struct DemoState {
    std::vector<engine::Transform*> toys;
    std::vector<DemoSwimmer*> swimmers;
};

void BuildDemo(engine::World& world, DesktopDemoAssets& a, engine::JoystickState& joystick) {
    auto& state = world.CreateObject("DemoState");
    // The lists live as long as the scene: a component owns them.
    struct Holder final : engine::Component {
        DemoState data;
    };
    // Swimmers store the addresses of the vectors inside this component, so it must be created
    // before them and stay while they run.
    DemoState& s = state.AddComponent<Holder>().data;

    GameObject& cameraObject = world.CreateObject("Main Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = 55.0f;
    camera.backgroundColor = a.skyColor;
    camera.farClipPlane = 400.0f;
    cameraObject.transform().SetPosition({0, 20, -20});
    cameraObject.transform().LookAt({0, 0, 0});

    GameObject& level = world.CreateObject("Level");
    Part(level, "Water", a.water, a.waterMaterial, {0, 0, 0}, {1, 1, 1});
    Part(level, "Ground", a.ground, a.groundMaterial, {0, -0.6f, 0}, {1, 1, 1});
    // Walls are 1.5 thick, so a centre at 30.75 puts the inner face exactly at the pool edge of
    // 30. The north and south walls are 63 long and cover the corners; the other two are 60 and
    // fit between them.
    const float wall = kPoolHalf + 0.75f;
    Part(level, "WallN", a.box, a.wallMaterial, {0, 0.2f, wall}, {2 * wall + 1.5f, 1.6f, 1.5f});
    Part(level, "WallS", a.box, a.wallMaterial, {0, 0.2f, -wall}, {2 * wall + 1.5f, 1.6f, 1.5f});
    Part(level, "WallE", a.box, a.wallMaterial, {wall, 0.2f, 0}, {1.5f, 1.6f, 2 * wall - 1.5f});
    Part(level, "WallW", a.box, a.wallMaterial, {-wall, 0.2f, 0}, {1.5f, 1.6f, 2 * wall - 1.5f});

    // Scenery around the pool: never scene objects, only matrices in one instanced call.
    auto& pillars = level.AddComponent<engine::InstancedRenderer>();
    pillars.mesh = a.cylinder;
    pillars.material = &a.pillarMaterial;
    auto& trees = world.CreateObject("Trees", &level.transform()).AddComponent<engine::InstancedRenderer>();
    trees.mesh = a.cone;
    trees.material = &a.groundMaterial;
    std::vector<glm::mat4> pm, tm;
    for (int i = 0; i < 400; ++i) {
        // Angle, distance and height come from the world's generator in this order. An extra draw
        // here would also shift the toys placed further down.
        const float ang = world.random().Range(0.0f, 6.2831853f);
        const float dist = kPoolHalf + 6.0f + world.random().Range(0.0f, 60.0f);
        const glm::vec3 p(std::sin(ang) * dist, -0.6f, std::cos(ang) * dist);
        const float h = world.random().Range(2.0f, 6.0f);
        // Even indices become pillars and odd ones trees, 200 of each.
        if (i % 2 == 0)
            pm.push_back(glm::scale(glm::translate(glm::mat4(1.0f), p + glm::vec3(0, h * 0.5f, 0)), {1.2f, h, 1.2f}));
        else
            tm.push_back(glm::scale(glm::translate(glm::mat4(1.0f), p), {2.2f, h * 1.3f, 2.2f}));
    }
    pillars.SetMatrices(std::move(pm));
    trees.SetMatrices(std::move(tm));

    // Toys: hundreds of scene objects sharing two meshes, drawn as two instanced calls.
    for (int i = 0; i < kToyCount; ++i) {
        GameObject& toy = world.CreateObject("Toy");
        // Toys start within 28 units on each axis, inside the 28.5 a swimmer can reach, so none
        // lies out of reach in a corner.
        toy.transform().SetPosition({world.random().Range(-kPoolHalf + 2, kPoolHalf - 2), 0.0f,
                                     world.random().Range(-kPoolHalf + 2, kPoolHalf - 2)});
        toy.transform().SetEulerAngles({0.0f, world.random().Range(0.0f, 360.0f), 0.0f});
        // Collect finds this part by the name "ToyBody"; renaming it here alone would end the
        // recolouring.
        Part(toy, "ToyBody", a.sphere, a.toyMaterial, {0, 0.3f, 0}, {0.55f, 0.45f, 0.65f});
        Part(toy, "ToyHead", a.sphere, a.toyMaterial, {0, 0.75f, 0.3f}, {0.36f, 0.36f, 0.36f});
        Part(toy, "ToyBeak", a.cone, a.toyBeakMaterial, {0, 0.72f, 0.62f}, {0.14f, 0.25f, 0.14f}, {90, 0, 0});
        s.toys.push_back(&toy.transform());
    }

    GameObject& burstObject = world.CreateObject("TakeBurst");
    auto& burst = burstObject.AddComponent<engine::ParticleSystem>();
    // Stays silent until Collect plays it for the player.
    burst.playOnEnable = false;
    burst.burstCount = 16;

    const char* names[] = {"You", "Quackers", "Bubbles", "Puddle", "Splash", "Waddles"};
    for (int i = 0; i < 6; ++i) {
        GameObject& unit = world.CreateObject(names[i]);
        // 1.047 radians is about 60 degrees, so the six ducks start evenly spread on a circle of
        // radius 12. Index 0 is the player, who gets the joystick, the higher speed and the
        // camera.
        const float ang = static_cast<float>(i) * 1.047f;
        unit.transform().SetPosition({std::sin(ang) * 12.0f, 0.0f, std::cos(ang) * 12.0f});
        BuildDuckModel(unit, a, a.unitMaterials[static_cast<std::size_t>(i) % a.unitMaterials.size()],
                       a.ringMaterials[static_cast<std::size_t>(i) % a.ringMaterials.size()]);
        Part(unit, "Shadow", a.cylinder, a.shadowMaterial, {0, 0.03f, 0}, {2.6f, 0.01f, 2.6f});
        auto& trail = world.CreateObject("Trail", &unit.transform()).AddComponent<engine::TrailRenderer>();
        trail.width = 1.6f;
        trail.time = 0.9f;
        trail.startColor = {1, 1, 1, 0.55f};
        auto& swimmer = unit.AddComponent<DemoSwimmer>();
        swimmer.joystick = i == 0 ? &joystick : nullptr;
        swimmer.speed = i == 0 ? 8.0f : 6.0f;
        // Different phases keep the bots from swimming the same pattern in step.
        swimmer.wanderPhase = static_cast<float>(i) * 2.1f;
        swimmer.bodyMaterial = &a.unitMaterials[static_cast<std::size_t>(i) % a.unitMaterials.size()];
        swimmer.toys = &s.toys;
        swimmer.swimmers = &s.swimmers;
        swimmer.burst = &burst;
        swimmer.nickname = names[i];
        GameObject& labelObject = world.CreateObject("Label", &unit.transform());
        labelObject.transform().SetLocalPosition({0, 3.2f, 0});
        auto& label = labelObject.AddComponent<engine::TextLabel>(names[i]);
        label.size = 0.9f;
        // Mixes 35 percent white into the body colour, so the name is lighter than the duck it
        // belongs to.
        label.color = glm::mix(a.unitMaterials[static_cast<std::size_t>(i) % a.unitMaterials.size()].color(), glm::vec4(1.0f), 0.35f);
        swimmer.label = &label;
        s.swimmers.push_back(&swimmer);
        if (i == 0) cameraObject.AddComponent<DemoCameraRig>().target = &swimmer;
    }

    // Math gates with floating value labels.
    const char* gates[] = {"+5", "x2", "-3", "+10"};
    for (int i = 0; i < 4; ++i) {
        GameObject& gate = world.CreateObject("MathGate");
        // The index picks the corner: 0 gives (-15, -15), 1 gives (15, -15), 2 gives (-15, 15) and
        // 3 gives (15, 15).
        gate.transform().SetPosition({(i % 2 == 0 ? -1.0f : 1.0f) * 15.0f, 0.0f, (i < 2 ? -1.0f : 1.0f) * 15.0f});
        GameObject& body = Part(gate, "GateRing", a.torus, a.gateMaterial, {0, 0.6f, 0}, {1.3f, 1.3f, 1.3f});
        // The bob goes on the ring and not on the gate, so the value label beside it stays still
        // and readable.
        body.AddComponent<DemoBob>().phase = static_cast<float>(i);
        GameObject& labelObject = world.CreateObject("Value", &gate.transform());
        labelObject.transform().SetLocalPosition({0, 2.6f, 0});
        auto& label = labelObject.AddComponent<engine::TextLabel>(gates[i]);
        label.size = 1.6f;
        // Index 2 is "-3", the one gate that takes away, and gets red; the others are green.
        label.color = i == 2 ? Rgb(0xFF5A5A) : Rgb(0x7CFF6B);
    }

    GameObject& hud = world.CreateObject("Hud");
    auto& title = hud.AddComponent<engine::TextLabel>("PondRush desktop preview - drag, WASD or a game pad to swim");
    title.space = engine::LabelSpace::Screen;
    title.size = 26.0f;
    title.anchor = {0.0f, 1.0f};
    hud.AddComponent<DemoCornerLabel>().label = &title;
}

} // namespace

DesktopDemoAssets::DesktopDemoAssets()
    : sphere(engine::Meshes::Sphere(1.0f, 12, 9)), cone(engine::Meshes::Cone(1.0f, 1.0f, 16)),
      torus(engine::Meshes::Torus(1.0f, 0.35f, 28, 12)), box(engine::Meshes::Box({1, 1, 1})),
      cylinder(engine::Meshes::Cylinder(0.5f, 1.0f, 20)), water(engine::Meshes::Plane(2 * kPoolHalf, 2 * kPoolHalf, 24, 24)),
      ground(engine::Meshes::Plane(400.0f, 400.0f, 4, 4)), ring(engine::Meshes::Torus(1.05f, 0.38f, 28, 12)),
      groundMaterial("Ground", Rgb(0x7BD389)), wallMaterial("Wall", Rgb(0xF6F1E7)), pillarMaterial("Pillar", Rgb(0xFFC4D6)),
      beakMaterial("Beak", Rgb(0xFF9F1C)), eyeMaterial("Eye", Rgb(0x1B1B1E)), toyMaterial("Toy", Rgb(0xFFE066)),
      toyBeakMaterial("ToyBeak", Rgb(0xFF9F1C)), shadowMaterial("Shadow", glm::vec4(0.05f, 0.15f, 0.3f, 0.25f), engine::ShaderKind::Unlit),
      gateMaterial("Gate", Rgb(0x4CC9F0)) {
    waterMaterial.SetColor("_WaterColor", Rgb(0x36B5E8));
    waterMaterial.SetColor("_FoamColor", Rgb(0xD7F4FF));
    // The same colour is used as the camera background, so the pillars' fog blends into the sky.
    pillarMaterial.SetColor("_FogColor", skyColor);
    // Swimmers and renderers keep the addresses of these materials, so neither list may change
    // once a scene has been built. Units pick by index modulo the list size, so fewer colours
    // would repeat.
    for (int c : {0xFFD23F, 0xEE4266, 0x3BCEAC, 0x9B5DE5, 0xF15BB5, 0x00BBF9}) unitMaterials.emplace_back("Unit", Rgb(c));
    for (int c : {0xFF595E, 0xFFFFFF, 0xFFCA3A, 0x8AC926, 0x1982C4, 0x6A4C93}) ringMaterials.emplace_back("Ring", Rgb(c));
}

// The duck faces +Z, which is heading 0 in DemoSwimmer; turning the model would make it swim
// sideways. Parts are children of the parent, so they follow it without code of their own.
void BuildDuckModel(engine::GameObject& parent, DesktopDemoAssets& a, engine::Material& body, engine::Material& ring) {
    Part(parent, "Body", a.sphere, body, {0, 0.55f, 0}, {0.95f, 0.8f, 1.15f});
    Part(parent, "Tail", a.cone, body, {0, 0.85f, -0.95f}, {0.35f, 0.6f, 0.35f}, {-120, 0, 0});
    Part(parent, "Head", a.sphere, body, {0, 1.65f, 0.55f}, {0.62f, 0.6f, 0.62f});
    Part(parent, "Beak", a.cone, a.beakMaterial, {0, 1.55f, 1.1f}, {0.22f, 0.5f, 0.16f}, {90, 0, 0});
    Part(parent, "EyeL", a.sphere, a.eyeMaterial, {-0.3f, 1.8f, 1.0f}, {0.09f, 0.11f, 0.09f});
    Part(parent, "EyeR", a.sphere, a.eyeMaterial, {0.3f, 1.8f, 1.0f}, {0.09f, 0.11f, 0.09f});
    Part(parent, "SwimRing", a.ring, ring, {0, 0.35f, 0}, {1.25f, 1.1f, 1.25f});
}

void RegisterDesktopDemo(engine::World& world, DesktopDemoAssets& assets, engine::JoystickState& joystick) {
    // The builder captures the assets and the joystick by reference, so both must still exist
    // whenever the scene is loaded, not just during this call.
    world.RegisterScene("DesktopDemo", [&assets, &joystick](engine::World& w) { BuildDemo(w, assets, joystick); });
}

} // namespace pond
