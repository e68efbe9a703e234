/*
 * Reads JSON content into checked values and turns bad input into a ContentError that names the
 * file and field. Text passes a size and a nesting limit, is parsed into a shared document, and is
 * then read through views that hold one node and a shared origin. A view does not store its own
 * path: a failure finds it by searching down from the origin. JsonFields puts a small lookup table
 * in front of one object view and hands back ordinary views.
 */
#include "engine/content/Content.h"

#include "engine/core/Log.h"

#include <cmath>
#include <cstdint>
#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {
namespace {
// A function-local static is built on first use, so the root is ready even for code that runs
// during static initialization. ContentRoot() hands out a reference to this same object, so a
// later SetContentRoot() shows through it.
std::filesystem::path& Root() {
    static std::filesystem::path root = POND_CONTENT_DIR;
    return root;
}

// The wording completes "expected ..., found ...". A fractional value reads "a number" and a whole
// one "an integer", so AsInt can say what it met.
const char* TypeName(const nlohmann::json& v) {
    switch (v.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    case nlohmann::json::value_t::number_float: return "a number";
    default: return "something else";
    }
}
// Stream formatting keeps limits short in messages: 0.5 prints as "0.5", where std::to_string
// would give "0.500000". It rounds to six significant digits, so 1000000 prints as "1e+06".
std::string Number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// The deepest nesting of arrays and objects in a JSON text, strings skipped; stops counting past limit.
int NestingDepth(const std::string& text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character as well, so an escaped quote does not end the string and
            // expose its brackets to the count.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            // For [[1],[2]] depth goes 1, 2, 1, 2, 1, 0 and deepest stays 2. Mismatched brackets
            // are not detected here; the parser rejects them afterwards.
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') --depth;
    }
    return deepest;
}

} // namespace

void ReportContentFallback(const std::string& owner, const std::string& error, const std::string& consequence) {
    Log::Error(owner + ": " + error + "; " + consequence);
}

const std::filesystem::path& ContentRoot() { return Root(); }
void SetContentRoot(std::filesystem::path root) { Root() = std::move(root); }

namespace {

// At the top level the path is empty and the key stands alone, so no path starts with a dot.
std::string KeyPath(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}
std::string IndexPath(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

// Extends path down to target, if target lies under node.
bool PathTo(const nlohmann::json& node, const nlohmann::json* target, std::string& path) {
    if (&node == target) return true;
    const std::size_t mark = path.size();
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            path = KeyPath(path, it.key());
            if (PathTo(*it, target, path)) return true;
            // Cuts off the key just tried before the next sibling. After "a.b" fails under "a",
            // mark is 1 and path is "a" again.
            path.resize(mark);
        }
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i) {
            path = IndexPath(path, i);
            if (PathTo(node[i], target, path)) return true;
            path.resize(mark);
        }
    }
    return false;
}

} // namespace

std::string JsonView::path() const {
    std::string path = _origin->path;
    // The result is ignored: if the node is not found under top, the origin's own path is
    // reported.
    PathTo(*_origin->top, _value, path);
    return path;
}

void JsonView::Fail(const std::string& what) const { FailAt(path(), what); }

// Takes the path as an argument because a missing field or index has no node that path() could
// find; callers append the absent key or index themselves.
void JsonView::FailAt(const std::string& path, const std::string& what) const {
    std::string where = path.empty() ? std::string("top level") : "field '" + path + "'";
    throw ContentError(_origin->file + ": " + where + ": " + what);
}

void JsonView::OnlyKeys(std::initializer_list<std::string_view> allowed) const {
    if (!_value->is_object()) Fail("expected an object");
    for (const auto& [key, value] : _value->items()) {
        const bool known = std::any_of(allowed.begin(), allowed.end(), [&](std::string_view a) { return key == a; });
        // Steps into the offending child before failing, so the message names the misspelt key and
        // not just the object around it.
        if (!known) (*this)[key].Fail("unknown field");
    }
}

