// The engine's log: information, warning and error lines sent to every attached sink.
// Safe from any thread; a sink sees the lines one at a time.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

class Log {
public:
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    // The sink must outlive the log or be removed first.
    void AddSink(LogSink& sink);
    void RemoveSink(LogSink& sink);

private:
    std::mutex mutex_;
    std::vector<LogSink*> sinks_;
};

struct LogLine {
    LogLevel level;
    std::string text;

    friend bool operator==(const LogLine&, const LogLine&) = default;
};

// Keeps every line, for tests and the headless runner.
class MemoryLogSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override;
    std::vector<LogLine> Lines() const;
    bool Contains(LogLevel level, std::string_view text) const;
    // Lines of the level whose text contains `part`.
    std::size_t Count(LogLevel level, std::string_view part) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

// Writes "[level] text" lines to standard error.
class StderrLogSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override;
};

} // namespace engine
