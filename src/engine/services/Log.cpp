// Log fan-out and the two stock sinks.
#include "engine/services/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

// Passes each line to the attached sinks in the order they were added, on the writing thread and
// with the log's mutex held. That mutex is not recursive, so a sink must not write to the same
// log, or add or remove sinks, from within its Write. The memory sink has a second mutex of its
// own, because its lines can be read while another thread logs.
const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    const std::lock_guard lock(mutex_);
    for (LogSink* sink : sinks_) {
        sink->Write(level, text);
    }
}

void Log::AddSink(LogSink& sink) {
    const std::lock_guard lock(mutex_);
    sinks_.push_back(&sink);
}

void Log::RemoveSink(LogSink& sink) {
    const std::lock_guard lock(mutex_);
    // Waits for a write in progress, so once this returns the log no longer calls the sink; a sink
    // added twice goes entirely.
    std::erase(sinks_, &sink);
}

void MemoryLogSink::Write(LogLevel level, std::string_view text) {
    const std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
}

std::vector<LogLine> MemoryLogSink::Lines() const {
    const std::lock_guard lock(mutex_);
    return lines_;
}

// Matches the whole text, unlike Count, which accepts a part.
bool MemoryLogSink::Contains(LogLevel level, std::string_view text) const {
    const std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& line) { return line.level == level && line.text == text; });
}

std::size_t MemoryLogSink::Count(LogLevel level, std::string_view part) const {
    const std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(part) != std::string::npos;
    }));
}

void MemoryLogSink::Clear() {
    const std::lock_guard lock(mutex_);
    lines_.clear();
}

void StderrLogSink::Write(LogLevel level, std::string_view text) {
    // A string_view need not end in a null character, so the precision bounds what is printed.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
}

} // namespace engine
