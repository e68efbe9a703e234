#pragma once
// Enabled render components of one type in one world, kept in a flat list so the backend does not walk
// the scene (or filter other worlds' components). The list is a service of the world
// (`world.Get<RenderList<T>>()`), so two worlds never share one. Removal swaps with the last entry
// (O(1)); components remember their slot.
#include "engine/scene/World.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class RenderList : public WorldSystem {
public:
    void ReserveForSpawns(double ratio) override {
        constexpr std::size_t kFloor = 64;
        const auto wanted = static_cast<std::size_t>(static_cast<double>(_items.size()) * (1.0 + ratio));
        _items.reserve(std::max(wanted, kFloor));
    }

    // Room for count enabled components in the world's list.
    static void Reserve(World& world, std::size_t count) { world.template Get<RenderList<T>>()._items.reserve(count); }

    static void Add(T* item, std::size_t& slot) {
        if (slot != npos) return;
        auto& items = item->world().template Get<RenderList<T>>()._items;
        slot = items.size();
        items.push_back(item);
    }
    static void Remove(T* item, std::size_t& slot) {
        if (slot == npos) return;
        RenderList* list = item->world().template Find<RenderList<T>>();
        if (list == nullptr || slot >= list->_items.size() || list->_items[slot] != item) {
            slot = npos;
            return;
        }
        auto& items = list->_items;
        items[slot] = items.back();
        items[slot]->_renderSlot = slot;
        items.pop_back();
        slot = npos;
    }
    // The world's enabled components of this type, in no particular order.
    static const std::vector<T*>& For(const World& world) {
        if (const RenderList* list = world.template Find<RenderList<T>>()) return list->_items;
        static const std::vector<T*> none;
        return none;
    }
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    std::vector<T*> _items;
};

} // namespace engine
