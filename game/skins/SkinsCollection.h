#pragma once
// The skin catalogue, in display order, with the templates and materials its skins use.
#include "game/skins/SkinModel.h"
#include "game/skins/UnitSkinData.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class JsonView;
class Material;
class ObjectTemplate;
} // namespace engine

namespace Talvik::PondRush {

class SkinsCollection {
public:
    SkinsCollection();
    SkinsCollection(SkinsCollection&&) noexcept;
    SkinsCollection& operator=(SkinsCollection&&) noexcept;
    ~SkinsCollection();

    int defaultSkinId = 1;
    std::vector<UnitSkinData> skins;
    // The standard duck every unit and display model is built with; hats go on its hat bone.
    BodyModel standardBody;

    // Reads and validates the catalogue: {"defaultSkinId": 1, "standardBody": {body model}, "skins":
    // [{"id", "type": "Hat"|"Body"|"Material", "localizationKey", "icon", "unlockAdsCount",
    //   "bodyColor" (optional), "model": [parts] (hats), "body": {body model} (bodies)}]}.
    // Ids unique, the default skin present, unlockAdsCount >= 1, every hat and body with its model.
    // Throws engine::ContentError.
    static SkinsCollection FromJson(const engine::JsonView& root);
    // On a missing or malformed file logs the error and returns Fallback().
    static SkinsCollection Load(const std::string& relativePath = "skins.json");
    // Only the default skin, a plain material skin.
    static SkinsCollection Fallback();

    // First entry with that id; nullptr when absent.
    const UnitSkinData* GetSkinById(int id) const;
    int GetDefaultSkinId() const { return defaultSkinId; }
    const std::vector<UnitSkinData>& GetAllSkins() const { return skins; }

    // Builds the standard duck under root (see SkinModel::BuildBody).
    UnitSkinBody& BuildStandardBody(engine::GameObject& root) const;

    // Keeps a template or material alive as long as the catalogue (for entries built in code).
    const engine::ObjectTemplate* Own(std::unique_ptr<engine::ObjectTemplate> objectTemplate);
    engine::Material* Own(std::unique_ptr<engine::Material> material);

private:
    std::vector<std::unique_ptr<engine::ObjectTemplate>> _templates;
    std::vector<std::unique_ptr<engine::Material>> _materials;
};

} // namespace Talvik::PondRush
