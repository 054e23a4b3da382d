/*
 * Records the latest clip or state asked for with the game time of the request, plus a bounded
 * history; nothing here advances playback.
 */
#include "engine/Skeleton.h"

#include "engine/Time.h"

namespace engine {

namespace {

void Remember(std::vector<std::string>& history, const std::string& entry, std::size_t limit) {
    // `limit` must be at least 1, as erasing from an empty vector is undefined.
    if (history.size() >= limit) history.erase(history.begin());
    history.push_back(entry);
}

}  // namespace

// Always from the first frame, even when the same clip is asked for again.
void Skeleton::PlayClip(const std::string& name, bool loop, float speed) {
    clip_ = name;
    loop_ = loop;
    speed_ = speed;
    startTime_ = Time::time;
    Remember(history_, name, kHistoryLimit);
}

void Animator::Play(const std::string& state) {
    state_ = state;
    startTime_ = Time::time;
    Remember(history_, state, kHistoryLimit);
}

void Animator::SetTrigger(const std::string& name) { Play(name); }

void Animator::SetBool(const std::string& name, bool value) { bools_[name] = value; }

bool Animator::GetBool(const std::string& name) const {
    // A lookup by find adds no entry, and a name never set reads as false.
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

}  // namespace engine
