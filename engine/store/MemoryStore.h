#pragma once
// A store that lives in memory only: the test double, and the fallback when no file can be used.
#include "engine/store/KeyValueStore.h"

#include <map>
#include <string>
#include <variant>

namespace engine {

class MemoryStore final : public KeyValueStore {
public:
    using Value = std::variant<int, float, std::string>;

    int GetInt(const std::string& key, int fallback = 0) const override;
    float GetFloat(const std::string& key, float fallback = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& fallback = "") const override;
    void SetInt(const std::string& key, int value) override { _values[key] = value; }
    void SetFloat(const std::string& key, float value) override { _values[key] = value; }
    void SetString(const std::string& key, const std::string& value) override { _values[key] = value; }
    bool HasKey(const std::string& key) const override { return _values.contains(key); }
    void DeleteKey(const std::string& key) override { _values.erase(key); }
    void DeleteAll() override { _values.clear(); }
    // Remembers the current contents as the saved state (see DiscardUnsaved).
    void Save() override;
    void SaveDurably() override {
        Save();
        ++_durableSaveCount;
    }
    int saveCount() const override { return _saveCount; }
    // How many of the saves were SaveDurably (for tests of which commits wait for the disk).
    int durableSaveCount() const { return _durableSaveCount; }

    // Drops every write since the last Save, as a process that quits without saving would: lets tests
    // check that an operation really committed what it wrote.
    void DiscardUnsaved() { _values = _saved; }
    bool HasUnsavedChanges() const { return _values != _saved; }

    const std::map<std::string, Value>& values() const { return _values; }

private:
    std::map<std::string, Value> _values;
    std::map<std::string, Value> _saved;
    int _saveCount = 0;
    int _durableSaveCount = 0;
};

} // namespace engine
