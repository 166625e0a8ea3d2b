// Filling the frame-time histogram and reading percentiles from it.
#include "app/FrameTimeRecord.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace SixDiceApp {

void FrameTimeRecord::Add(double ms) {
    const double bin = std::floor(std::max(ms, 0.0) / BIN_MS);
    const std::size_t index = bin >= static_cast<double>(BINS - 1) ? BINS - 1 : static_cast<std::size_t>(bin);
    if (bins_[index] < std::numeric_limits<std::uint32_t>::max()) {
        ++bins_[index];
    }
    ++count_;
}

double FrameTimeRecord::Percentile(double fraction) const {
    if (count_ == 0) {
        return 0.0;
    }
    // The same rank as the sorted list this record replaces: the frame at fraction × count.
    const auto rank =
        std::min(count_ - 1, static_cast<std::uint64_t>(fraction * static_cast<double>(count_)));
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < BINS; ++i) {
        seen += bins_[i];
        if (seen > rank) {
            return static_cast<double>(i + 1) * BIN_MS;
        }
    }
    return static_cast<double>(BINS) * BIN_MS;
}

} // namespace SixDiceApp
