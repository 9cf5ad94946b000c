#pragma once
// Timed input for automated runs, one command per line ("# comment" allowed):
//   FRAME tap X Y                 down and up at the same point (up one frame later)
//   FRAME down ID X Y | FRAME move ID X Y | FRAME up ID X Y    one touch of a multi-touch
//   FRAME drag X1 Y1 X2 Y2 FRAMES  down, a move every frame for FRAMES frames, up
//   FRAME key back                the back key (pressed and released)
//   FRAME background | FRAME foreground    the application leaving and coming back
//   FRAME stats [LABEL]           one "stats" log line: memory and engine counts (HostStats)
// Coordinates are design-resolution points, origin at the bottom left.
#include <string>
#include <vector>

namespace host {

struct ScriptEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, KeyBack, Background, Foreground, Stats };
    int frame = 0;
    Kind kind = Kind::TouchDown;
    int touchId = 0;
    float x = 0, y = 0;
    std::string label;  // Stats: a word that names the moment ("lap-3")
};

/// The events of a script, sorted by frame (stable: same-frame events keep their order).
/// On a malformed line returns false with the line number in `error`.
bool parseScript(const std::string& text, std::vector<ScriptEvent>& out, std::string& error);

}  // namespace host
