// The frame records of `--frame-stats`: the time percentiles match a sorted list of the same frames, the
// allocation figures keep the first frame apart, and both stay the same size whatever the number of frames.
#include "app/FrameTimeRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using SixDiceApp::FrameAllocationRecord;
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

TEST(FrameAllocationRecord, TheFirstFrameApartThenTheMedianAndTheMaxOfTheRest) {
    FrameAllocationRecord record;
    EXPECT_EQ(record.First(), 0u);
    EXPECT_EQ(record.Median(), 0u);
    record.Add(5000); // the first frame, decoding pictures
    EXPECT_EQ(record.First(), 5000u);
    EXPECT_EQ(record.Count(), 0u);
    EXPECT_EQ(record.Median(), 0u);
    EXPECT_EQ(record.Max(), 0u);
    for (const std::uint64_t allocations : {3u, 1u, 4u, 1u, 5u}) {
        record.Add(allocations);
    }
    EXPECT_EQ(record.First(), 5000u);
    EXPECT_EQ(record.Count(), 5u);
    EXPECT_EQ(record.Median(), 3u);
    EXPECT_EQ(record.Max(), 5u);
}

TEST(FrameAllocationRecord, FramesBeyondTheHistogramCountAsMoreAndKeepTheirExactMax) {
    static_assert(sizeof(FrameAllocationRecord) < 64 * 1024, "the record is a fixed histogram");
    FrameAllocationRecord record;
    record.Add(0);
    record.Add(1);
    for (int i = 0; i < 3; ++i) {
        record.Add(FrameAllocationRecord::MOST_COUNTED + 100);
    }
    EXPECT_EQ(record.Median(), FrameAllocationRecord::MOST_COUNTED + 1);
    EXPECT_EQ(record.Max(), FrameAllocationRecord::MOST_COUNTED + 100);
}

} // namespace
