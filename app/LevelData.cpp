#include "app/LevelData.h"

#include "engine/content/Content.h"

#include <cmath>
#include <set>

namespace pond {

bool LevelData::Contains(const glm::vec3& p, float margin) const {
    if (circle) return std::sqrt(p.x * p.x + p.z * p.z) + margin <= radius;
    glm::vec2 h = HalfExtents();
    return std::abs(p.x) + margin <= h.x && std::abs(p.z) + margin <= h.y;
}

namespace {

ObstacleData ReadObstacle(const engine::JsonView& v) {
    ObstacleData o;
    std::string type = v.String("type");
    if (type == "box") {
        o.box = true;
        o.size = v["size"].AsVec3();
        o.yaw = v.Float("yaw", 0.0f);
    } else if (type == "circle") {
        o.radius = v.Float("radius");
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
    l.id = v.Int("id");
    l.name = v.String("name");
    engine::JsonView pool = v["pool"];
    std::string shape = pool.String("shape");
    if (shape == "circle") {
        l.circle = true;
        l.radius = pool.Float("radius");
        if (!(l.radius >= 4.0f)) pool["radius"].Fail("must be at least 4");
    } else if (shape == "rect") {
        l.circle = false;
        l.size = pool["size"].AsVec2();
        if (!(l.size.x >= 8.0f && l.size.y >= 8.0f)) pool["size"].Fail("both sides must be at least 8");
    } else {
        pool["shape"].Fail("expected \"circle\" or \"rect\", found \"" + shape + "\"");
    }
    l.wallHeight = v.Float("wallHeight", l.wallHeight);
    l.wallThickness = v.Float("wallThickness", l.wallThickness);
    if (v.Has("obstacles")) {
        engine::JsonView list = v["obstacles"];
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
    for (int i = 0; i < l.units.GetSpawnZonesCount(); ++i)
        if (!l.Contains(l.units.spawnZones[static_cast<std::size_t>(i)].position, 1.0f))
            v["units"]["spawnZones"][static_cast<std::size_t>(i)].Fail("unit zone lies outside the water");
    l.toys = Talvik::PondRush::ToysSpawnerSettings::FromJson(v["toys"]);
    l.boosters = Talvik::PondRush::ToysSpawnerSettings::FromJson(v["boosters"]);
    engine::JsonView ids = v["boosters"]["powerupIds"];
    if (ids.size() == 0) ids.Fail("expected at least one powerup id");
    for (std::size_t i = 0; i < ids.size(); ++i) l.boosterIds.push_back(ids[i].AsInt());

    if (v.Has("math")) {
        engine::JsonView m = v["math"];
        l.mathCount = m.Int("objectsCount");
        l.mathTopUpPeriod = m.Float("topUpPeriod", l.mathTopUpPeriod);
        engine::JsonView points = m["points"];
        for (std::size_t i = 0; i < points.size(); ++i) l.mathPoints.push_back(points[i].AsVec3());
        engine::JsonView templates = m["templates"];
        if (templates.size() == 0) templates.Fail("expected at least one gate template");
        for (std::size_t i = 0; i < templates.size(); ++i) {
            MathGateTemplateData t;
            engine::JsonView tids = templates[i]["ids"];
            if (tids.size() == 0) tids.Fail("expected at least one powerup id");
            for (std::size_t k = 0; k < tids.size(); ++k) t.ids.push_back(tids[k].AsInt());
            t.weight = templates[i].Int("weight");
            if (t.weight < 1) templates[i]["weight"].Fail("must be at least 1");
            l.mathTemplates.push_back(std::move(t));
        }
    }
    if (v.Has("scenery")) {
        engine::JsonView s = v["scenery"];
        l.scenery.mesh = s.String("mesh");
        l.scenery.color = s["color"].AsColor();
        l.scenery.count = s.Int("count");
        l.scenery.ring = s.Float("ring");
    }
    if (v.Has("foamField")) l.foamField = ReadFoamField(v["foamField"]);
    return l;
}

} // namespace

std::vector<LevelData> ReadLevels(const engine::JsonView& root) {
    engine::JsonView list = root["levels"];
    if (list.size() == 0) list.Fail("expected at least one level");
    std::vector<LevelData> out;
    std::set<int> ids;
    for (std::size_t i = 0; i < list.size(); ++i) {
        out.push_back(ReadLevel(list[i]));
        if (!ids.insert(out.back().id).second) list[i]["id"].Fail("duplicate level id");
    }
    return out;
}

} // namespace pond
