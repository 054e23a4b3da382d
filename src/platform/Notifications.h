#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct NotificationRgba {
    int r = 0, g = 0, b = 0, a = 255;
    bool operator==(const NotificationRgba&) const = default;
};

struct NotificationOptions {
    std::string smallIcon;
    std::string largeIcon;
    std::string channel;
    bool sound = true;
    bool vibrate = true;
    bool lights = true;
    std::string soundName;
    NotificationRgba color;  // background colour, 0..255 a channel

    // The game's own reminders: its two icons, the "notification" sound on the "default" channel,
    // sound, vibration and lights on, no action buttons.
    static NotificationOptions GameReminder(NotificationRgba color) {
        return {"notify_icon_small", "notify_icon_big", "default", true, true, true, "notification", color};
    }
};

struct Notification {
    int id = 0;
    int64_t dueMs = 0;  // wall-clock ms (see WallClock)
    std::string title;
    std::string text;
    NotificationOptions options;
    // The delay it was scheduled with; -1 when unknown (a file of an earlier build).
    int64_t delayMs = -1;
};

// Local notifications by id, kept in notifications.json in the private directory so that they
// survive a restart; the game shows the due ones as a toast. Main thread only.
class Notifications {
public:
    // Replaces a notification of the same id. False when the delay is not a number (logged).
    static bool Schedule(int id, double delaySeconds, std::string_view title, std::string_view text,
                         const NotificationOptions& options = {});
    static bool Cancel(int id);                    // false when there was none of that id
    static std::vector<Notification> Scheduled();  // earliest first
    // Those due at `nowMs`, earliest first; they stay scheduled.
    static std::vector<Notification> DueNotifications(int64_t nowMs);
    // Pulls in a notification due more than its delay after `nowMs` (see the .cpp); Due* call it.
    static void Reanchor(int64_t nowMs);
    // Those due at `nowMs`, removed, so that each is shown once.
    static std::vector<Notification> TakeDue(int64_t nowMs);

    static void Unload();  // forgets the loaded list; the next use reads the file again

    static constexpr std::string_view kFileName = "notifications.json";
    static constexpr double kMaxDelaySeconds = 10.0 * 365 * 24 * 3600;
};

}  // namespace platform
