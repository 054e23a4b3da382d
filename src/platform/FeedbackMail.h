#pragma once
#include <string>

namespace platform {

// The feedback mail the rating prompt opens: a mailto: address to the build's support address, its
// subject naming the app, its package, version and store.
std::string FeedbackMailAddress();

// Escapes a text for an address: form encoding, with blanks as "%20".
std::string EscapeFormText(const std::string& text);

}  // namespace platform
