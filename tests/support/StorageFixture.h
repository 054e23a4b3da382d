#pragma once
#include "platform/FileOps.h"
#include "support/TempDir.h"

namespace testutil {

// Storage on a private temp dir for one test, log echo off; the flusher waits an hour so tests
// sync by FlushNow().
class StorageFixture {
public:
    explicit StorageFixture(platform::FileOps* ops = nullptr);
    ~StorageFixture();
    StorageFixture(const StorageFixture&) = delete;
    StorageFixture& operator=(const StorageFixture&) = delete;

    TempDir dir;
};

}  // namespace testutil
