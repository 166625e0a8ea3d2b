// Counts heap allocations made through operator new while counting is switched on. Linking
// AllocationCounter.cpp into a program replaces its global operator new and delete.
#pragma once

#include <cstddef>

namespace testutil {

void CountAllocations(bool on);
std::size_t AllocationCount();

} // namespace testutil
