// An SQLite file layer over the usual one whose writes can be made to fail, as a full disk or a failing
// one would: made the default while it lives, so the code under test opens its files through it.
#pragma once

#include <atomic>

namespace testutil {

class FailingVfs {
public:
    enum class Failure { None, DiskFull, IoError };

    FailingVfs();
    FailingVfs(const FailingVfs&) = delete;
    FailingVfs& operator=(const FailingVfs&) = delete;
    ~FailingVfs();

    // From now on every write to a file opened through this layer fails so (or none, with None).
    static void Fail(Failure failure);
};

} // namespace testutil
