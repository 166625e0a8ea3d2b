// Filling the frame histograms and reading percentiles from them.
#include "app/FrameTimeRecord.h"

#include <cmath>

namespace SixDiceApp {

// Sorts each frame's time or allocation count into a fixed bin; percentiles and the median are
// then read by walking the bins, not from stored frames.
void FrameTimeRecord::Add(double ms) {
    const double bin = std::floor(std::max(ms, 0.0) / BIN_MS);
    // Compared before the cast, since converting a double too large for size_t is undefined: 250
    // ms lands in bin 19999.
    histogram_.Add(bin >= static_cast<double>(BINS - 1) ? BINS - 1 : static_cast<std::size_t>(bin));
}

double FrameTimeRecord::Percentile(double fraction) const {
    return Count() == 0 ? 0.0 : static_cast<double>(histogram_.BinAt(fraction) + 1) * BIN_MS;
}

void FrameAllocationRecord::Add(std::uint64_t allocations) {
    if (!sawFirst_) {
        sawFirst_ = true;
        first_ = allocations;
        return;
    }
    later_.Add(static_cast<std::size_t>(std::min(allocations, MOST_COUNTED + 1)));
    max_ = std::max(max_, allocations);
}

std::uint64_t FrameAllocationRecord::Median() const {
    return Count() == 0 ? 0 : later_.BinAt(0.5);
}

} // namespace SixDiceApp
