/*
 * Formats printf-style messages and passes them to the installed sink, or to standard error when
 * there is none. Level, sink and mutex share one function-local state.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace eng {

namespace {
struct LogState {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;
    Log::Sink sink;
};
LogState& state() {
    static LogState s;
    return s;
}
const char kLetters[] = {'D', 'I', 'W', 'E'};
}  // namespace

void Log::setLevel(LogLevel minimum) { state().level = minimum; }
LogLevel Log::getLevel() { return state().level; }

void Log::setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().sink = std::move(sink);
}

void Log::write(LogLevel level, const char* tag, const char* format, ...) {
    LogState& s = state();
    // Refusing None as a message level also keeps the kLetters index within 0 to 3.
    if (level < s.level || level == LogLevel::None) return;
    char buf[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    // The mutex stays held while the sink runs, so a sink must not log itself.
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.sink) {
        s.sink(level, tag ? tag : "", buf);
    } else {
        fprintf(stderr, "[%c] %s: %s\n", kLetters[static_cast<int>(level)], tag ? tag : "", buf);
    }
}

}  // namespace eng
