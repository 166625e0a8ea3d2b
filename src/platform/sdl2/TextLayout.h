// Breaking a label's coloured runs into lines that fit a width: a Latin word or a digit group never
// splits, Chinese text breaks between characters, and closing punctuation stays with what it follows.
#pragma once

#include "engine/core/Color.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl2 {

struct LaidOutPiece {
    std::string text;
    Color color;
    float width = 0.0f;
};

struct LaidOutLine {
    std::vector<LaidOutPiece> pieces; // neighbouring pieces differ in colour
    float width = 0.0f;
};

// The width of a piece of text at the size being laid out.
using MeasureWidth = std::function<float(std::string_view)>;

// Lines for the runs; a line break in the text always starts a new line. A single word wider than
// `maxWidth` gets a line of its own.
// Where a line (or a block) of `room` spare pixels starts within its box, whole pixels.
float AlignOffset(HorizontalAlignment alignment, float room);

std::vector<LaidOutLine> LayoutRuns(const std::vector<TextRun>& runs, float maxWidth,
                                    const MeasureWidth& measure);

} // namespace engine::sdl2
