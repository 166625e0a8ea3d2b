// The failing file layer: a copy of the default layer whose files get the default methods with the
// write swapped for one that can fail. The file structure stays the default layer's own.
#include "FailingVfs.h"

#include <sqlite3.h>

#include <array>
#include <cassert>

namespace testutil {
namespace {

std::atomic<FailingVfs::Failure> failure{FailingVfs::Failure::None};
sqlite3_vfs* usual = nullptr;
sqlite3_vfs failing{};

// The default layer gives files of different kinds different methods: each gets its failing copy.
struct Methods {
    const sqlite3_io_methods* usual = nullptr;
    sqlite3_io_methods failing{};
};
std::array<Methods, 8> methods;

const sqlite3_io_methods* UsualOf(const sqlite3_file* file) {
    for (const Methods& kind : methods) {
        if (&kind.failing == file->pMethods) {
            return kind.usual;
        }
    }
    assert(false && "a file that was not opened through the failing layer");
    return nullptr;
}

int FailingWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    switch (failure.load()) {
    case FailingVfs::Failure::DiskFull:
        return SQLITE_FULL;
    case FailingVfs::Failure::IoError:
        return SQLITE_IOERR_WRITE;
    case FailingVfs::Failure::None:
        break;
    }
    return UsualOf(file)->xWrite(file, data, amount, offset);
}

const sqlite3_io_methods* FailingCopyOf(const sqlite3_io_methods* usualMethods) {
    for (Methods& kind : methods) {
        if (kind.usual == usualMethods) {
            return &kind.failing;
        }
        if (!kind.usual) {
            kind.usual = usualMethods;
            kind.failing = *usualMethods;
            kind.failing.xWrite = FailingWrite;
            return &kind.failing;
        }
    }
    assert(false && "more kinds of file methods than the failing layer keeps; make `methods` longer");
    return usualMethods;
}

int FailingOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    const int code = usual->xOpen(usual, name, file, flags, outFlags);
    if (code == SQLITE_OK && file->pMethods) {
        file->pMethods = FailingCopyOf(file->pMethods);
    }
    return code;
}

} // namespace

FailingVfs::FailingVfs() {
    usual = sqlite3_vfs_find(nullptr);
    failing = *usual;
    failing.zName = "sixdice-failing";
    failing.xOpen = FailingOpen;
    sqlite3_vfs_register(&failing, 1);
}

FailingVfs::~FailingVfs() {
    Fail(Failure::None);
    sqlite3_vfs_unregister(&failing);
    sqlite3_vfs_register(usual, 1);
}

void FailingVfs::Fail(Failure kind) {
    failure = kind;
}

} // namespace testutil
