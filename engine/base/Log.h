#pragma once
// Logging with levels and tags: "[W] tag: message" on standard error.
// Tests can install a sink to capture what was logged.
#include <functional>
#include <string>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, None = 4 };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string& tag, const std::string& message)>;

    static void setLevel(LogLevel minimum);
    static LogLevel getLevel();
    /// Replaces the output; an empty sink restores standard error.
    static void setSink(Sink sink);
    static void write(LogLevel level, const char* tag, const char* format, ...)
        __attribute__((format(printf, 3, 4)));
};

}  // namespace eng

#define ENG_LOGD(tag, ...) ::eng::Log::write(::eng::LogLevel::Debug, tag, __VA_ARGS__)
#define ENG_LOGI(tag, ...) ::eng::Log::write(::eng::LogLevel::Info, tag, __VA_ARGS__)
#define ENG_LOGW(tag, ...) ::eng::Log::write(::eng::LogLevel::Warning, tag, __VA_ARGS__)
#define ENG_LOGE(tag, ...) ::eng::Log::write(::eng::LogLevel::Error, tag, __VA_ARGS__)