JsonFields::JsonFields(const JsonView& object) : _object(object) {
    if (!object.raw().is_object()) object.Fail(std::string("expected an object, found ") + TypeName(object.raw()));
    Gather(nullptr);
}

JsonFields::JsonFields(const JsonView& object, std::initializer_list<std::string_view> allowed) : _object(object) {
    if (!object.raw().is_object()) object.Fail("expected an object");
    Gather(&allowed);
}

// Keys and values are kept as references into the document, not copies, so they are valid only
// while that document lives.
void JsonFields::Gather(const std::initializer_list<std::string_view>* allowed) {
    for (const auto& [key, value] : _object.raw().items()) {
        if (allowed != nullptr) {
            const bool known = std::any_of(allowed->begin(), allowed->end(), [&](std::string_view a) { return key == a; });
            if (!known) _object[key].Fail("unknown field");
        }
        // Goes on instead of stopping when the table is full, so fields past the kept ones are
        // still checked against allowed. An object with exactly kKept fields still fits; one more
        // clears _all.
        if (_count == kKept) {
            _all = false;
            continue;
        }
        _fields[_count++] = Field{key, &value};
    }
}

const nlohmann::json* JsonFields::Find(std::string_view key) const {
    // A partial table cannot prove a key absent, so a larger object is searched directly.
    if (!_all) {
        const auto it = _object.raw().find(key);
        return it == _object.raw().end() ? nullptr : &*it;
    }
    for (std::size_t i = 0; i < _count; ++i)
        if (_fields[i].key == key) return _fields[i].value;
    return nullptr;
}

JsonView JsonFields::operator[](std::string_view key) const {
    if (const nlohmann::json* value = Find(key)) return _object.Child(*value);
    return _object[key]; // fails, naming the field
}

bool JsonView::Has(std::string_view key) const {
    if (!_value->is_object()) Fail(std::string("expected an object, found ") + TypeName(*_value));
    // A key holding null counts as present, so an optional read of it fails on its type and does
    // not take the fallback.
    return _value->contains(key);
}

JsonView JsonView::operator[](std::string_view key) const {
    if (!_value->is_object()) Fail(std::string("expected an object, found ") + TypeName(*_value));
    auto it = _value->find(key);
    if (it == _value->end()) FailAt(KeyPath(path(), key), "missing");
    return Child(*it);
}

JsonView JsonView::operator[](std::size_t index) const {
    if (!_value->is_array()) Fail(std::string("expected an array, found ") + TypeName(*_value));
    if (index >= _value->size()) FailAt(IndexPath(path(), index), "missing");
    return Child((*_value)[index]);
}

// Objects are accepted too and give their number of fields.
std::size_t JsonView::size() const {
    if (!_value->is_array() && !_value->is_object()) Fail(std::string("expected an array, found ") + TypeName(*_value));
    return _value->size();
}

int JsonView::AsInt(IntRange range) const {
    long long v = 0;
    if (_value->is_number_unsigned()) {
        // Compared while still unsigned: 18446744073709551615 converted to long long first would
        // become -1 and pass the range check below.
        if (_value->get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)) Fail("integer out of range");
        v = static_cast<long long>(_value->get<std::uint64_t>());
    } else if (_value->is_number_integer()) {
        v = _value->get<std::int64_t>();
        // Fail does not return, so past these branches v fits in 32 bits and the final cast loses
        // nothing.
        if (v < INT32_MIN || v > INT32_MAX) Fail("integer out of range");
    } else if (_value->is_number_float() && _value->get<double>() == std::trunc(_value->get<double>())) {
        // Whole numbers written as 3.0 are accepted; the range check comes before any conversion.
        const double d = _value->get<double>();
        // An infinite double equals its own truncation and reaches this branch, so this check is
        // also what stops it. A value such as 3.5 never gets here and is reported as not an
        // integer.
        if (d < INT32_MIN || d > INT32_MAX) Fail("integer out of range");
        v = static_cast<long long>(d);
    } else {
        Fail(std::string("expected an integer, found ") + TypeName(*_value));
    }
    if (v < range.min || v > range.max)
        Fail("must be between " + std::to_string(range.min) + " and " + std::to_string(range.max) + ", found " +
             std::to_string(v));
    return static_cast<int>(v);
}

