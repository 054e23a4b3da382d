/*
 * Keeps the callbacks in an immutable list that is replaced as a whole on each change. Writers
 * copy and swap the list under the mutex, while readers take a shared snapshot and work on it
 * without the lock. That is why a running callback can call Add or Remove without deadlock.
 */
#include "services/RewardedVideoCompletedEvent.h"

#include <algorithm>
#include <utility>

namespace game {

template <class Change>
void RewardedVideoCompletedEvent::Swap(Change change) {
    // Declared outside the locked block so that it outlives the lock.
    std::shared_ptr<const List> old;
    {
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<List>();
        next->reserve(list_->size() + 1);
        for (const Entry& e : *list_)
            if (e.Live()) next->push_back(e);  // callbacks of freed owners go with every change
        change(*next);
        old = std::exchange(list_, std::move(next));
    }
    // old is released after the lock: its callbacks' captures may do anything when destroyed.
}

RewardedVideoCompletedEvent::Id RewardedVideoCompletedEvent::Add(Callback callback) {
    const Id id = ++lastId_;
    Swap([&](List& l) { l.push_back(Entry{id, false, 0, callback}); });
    return id;
}

RewardedVideoCompletedEvent::Id RewardedVideoCompletedEvent::Add(const engine::Object& owner,
                                                                 Callback callback) {
    const Id id = ++lastId_;
    Swap([&](List& l) { l.push_back(Entry{id, true, owner.instanceId(), callback}); });
    return id;
}

bool RewardedVideoCompletedEvent::Remove(Id id) {
    // Contains takes the mutex itself, so it must run before Swap locks it. An entry whose owner
    // has been freed counts as absent and gives false.
    if (!Contains(id)) return false;
    Swap([id](List& l) { std::erase_if(l, [id](const Entry& e) { return e.id == id; }); });
    return true;
}

bool RewardedVideoCompletedEvent::Contains(Id id) const {
    auto list = Snapshot();
    return std::any_of(list->begin(), list->end(), [id](const Entry& e) { return e.id == id && e.Live(); });
}

int RewardedVideoCompletedEvent::count() const {
    auto list = Snapshot();
    return static_cast<int>(
        std::count_if(list->begin(), list->end(), [](const Entry& e) { return e.Live(); }));
}

void RewardedVideoCompletedEvent::Invoke() const {
    auto list = Snapshot();  // kept alive while the callbacks run, whatever they change
    // Live is asked just before each call, so an owner freed by an earlier callback in the same
    // run is already skipped.
    for (const Entry& e : *list)
        if (e.Live() && e.callback) e.callback();
}

bool RewardedVideoCompletedEvent::Invoke(Id id) const {
    auto list = Snapshot();
    for (const Entry& e : *list) {
        if (e.id != id) continue;
        if (!e.Live() || !e.callback) return false;
        e.callback();
        return true;
    }
    return false;
}

void RewardedVideoCompletedEvent::Clear() {
    // Declared before the lock, so it is destroyed after it: the old list, swapped into it, is
    // released with the mutex free.
    auto empty = std::make_shared<const List>();
    std::lock_guard lock(mutex_);
    list_.swap(empty);
}

}  // namespace game
