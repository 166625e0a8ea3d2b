// The window's frame times for `--frame-stats`: a fixed histogram, so a game left open for days keeps
// the same few kilobytes however many frames it draws.
#pragma once

#include <array>
#include <cstdint>

namespace SixDiceApp {

class FrameTimeRecord {
public:
    // Frames are counted in steps of BIN_MS; longer than the last bin counts as the last bin.
    static constexpr double BIN_MS = 0.01;
    static constexpr std::size_t BINS = 20000; // 200 ms

    void Add(double ms);
    std::uint64_t Count() const { return count_; }
    // The time under which the given fraction of the frames fell (the upper edge of its bin); 0 when
    // nothing was recorded.
    double Percentile(double fraction) const;

private:
    std::array<std::uint32_t, BINS> bins_{};
    std::uint64_t count_ = 0;
};

} // namespace SixDiceApp
