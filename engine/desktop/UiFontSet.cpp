/*
 * Opens the UI's fonts and answers which face draws a character, how wide it is, and which sized
 * font to draw it with. Measurements come from one unhinted reference font per face, scaled to the
 * asked size, while FaceAt opens real sizes for drawing on demand. Faces are indices into _faces,
 * with -1 for none; after construction every listed font id has a face as long as one file opened.
 * The const lookups still fill caches inside the faces.
 */
#include "engine/desktop/UiFontSet.h"

#include "engine/core/Log.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {

UiFontFiles UiFontFiles::Debian() {
    UiFontFiles f;
    f.primary = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    f.primaryBold = {true, false};
    f.fallback = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    return f;
}

UiFontSet::UiFontSet(const UiFontFiles& files) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("UI text disabled: cannot start SDL_ttf: ") + TTF_GetError());
        return;
    }
    _ttfStarted = true;
    auto open = [&](const std::string& path, int style) -> int {
        TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), kReferencePoints);
        if (f == nullptr) {
            Log::Error("UI font missing: " + path + " (install fonts-dejavu-core and fonts-wqy-microhei)");
            return -1;
        }
        // Hinting fits glyphs to whole pixels at one size, which would spoil measurements meant to
        // scale to other sizes.
        TTF_SetFontHinting(f, TTF_HINTING_NONE);
        TTF_SetFontStyle(f, style);
        auto face = std::make_unique<Face>();
        face->path = path;
        face->style = style;
        face->reference = f;
        face->lineHeightPerPoint = static_cast<float>(TTF_FontHeight(f)) / kReferencePoints;
        face->ascentPerPoint = static_cast<float>(TTF_FontAscent(f)) / kReferencePoints;
        _faces.push_back(std::move(face));
        return static_cast<int>(_faces.size()) - 1;
    };
    for (std::size_t id = 0; id < files.primary.size(); ++id) {
        _primary.push_back(open(files.primary[id], TTF_STYLE_NORMAL));
        // Kept in step with _primary even when open failed, since both are indexed by font id.
        _primaryBold.push_back(id < files.primaryBold.size() && files.primaryBold[id]);
    }
    _fallback = open(files.fallback, TTF_STYLE_NORMAL);
    // The bold fallback is opened only if some primary font is bold, to match its weight.
    if (_fallback >= 0 && std::find(_primaryBold.begin(), _primaryBold.end(), true) != _primaryBold.end())
        _fallbackBold = open(files.fallback, TTF_STYLE_BOLD);
    // A font id whose file is missing is served by the first face that opened, so text still shows.
    int any = -1;
    for (int f : _primary)
        if (f >= 0 && any < 0) any = f;
    if (any < 0) any = _fallback;
    for (int& f : _primary)
        if (f < 0) f = any;
    // Entry 0 must exist, because PrimaryFace falls back to it for unknown ids.
    if (_primary.empty()) {
        _primary.push_back(any);
        _primaryBold.push_back(false);
    }
    _ready = any >= 0;
    if (!_ready) Log::Error("UI text disabled: no UI font could be opened");
}

UiFontSet::~UiFontSet() {
    for (auto& face : _faces) {
        // Fonts must be closed before the TTF_Quit below.
        for (auto& [pt, f] : face->sizes) TTF_CloseFont(f);
        TTF_CloseFont(face->reference);
    }
    if (_ttfStarted) TTF_Quit();
}

// Needs _ready: after a failed TTF_Init _primary is empty, so Resolve and Ascent test _ready
// first. An unknown id is logged once, not for every glyph.
int UiFontSet::PrimaryFace(std::uint32_t font) const {
    if (font < _primary.size()) return _primary[font];
    if (!_unknownFontLogged[font]) {
        _unknownFontLogged[font] = true;
        Log::Error("Unknown UI font id " + std::to_string(font) + ": drawn with the default font");
    }
    return _primary[0];
}

int UiFontSet::FallbackFace(std::uint32_t font) const {
    const std::uint32_t id = font < _primary.size() ? font : 0;
    // Both fallback faces come from one file, so Resolve can test coverage on _fallback and still
    // return the bold one.
    return _primaryBold[id] && _fallbackBold >= 0 ? _fallbackBold : _fallback;
}

