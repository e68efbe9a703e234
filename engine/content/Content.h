#pragma once
// Reading authored JSON content with errors that name the file and the field.
#include "engine/core/Curve.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The folder authored content is read from; defaults to the source tree's content/ folder.
const std::filesystem::path& ContentRoot();
void SetContentRoot(std::filesystem::path root);

// A position inside a content document: every failed read throws a ContentError
// "FILE: field 'a.b[2].c': what is wrong".
class JsonView {
public:
    JsonView(const nlohmann::json& value, std::string file, std::string path = "")
        : _value(&value), _file(std::move(file)), _path(std::move(path)) {}
    // A view that keeps its document alive, so a view may outlive the ContentFile it came from.
    JsonView(std::shared_ptr<const nlohmann::json> document, const nlohmann::json& value, std::string file,
             std::string path = "")
        : _document(std::move(document)), _value(&value), _file(std::move(file)), _path(std::move(path)) {}

    const nlohmann::json& raw() const { return *_value; }
    const std::string& file() const { return _file; }
    const std::string& path() const { return _path; }

    bool Has(const std::string& key) const { return _value->is_object() && _value->contains(key); }
    JsonView operator[](const std::string& key) const;
    JsonView operator[](std::size_t index) const;
    std::size_t size() const;
    bool isArray() const { return _value->is_array(); }
    bool isObject() const { return _value->is_object(); }

    int AsInt() const;
    float AsFloat() const;
    bool AsBool() const;
    std::string AsString() const;
    glm::vec3 AsVec3() const;
    glm::vec2 AsVec2() const;
    // "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
    glm::vec4 AsColor() const;
    // [[time, value, inTangent, outTangent], ...] or {"keys": [...]}.
    Curve AsCurve() const;

    int Int(const std::string& key) const { return (*this)[key].AsInt(); }
    float Float(const std::string& key) const { return (*this)[key].AsFloat(); }
    bool Bool(const std::string& key) const { return (*this)[key].AsBool(); }
    std::string String(const std::string& key) const { return (*this)[key].AsString(); }
    int Int(const std::string& key, int fallback) const { return Has(key) ? Int(key) : fallback; }
    float Float(const std::string& key, float fallback) const { return Has(key) ? Float(key) : fallback; }
    bool Bool(const std::string& key, bool fallback) const { return Has(key) ? Bool(key) : fallback; }
    std::string String(const std::string& key, const std::string& fallback) const {
        return Has(key) ? String(key) : fallback;
    }

    // Throws a ContentError for this position.
    [[noreturn]] void Fail(const std::string& what) const;

private:
    JsonView Child(const nlohmann::json& value, std::string path) const {
        return JsonView(_document, value, _file, std::move(path));
    }

    std::shared_ptr<const nlohmann::json> _document;
    const nlohmann::json* _value;
    std::string _file;
    std::string _path;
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

private:
    std::shared_ptr<nlohmann::json> _doc;
    std::string _name;
};

} // namespace engine
