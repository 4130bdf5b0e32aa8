#pragma once
// The debug log: one line per message, written to stderr and, when opened, to a log file.
// Every line is also kept in memory so that tests and the script runner can ask what was said.
#include <format>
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

template <class... Args>
void infof(std::format_string<Args...> fmt, Args&&... args) {
    info(std::format(fmt, std::forward<Args>(args)...));
}
template <class... Args>
void warningf(std::format_string<Args...> fmt, Args&&... args) {
    warning(std::format(fmt, std::forward<Args>(args)...));
}
template <class... Args>
void errorf(std::format_string<Args...> fmt, Args&&... args) {
    error(std::format(fmt, std::forward<Args>(args)...));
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

}  // namespace zv::log
