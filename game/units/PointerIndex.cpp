#include "game/units/PointerIndex.h"

namespace Talvik::PondRush {

std::size_t PointerIndex::Home(const void* key) const {
    // Fibonacci hashing of the address; its low bits are alignment and carry nothing.
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key) >> 4);
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & _mask;
}

std::uint32_t PointerIndex::Find(const void* key) const {
    if (_count == 0 || key == nullptr) return kNone;
    for (std::size_t i = Home(key);; i = (i + 1) & _mask) {
        const Entry& e = _table[i];
        if (e.key == key) return e.value;
        if (e.key == nullptr) return kNone;
    }
}

void PointerIndex::Set(const void* key, std::uint32_t value) {
    if (key == nullptr) return;
    // At most half full, so probe runs stay short.
    if ((_count + 1) * 2 > _table.size()) Grow();
    for (std::size_t i = Home(key);; i = (i + 1) & _mask) {
        Entry& e = _table[i];
        if (e.key == key) {
            e.value = value;
            return;
        }
        if (e.key == nullptr) {
            e = Entry{key, value};
            ++_count;
            return;
        }
    }
}

void PointerIndex::Erase(const void* key) {
    if (_count == 0 || key == nullptr) return;
    std::size_t i = Home(key);
    while (_table[i].key != key) {
        if (_table[i].key == nullptr) return;
        i = (i + 1) & _mask;
    }
    // Shift the rest of the run back over the hole, so no probe run is ever broken (no tombstones).
    std::size_t hole = i;
    for (std::size_t j = (hole + 1) & _mask; _table[j].key != nullptr; j = (j + 1) & _mask) {
        const std::size_t home = Home(_table[j].key);
        // The entry at j may move to the hole only if its home does not lie cyclically in (hole, j].
        const bool homeAfterHole = hole <= j ? (home > hole && home <= j) : (home > hole || home <= j);
        if (homeAfterHole) continue;
        _table[hole] = _table[j];
        hole = j;
    }
    _table[hole] = Entry{};
    --_count;
}

void PointerIndex::Clear() {
    if (_count == 0) return;
    for (Entry& e : _table) e = Entry{};
    _count = 0;
}

void PointerIndex::Reserve(std::size_t keys) {
    std::size_t size = _table.empty() ? 64 : _table.size();
    while (keys * 2 > size) size *= 2;
    if (size > _table.size()) Rebuild(size);
}

void PointerIndex::Grow() { Rebuild(_table.empty() ? 64 : _table.size() * 2); }

void PointerIndex::Rebuild(std::size_t size) {
    std::vector<Entry> old;
    old.swap(_table);
    _table.assign(size, Entry{});
    _mask = size - 1;
    _count = 0;
    for (const Entry& e : old)
        if (e.key != nullptr) Set(e.key, e.value);
}

} // namespace Talvik::PondRush
