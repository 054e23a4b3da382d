#pragma once
#include "backend/headless/HeadlessAudio.h"
#include "engine/Backend.h"

namespace engine {

// No window and no output: a manual clock and a silent sound device. Advance() moves the clock by
// hand (time passing for Engine::RunFrame to find); every frame the engine steps keeps the clock at
// least that frame's step beyond where the previous frame left it, so Engine::Step drives it too.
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
    // The sound device is told every frame's real step, which is how the clock learns of frames.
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
    double frameMark_ = 0;  // the clock when the last frame ended
    long long frames_ = 0;
    bool quit_ = false;
};

}  // namespace engine