bool UiFontSet::Provides(int face, char32_t cp) const {
    if (face < 0) return false;
    Face& f = *_faces[static_cast<std::size_t>(face)];
    auto it = f.provided.find(cp);
    if (it != f.provided.end()) return it->second;
    const bool yes = TTF_GlyphIsProvided32(f.reference, static_cast<Uint32>(cp)) != 0;
    f.provided.emplace(cp, yes);
    return yes;
}

UiFontSet::Resolved UiFontSet::Resolve(std::uint32_t font, char32_t cp) const {
    if (!_ready) return {};
    const int primary = PrimaryFace(font);
    // Control characters such as a newline go through unreplaced; Advance gives them no width.
    if (cp < 0x20 || Provides(primary, cp)) return {primary, cp};
    if (Provides(_fallback, cp)) return {FallbackFace(font), cp};
    // Neither face has it: a visible replacement rather than a silent gap.
    if (Provides(primary, U'\uFFFD')) return {primary, U'\uFFFD'};
    return {primary, U'?'};
}

float UiFontSet::PointSizeFor(int face, float pixelSize) const {
    if (face < 0) return pixelSize;
    // A face 1.25 pixels high per point needs 16 points to fill a 20 pixel line.
    return pixelSize / _faces[static_cast<std::size_t>(face)]->lineHeightPerPoint;
}

float UiFontSet::Ascent(std::uint32_t font, float pixelSize) const {
    if (!_ready) return pixelSize * 0.8f;
    const int face = PrimaryFace(font);
    return _faces[static_cast<std::size_t>(face)]->ascentPerPoint * PointSizeFor(face, pixelSize);
}

float UiFontSet::Advance(int face, char32_t cp, float pixelSize) const {
    if (face < 0 || cp < 0x20) return 0.0f;
    Face& f = *_faces[static_cast<std::size_t>(face)];
    auto it = f.advances.find(cp);
    if (it == f.advances.end()) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(f.reference, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) != 0) advance = 0;
        it = f.advances.emplace(cp, static_cast<float>(advance)).first;
    }
    // The cached advance is in pixels at kReferencePoints; multiplying by wanted points over
    // reference points keeps widths proportional to the size.
    return it->second * PointSizeFor(face, pixelSize) / kReferencePoints;
}

float UiFontSet::Kerning(std::uint32_t font, char32_t left, char32_t right, float pixelSize) const {
    if (!_ready) return 0.0f;
    const Resolved a = Resolve(font, left), b = Resolve(font, right);
    // Kerning is defined within one font, so a pair split between primary and fallback gets none.
    if (a.face < 0 || a.face != b.face || a.codepoint < 0x20 || b.codepoint < 0x20) return 0.0f;
    Face& f = *_faces[static_cast<std::size_t>(a.face)];
    const int k = TTF_GetFontKerningSizeGlyphs32(f.reference, static_cast<Uint32>(a.codepoint), static_cast<Uint32>(b.codepoint));
    return static_cast<float>(k) * PointSizeFor(a.face, pixelSize) / kReferencePoints;
}

// The set owns the font returned. A later call for the same face may close it to make room, so use
// it at once and do not store or close it.
TTF_Font* UiFontSet::FaceAt(int face, int pointSize) {
    if (face < 0 || face >= faceCount()) return nullptr;
    Face& f = *_faces[static_cast<std::size_t>(face)];
    if (auto it = f.sizes.find(pointSize); it != f.sizes.end()) return it->second;
    if (f.sizes.size() >= kMaxSizesPerFace) {
        // Bounded: drop the largest size kept (the rarest in a UI); it reopens if asked again.
        auto last = std::prev(f.sizes.end());
        TTF_CloseFont(last->second);
        f.sizes.erase(last);
    }
    TTF_Font* font = TTF_OpenFont(f.path.c_str(), pointSize);
    if (font == nullptr) {
        Log::Error("UI font " + f.path + " cannot be opened at size " + std::to_string(pointSize) + ": " + TTF_GetError());
        return nullptr;
    }
    // Light hinting sharpens mainly the vertical, so drawn widths stay close to the unhinted
    // measurements.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontStyle(font, f.style);
    f.sizes.emplace(pointSize, font);
    return font;
}

} // namespace engine
