/*
 * Turns a JSON document into the sizes, colours and meshes that templates are built with, checking
 * sizes as they are read. The section readers start from a struct that holds its defaults and
 * overwrite the fields the document gives. The palette and mesh tables go through one shared
 * reader that maps entry names to values. A bad value ends the whole read through Fail, which does
 * not return, so a caller gets a complete result or none.
 */
#include "app/TemplateSettings.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "game/look/RingMesh.h"

#include <cmath>

namespace pond {
namespace {

// The incoming value doubles as the default: an absent key leaves it as it was, and the check then
// sees that same default.
void Positive(const engine::JsonView& view, const std::string& key, float& value) {
    value = view.Float(key, value);
    // NaN fails every ordered comparison, so value <= 0 would let it through; the finite test is
    // what stops it, along with infinity.
    if (!std::isfinite(value) || value <= 0.0f) view[key].Fail("must be more than 0");
}

void NotNegative(const engine::JsonView& view, const std::string& key, float& value) {
    value = view.Float(key, value);
    if (!std::isfinite(value) || value < 0.0f) view[key].Fail("must be 0 or more");
}

// [from, to], both more than 0.
void Range(const engine::JsonView& view, const std::string& key, glm::vec2& value) {
    // Both ends are replaced together or not at all. Their order is not checked, so [2, 1] passes
    // and gives a range that runs downwards.
    if (!view.Has(key)) return;
    value = view[key].AsVec2();
    if (!(value.x > 0.0f && value.y > 0.0f && std::isfinite(value.x) && std::isfinite(value.y)))
        view[key].Fail("both ends must be more than 0");
}

void Vec3(const engine::JsonView& view, const std::string& key, glm::vec3& value) {
    if (view.Has(key)) value = view[key].AsVec3();
}

WakeSettings ReadWake(const engine::JsonView& v) {
    WakeSettings s;
    Positive(v, "emissionRate", s.emissionRate);
    Positive(v, "lifetime", s.lifetime);
    Range(v, "speed", s.speed);
    Positive(v, "size", s.size);
    NotNegative(v, "spreadAngle", s.spreadAngle);
    if (v.Has("startColor")) s.startColor = v["startColor"].AsColor();
    if (v.Has("endColor")) s.endColor = v["endColor"].AsColor();
    return s;
}

UnitSettings ReadUnit(const engine::JsonView& v) {
    UnitSettings s;
    Positive(v, "moverRadius", s.moverRadius);
    Positive(v, "moverHeight", s.moverHeight);
    Positive(v, "rotationSpeedFactor", s.rotationSpeedFactor);
    NotNegative(v, "ringHeight", s.ringHeight);
    NotNegative(v, "labelHeight", s.labelHeight);
    Vec3(v, "trailOffset", s.trailOffset);
    Positive(v, "trailWidth", s.trailWidth);
    Positive(v, "trailTime", s.trailTime);
    NotNegative(v, "speedEffectHeight", s.speedEffectHeight);
    NotNegative(v, "magnetEffectHeight", s.magnetEffectHeight);
    Positive(v, "magnetEffectScale", s.magnetEffectScale);
    Range(v, "trailWidthByPower", s.trailWidthByPower);
    Range(v, "moverRadiusByPower", s.moverRadiusByPower);
    Range(v, "tailScaleByPower", s.tailScaleByPower);
    Range(v, "modelScaleByPower", s.modelScaleByPower);
    // The wake is a nested section: without it the defaults in WakeSettings stand, and with it the
    // fields it leaves out still keep theirs.
    if (v.Has("wake")) s.wake = ReadWake(v["wake"]);
    return s;
}

PickupSettings ReadPickups(const engine::JsonView& v) {
    PickupSettings s;
    Positive(v, "triggerRadius", s.triggerRadius);
    NotNegative(v, "gateLabelHeight", s.gateLabelHeight);
    Positive(v, "gateLabelSize", s.gateLabelSize);
    return s;
}

PoolSettings ReadPool(const engine::JsonView& v) {
    PoolSettings s;
    NotNegative(v, "groundMargin", s.groundMargin);
    NotNegative(v, "groundDepth", s.groundDepth);
    NotNegative(v, "wallSink", s.wallSink);
    s.circleMinSegments = v.Int("circleMinSegments", s.circleMinSegments, {3, 1024});
    Positive(v, "circleSegmentOverlap", s.circleSegmentOverlap);
    Positive(v, "sceneryScaleMin", s.sceneryScaleMin);
    NotNegative(v, "sceneryScaleSpread", s.sceneryScaleSpread);
    return s;
}

MaterialSpec ReadMaterial(const engine::JsonView& v) {
    MaterialSpec m;
    // The colour is read unconditionally, while the shader may be absent and then means Lit.
    m.color = v["color"].AsColor();
    const std::string shader = v.String("shader", "Lit");
    if (shader == "Lit") m.shader = engine::ShaderKind::Lit;
    else if (shader == "Unlit") m.shader = engine::ShaderKind::Unlit;
    else if (shader == "Water") m.shader = engine::ShaderKind::Water;
    else v["shader"].Fail("expected \"Lit\", \"Unlit\" or \"Water\"");
    return m;
}

// Mesh resolutions: the vertex count grows with their product, so each is bounded.
int Count(const engine::JsonView& v, const std::string& key, int fallback, int least) {
    // A sphere at the limit of 256 segments and 256 rings already has about 65,000 grid points.
    return v.Int(key, fallback, {least, 256});
}

// The shape name picks the branch, and each branch reads only the fields its shape needs, so stray
// fields are ignored. When two fields are bad, which one gets reported depends on the order in
// which the compiler evaluates the arguments.
std::shared_ptr<engine::Mesh> ReadMesh(const engine::JsonView& v) {
    const std::string shape = v.String("shape");
    auto positive = [&v](const std::string& key) {
        const float value = v.Float(key);
        if (!std::isfinite(value) || value <= 0.0f) v[key].Fail("must be more than 0");
        return value;
    };
    auto size3 = [&v](const std::string& key) {
        const glm::vec3 size = v[key].AsVec3();
        if (!(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f)) v[key].Fail("every side must be more than 0");
        return size;
    };
    if (shape == "sphere")
        return engine::Meshes::Sphere(positive("radius"), Count(v, "segments", 16, 3), Count(v, "rings", 10, 2));
    if (shape == "torus")
        return engine::Meshes::Torus(positive("radius"), positive("thickness"), Count(v, "segments", 20, 3),
                                     Count(v, "sides", 12, 3));
    if (shape == "cone") return engine::Meshes::Cone(positive("radius"), positive("height"), Count(v, "segments", 16, 3));
    if (shape == "cylinder")
        return engine::Meshes::Cylinder(positive("radius"), positive("height"), Count(v, "segments", 16, 3));
    if (shape == "box") return engine::Meshes::Box(size3("size"));
    if (shape == "plane") {
        const glm::vec2 size = v["size"].AsVec2();
        if (!(size.x > 0.0f && size.y > 0.0f)) v["size"].Fail("both sides must be more than 0");
        glm::ivec2 divisions(1);
        if (v.Has("divisions")) {
            divisions = glm::ivec2(v["divisions"][0].AsInt({1, 512}), v["divisions"][1].AsInt({1, 512}));
        }
        return engine::Meshes::Plane(size.x, size.y, divisions.x, divisions.y);
    }
    if (shape == "disc") {
        // Flat and round in the water plane, facing up (a round pool's water).
        auto mesh = std::make_shared<engine::Mesh>();
        // The inner radius of 0 leaves no hole, and the sweep from 0 to 360 degrees closes the
        // disc.
        Talvik::PondRush::BuildRingMesh(*mesh, Count(v, "segments", 48, 3), 0.0f, positive("radius"), 0.0f, 360.0f);
        return mesh;
    }
    v["shape"].Fail("unknown shape \"" + shape + "\" (sphere, torus, cone, cylinder, box, plane or disc)");
}

// Reads a section of named entries into a map, with read turning one entry into a value. An absent
// section gives an empty table, while one that is present but not an object fails.
template <class T, class Read>
std::map<std::string, T> ReadTable(const engine::JsonView& root, const std::string& key, Read read) {
    std::map<std::string, T> out;
    if (!root.Has(key)) return out;
    const engine::JsonView table = root[key];
    if (!table.isObject()) table.Fail("expected an object of named entries");
    // The raw JSON supplies only the key names. Each entry is then fetched through the table view,
    // so that an error inside it can name its field.
    for (const auto& item : table.raw().items()) out[item.key()] = read(table[item.key()]);
    return out;
}

} // namespace

TemplateSettings TemplateSettings::FromJson(const engine::JsonView& root) {
    TemplateSettings s;
    s.palette = ReadTable<MaterialSpec>(root, "palette", ReadMaterial);
    s.meshes = ReadTable<std::shared_ptr<engine::Mesh>>(root, "meshes", ReadMesh);
    if (root.Has("unit")) s.unit = ReadUnit(root["unit"]);
    if (root.Has("pickups")) s.pickups = ReadPickups(root["pickups"]);
    if (root.Has("pool")) s.pool = ReadPool(root["pool"]);
    return s;
}

// FromJson throws on the first bad field, so one mistake in the file discards every section,
// including those already read, and the palette and meshes come back empty.
TemplateSettings TemplateSettings::Load(const std::string& relativePath) {
    return engine::LoadOptional(relativePath, "TemplateSettings", "using the built-in sizes", FromJson,
                                [] { return TemplateSettings{}; });
}

} // namespace pond
