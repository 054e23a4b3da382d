/*
 * Hands web and mail addresses to the system's browser, or to a replacement opener when one is
 * set. Every address passes the scheme and character check before either gets it. The replacement
 * sits behind a mutex, while the launch itself runs outside the lock. Without one, a web build
 * opens a tab and other builds start xdg-open as a child process.
 */
#include "platform/Browser.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/Log.h"

#if defined(__EMSCRIPTEN__)
// A page opens the address in a new tab; node (the runner) has no browser to hand it to.
// clang-format off
EM_JS(int, SzOpenInTab, (const char* address), {
    if (typeof window == 'undefined' || !window.open) return 0;
    window.open(UTF8ToString(address), '_blank', 'noopener');
    return 1;
});
// clang-format on
#else
extern char** environ;
#endif

namespace platform {
namespace {

std::mutex& Mu() {
    static std::mutex mu;
    return mu;
}
Browser::Opener& CurrentOpener() {
    static Browser::Opener opener;
    return opener;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Shown in the log without control characters.
std::string Printable(std::string_view s) {
    std::string out;
    // Cut to 200 bytes to keep log lines short. Without the cast, bytes from 0x80 up could be
    // negative and turn into '?', spoiling UTF-8 text.
    for (char c : s.substr(0, 200)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return out;
}

}  // namespace

bool Browser::IsAllowed(std::string_view address) {
    for (char c : address)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;  // escaped addresses have none
    // A bare scheme is refused: "mailto:" is 7 characters, no longer than its prefix, while
    // "mailto:a" passes.
    for (std::string_view scheme : {"http://", "https://", "mailto:"})
        if (StartsWithNoCase(address, scheme)) return address.size() > scheme.size();
    return false;
}

bool Browser::Open(std::string_view address) {
    if (!IsAllowed(address)) {
        Log::Error("Browser: refused to open '" + Printable(address) +
                   "' (only http, https and mailto addresses)");
        return false;
    }
    // Copied under the lock and called after it is released, so an opener may itself call
    // SetOpener without a deadlock.
    Opener opener;
    {
        std::lock_guard lock(Mu());
        opener = CurrentOpener();
    }
    std::string a(address);
    return opener ? opener(a) : LaunchXdgOpen(a);
}

// An empty opener brings back the platform's own way of opening.
void Browser::SetOpener(Opener opener) {
    std::lock_guard lock(Mu());
    CurrentOpener() = std::move(opener);
}

// True means the launch was started, not that a page was shown.
bool Browser::LaunchXdgOpen(const std::string& address) {
#if defined(__EMSCRIPTEN__)
    if (SzOpenInTab(address.c_str())) return true;
    Log::Error("Browser: no browser to open '" + Printable(address) + "' in");
    return false;
#else
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child reads an empty input instead of sharing the game's.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // argv wants writable characters, hence the local strings. No shell is involved, so the
    // address stays a single argument whatever characters it holds.
    std::string program = "xdg-open";
    std::string arg = address;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // The error comes back as the result, not through errno, which is why the message is built
    // from rc.
    int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Error("Browser: could not start xdg-open for '" + Printable(address) + "' (" +
                   std::strerror(rc) + ")");
        return false;
    }
    // The opener returns quickly; reap it so it does not linger as a zombie.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
#endif
}

}  // namespace platform
