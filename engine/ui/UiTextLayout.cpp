/*
 * Turns a label's UTF-8 string into positioned glyph and sprite rectangles. DecodeUtf8 yields code
 * points, and LayoutText walks them once, gathering atoms into a pending word and the spaces
 * before it; flushWord then moves both into the current line or starts a new one. A second pass
 * over the finished lines measures them, aligns them in the box and emits the visible items.
 * Kerning is folded into the advances as atoms are appended, so that pass only has to add them up.
 */
#include "engine/ui/UiTextLayout.h"

#include "engine/ui/UiSprites.h"

#include <algorithm>

namespace engine {

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    // Each pass consumes at least one byte and emits one code point, so the reserve above is
    // enough and bad input cannot stall the loop. E2 82 AC gives 0x02, then 0x82, then 0x20AC. A
    // lone E2 82 at the end gives two U+FFFD, one per byte.
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t c = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            c = b & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        if (i + static_cast<std::size_t>(extra) >= s.size()) { // cut short at the end
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((n & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (n & 0x3F);
        }
        // Smallest value each sequence length may encode, indexed by `extra`. It rejects overlong
        // forms: C0 80 decodes to 0, below 0x80. The test below also drops UTF-16 surrogates and
        // values past U+10FFFF.
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (!ok || c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i; // resynchronise on the next byte
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

namespace {

struct Atom {
    char32_t codepoint = 0; // 0 for sprites
    std::string sprite;
    float advance = 0.0f;
};

// Reads <sprite name="x">, <sprite name=x> or <sprite="x"> at `i`; returns the name and moves past it.
bool ReadSpriteTag(const std::u32string& t, std::size_t& i, std::string& name) {
    // On each false return `i` is unmoved, so the caller can lay out the '<' as an ordinary
    // character.
    static const std::u32string kOpen = U"<sprite";
    if (t.compare(i, kOpen.size(), kOpen) != 0) return false;
    const std::size_t close = t.find(U'>', i);
    if (close == std::u32string::npos) return false;
    std::u32string inside = t.substr(i + kOpen.size(), close - i - kOpen.size());
    std::size_t eq = inside.find(U'=');
    if (eq == std::u32string::npos) return false;
    const std::u32string key = inside.substr(0, eq);
    // A blank key is the short form, with the value straight after the tag word; sprites=x leaves
    // "s" here and is refused.
    const bool keyOk = std::all_of(key.begin(), key.end(), [](char32_t c) { return c == U' '; }) ||
                       key.find(U"name") != std::u32string::npos;
    if (!keyOk) return false;
    std::u32string value = inside.substr(eq + 1);
    while (!value.empty() && value.front() == U' ') value.erase(value.begin());
    while (!value.empty() && (value.back() == U' ' || value.back() == U'/')) value.pop_back();
    if (value.size() >= 2 && (value.front() == U'"' || value.front() == U'\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (value.empty()) return false;
    name.clear();
    for (char32_t c : value) {
        if (c >= 0x80) return false; // sprite names are plain ASCII
        name.push_back(static_cast<char>(c));
    }
    i = close + 1;
    return true;
}

// The no-break space U+00A0 is not among these, so it counts as part of a word.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

} // namespace

UiTextLayoutResult LayoutText(const UiTextLayoutInput& in, const FontMetrics& metrics, const UiSprites* sprites) {
    UiTextLayoutResult result;
    const float lineHeight = metrics.LineHeight(in.font, in.pixelSize);
    const float pitch = lineHeight * in.lineSpacing;
    const bool wrap = in.wrap && in.box.x > 0.0f;
    const std::u32string text = DecodeUtf8(in.text);

    // Lines of atoms, with their widths; spaces at a wrap are dropped.
    std::vector<std::vector<Atom>> lines(1);
    std::vector<Atom> word;
    std::vector<Atom> spaces;

    auto width = [&](const std::vector<Atom>& atoms) {
        float w = 0.0f;
        for (const Atom& a : atoms) w += a.advance;
        return w;
    };
    auto kernBetween = [&](const std::vector<Atom>& line, const Atom& next) {
        if (line.empty() || line.back().codepoint == 0 || next.codepoint == 0) return 0.0f;
        return metrics.Kerning(in.font, line.back().codepoint, next.codepoint, in.pixelSize);
    };
    // Kerning moves the pen before the next character, so it shortens the previous advance.
    auto append = [&](std::vector<Atom>& line, const Atom& a) {
        // Kerning applies only within a line, as the first atom after a break finds its line
        // empty.
        if (!line.empty()) line.back().advance += kernBetween(line, a);
        line.push_back(a);
    };
    // Places the pending spaces and word, then empties both. With a box 100 wide, a line at 60, a
    // space of 5 and a word of 50, 115 does not fit, so the word opens a new line and the space is
    // dropped. The 1e-3 tolerance keeps rounding in the sums from wrapping text that exactly fills
    // the box.
    auto flushWord = [&]() {
        std::vector<Atom>& line = lines.back();
        const float lineW = width(line);
        const float addW = width(spaces) + width(word);
        if (!wrap || line.empty() || lineW + addW <= in.box.x + 1e-3f) {
            for (const Atom& s : spaces) append(lines.back(), s);
        } else {
            lines.emplace_back();
        }
        // A word longer than the line breaks between its characters.
        for (const Atom& a : word) {
            std::vector<Atom>& cur = lines.back();
            // The line must already hold something other than spaces, so a character wider than
            // the box is placed anyway and leaves no blank line before it.
            if (wrap && !cur.empty() && width(cur) + a.advance > in.box.x + 1e-3f &&
                std::any_of(cur.begin(), cur.end(), [](const Atom& x) { return !IsSpace(x.codepoint) || x.codepoint == 0; })) {
                // Scripts written without spaces (CJK) break anywhere; elsewhere a cut word reads badly.
                auto spaced = [](char32_t cp) { return cp != 0 && cp < 0x2E80; };
                // Both neighbours must be glyphs below U+2E80; a cut beside a sprite or a CJK
                // character counts only with keepWords.
                if (in.keepWords || (spaced(cur.back().codepoint) && spaced(a.codepoint))) result.wordBroken = true;
                lines.emplace_back();
            }
            append(lines.back(), a);
        }
        word.clear();
        spaces.clear();
    };

    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = text[i];
        if (c == U'\n') {
            flushWord();
            lines.emplace_back();
            ++i;
            continue;
        }
        // Dropped, so CRLF breaks a line once.
        if (c == U'\r') {
            ++i;
            continue;
        }
        std::string name;
        if (c == U'<' && ReadSpriteTag(text, i, name)) {
            // An unknown sprite, or no sprite table, still reserves a square of the line height.
            // ReadSpriteTag has already moved `i`, hence the `continue` without an increment.
            const UiSprite* sprite = sprites != nullptr ? sprites->Find(name) : nullptr;
            const float aspect = sprite != nullptr ? sprite->aspect() : 1.0f;
            Atom a;
            a.sprite = name;
            a.advance = lineHeight * aspect;
            word.push_back(a);
            continue;
        }
        Atom a;
        a.codepoint = c;
        a.advance = metrics.Glyph(in.font, c, in.pixelSize).advance;
        if (IsSpace(c)) {
            // Flushing first makes the new space belong to the word that follows; further spaces
            // in a row just gather.
            if (!word.empty()) flushWord();
            spaces.push_back(a);
        } else {
            word.push_back(a);
            // A hyphen inside a word is a place to break ("Offline-|Einnahmen"); a leading one ("-3") is not.
            if (c == U'-' && word.size() > 1 && i + 1 < text.size() && !IsSpace(text[i + 1]) && text[i + 1] != U'\n')
                flushWord();
        }
        ++i;
    }
    flushWord();

    // The last line adds its height, not a full pitch: three lines of 20 with a spacing of 1.5
    // take 2 * 30 + 20 = 80. Empty text still counts as one line.
    const float total = static_cast<float>(lines.size() - 1) * pitch + lineHeight;
    float top = 0.0f;
    // Text taller than the box gets a negative top: 80 in a box of 50 starts at -15 and overhangs
    // both edges equally.
    if (in.alignV == UiTextAlignV::Middle) top = (in.box.y - total) * 0.5f;
    else if (in.alignV == UiTextAlignV::Bottom) top = in.box.y - total;

    for (std::size_t li = 0; li < lines.size(); ++li) {
        std::vector<Atom>& line = lines[li];
        // Trailing spaces take no room for alignment.
        float w = width(line);
        for (auto it = line.rbegin(); it != line.rend() && it->codepoint != 0 && IsSpace(it->codepoint); ++it) w -= it->advance;
        result.lineWidths.push_back(w);
        result.size.x = std::max(result.size.x, w);
        float x = 0.0f;
        if (in.alignH == UiTextAlignH::Center) x = (in.box.x - w) * 0.5f;
        else if (in.alignH == UiTextAlignH::Right) x = in.box.x - w;
        const float y = top + static_cast<float>(li) * pitch;
        for (const Atom& a : line) {
            const bool visible = a.codepoint == 0 || (!IsSpace(a.codepoint) && a.codepoint >= 0x20 && a.codepoint != 0x7F);
            if (visible) {
                UiTextItem item;
                item.min = {x, y};
                item.max = {x + a.advance, y + lineHeight};
                item.codepoint = a.codepoint;
                item.sprite = a.sprite;
                item.line = static_cast<int>(li);
                result.items.push_back(std::move(item));
            }
            x += a.advance;
        }
    }
    result.size.y = total;
    return result;
}

} // namespace engine