float JsonView::AsFloat(FloatRange range) const {
    if (!_value->is_number()) Fail(std::string("expected a number, found ") + TypeName(*_value));
    const double d = _value->get<double>();
    const float f = static_cast<float>(d);
    // Both are tested because a finite double such as 1e39 is too large for a float.
    if (!std::isfinite(d) || !std::isfinite(f)) Fail("number out of range");
    // The limits are inclusive and apply to the rounded float that is returned, while the message
    // shows the number as read from the document.
    if (!(f >= range.min && f <= range.max))
        Fail("must be between " + Number(range.min) + " and " + Number(range.max) + ", found " + Number(d));
    return f;
}

bool JsonView::AsBool() const {
    // No conversion is made: 0, 1 and "true" are errors.
    if (!_value->is_boolean()) Fail(std::string("expected true or false, found ") + TypeName(*_value));
    return _value->get<bool>();
}

std::string JsonView::AsString() const {
    if (!_value->is_string()) Fail(std::string("expected a string, found ") + TypeName(*_value));
    return _value->get<std::string>();
}

glm::vec3 JsonView::AsVec3() const {
    if (!_value->is_array() || _value->size() != 3) Fail("expected [x, y, z]");
    // Components are read through child views, so a bad second one is reported as "pos[1]" and not
    // just "pos". Braces fix the order left to right, so the first bad component is the one named.
    return {(*this)[0].AsFloat(), (*this)[1].AsFloat(), (*this)[2].AsFloat()};
}

glm::vec2 JsonView::AsVec2() const {
    if (!_value->is_array() || _value->size() != 2) Fail("expected [x, y]");
    return {(*this)[0].AsFloat(), (*this)[1].AsFloat()};
}

glm::vec4 JsonView::AsColor() const {
    if (_value->is_string()) {
        std::string s = _value->get<std::string>();
        // The length test comes first, so an empty string is refused before s[0] is looked at, and
        // each hex pair below stays within the string.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        // Reads the two digits starting at `at` and scales them to 0..1. For "80", v goes 8, then
        // 8 * 16 + 0 = 128, giving 128 / 255, about 0.502.
        auto hex = [&](std::size_t at) {
            int v = 0;
            for (std::size_t i = at; i < at + 2; ++i) {
                char c = s[i];
                v *= 16;
                if (c >= '0' && c <= '9') v += c - '0';
                else if (c >= 'a' && c <= 'f') v += c - 'a' + 10;
                else if (c >= 'A' && c <= 'F') v += c - 'A' + 10;
                else Fail("bad hex digit in colour \"" + s + "\"");
            }
            return static_cast<float>(v) / 255.0f;
        };
        // Without an alpha pair the colour is opaque: "#FF8000" gives about (1, 0.502, 0, 1).
        return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    }
    if (_value->is_array() && (_value->size() == 3 || _value->size() == 4)) {
        return {(*this)[0].AsFloat(), (*this)[1].AsFloat(), (*this)[2].AsFloat(),
                _value->size() == 4 ? (*this)[3].AsFloat() : 1.0f};
    }
    Fail("expected a colour \"#RRGGBB\" or [r, g, b, a]");
}

