#include "support/StorageFixture.h"

#include <chrono>

#include "platform/Log.h"
#include "platform/Storage.h"

namespace testutil {

StorageFixture::StorageFixture(platform::FileOps* ops) {
    platform::Log::SetEchoToStderr(false);
    // Without its own directory Storage would fall back to the player's real one.
    if (!dir.path().empty()) platform::Storage::Init({dir.path(), ops, std::chrono::hours(1)});
}

StorageFixture::~StorageFixture() {
    platform::Storage::Shutdown();
    platform::Log::SetEchoToStderr(true);
}

}  // namespace testutil
