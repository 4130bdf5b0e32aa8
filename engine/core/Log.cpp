/*
 * Fans each message out to stderr, an optional file, a bounded history and an optional sink. They
 * share one state object, and its mutex is held for the whole of a write, so lines from different
 * threads do not mix and settings cannot change halfway through a message.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace zv::log {
namespace {

// The kept history is bounded so that a long run cannot grow without end.
constexpr size_t kMaxKeptLines = 20000;

struct State {
    std::mutex mutex;
    std::deque<std::string> history;
    std::FILE* file = nullptr;
    bool echo = true;
    LineSink sink = nullptr;
};

// Built on first use, so logging from another file's static initialiser works too.
State& state() {
    static State s;
    return s;
}

const char* prefix(Level level) {
    switch (level) {
        case Level::Info: return "";
        case Level::Warning: return "warning: ";
        case Level::Error: return "error: ";
    }
    return "";
}

}  // namespace

void write(Level level, std::string_view text) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    const char* p = prefix(level);
    if (s.echo) std::fprintf(stderr, "%s%.*s\n", p, static_cast<int>(text.size()), text.data());
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", p, static_cast<int>(text.size()), text.data());
        std::fflush(s.file);
    }
    // Kept without the prefix, so searching the history for "warning: " does not find lines by
    // their level.
    s.history.emplace_back(text);
    if (s.history.size() > kMaxKeptLines) s.history.pop_front();
    // The sink must not call back into this log: the mutex is already held and is not recursive.
    if (s.sink) s.sink(level, text);
}

void setLineSink(LineSink sink) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.sink = sink;
}

bool openFile(const std::string& path) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // The old file is closed first, so a failed open leaves no file logging at all.
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void setEchoToStderr(bool on) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

bool contains(std::string_view text) { return count(text) > 0; }

int count(std::string_view text) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    int n = 0;
    // Counts matching lines, not occurrences, and only among the newest 20000 that are kept.
    for (const auto& line : s.history)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

std::vector<std::string> lines() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return {s.history.begin(), s.history.end()};
}

void clearHistory() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.history.clear();
}

}  // namespace zv::log
