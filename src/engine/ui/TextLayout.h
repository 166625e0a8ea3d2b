// Breaking a label's coloured runs into lines that fit a width: a Latin word or a digit group never
// splits, Chinese text breaks between characters, closing punctuation stays with what it follows and
// opening punctuation with what follows it; the lines of a paragraph come out balanced.
#pragma once

#include "engine/core/Color.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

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

// Where a line (or a block) of `room` spare pixels starts within its box, whole pixels.
float AlignOffset(HorizontalAlignment alignment, float room);

// Lines for the runs; a line break in the text always starts a new paragraph. A paragraph takes as few
// lines as fit `maxWidth`, shared out as evenly as the break points allow and never leaving a single
// character alone on a line when another choice exists. A single word wider than `maxWidth` gets a line
// of its own.
std::vector<LaidOutLine> LayoutRuns(const std::vector<TextRun>& runs, float maxWidth,
                                    const MeasureWidth& measure);

} // namespace engine
