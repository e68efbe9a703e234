#pragma once
// Lays a label's text out in pixels: splits UTF-8 into characters and inline sprite tags, wraps at
// spaces and after a hyphen inside a word (a word longer than the line breaks between characters), and
// aligns lines and the block.
#include "engine/ui/FontMetrics.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UiSprites;

enum class UiTextAlignH : std::uint8_t { Left, Center, Right };
enum class UiTextAlignV : std::uint8_t { Top, Middle, Bottom };

struct UiTextItem {
    glm::vec2 min{0.0f}; // pixels from the box's top-left, y down
    glm::vec2 max{0.0f};
    char32_t codepoint = 0;  // glyphs
    std::string sprite;      // inline sprites (empty for glyphs)
    int line = 0;
};

struct UiTextLayoutResult {
    std::vector<UiTextItem> items; // visible characters and sprites, in reading order
    std::vector<float> lineWidths;
    glm::vec2 size{0.0f}; // width of the widest line, height of all lines
    // A word of a spaced script did not fit its line and was cut between two letters (with
    // `keepWords`, a cut inside a run of CJK characters counts too).
    bool wordBroken = false;
};

struct UiTextLayoutInput {
    std::string_view text;
    std::uint32_t font = 0;
    float pixelSize = 16.0f;
    float lineSpacing = 1.0f;
    glm::vec2 box{0.0f}; // pixels; alignment uses it
    bool wrap = true;    // wraps at box.x
    // A cut inside a CJK run is reported as a broken word too, for short labels (a title) that read
    // badly split over two lines in any script.
    bool keepWords = false;
    UiTextAlignH alignH = UiTextAlignH::Left;
    UiTextAlignV alignV = UiTextAlignV::Top;
};

UiTextLayoutResult LayoutText(const UiTextLayoutInput& input, const FontMetrics& metrics,
                              const UiSprites* sprites);

// Decodes UTF-8; malformed bytes come out as U+FFFD so bad text never stops a label.
std::u32string DecodeUtf8(std::string_view text);

} // namespace engine
