#include "backend/headless/HeadlessBackend.h"

#include <algorithm>

namespace engine {

HeadlessBackend::HeadlessBackend() : audio_(*this) {}

void HeadlessBackend::Present(const std::vector<Scene*>&) { ++frames_; }

void HeadlessBackend::Advance(double seconds) {
    if (seconds > 0) clock_ += seconds;
}

// A frame timed by the clock (RunFrame) finds the time already there; a stepped frame adds its own.
void HeadlessBackend::Stepped(double seconds) {
    clock_ = std::max(clock_, frameMark_ + std::max(0.0, seconds));
    frameMark_ = clock_;
}

void HeadlessBackend::ClockedAudio::Update(float realDt) {
    owner_.Stepped(realDt);
    HeadlessAudio::Update(realDt);
}

}  // namespace engine
