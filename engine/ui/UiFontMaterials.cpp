/*
 * Fills a table of font materials by name from JSON and hands out entries by lookup. Construction
 * loads the default file through LoadFile, which passes the parsed root to Parse and turns a
 * ContentError into a log line and a false result.
 */
#include "engine/ui/UiFontMaterials.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"

namespace engine {

UiFontMaterials::UiFontMaterials(World&) { LoadFile(kDefaultFile); }

bool UiFontMaterials::LoadFile(const std::string& relativePath) {
    // Parse completes a separate table before the assignment, so a ContentError leaves the present
    // materials untouched. Success replaces them all, including those put in by Add.
    try {
        *this = Parse(ContentFile::Load(relativePath).root());
        return true;
    } catch (const ContentError& e) {
        Log::Error(std::string("UI: ") + e.what());
        return false;
    }
}

UiFontMaterials UiFontMaterials::Parse(const JsonView& root) {
    UiFontMaterials table;
    const JsonView list = root["materials"];
    if (!list.isObject()) list.Fail("expected an object of font materials by name");
    for (const auto& [name, value] : list.raw().items()) {
        const JsonView v = list[name];
        if (!v.isObject()) v.Fail("expected an object");
        UiFontMaterial m;
        m.name = name;
        if (v.Has("color")) m.color = v["color"].AsColor();
        if (v.Has("outlineWidth")) {
            m.outlineWidth = v.Float("outlineWidth");
            // Zero passes and counts as a set width, distinct from an absent field.
            if (*m.outlineWidth < 0.0f) v["outlineWidth"].Fail("expected 0 or more");
        }
        if (v.Has("outlineColor")) m.outlineColor = v["outlineColor"].AsColor();
        if (v.Has("shadowOffset")) m.shadowOffset = v["shadowOffset"].AsVec2();
        if (v.Has("shadowColor")) m.shadowColor = v["shadowColor"].AsColor();
        table._materials.emplace(name, std::move(m));
    }
    return table;
}

const UiFontMaterial* UiFontMaterials::Find(const std::string& name) const {
    const auto it = _materials.find(name);
    // Map nodes don't move, so the pointer survives Add, but not a successful LoadFile.
    return it != _materials.end() ? &it->second : nullptr;
}

void UiFontMaterials::Add(UiFontMaterial material) {
    std::string name = material.name;
    _materials.insert_or_assign(std::move(name), std::move(material));
}

} // namespace engine
