#pragma once
// The headless game as a test needs it: a fresh data directory with storage and preferences on it,
// a reset engine on the headless backend, a new run, and whichever test doubles a fixture asks for.
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "backend/headless/HeadlessBackend.h"
#include "platform/MemoryAnalyticsSink.h"
#include "platform/Storage.h"
#include "support/TempDir.h"

namespace testutil {

struct WorldOptions {
    // Names the data directory: <temp>/sizzlora-<tag>-XXXXXX.
    std::string tag = "test";
    // A fresh data directory with Storage and PlayerPrefs on it; saves are decoded before they land.
    bool storage = true;
    std::chrono::milliseconds flushDelay = platform::StorageConfig{}.flushDelay;
    // The file system under Storage (a FaultyFileOps to fail a step); null: the real one.
    platform::FileOps* fileOps = nullptr;
    // The headless backend under the engine; the engine is reset either way.
    bool backend = true;
    // The run state (GameManager) of a new game.
    bool runState = true;
    // Log lines stay off stderr while the world is open.
    bool quietLog = false;
    // Memory sinks in place of the two analytics files.
    bool memoryAnalytics = false;
    // Remote config and the remote values forgotten.
    bool remoteConfig = false;
    // The main-thread queue emptied.
    bool mainThread = false;
};

class HeadlessWorld {
public:
    HeadlessWorld() = default;
    ~HeadlessWorld();
    HeadlessWorld(const HeadlessWorld&) = delete;
    HeadlessWorld& operator=(const HeadlessWorld&) = delete;

    // Closes a world still open, then sets everything up; false (and a failed test) when the data
    // directory or its storage could not be made.
    bool Open(WorldOptions options = {});
    // Tears down in reverse: the engine first (components may still save), the storage last.
    // Does nothing when closed.
    void Close();
    bool isOpen() const { return open_; }

    // The data directory; empty without storage.
    std::string dataDir() const;
    engine::HeadlessAudio& audio() { return backend.headlessAudio(); }

    engine::HeadlessBackend backend;
    // With memoryAnalytics: what reached the app-event log and the analytics service.
    std::shared_ptr<platform::MemoryAnalyticsSink> appEvents, service;

private:
    bool OpenStorage();
    void CloseStorage();

    WorldOptions options_;
    bool open_ = false;
    std::optional<TempDir> dir_;
};

}  // namespace testutil
