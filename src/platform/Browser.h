#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Opens an address in the system's browser or mail client. Only http://, https:// and mailto:
// addresses are opened; the opener is started directly with its argument, never through a shell.
class Browser {
public:
    using Opener = std::function<bool(const std::string& address)>;

    // False when the address is refused or the opener could not be started (both logged).
    static bool Open(std::string_view address);
    static bool IsAllowed(std::string_view address);

    static void SetOpener(Opener opener);  // tests record instead of launching; empty: xdg-open
    static bool LaunchXdgOpen(const std::string& address);
};

}  // namespace platform
