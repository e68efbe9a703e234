#include "game/skins/SkinsCollection.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/ObjectTemplate.h"

#include <set>

namespace Talvik::PondRush {

SkinsCollection::SkinsCollection() = default;
SkinsCollection::SkinsCollection(SkinsCollection&&) noexcept = default;
SkinsCollection& SkinsCollection::operator=(SkinsCollection&&) noexcept = default;
SkinsCollection::~SkinsCollection() = default;

SkinsCollection SkinsCollection::FromJson(const engine::JsonView& root) {
    SkinsCollection c;
    c.defaultSkinId = root.Int("defaultSkinId", 1);
    engine::JsonView list = root["skins"];
    if (!list.isArray() || list.size() == 0) list.Fail("must be a non-empty array of skins");
    std::set<int> ids;
    for (std::size_t i = 0; i < list.size(); ++i) {
        engine::JsonView e = list[i];
        UnitSkinData s;
        s.id = e.Int("id");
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
        s.unlockAdsCount = e.Int("unlockAdsCount", 1);
        if (s.unlockAdsCount < 1) e["unlockAdsCount"].Fail("must be 1 or more");
        c.skins.push_back(std::move(s));
    }
    if (c.GetSkinById(c.defaultSkinId) == nullptr)
        root["defaultSkinId"].Fail("default skin " + std::to_string(c.defaultSkinId) + " is not in the catalogue");
    return c;
}

SkinsCollection SkinsCollection::Load(const std::string& relativePath) {
    try {
        return FromJson(engine::ContentFile::Load(relativePath).root());
    } catch (const engine::ContentError& e) {
        engine::Log::Error(std::string("Skin catalogue not loaded, only the default skin is available: ") + e.what());
        return Fallback();
    }
}

SkinsCollection SkinsCollection::Fallback() {
    SkinsCollection c;
    UnitSkinData s;
    s.id = c.defaultSkinId;
    s.skinType = UnitSkinData::SkinType::Material;
    c.skins.push_back(s);
    return c;
}

const UnitSkinData* SkinsCollection::GetSkinById(int id) const {
    for (const auto& s : skins)
        if (s.id == id) return &s;
    return nullptr;
}

const engine::ObjectTemplate* SkinsCollection::Own(std::unique_ptr<engine::ObjectTemplate> objectTemplate) {
    _templates.push_back(std::move(objectTemplate));
    return _templates.back().get();
}

engine::Material* SkinsCollection::Own(std::unique_ptr<engine::Material> material) {
    _materials.push_back(std::move(material));
    return _materials.back().get();
}

} // namespace Talvik::PondRush
