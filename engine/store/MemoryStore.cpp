/*
 * Typed reads share one lookup over the current values, and Save copies that whole map as the
 * state DiscardUnsaved goes back to.
 */
#include "engine/store/MemoryStore.h"

namespace engine {
namespace {
template <typename T>
const T* Find(const std::map<std::string, MemoryStore::Value>& values, const std::string& key) {
    auto it = values.find(key);
    // get_if gives null when the key holds another type, so GetFloat on a key set to the int 3
    // returns the fallback, not 3.0.
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}
} // namespace

int MemoryStore::GetInt(const std::string& key, int fallback) const {
    const int* v = Find<int>(_values, key);
    return v != nullptr ? *v : fallback;
}

float MemoryStore::GetFloat(const std::string& key, float fallback) const {
    const float* v = Find<float>(_values, key);
    return v != nullptr ? *v : fallback;
}

std::string MemoryStore::GetString(const std::string& key, const std::string& fallback) const {
    const std::string* v = Find<std::string>(_values, key);
    return v != nullptr ? *v : fallback;
}

void MemoryStore::Save() {
    _saved = _values;
    ++_saveCount;
}

} // namespace engine
