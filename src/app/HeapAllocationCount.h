// The `sixdice` program's count of its operator new calls (CountingOperatorNew.cpp, a source of the
// executable alone, so that the test programs linking the app library keep operator new of their own).
#pragma once

#include <cstdint>

namespace SixDiceApp {

// Calls on every thread from now on are counted; before, operator new costs no shared write.
void StartCountingHeapAllocations();
// Calls counted so far.
std::uint64_t HeapAllocationsCounted();

} // namespace SixDiceApp
