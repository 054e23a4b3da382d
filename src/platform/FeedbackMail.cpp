#include "platform/FeedbackMail.h"

#include <string_view>

#include "platform/AppInfo.h"
#include "platform/BuildSettings.h"

namespace platform {
namespace {

void AppendPercent(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0x0f];
}

bool IsAsciiAlnum(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The recipient of a mailto: address: a configured value, so everything that could end the
// address or start a header ("?", "&", "#", "%", blanks) is escaped.
std::string EscapeMailRecipient(const std::string& address) {
    static constexpr std::string_view kKept = "-._~!$'()*+,;:@";
    std::string out;
    for (unsigned char c : address) {
        if (IsAsciiAlnum(c) || kKept.find(static_cast<char>(c)) != std::string_view::npos)
            out += static_cast<char>(c);
        else
            AppendPercent(out, c);
    }
    return out;
}

}  // namespace

std::string FeedbackMailAddress() {
    const BuildSettings& build = BuildSettings::Get();
    const std::string subject = "Feedback :" + std::string(AppInfo::AppName()) + "|" +
                                std::string(AppInfo::PackageId()) + "|" + std::string(AppInfo::Version()) +
                                "|" + build.storePlatformName;
    return "mailto:" + EscapeMailRecipient(build.supportEmail) + "?subject=" + EscapeFormText(subject) +
           "&body=" + EscapeFormText("");
}

std::string EscapeFormText(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (IsAsciiAlnum(c) || c == '-' || c == '_' || c == '.' || c == '*')
            out += static_cast<char>(c);
        else if (c == ' ')
            out += "%20";  // form encoding's "+", which the mail clients would show as a plus
        else
            AppendPercent(out, c);
    }
    return out;
}

}  // namespace platform
