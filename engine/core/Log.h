#pragma once
// The debug log: one line per message, written to stderr and, when opened, to a log file.
// Every line is also kept in memory so that tests and the script runner can ask what was said.
#include <fmt/format.h>
#include <string>
#include <string_view>
#include <vector>

namespace zv::log {

enum class Level { Info, Warning, Error };

/// Writes one line. Safe from any thread (the background scene loader logs too).
void write(Level level, std::string_view text);

inline void info(std::string_view text) { write(Level::Info, text); }
inline void warning(std::string_view text) { write(Level::Warning, text); }
inline void error(std::string_view text) { write(Level::Error, text); }

// Formatting uses the {fmt} library's syntax ("{}" placeholders).
template <class... Args>
void infof(fmt::format_string<Args...> pattern, Args&&... args) {
    info(fmt::format(pattern, std::forward<Args>(args)...));
}
template <class... Args>
void warningf(fmt::format_string<Args...> pattern, Args&&... args) {
    warning(fmt::format(pattern, std::forward<Args>(args)...));
}
template <class... Args>
void errorf(fmt::format_string<Args...> pattern, Args&&... args) {
    error(fmt::format(pattern, std::forward<Args>(args)...));
}

/// Also writes every line to this file (appending). Returns false when it cannot be opened.
bool openFile(const std::string& path);
/// Stops echoing to stderr (benchmarks and fuzzers keep quiet); the memory copy stays.
void setEchoToStderr(bool on);

/// True when a line containing `text` was written since start (or since the last clear).
bool contains(std::string_view text);
/// Number of lines containing `text`.
int count(std::string_view text);
/// A copy of the kept lines, oldest first.
std::vector<std::string> lines();
/// Forgets the kept lines (tests start each case from a clean log).
void clearHistory();

/// A function that also gets every line, called under the log's lock (the crash reporter keeps the
/// last few); nullptr removes it.
using LineSink = void (*)(Level level, std::string_view text);
void setLineSink(LineSink sink);

}  // namespace zv::log
