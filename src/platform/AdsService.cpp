#include "platform/AdsService.h"

#include "platform/AdsServiceLocal.h"

namespace platform {
namespace {

AdsService*& Chosen() {
    static AdsService* chosen = nullptr;
    return chosen;
}

}  // namespace

AdsService& AdsService::Current() {
    if (AdsService* s = Chosen()) return *s;
    static auto* local = new AdsServiceLocal();  // outlives every static that may still hold a video
    return *local;
}

void AdsService::SetCurrent(AdsService* service) { Chosen() = service; }

}  // namespace platform
