/*
 * Turns the JSON list of levels into checked LevelData values and answers whether a point lies on
 * a level's water. ReadLevels walks the list, ReadLevel fills one level and ReadObstacle one
 * obstacle inside it. Bad input ends in Fail on the view of the offending field, which throws, so
 * a caller gets the whole list or none of it. Optional sections that are absent leave the defaults
 * of LevelData in place.
 */
#include "app/LevelData.h"

#include "engine/content/Content.h"

#include <cmath>
#include <set>

namespace pond {

// Tests a disc of radius margin around p in the x-z plane, ignoring height, for a pool centred on
// the origin; touching the edge still counts as inside. In a circular pool of radius 10, the point
// x 6, z 8 is 10 from the centre, so it passes with margin 0 and fails with margin 1.
bool LevelData::Contains(const glm::vec3& p, float margin) const {
    if (circle) return std::sqrt(p.x * p.x + p.z * p.z) + margin <= radius;
    glm::vec2 h = HalfExtents();
    return std::abs(p.x) + margin <= h.x && std::abs(p.z) + margin <= h.y;
}

namespace {

// Beyond this a pool (and everything spread over it) stops being a level and starts eating memory.
constexpr float kMaxPoolSize = 400.0f;

ObstacleData ReadObstacle(const engine::JsonView& v) {
    ObstacleData o;
    std::string type = v.String("type");
    if (type == "box") {
        o.box = true;
        o.size = v["size"].AsVec3();
        // Written as a negated range so that NaN, which fails each comparison, is rejected as
        // well. A side of 0 is allowed, unlike a circle's radius of 0 below.
        for (int i = 0; i < 3; ++i)
            if (!(o.size[i] >= 0.0f && o.size[i] <= kMaxPoolSize)) v["size"].Fail("sides must lie in 0 to 400");
        o.yaw = v.Float("yaw", 0.0f, {-360.0f, 360.0f});
    } else if (type == "circle") {
        o.radius = v.Float("radius", {0.0f, kMaxPoolSize});
        if (!(o.radius > 0.0f)) v["radius"].Fail("must be greater than 0");
    } else {
        v["type"].Fail("expected \"box\" or \"circle\", found \"" + type + "\"");
    }
    o.center = v["center"].AsVec3();
    if (v.Has("color")) o.color = v["color"].AsColor();
    return o;
}

LevelData ReadLevel(const engine::JsonView& v) {
    LevelData l;
    l.id = v.Int("id", {0, 1000000});
    l.name = v.String("name");
    engine::JsonView pool = v["pool"];
    std::string shape = pool.String("shape");
    if (shape == "circle") {
        l.circle = true;
        // The limits match the rectangle's sides when taken as diameters: radius 4 to 200 is 8 to
        // 400 across.
        l.radius = pool.Float("radius", {4.0f, kMaxPoolSize / 2.0f});
    } else if (shape == "rect") {
        l.circle = false;
        l.size = pool["size"].AsVec2();
        if (!(l.size.x >= 8.0f && l.size.y >= 8.0f && l.size.x <= kMaxPoolSize && l.size.y <= kMaxPoolSize))
            pool["size"].Fail("both sides must lie in 8 to 400");
    } else {
        pool["shape"].Fail("expected \"circle\" or \"rect\", found \"" + shape + "\"");
    }
    l.wallHeight = v.Float("wallHeight", l.wallHeight, {0.0f, 50.0f});
    l.wallThickness = v.Float("wallThickness", l.wallThickness, {0.01f, 50.0f});
    if (v.Has("obstacles")) {
        engine::JsonView list = v["obstacles"];
        if (!list.isArray() || list.size() > 256) list.Fail("must be an array of at most 256 obstacles");
        for (std::size_t i = 0; i < list.size(); ++i) l.obstacles.push_back(ReadObstacle(list[i]));
    }
    engine::JsonView colors = v["colors"];
    l.water = colors["water"].AsColor();
    l.foam = colors["foam"].AsColor();
    l.sky = colors["sky"].AsColor();
    l.wall = colors["wall"].AsColor();
    l.ground = colors["ground"].AsColor();

    l.units = Talvik::PondRush::ToysSpawnerSettings::FromJson(v["units"]);
    if (l.units.GetSpawnZonesCount() < 2 || l.units.GetSpawnZonesCount() > 16)
        v["units"]["spawnZones"].Fail("a level needs 2 to 16 unit zones");
    // Each unit zone's position must keep 1 unit from the edge: in a 20 by 8 rectangle, x may
    // reach 9 and z may reach 3. Contains uses the pool's shape and size, so this has to come
    // after they are read.
    for (int i = 0; i < l.units.GetSpawnZonesCount(); ++i)
        if (!l.Contains(l.units.spawnZones[static_cast<std::size_t>(i)].position, 1.0f))
            v["units"]["spawnZones"][static_cast<std::size_t>(i)].Fail("unit zone lies outside the water");
    l.toys = Talvik::PondRush::ToysSpawnerSettings::FromJson(v["toys"]);
    l.boosters = Talvik::PondRush::ToysSpawnerSettings::FromJson(v["boosters"]);
    engine::JsonView ids = v["boosters"]["powerupIds"];
    if (!ids.isArray() || ids.size() == 0) ids.Fail("expected a non-empty array of powerup ids");
    for (std::size_t i = 0; i < ids.size(); ++i) l.boosterIds.push_back(ids[i].AsInt());

    // A level without this section keeps mathCount 0 and empty point and template lists.
    if (v.Has("math")) {
        engine::JsonView m = v["math"];
        l.mathCount = m.Int("objectsCount", {0, 500});
        l.mathTopUpPeriod = m.Float("topUpPeriod", l.mathTopUpPeriod, {0.1f, 3600.0f});
        engine::JsonView points = m["points"];
        if (!points.isArray()) points.Fail("expected an array of points");
        for (std::size_t i = 0; i < points.size(); ++i) l.mathPoints.push_back(points[i].AsVec3());
        engine::JsonView templates = m["templates"];
        if (!templates.isArray() || templates.size() == 0) templates.Fail("expected a non-empty array of gate templates");
        for (std::size_t i = 0; i < templates.size(); ++i) {
            MathGateTemplateData t;
            engine::JsonView tids = templates[i]["ids"];
            if (!tids.isArray() || tids.size() == 0) tids.Fail("expected a non-empty array of powerup ids");
            for (std::size_t k = 0; k < tids.size(); ++k) t.ids.push_back(tids[k].AsInt());
            t.weight = templates[i].Int("weight", {1, 10000});
            l.mathTemplates.push_back(std::move(t));
        }
    }
    if (v.Has("scenery")) {
        engine::JsonView s = v["scenery"];
        l.scenery.mesh = s.String("mesh");
        l.scenery.color = s["color"].AsColor();
        l.scenery.count = s.Int("count", {0, 2000});
        l.scenery.ring = s.Float("ring", {0.0f, kMaxPoolSize});
    }
    if (v.Has("foamField")) l.foamField = ReadFoamField(v["foamField"]);
    return l;
}

} // namespace

std::vector<LevelData> ReadLevels(const engine::JsonView& root) {
    engine::JsonView list = root["levels"];
    if (!list.isArray() || list.size() == 0) list.Fail("expected a non-empty array of levels");
    std::vector<LevelData> out;
    std::set<int> ids;
    for (std::size_t i = 0; i < list.size(); ++i) {
        out.push_back(ReadLevel(list[i]));
        // insert reports false for an id seen before, and the failure names the later entry: ids
        // 3, 5, 3 fail at index 2. LevelLooks keys its colour sets by id, so two such levels would
        // share one set.
        if (!ids.insert(out.back().id).second) list[i]["id"].Fail("duplicate level id");
    }
    return out;
}

} // namespace pond
