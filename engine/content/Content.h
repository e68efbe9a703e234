#pragma once
// Reading authored JSON content with errors that name the file and the field.
#include "engine/core/Curve.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An inclusive range an authored number must lie in.
struct IntRange {
    int min;
    int max;
};
struct FloatRange {
    float min;
    float max;
};

// Every authored number must lie within plus or minus this unless its reader states a range of its
// own: a count, a size or a distance far beyond it would eat all memory or never finish.
inline constexpr int kAuthoredMagnitude = 1000000;
inline constexpr IntRange kAnyAuthoredInt{-kAuthoredMagnitude, kAuthoredMagnitude};
inline constexpr FloatRange kAnyAuthoredFloat{-static_cast<float>(kAuthoredMagnitude),
                                              static_cast<float>(kAuthoredMagnitude)};

// The folder authored content is read from; defaults to the source tree's content/ folder.
const std::filesystem::path& ContentRoot();
void SetContentRoot(std::filesystem::path root);

// A position inside a content document: every failed read throws a ContentError
// "FILE: field 'a.b[2].c': what is wrong".
class JsonView {
public:
    JsonView(const nlohmann::json& value, std::string file, std::string path = "")
        : JsonView(nullptr, value, std::move(file), std::move(path)) {}
    // A view that keeps its document alive, so a view may outlive the ContentFile it came from.
    JsonView(std::shared_ptr<const nlohmann::json> document, const nlohmann::json& value, std::string file,
             std::string path = "")
        : _origin(std::make_shared<const Origin>(Origin{std::move(document), &value, std::move(file), std::move(path)})),
          _value(&value) {}

    const nlohmann::json& raw() const { return *_value; }
    const std::string& file() const { return _origin->file; }
    // "a.b[2].c" from the view the chain started at. Found by walking down from there, so only errors
    // (and the rare caller that asks) pay for it, not every read.
    std::string path() const;

    // True when the key is present. Asking a value that is not an object is an error: a section replaced
    // by a number or a list must not read as "absent, take the defaults".
    bool Has(std::string_view key) const;
    JsonView operator[](std::string_view key) const;
    JsonView operator[](std::size_t index) const;
    std::size_t size() const;
    bool isArray() const { return _value->is_array(); }
    bool isObject() const { return _value->is_object(); }

    // Numbers are range-checked: within the stated range, or within kAuthoredMagnitude when none is given.
    int AsInt() const { return AsInt(kAnyAuthoredInt); }
    int AsInt(IntRange range) const;
    float AsFloat() const { return AsFloat(kAnyAuthoredFloat); }
    float AsFloat(FloatRange range) const;
    bool AsBool() const;
    std::string AsString() const;
    glm::vec3 AsVec3() const;
    glm::vec2 AsVec2() const;
    // "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
    glm::vec4 AsColor() const;
    // [[time, value, inTangent, outTangent], ...] or {"keys": [...]}.
    Curve AsCurve() const;

    int Int(std::string_view key) const { return (*this)[key].AsInt(); }
    float Float(std::string_view key) const { return (*this)[key].AsFloat(); }
    bool Bool(std::string_view key) const { return (*this)[key].AsBool(); }
    std::string String(std::string_view key) const { return (*this)[key].AsString(); }
    int Int(std::string_view key, IntRange range) const { return (*this)[key].AsInt(range); }
    float Float(std::string_view key, FloatRange range) const { return (*this)[key].AsFloat(range); }
    // Optional fields: only a truly missing key takes the fallback; a value of the wrong type is an error.
    int Int(std::string_view key, int fallback) const { return Has(key) ? Int(key) : fallback; }
    float Float(std::string_view key, float fallback) const { return Has(key) ? Float(key) : fallback; }
    int Int(std::string_view key, int fallback, IntRange range) const {
        return Has(key) ? Int(key, range) : fallback;
    }
    float Float(std::string_view key, float fallback, FloatRange range) const {
        return Has(key) ? Float(key, range) : fallback;
    }
    bool Bool(std::string_view key, bool fallback) const { return Has(key) ? Bool(key) : fallback; }
    std::string String(std::string_view key, const std::string& fallback) const {
        return Has(key) ? String(key) : fallback;
    }

