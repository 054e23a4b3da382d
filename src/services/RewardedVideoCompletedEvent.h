#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/Object.h"

namespace game {

// The "reward earned" event of the rewarded videos: parameterless callbacks, run in the order they
// were added. Adding and removing swap in a new list under a short lock (std::atomic<std::shared_ptr>
// is missing from libc++), so a callback may add or remove callbacks (itself too) while the event runs;
// such changes count from the next run.
// A callback added with an owner is skipped, and dropped, once the owner has been freed, so a
// component that forgets to remove its callback is never called after it is gone.
class RewardedVideoCompletedEvent {
public:
    using Callback = std::function<void()>;
    using Id = std::uint64_t;  // 0 is never handed out

    Id Add(Callback callback);
    Id Add(const engine::Object& owner, Callback callback);
    bool Remove(Id id);  // false when it was not there
    bool Contains(Id id) const;
    int count() const;  // callbacks that would run now

    void Invoke() const;       // every callback
    bool Invoke(Id id) const;  // only that one; false when it is gone
    void Clear();

private:
    struct Entry {
        Id id = 0;
        bool owned = false;
        engine::ObjectId owner = 0;
        Callback callback;
        bool Live() const { return !owned || engine::Object::IsAlive(owner); }
    };
    using List = std::vector<Entry>;

    template <class Change>
    void Swap(Change change);
    std::shared_ptr<const List> Snapshot() const {
        std::lock_guard lock(mutex_);
        return list_;
    }

    mutable std::mutex mutex_;
    std::shared_ptr<const List> list_ = std::make_shared<const List>();
    std::atomic<Id> lastId_{0};
};

}  // namespace game
