#pragma once
#include "backend/headless/HeadlessAudio.h"
#include "engine/Backend.h"

namespace engine {

// No window and no output: a manual clock and a silent sound device. The clock moves by Advance()
// (for a loop timed by the backend) or by the frames the engine steps (Engine::Step), whichever comes.
class HeadlessBackend : public Backend {
public:
    HeadlessBackend();
    AudioDevice& audio() override { return audio_; }
    HeadlessAudio& headlessAudio() { return audio_; }
    double RealSeconds() override { return clock_; }
    void Present(const std::vector<Scene*>& scenes) override;
    bool quitRequested() const override { return quit_; }

    void Advance(double seconds);
    void RequestQuit() { quit_ = true; }
    long long framesPresented() const { return frames_; }

private:
    // The sound device reports every frame's real step; the part Advance() has not already put on
    // the clock moves it.
    class ClockedAudio : public HeadlessAudio {
    public:
        explicit ClockedAudio(HeadlessBackend& owner) : owner_(owner) {}
        void Update(float realDt) override;

    private:
        HeadlessBackend& owner_;
    };
    void Stepped(double seconds);

    ClockedAudio audio_;
    double clock_ = 0;
    double advancedAhead_ = 0;  // advanced by hand and not yet stepped by the engine
    long long frames_ = 0;
    bool quit_ = false;
};

}  // namespace engine
