// The fuzz targets' check of a promise.
#include "FuzzTarget.h"

#include <cstdio>
#include <cstdlib>

namespace SixDiceGame::fuzz {

void Expect(bool holds, const char* promise) {
    if (!holds) {
        std::fprintf(stderr, "fuzz finding: broken promise: %s\n", promise);
        std::abort();
    }
}

} // namespace SixDiceGame::fuzz