// Accepts a bare list or an object with "keys", and each key may be an array or an object, even
// mixed in one list. An empty list is an error, so the Curve is built from at least one key.
Curve JsonView::AsCurve() const {
    JsonView keys = _value->is_object() ? (*this)["keys"] : *this;
    if (!keys.isArray() || keys.size() == 0) keys.Fail("expected a non-empty list of curve keys");
    std::vector<CurveKey> out;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        JsonView k = keys[i];
        if (k.isArray()) {
            if (k.size() != 2 && k.size() != 4) k.Fail("expected [time, value] or [time, value, inTangent, outTangent]");
            CurveKey key{k[0].AsFloat(), k[1].AsFloat(), 0.0f, 0.0f};
            if (k.size() == 4) {
                key.inTangent = k[2].AsFloat();
                key.outTangent = k[3].AsFloat();
            }
            out.push_back(key);
        } else {
            out.push_back({k.Float("time"), k.Float("value"), k.Float("inTangent", 0.0f), k.Float("outTangent", 0.0f)});
        }
    }
    // Keys given without tangents get straight segments.
    bool anyTangent = false;
    // Looks at whether tangents were written, not at their values. One key that states a tangent,
    // even 0, turns off the automatic slopes for the whole curve, and the unstated ones stay 0.
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i].isArray() ? keys[i].size() == 4 : (keys[i].Has("inTangent") || keys[i].Has("outTangent")))
            anyTangent = true;
    if (!anyTangent && out.size() > 1) {
        for (std::size_t i = 0; i + 1 < out.size(); ++i) {
            float dt = out[i + 1].time - out[i].time;
            // Keys (0, 0), (2, 1), (3, 4) give slopes 0.5 and 3, so the middle key arrives at 0.5
            // and leaves at 3. Two keys at the same time get slope 0, which avoids a division by
            // zero.
            float slope = dt != 0.0f ? (out[i + 1].value - out[i].value) / dt : 0.0f;
            out[i].outTangent = slope;
            out[i + 1].inTangent = slope;
        }
    }
    return Curve(std::move(out));
}

JsonView ContentFile::root() const {
    if (!_doc) {
        // A null value, static because the view made from it only borrows its node. Field reads on
        // it fail with "expected an object, found null".
        static const nlohmann::json empty;
        return JsonView(empty, _name.empty() ? std::string("(no file)") : _name);
    }
    return JsonView(_doc, *_doc, _name);
}

ContentFile ContentFile::Parse(const std::string& text, const std::string& displayName) {
    ContentFile f;
    f._name = displayName;
    if (text.size() > kMaxBytes)
        throw ContentError(displayName + ": larger than " + std::to_string(kMaxBytes >> 20) + " MB, not read");
    // Measured on the raw text, before the parser builds anything from it. Exactly kMaxDepth
    // levels are still accepted.
    if (NestingDepth(text, kMaxDepth) > kMaxDepth)
        throw ContentError(displayName + ": nested deeper than " + std::to_string(kMaxDepth) + " levels, not read");
    try {
        f._doc = std::make_shared<nlohmann::json>(nlohmann::json::parse(text));
    } catch (const nlohmann::json::exception& e) {
        // Every failure of the parser (syntax, a number beyond double range, bad UTF-8) names the file and
        // the byte position the parser gives.
        throw ContentError(displayName + ": not valid JSON: " + e.what());
    }
    return f;
}

ContentFile ContentFile::LoadPath(const std::filesystem::path& path, const std::string& displayName) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) throw ContentError(displayName + ": is a folder, not a file");
    // The size is checked before reading, so an oversized file is not pulled into memory. If the
    // size cannot be had, as for a missing file, ec is set and the open below reports the problem.
    const auto bytes = std::filesystem::file_size(path, ec);
    if (!ec && bytes > kMaxBytes)
        throw ContentError(displayName + ": larger than " + std::to_string(kMaxBytes >> 20) + " MB, not read");
    // Binary mode keeps the bytes as stored, so the parser's byte positions match the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(displayName + ": cannot open " + path.string());
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), displayName);
}

ContentFile ContentFile::Load(const std::string& relativePath) {
    // The "content/" prefix is only the name shown in errors; it stays the same when the root is
    // set to another folder.
    return LoadPath(ContentRoot() / relativePath, "content/" + relativePath);
}

} // namespace engine