    // Throws a ContentError for this position.
    [[noreturn]] void Fail(const std::string& what) const;
    // Fails unless this is an object whose every field is one of allowed (a misspelt key must not read as absent).
    void OnlyKeys(std::initializer_list<std::string_view> allowed) const;

private:
    // Shared by a view and every view read from it.
    struct Origin {
        std::shared_ptr<const nlohmann::json> document;  // may be empty: the caller keeps the value alive
        const nlohmann::json* top;
        std::string file;
        std::string path;  // of top
    };
    JsonView(std::shared_ptr<const Origin> origin, const nlohmann::json& value)
        : _origin(std::move(origin)), _value(&value) {}
    friend class JsonFields;
    JsonView Child(const nlohmann::json& value) const { return JsonView(_origin, value); }
    [[noreturn]] void FailAt(const std::string& path, const std::string& what) const;

    std::shared_ptr<const Origin> _origin;
    const nlohmann::json* _value;
};

// The fields of one object, gathered in one walk over it, for a reader that asks about many optional
// fields (a layout node asks about twenty): each question compares the lengths of a few keys instead
// of searching the object's tree, which compares bytes at every step. Reads and failures are those
// of the object's view.
class JsonFields {
public:
    // Every field of the object; a value that is not an object fails as JsonView::Has does.
    explicit JsonFields(const JsonView& object);
    // Fails as JsonView::OnlyKeys does unless every field is one of allowed.
    JsonFields(const JsonView& object, std::initializer_list<std::string_view> allowed);

    const JsonView& view() const { return _object; }
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    JsonView operator[](std::string_view key) const;

    int Int(std::string_view key) const { return (*this)[key].AsInt(); }
    float Float(std::string_view key) const { return (*this)[key].AsFloat(); }
    bool Bool(std::string_view key) const { return (*this)[key].AsBool(); }
    std::string String(std::string_view key) const { return (*this)[key].AsString(); }
    int Int(std::string_view key, int fallback) const { return Has(key) ? Int(key) : fallback; }
    float Float(std::string_view key, float fallback) const { return Has(key) ? Float(key) : fallback; }
    bool Bool(std::string_view key, bool fallback) const { return Has(key) ? Bool(key) : fallback; }
    std::string String(std::string_view key, const std::string& fallback) const {
        return Has(key) ? String(key) : fallback;
    }

private:
    struct Field {
        std::string_view key;
        const nlohmann::json* value;
    };
    void Gather(const std::initializer_list<std::string_view>* allowed);
    const nlohmann::json* Find(std::string_view key) const;

    // Objects with more fields than this are asked through the view.
    static constexpr std::size_t kKept = 24;
    JsonView _object;
    std::array<Field, kKept> _fields{};
    std::size_t _count = 0;
    bool _all = true;  // every field is in _fields
};

// A loaded content file; keeps the document alive for the views into it.
class ContentFile {
public:
    // Reads ContentRoot()/relativePath; throws ContentError when missing or malformed.
    static ContentFile Load(const std::string& relativePath);
    static ContentFile LoadPath(const std::filesystem::path& path, const std::string& displayName);
    static ContentFile Parse(const std::string& text, const std::string& displayName);

    // A file that was never loaded reads as an empty document: every field read fails with its name.
    JsonView root() const;
    const std::string& name() const { return _name; }

    // The largest content file read and the deepest nesting parsed: beyond them a file is refused
    // before it can eat memory or stack.
    static constexpr std::size_t kMaxBytes = 16u << 20;
    static constexpr int kMaxDepth = 64;

private:
    std::shared_ptr<nlohmann::json> _doc;
    std::string _name;
};

// The one log line of LoadOptional (exposed so a loader with its own flow reports the same way).
void ReportContentFallback(const std::string& owner, const std::string& error, const std::string& consequence);

// Reads an optional content file: read(root) returns the settings; any content error (missing or
// malformed file, a field of the wrong type or out of range) is logged once as
// "<owner>: <file>: <field>: <problem>; <consequence>" and fallback() is used instead.
template <class Read, class Fallback>
auto LoadOptional(const std::string& relativePath, const std::string& owner, const std::string& consequence, Read&& read,
                  Fallback&& fallback) -> decltype(fallback()) {
    std::string error;
    try {
        const ContentFile file = ContentFile::Load(relativePath);
        return read(file.root());
    } catch (const ContentError& e) {
        error = e.what();
    } catch (const nlohmann::json::exception& e) {
        // A reader that looked at the raw document: still this file's fault, never a crash.
        error = "content/" + relativePath + ": " + e.what();
    }
    ReportContentFallback(owner, error, consequence);
    return fallback();
}

// Reads a required content file: read(root) returns the settings; content errors propagate.
template <class Read>
auto LoadRequired(const std::string& relativePath, Read&& read) {
    const ContentFile file = ContentFile::Load(relativePath);
    return read(file.root());
}

} // namespace engine
