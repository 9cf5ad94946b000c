/*
 * Keeps the pending notifications in a property list and optionally prints each call. No list
 * stays in memory: show() and cancel() load the file, change the entries and save them again,
 * while pending() only loads and sorts. The id identifies an entry throughout, and the file is
 * reached through FileUtils, so its writable path must be set before these calls.
 */
#include "engine/platform/LocalNotification.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "engine/base/FrameCounter.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {

std::atomic<bool> gLogging{false};

// A notification text printed on its one line: line breaks would start a
// new, misleading line in the output that tests read.
std::string oneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out.push_back(c);
    }
    return out;
}

std::vector<LocalNotification::Pending> load() {
    std::vector<LocalNotification::Pending> out;
    auto& files = FileUtils::getInstance();
    std::string path = LocalNotification::storePath();
    // No file is the normal state (nothing scheduled), not damage worth a log line.
    if (!files.isFileExist(path)) return out;
    for (const Value& entry : files.getValueVectorFromFile(path)) {
        const ValueMap& m = entry.asValueMap();
        // An entry without an id could be neither replaced nor cancelled, so it is left out and
        // disappears from the file at the next save.
        if (valueForKey(m, "id").isNull()) continue;
        out.push_back({valueForKey(m, "id").asInt(), valueForKey(m, "delay").asInt(), valueForKey(m, "text").asString()});
    }
    return out;
}

void save(std::vector<LocalNotification::Pending> list) {
    // Sorting by id makes the file's contents independent of the order of the calls.
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    ValueVector array;
    for (const auto& n : list)
        array.push_back(Value(ValueMap{{"id", Value(n.id)}, {"delay", Value(n.delaySeconds)}, {"text", Value(n.text)}}));
    FileUtils::getInstance().writeValueVectorToFile(array, LocalNotification::storePath());
}

}  // namespace

std::string LocalNotification::storePath() { return FileUtils::getInstance().getWritablePath() + kFileName; }

void LocalNotification::setLogging(bool enabled) { gLogging = enabled; }

void LocalNotification::show(const std::string& text, int delaySeconds, int id) {
    // Clamped before logging, so a delay of -5 is both printed and stored as 0.
    delaySeconds = std::max(delaySeconds, 0);
    if (gLogging) {
        std::printf("notify show id=%d delay=%d text=%s frame=%lld\n", id, delaySeconds, oneLine(text).c_str(),
                    static_cast<long long>(FrameCounter::current()));
        std::fflush(stdout);
    }
    auto list = load();
    // Removing the old entry first keeps ids unique, which is how a second show() with the same id
    // replaces the first.
    std::erase_if(list, [id](const Pending& n) { return n.id == id; });
    list.push_back({id, delaySeconds, text});
    save(std::move(list));
}

void LocalNotification::cancel(int id) {
    if (gLogging) {
        std::printf("notify cancel id=%d frame=%lld\n", id, static_cast<long long>(FrameCounter::current()));
        std::fflush(stdout);
    }
    auto list = load();
    // The file is rewritten only when an entry was really removed.
    if (std::erase_if(list, [id](const Pending& n) { return n.id == id; }) > 0) save(std::move(list));
}

std::vector<LocalNotification::Pending> LocalNotification::pending() {
    auto list = load();
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return list;
}

}  // namespace eng
