/*
 * Sets up and tears down the global state that a headless test runs on: storage, engine, remote
 * values, run state and analytics. Open remembers its options and Close undoes just the parts they
 * name, so the two must stay in step when an option is added.
 */
#include "support/HeadlessWorld.h"

#include <gtest/gtest.h>

#include "data/GameDataManager.h"
#include "data/GameManager.h"
#include "engine/Engine.h"
#include "platform/Analytics.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/PlayerPrefs.h"
#include "platform/RemoteConfig.h"
#include "services/RemoteValues.h"

namespace testutil {

HeadlessWorld::~HeadlessWorld() { Close(); }

// Returns false only when storage was asked for and failed; the remaining parts are set up even
// then.
bool HeadlessWorld::Open(WorldOptions options) {
    // Must come before options_ is replaced, since Close reads the options of the previous world.
    Close();
    options_ = std::move(options);
    open_ = true;
    if (options_.quietLog) platform::Log::SetEchoToStderr(false);
    const bool ok = !options_.storage || OpenStorage();
    if (options_.remoteConfig) {
        platform::RemoteConfig::Reset();
        game::RemoteValues::ResetForTests();
    }
    engine::Engine::Get().Reset();
    engine::Engine::Get().SetBackend(options_.backend ? &backend : nullptr);
    // Cleared after the resets above, so nothing an earlier test or its fetch posted runs in this one.
    if (options_.mainThread) platform::MainThread::Clear();
    if (options_.runState) game::GameManager::ResetForNewRun();
    if (options_.memoryAnalytics) {
        appEvents = std::make_shared<platform::MemoryAnalyticsSink>();
        service = std::make_shared<platform::MemoryAnalyticsSink>();
        platform::Analytics::SetSink(platform::Analytics::kAppEvents, appEvents);
        platform::Analytics::SetSink(platform::Analytics::kService, service);
    }
    return ok;
}

// The open_ flag makes repeated calls harmless, as when the destructor follows an explicit Close.
void HeadlessWorld::Close() {
    if (!open_) return;
    open_ = false;
    // The engine is reset while its backend and storage are still there, so whatever runs during
    // the reset can use them.
    engine::Engine::Get().Reset();
    engine::Engine::Get().SetBackend(nullptr);
    if (options_.runState) game::GameManager::ResetForNewRun();
    if (options_.remoteConfig) {
        platform::RemoteConfig::Reset();
        game::RemoteValues::ResetForTests();
    }
    if (options_.mainThread) platform::MainThread::Clear();
    if (options_.memoryAnalytics) platform::Analytics::Reset();
    if (options_.storage) CloseStorage();
    if (options_.quietLog) platform::Log::SetEchoToStderr(true);
}

std::string HeadlessWorld::dataDir() const { return dir_ ? dir_->path() : std::string(); }

bool HeadlessWorld::OpenStorage() {
    dir_.emplace(options_.tag);
    // Without its own directory Storage would fall back to the player's real one.
    if (dir_->path().empty()) return false;
    platform::StorageConfig config;
    config.dir = dir_->path();
    config.flushDelay = options_.flushDelay;
    config.fileOps = options_.fileOps;
    if (!platform::Storage::Init(config)) {
        ADD_FAILURE() << "Storage::Init failed on " << config.dir;
        return false;
    }
    game::GameDataManager::SetVerifyWrites(true);
    // Drops preferences held in memory, so the next read comes from the new directory.
    platform::PlayerPrefs::Unload();
    return true;
}

// Undoes OpenStorage backwards; the directory goes last, after Storage has shut down.
void HeadlessWorld::CloseStorage() {
    platform::PlayerPrefs::Unload();
    platform::Storage::Shutdown();
    dir_.reset();
}

}  // namespace testutil
