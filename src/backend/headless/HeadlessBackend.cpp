#include "backend/headless/HeadlessBackend.h"

#include <algorithm>

namespace engine {

HeadlessBackend::HeadlessBackend() : audio_(*this) {}

void HeadlessBackend::Present(const std::vector<Scene*>&) { ++frames_; }

void HeadlessBackend::Advance(double seconds) {
    if (seconds <= 0) return;
    clock_ += seconds;
    advancedAhead_ += seconds;
}

void HeadlessBackend::Stepped(double seconds) {
    if (seconds <= 0) return;
    double covered = std::min(seconds, advancedAhead_);
    advancedAhead_ -= covered;
    clock_ += seconds - covered;
}

void HeadlessBackend::ClockedAudio::Update(float realDt) {
    owner_.Stepped(realDt);
    HeadlessAudio::Update(realDt);
}

}  // namespace engine
