#pragma once
// LocalNotification: a text the device shows after a delay, under an id.
//
// The desktop has no notification centre to hand them to, so it keeps the
// pending ones in "LocalNotifications.plist" in the writable directory (written
// atomically). That makes what the game scheduled visible to tests and people.
// With logging on (the host's --log-notifications) every call also prints one
// line on standard output:
//   notify show id=N delay=S text=TEXT frame=F
//   notify cancel id=N frame=F
// where F is the frame the call was made in (FrameCounter).
//
// Depends on: engine/platform (FileUtils, PropertyList).
#include <string>
#include <vector>

namespace eng {

class LocalNotification {
public:
    struct Pending {
        int id = 0;
        int delaySeconds = 0;
        std::string text;
        bool operator==(const Pending&) const = default;
    };

    /// Schedules `text` to show `delaySeconds` from now; replaces a pending
    /// notification with the same id. A negative delay counts as 0.
    static void show(const std::string& text, int delaySeconds, int id);
    /// Withdraws the pending notification with this id; nothing when there is none.
    static void cancel(int id);

    /// What is pending, by id.
    static std::vector<Pending> pending();

    static void setLogging(bool enabled);
    /// The file that holds the pending notifications.
    static std::string storePath();

    static constexpr const char* kFileName = "LocalNotifications.plist";
};

}  // namespace eng
