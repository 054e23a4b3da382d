#include "platform/GamesService.h"

#include "platform/GamesServiceLocal.h"

namespace platform {
namespace {

GamesService*& Chosen() {
    static GamesService* chosen = nullptr;
    return chosen;
}

}  // namespace

GamesService& GamesService::Current() {
    if (GamesService* s = Chosen()) return *s;
    static auto* local = new GamesServiceLocal();  // outlives every static that may still ask it
    return *local;
}

void GamesService::SetCurrent(GamesService* service) { Chosen() = service; }

}  // namespace platform
