#pragma once
// A small open-addressing map from an object's address to a number (the place of the object in some
// list of its owner): found, set and erased in constant time, with no allocation once it has grown
// to the largest number of keys it has held.
#include <cstdint>
#include <vector>

namespace Talvik::PondRush {

class PointerIndex {
public:
    static constexpr std::uint32_t kNone = 0xffffffffu;

    // The number kept for key, or kNone.
    std::uint32_t Find(const void* key) const;
    // Inserts the key or overwrites its number.
    void Set(const void* key, std::uint32_t value);
    // Takes the key out (nothing when it is not there).
    void Erase(const void* key);
    // Empties the map; its table is kept.
    void Clear();
    // Room for keys without growing (the table never shrinks).
    void Reserve(std::size_t keys);
    std::size_t size() const { return _count; }

private:
    struct Entry {
        const void* key = nullptr;
        std::uint32_t value = 0;
    };
    std::size_t Home(const void* key) const;
    void Grow();
    void Rebuild(std::size_t size);

    std::vector<Entry> _table; // linear probing; an empty key marks a free entry
    std::size_t _mask = 0;
    std::size_t _count = 0;
};

} // namespace Talvik::PondRush
