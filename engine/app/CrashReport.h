#pragma once
// Crash reports. When the game dies of a fatal signal (a bad memory access, an abort, a floating
// point trap), a short text report is written to the state folder before the process ends as it
// would have: the version, the signal, the stack and the last log lines. The next start announces
// each new report once, in the log, with its path.
#include <filesystem>
#include <vector>

namespace zv {

/// Installs the handlers (once per process; later calls only move the folder). Makes the folder.
/// Returns false, with one log line, when the folder cannot be made: the game then runs without.
bool installCrashReporter(const std::filesystem::path& folder);

/// Reports in `folder` written by runs that crashed and not yet announced. Each is renamed to its
/// announced name (crash-<time>-<pid>.txt) and returned; the ten newest reports are kept.
std::vector<std::filesystem::path> takeNewCrashReports(const std::filesystem::path& folder);

}  // namespace zv
