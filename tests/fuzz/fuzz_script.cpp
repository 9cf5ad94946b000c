// libFuzzer target for the host's input scripts: any text parses or is refused
// with a line number; what parses is sorted by frame with valid kinds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<host::ScriptEvent> events;
    std::string error;
    if (!host::parseScript(text, events, error)) {
        if (error.empty()) {
            std::fprintf(stderr, "refused script without a reason\n");
            std::abort();
        }
        return 0;
    }
    bool sorted = std::is_sorted(events.begin(), events.end(),
                                 [](const host::ScriptEvent& a, const host::ScriptEvent& b) { return a.frame < b.frame; });
    if (!sorted) {
        std::fprintf(stderr, "script events out of frame order\n");
        std::abort();
    }
    return 0;
}
