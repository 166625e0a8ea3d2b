// What every fuzz target shares: libFuzzer's entry point, and the check that turns a broken promise of
// the code under test into a finding, exactly as a crash is one.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace SixDiceGame::fuzz {

// Aborts, naming the broken promise, when `holds` is false: libFuzzer then saves the input.
void Expect(bool holds, const char* promise);

} // namespace SixDiceGame::fuzz
