// End-games solved by the solver against values worked out independently.
#include "solver/Solver.h"
#include "solver/StateSpace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace SixDiceGame::Solver {
namespace {

TEST(EndGame, OnlyFullStraightOpenIsWorth85TimesTheChanceOfTheStraight) {
    SolveRequest request;
    request.lowestLayer = 20;
    const std::unique_ptr<float[], decltype(&std::free)> floats(
        static_cast<float*>(
            std::calloc(static_cast<std::size_t>(StateSpace::Get().StateCount()), sizeof(float))),
        &std::free);
    request.floatValues = std::span(floats.get(), static_cast<std::size_t>(StateSpace::Get().StateCount()));
    const auto table = SolveInMemory(request);
    ASSERT_TRUE(table.has_value());
    const StateSpace& space = StateSpace::Get();
    const int code = StateSpace::LowerCode(0x7FFFU & ~(1U << 12));
    const std::int64_t index = space.TableIndex(space.ClassOf(63, 63), code);
    EXPECT_NEAR(floats[static_cast<std::size_t>(index)], 16.73047, 1e-4);
    EXPECT_NEAR(table->Value(index), 16.73047, 0.5 / 64);
}

} // namespace
} // namespace SixDiceGame::Solver
