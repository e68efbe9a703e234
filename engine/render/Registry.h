#pragma once
// Enabled render components of one type, kept in a flat list so the backend does not walk the scene.
// Removal swaps with the last entry (O(1)); components remember their slot.
#include <cstddef>
#include <vector>

namespace engine {

class World;

template <class T>
class RenderList {
public:
    static void Add(T* item, std::size_t& slot) {
        if (slot != npos) return;
        slot = Items().size();
        Items().push_back(item);
    }
    static void Remove(T* item, std::size_t& slot) {
        auto& items = Items();
        if (slot == npos || slot >= items.size() || items[slot] != item) {
            slot = npos;
            return;
        }
        items[slot] = items.back();
        items[slot]->_renderSlot = slot;
        items.pop_back();
        slot = npos;
    }
    static std::vector<T*> For(const World& world) {
        std::vector<T*> out;
        for (T* item : Items())
            if (&item->world() == &world) out.push_back(item);
        return out;
    }
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
};

} // namespace engine
