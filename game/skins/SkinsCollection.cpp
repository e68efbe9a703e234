/*
 * Reads the skin catalogue and owns what its entries point to. Hats and bodies become object
 * templates that build their parts on demand, while a material skin carries at most a colour.
 * Entries and models hold plain pointers into the two owning vectors, so the catalogue has to
 * outlive the units dressed from it. Any content error abandons the whole read, and Load then
 * falls back to a single white duck.
 */
#include "game/skins/SkinsCollection.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/ObjectTemplate.h"

#include <set>

namespace Talvik::PondRush {

// These four are defined here because handling the owned templates and materials needs their full
// types, which the header only declares.
SkinsCollection::SkinsCollection() = default;
// Moving passes the owning pointers along without relocating the objects, so pointers held by
// skins and models stay valid. FromJson and Fallback depend on this when they return the catalogue
// by value.
SkinsCollection::SkinsCollection(SkinsCollection&&) noexcept = default;
SkinsCollection& SkinsCollection::operator=(SkinsCollection&&) noexcept = default;
SkinsCollection::~SkinsCollection() = default;

SkinsCollection SkinsCollection::FromJson(const engine::JsonView& root) {
    SkinsCollection c;
    // Whether this id exists can be checked only once all skins are read. A file that leaves it
    // out gets 1 and so must contain a skin with id 1.
    c.defaultSkinId = root.Int("defaultSkinId", 1, {0, 1000000});
    c.standardBody = SkinModel::ReadBody(root["standardBody"], c, "Duck");
    engine::JsonView list = root["skins"];
    if (!list.isArray() || list.size() == 0) list.Fail("must be a non-empty array of skins");
    std::set<int> ids;
    for (std::size_t i = 0; i < list.size(); ++i) {
        engine::JsonView e = list[i];
        UnitSkinData s;
        s.id = e.Int("id", {0, 1000000});
        if (!ids.insert(s.id).second) e["id"].Fail("skin id " + std::to_string(s.id) + " appears twice");
        const std::string type = e.String("type");
        if (type == "Hat")
            s.skinType = UnitSkinData::SkinType::Hat;
        else if (type == "Body")
            s.skinType = UnitSkinData::SkinType::Body;
        else if (type == "Material")
            s.skinType = UnitSkinData::SkinType::Material;
        else
            e["type"].Fail("unknown skin type '" + type + "' (Hat, Body or Material)");
        s.localizationKey = e.String("localizationKey", "");
        s.icon = e.String("icon", "");
        s.unlockAdsCount = e.Int("unlockAdsCount", 1, {1, 1000});
        const std::string prefix = "Skin" + std::to_string(s.id);
        // Optional for all three types and read before the type-specific part; without it
        // bodyMaterial keeps its initial value.
        if (e.Has("bodyColor"))
            s.bodyMaterial = c.Own(std::make_unique<engine::Material>(prefix + "_Body", e["bodyColor"].AsColor()));
        if (s.skinType == UnitSkinData::SkinType::Hat) {
            if (!e.Has("model")) e.Fail("a hat skin needs a \"model\" (its parts)");
            std::vector<ModelPart> parts = SkinModel::ReadParts(e["model"], c, prefix);
            // The builder captures the parts by value, since the local vector is gone once this
            // entry is done. The copies share the meshes through shared_ptr but hold plain
            // material pointers, which are good only as long as this catalogue.
            s.objectTemplate = c.Own(std::make_unique<engine::ObjectTemplate>(
                prefix + "_Hat", [parts](engine::GameObject& root) { SkinModel::BuildParts(root, parts); }));
        } else if (s.skinType == UnitSkinData::SkinType::Body) {
            if (!e.Has("body")) e.Fail("a body skin needs a \"body\" model");
            BodyModel model = SkinModel::ReadBody(e["body"], c, prefix);
            s.objectTemplate = c.Own(std::make_unique<engine::ObjectTemplate>(
                prefix + "_Body", [model](engine::GameObject& root) { SkinModel::BuildBody(root, model); }));
        } else if (e.Has("model") || e.Has("body")) {
            e.Fail("a material skin has no model");
        }
        c.skins.push_back(std::move(s));
    }
    // Guarantees that looking up the default id succeeds on a catalogue read from content.
    if (c.GetSkinById(c.defaultSkinId) == nullptr)
        root.Fail("default skin " + std::to_string(c.defaultSkinId) + " is not in the catalogue");
    return c;
}

SkinsCollection SkinsCollection::Load(const std::string& relativePath) {
    return engine::LoadOptional(relativePath, "SkinsCollection", "only the default skin is available", FromJson,
                                Fallback);
}

SkinsCollection SkinsCollection::Fallback() {
    SkinsCollection c;
    // A plain white duck, so units still show when the catalogue is broken.
    ModelPart body;
    body.name = "Duck_Body";
    body.mesh = engine::Meshes::Sphere(0.5f);
    body.material = c.Own(std::make_unique<engine::Material>("Duck_Body", glm::vec4(1.0f)));
    // Half a unit up, equal to the sphere's radius, so the duck rests on the ground plane instead
    // of sinking halfway into it.
    body.position = glm::vec3(0.0f, 0.5f, 0.0f);
    c.standardBody.parts.push_back(body);
    c.standardBody.ringBone = glm::vec3(0.0f, 0.3f, 0.0f);
    UnitSkinData s;
    // Uses the catalogue's built-in default id, 1, since nothing from the broken file is
    // available.
    s.id = c.defaultSkinId;
    s.skinType = UnitSkinData::SkinType::Material;
    c.skins.push_back(s);
    return c;
}

UnitSkinBody& SkinsCollection::BuildStandardBody(engine::GameObject& root) const {
    return SkinModel::BuildBody(root, standardBody);
}

// The pointer leads into the skins vector, so adding or removing skins can invalidate it.
const UnitSkinData* SkinsCollection::GetSkinById(int id) const {
    for (const auto& s : skins)
        if (s.id == id) return &s;
    return nullptr;
}

// The returned pointer stays valid as more templates are added: the vector may move its
// unique_ptrs, but not the objects they hold.
const engine::ObjectTemplate* SkinsCollection::Own(std::unique_ptr<engine::ObjectTemplate> objectTemplate) {
    _templates.push_back(std::move(objectTemplate));
    return _templates.back().get();
}

engine::Material* SkinsCollection::Own(std::unique_ptr<engine::Material> material) {
    _materials.push_back(std::move(material));
    return _materials.back().get();
}

} // namespace Talvik::PondRush
