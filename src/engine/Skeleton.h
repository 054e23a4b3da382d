#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

// Stand-in for a skeletal animation runtime: keeps the clip the game asked for; the renderer
// turns its name into a small procedural motion.
class Skeleton : public Component {
public:
    void PlayClip(const std::string& name, bool loop = true, float speed = 1);
    void SetSkin(const std::string& skin) { skin_ = skin; }
    const std::string& currentClip() const { return clip_; }
    const std::string& skin() const { return skin_; }
    bool loop() const { return loop_; }
    float speed() const { return speed_; }
    double clipStartTime() const { return startTime_; }  // game time when the clip began
    const std::vector<std::string>& history() const { return history_; }
    static constexpr std::size_t kHistoryLimit = 128;  // oldest entries dropped past this

private:
    std::string clip_, skin_;
    bool loop_ = true;
    float speed_ = 1;
    double startTime_ = 0;
    std::vector<std::string> history_;
};

// Stand-in for a state-machine animator: keeps the state asked for.
class Animator : public Component {
public:
    void Play(const std::string& state);
    // No state graph here: a trigger leads to the state of the same name.
    void SetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    const std::string& currentState() const { return state_; }
    double stateStartTime() const { return startTime_; }
    const std::vector<std::string>& history() const { return history_; }
    static constexpr std::size_t kHistoryLimit = 128;  // oldest entries dropped past this

private:
    std::string state_;
    std::map<std::string, bool> bools_;
    double startTime_ = 0;
    std::vector<std::string> history_;
};

}  // namespace engine
