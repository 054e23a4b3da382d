#pragma once
#include <string>
#include <vector>

namespace engine {

class Scene;
struct AudioClip;

// What the engine needs from a sound device. Voices are small integers; 0 is "none".
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // Global pause of every voice (app paused, settings).
    virtual void SetPausedAll(bool paused) = 0;
    // Called once a frame with the real time step.
    virtual void Update(float /*realDt*/) {}
};

// Window, drawing, events and the real clock. backend/headless and backend/sdl implement it.
class Backend {
public:
    virtual ~Backend() = default;
    virtual AudioDevice& audio() = 0;
    // Feeds pending pointer and window events into engine::Input / Engine.
    virtual void PollEvents() {}
    virtual bool quitRequested() const { return false; }
    // Draws the loaded scenes (persistent scene last) in draw order.
    virtual void Present(const std::vector<Scene*>& /*scenes*/) {}
    // Monotonic real seconds.
    virtual double RealSeconds() = 0;
};

}  // namespace engine
