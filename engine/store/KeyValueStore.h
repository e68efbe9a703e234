#pragma once
// The persistent key-value store: a write is visible to every later read at once; Save commits it.
//
// Every key holds one value of one type: an int, a float or a string. Writing a key with another type
// replaces the old value and its type. Reading a key that holds another type (GetInt of a float, say)
// returns the fallback, exactly as if the key were missing: values are never converted, so a damaged
// or foreign entry cannot turn into a surprising number. HasKey is true whatever the type.
#include <cstdint>
#include <string>

namespace engine {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
    virtual float GetFloat(const std::string& key, float fallback = 0.0f) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Commits every write so far, whole: kept when the process crashes or is killed. Writes not followed
    // by a Save are lost when the process ends. A power cut may still undo the last Saves (whole, never
    // half) until the next SaveDurably, which spares every Save a wait for the disk.
    virtual void Save() = 0;
    // Save, and waits until every commit so far is on the disk: kept across a power cut as well. For
    // what cannot be got back (a settled match), once per such event.
    virtual void SaveDurably() { Save(); }
    // How many times Save or SaveDurably has been called (for tests of commit rules).
    virtual int saveCount() const = 0;
    // True when nothing can be made durable (a write-protected file): writes live in memory only.
    virtual bool IsReadOnly() const { return false; }
};

} // namespace engine
