/*
 * Hands out the service set last, or a local one made on first need while none is set. The choice
 * and the locale live in function-local statics, so both are initialised by the time anyone first
 * asks for them.
 */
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

namespace {
std::string& ChosenLocale() {
    static std::string locale = "en_US";
    return locale;
}
}  // namespace

void GamesService::SetLocale(std::string locale) { ChosenLocale() = std::move(locale); }
const std::string& GamesService::Locale() { return ChosenLocale(); }

}  // namespace platform
