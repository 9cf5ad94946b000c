/*
 * Expands a script, line by line, into single input events and sorts them by frame. One command
 * may become several events: a tap gives two, a drag one for each frame it lasts plus a down and
 * an up. Parsing stops at the first bad line, and `out` is replaced only after the whole text has
 * been accepted.
 */
#include "Script.h"

#include <algorithm>
#include <sstream>

namespace host {

namespace {
// Touch ids that taps and drags use, apart from the ones scripts name.
constexpr int kTapTouchId = 1000;
// Bounds that keep a hostile or mistyped script from asking for gigabytes of
// events or overflowing frame arithmetic: a day of frames, an hour-long drag.
constexpr int kMaxFrame = 60 * 60 * 60 * 24;
// With the largest start frame, 5184000, the up of the longest drag falls on frame 5184000 +
// 216000 + 1 = 5400001, well within an int.
constexpr int kMaxDragFrames = 60 * 60 * 60;
constexpr size_t kMaxEvents = 1000000;
}  // namespace

bool parseScript(const std::string& text, std::vector<ScriptEvent>& out, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    std::vector<ScriptEvent> events;
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in the script.
        ++lineNo;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        int frame = 0;
        std::string verb;
        if (!(in >> frame)) {
            // The failed read has to be cleared before the stream can tell an empty line from one
            // that starts with some other word.
            in.clear();
            std::string rest;
            if (in >> rest) {
                error = "line " + std::to_string(lineNo) + ": expected a frame number";
                return false;
            }
            continue;  // blank or comment
        }
        auto bad = [&](const char* what) {
            error = "line " + std::to_string(lineNo) + ": " + what;
            return false;
        };
        if (frame < 0) return bad("the frame number must not be negative");
        if (frame > kMaxFrame) return bad("the frame number is too large");
        if (!(in >> verb)) return bad("expected a command after the frame number");
        ScriptEvent e;
        e.frame = frame;
        if (verb == "tap") {
            if (!(in >> e.x >> e.y)) return bad("tap wants X Y");
            e.touchId = kTapTouchId;
            e.kind = ScriptEvent::Kind::TouchDown;
            events.push_back(e);
            e.kind = ScriptEvent::Kind::TouchUp;
            // The same event is pushed again as the up, so it keeps the point and the touch id of
            // the down.
            e.frame = frame + 1;
            events.push_back(e);
        } else if (verb == "down" || verb == "move" || verb == "up") {
            if (!(in >> e.touchId >> e.x >> e.y)) return bad("down/move/up want ID X Y");
            e.kind = verb == "down"   ? ScriptEvent::Kind::TouchDown
                     : verb == "move" ? ScriptEvent::Kind::TouchMove
                                      : ScriptEvent::Kind::TouchUp;
            events.push_back(e);
        } else if (verb == "drag") {
            float x1, y1, x2, y2;
            int frames = 0;
            if (!(in >> x1 >> y1 >> x2 >> y2 >> frames) || frames < 1) return bad("drag wants X1 Y1 X2 Y2 FRAMES");
            if (frames > kMaxDragFrames) return bad("a drag may last an hour of frames at most");
            e.touchId = kTapTouchId + 1;
            e.kind = ScriptEvent::Kind::TouchDown;
            e.x = x1;
            e.y = y1;
            events.push_back(e);
            // Evenly spaced moves that end exactly on the second point. "10 drag 0 0 100 0 4"
            // gives a down on frame 10, moves to x = 25, 50, 75 and 100 on frames 11 to 14, and an
            // up at 100 on frame 15.
            for (int i = 1; i <= frames; ++i) {
                float t = static_cast<float>(i) / static_cast<float>(frames);
                e.kind = ScriptEvent::Kind::TouchMove;
                e.frame = frame + i;
                e.x = x1 + (x2 - x1) * t;
                e.y = y1 + (y2 - y1) * t;
                events.push_back(e);
            }
            e.kind = ScriptEvent::Kind::TouchUp;
            e.frame = frame + frames + 1;
            events.push_back(e);
        } else if (verb == "key") {
            std::string key;
            if (!(in >> key) || key != "back") return bad("key wants 'back'");
            e.kind = ScriptEvent::Kind::KeyBack;
            events.push_back(e);
        } else if (verb == "background") {
            e.kind = ScriptEvent::Kind::Background;
            events.push_back(e);
        } else if (verb == "foreground") {
            e.kind = ScriptEvent::Kind::Foreground;
            events.push_back(e);
        } else if (verb == "stats") {
            e.kind = ScriptEvent::Kind::Stats;
            in >> e.label;  // optional
            events.push_back(e);
        } else {
            return bad("unknown command");
        }
        // After stats without a label the stream has already failed, so this read fails too and
        // the line is accepted.
        std::string extra;
        if (in >> extra) return bad("unexpected text after the command");
        // Checked once per line, after its events are added, so one long drag can pass the limit
        // by its own length before the script is refused.
        if (events.size() > kMaxEvents) return bad("the script has too many events");
    }
    // Needed even for a script written in order, since taps and drags reach into later frames.
    // With taps on frames 10 and 11, the first one's up and the second one's down share frame 11
    // and one touch id; the stable sort keeps the up first.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    out = std::move(events);
    return true;
}

}  // namespace host
