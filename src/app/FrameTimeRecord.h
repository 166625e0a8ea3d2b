// The window's frame figures for `--frame-stats`, frame times and heap allocations per frame: fixed
// histograms, so a game left open for days keeps the same few kilobytes however many frames it draws.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace SixDiceApp {

// Frames counted in BINS bins; the last one also holds everything beyond it.
template <std::size_t BINS> class FrameHistogram {
public:
    void Add(std::size_t bin) {
        std::uint32_t& frames = bins_[std::min(bin, BINS - 1)];
        if (frames < std::numeric_limits<std::uint32_t>::max()) {
            ++frames;
        }
        ++count_;
    }
    std::uint64_t Count() const { return count_; }
    // The bin of the frame at the given fraction of the sorted frames (as a sorted list would give it:
    // the frame at fraction × count). Needs a frame recorded.
    std::size_t BinAt(double fraction) const {
        const auto rank =
            std::min(count_ - 1, static_cast<std::uint64_t>(fraction * static_cast<double>(count_)));
        std::uint64_t seen = 0;
        for (std::size_t i = 0; i < BINS; ++i) {
            seen += bins_[i];
            if (seen > rank) {
                return i;
            }
        }
        return BINS - 1;
    }

private:
    std::array<std::uint32_t, BINS> bins_{};
    std::uint64_t count_ = 0;
};

class FrameTimeRecord {
public:
    // Frames are counted in steps of BIN_MS; longer than the last bin counts as the last bin.
    static constexpr double BIN_MS = 0.01;
    static constexpr std::size_t BINS = 20000; // 200 ms

    void Add(double ms);
    std::uint64_t Count() const { return histogram_.Count(); }
    // The time under which the given fraction of the frames fell (the upper edge of its bin); 0 when
    // nothing was recorded.
    double Percentile(double fraction) const;

private:
    FrameHistogram<BINS> histogram_;
};

// Heap allocations of each frame, exact up to MOST_COUNTED. The first frame is kept apart: it decodes
// the title's pictures, where a steady frame should make none.
class FrameAllocationRecord {
public:
    static constexpr std::uint64_t MOST_COUNTED = 8190;

    void Add(std::uint64_t allocations);
    std::uint64_t First() const { return first_; }
    // Of the frames after the first: how many, the median one's allocations (MOST_COUNTED + 1 when more),
    // and the most any made; 0 when there were none.
    std::uint64_t Count() const { return later_.Count(); }
    std::uint64_t Median() const;
    std::uint64_t Max() const { return max_; }

private:
    bool sawFirst_ = false;
    std::uint64_t first_ = 0;
    FrameHistogram<MOST_COUNTED + 2> later_;
    std::uint64_t max_ = 0;
};

} // namespace SixDiceApp
