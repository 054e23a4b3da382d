#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Singleton.h"

namespace game {

// Brings supplies back: one every two minutes of wall-clock time, up to 100, also while the app is
// closed. Lives for the whole run; the world map shows its countdown beside the header's supplies.
class GrouceryHandler : public engine::SingletonComponent<GrouceryHandler> {
public:
    // The countdown, "mm:ss"; empty until its first tick.
    std::string time;

    static constexpr int kIntervalSeconds = 120;
    static constexpr int64_t kIntervalMs = int64_t{kIntervalSeconds} * 1000;
    static constexpr int kCap = 100;
    static constexpr int kCountdownStart = 120;

    void Start() override;

    // A level start took supplies: starts regenerating unless it already runs or supplies are full.
    void UseGroucery();
    // Stores the current wall-clock time under "LastMiliSec".
    static void SetLastTime();
    // The grant step: what the time since the last grant is worth, up to the cap.
    void CheckTime();
    // The countdown step, every second.
    void timer();

    bool running() const { return running_; }
    // "LastMiliSec" as a number; 0 when missing or unreadable.
    static int64_t LastMiliSec();

private:
    void StartTimers(float firstGrant);
    void Stop();

    bool running_ = false;
    int RemaingTime = 0;
};

}  // namespace game
