// The frame-time record: its percentiles match a sorted list of the same frames, and it stays the same
// size whatever the number of frames.
#include "app/FrameTimeRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using SixDiceApp::FrameTimeRecord;

TEST(FrameTimeRecord, PercentilesAgreeWithTheSortedFramesToOneBin) {
    FrameTimeRecord record;
    std::vector<double> frames;
    for (int i = 0; i < 1000; ++i) {
        const double ms = 1.0 + (i * 37 % 1000) * 0.005; // 1 to 6 ms, shuffled
        record.Add(ms);
        frames.push_back(ms);
    }
    std::sort(frames.begin(), frames.end());
    for (const double fraction : {0.0, 0.5, 0.99}) {
        SCOPED_TRACE(fraction);
        const double sorted = frames[static_cast<std::size_t>(fraction * 1000)];
        EXPECT_NEAR(record.Percentile(fraction), sorted, FrameTimeRecord::BIN_MS + 1e-9);
    }
    EXPECT_EQ(record.Count(), 1000u);
}

TEST(FrameTimeRecord, EmptyLongAndNegativeFrames) {
    FrameTimeRecord record;
    EXPECT_EQ(record.Percentile(0.5), 0.0);
    record.Add(-1.0); // a clock step backwards counts as an instant frame
    record.Add(1e9);  // a frame longer than the histogram counts in its last bin
    EXPECT_NEAR(record.Percentile(0.0), FrameTimeRecord::BIN_MS, 1e-9);
    EXPECT_NEAR(record.Percentile(0.99), FrameTimeRecord::BINS * FrameTimeRecord::BIN_MS, 1e-6);
}

TEST(FrameTimeRecord, AMillionFramesTakeNoMoreRoomThanNone) {
    static_assert(sizeof(FrameTimeRecord) < 128 * 1024, "the record is a fixed histogram");
    FrameTimeRecord record;
    for (int i = 0; i < 1'000'000; ++i) {
        record.Add(4.5);
    }
    EXPECT_EQ(record.Count(), 1'000'000u);
    EXPECT_NEAR(record.Percentile(0.5), 4.5, FrameTimeRecord::BIN_MS + 1e-9);
}

} // namespace
