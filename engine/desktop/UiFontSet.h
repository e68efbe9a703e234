#pragma once
// The UI's font files and their SDL_ttf faces, shared by the glyph metrics and the glyph atlas so that
// what is measured is what is drawn. A font id names a primary face; a code point the primary face
// lacks comes from the fallback face (Chinese, Japanese, Korean); that face has one weight, so where it
// stands in for a bold primary it is emboldened, and its glyphs carry the same heavy look (and show
// their outline as clearly) as the Latin ones beside them. Sizes are pixel heights of a line: a face is
// opened at the point size whose line height matches.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace engine {

// Font ids of the UI text.
enum UiFontId : std::uint32_t {
    kUiFontBold = 0,    // the default UI font
    kUiFontRegular = 1,
};

struct UiFontFiles {
    std::vector<std::string> primary; // by font id
    std::vector<bool> primaryBold;    // by font id; missing entries: not bold
    std::string fallback;
    // DejaVu Sans Bold and Regular and WenQuanYi Micro Hei where Debian installs them.
    static UiFontFiles Debian();
};

class UiFontSet {
public:
    // A face of the set: index into faces (primary faces by font id, then the fallback).
    struct Resolved {
        int face = -1;          // -1: nothing can show this code point
        char32_t codepoint = 0; // what is drawn (a replacement character for a missing one)
    };

    // Opens every file once at the reference size. Missing files are logged; a missing primary face
    // falls back to another that opened.
    explicit UiFontSet(const UiFontFiles& files = UiFontFiles::Debian());
    UiFontSet(const UiFontSet&) = delete;
    UiFontSet& operator=(const UiFontSet&) = delete;
    ~UiFontSet();

    bool ready() const { return _ready; }
    int faceCount() const { return static_cast<int>(_faces.size()); }

    Resolved Resolve(std::uint32_t font, char32_t codepoint) const;
    // Point size (fractional) at which `face` has a line `pixelSize` high.
    float PointSizeFor(int face, float pixelSize) const;
    // Line metrics of a font id at a line height of `pixelSize` (ascent from the primary face).
    float Ascent(std::uint32_t font, float pixelSize) const;
    // Advance of an already resolved glyph, linear in the size.
    float Advance(int face, char32_t codepoint, float pixelSize) const;
    float Kerning(std::uint32_t font, char32_t left, char32_t right, float pixelSize) const;
    // An SDL_ttf face at a whole point size, opened on first use and kept (a handful of sizes live).
    _TTF_Font* FaceAt(int face, int pointSize);

private:
    struct Face {
        std::string path;
        int style = 0;                  // SDL_ttf style bits every size of the face is drawn with
        _TTF_Font* reference = nullptr; // at kReferencePoints, unhinted: exact linear metrics
        float lineHeightPerPoint = 1.0f;
        float ascentPerPoint = 0.8f;
        std::map<int, _TTF_Font*> sizes;
        std::unordered_map<char32_t, float> advances; // at the reference size
        std::unordered_map<char32_t, bool> provided;
    };
    static constexpr int kReferencePoints = 200;
    static constexpr std::size_t kMaxSizesPerFace = 24;

    bool Provides(int face, char32_t codepoint) const;
    int PrimaryFace(std::uint32_t font) const;
    int FallbackFace(std::uint32_t font) const;

    std::vector<std::unique_ptr<Face>> _faces; // primaries by id, then the fallback (if it opened)
    std::vector<int> _primary;                 // font id -> face that serves it
    std::vector<bool> _primaryBold;            // font id -> the fallback stands in emboldened
    int _fallback = -1;
    int _fallbackBold = -1; // the fallback file again, emboldened (when some primary is bold)
    bool _ready = false;
    bool _ttfStarted = false;
    mutable std::unordered_map<std::uint32_t, bool> _unknownFontLogged;
};

} // namespace engine
