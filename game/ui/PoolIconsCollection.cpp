/*
 * Loads pool icons from JSON and looks them up by pool id; the first match wins, and an unknown id
 * gets the default icon.
 */
#include "game/ui/PoolIconsCollection.h"

#include "engine/content/Content.h"

namespace Talvik {
namespace {

PoolIcon Icon(const engine::JsonView& v) {
    PoolIcon icon;
    icon.sprite = v.String("sprite");
    if (v.Has("color")) icon.color = v["color"].AsColor();
    return icon;
}

} // namespace

// The reference points into this collection, so it must not outlive it or a change to its list.
const PoolIcon& PoolIconsCollection::GetIconForPoolById(int id) const {
    for (const Entry& e : icons)
        if (e.poolId == id) return e.poolIcon;
    return defaultIcon;
}

PoolIconsCollection PoolIconsCollection::FromJson(const engine::JsonView& v) {
    PoolIconsCollection c;
    const engine::JsonView list = v["icons"];
    if (!list.isArray()) list.Fail("expected a list");
    for (std::size_t i = 0; i < list.size(); ++i) c.icons.push_back({list[i].Int("poolId"), Icon(list[i])});
    c.defaultIcon = Icon(v["default"]);
    return c;
}

} // namespace Talvik
