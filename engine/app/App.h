#pragma once
// The application: reads the command line and settings, opens the preferences store, creates every
// module's system and runs the frame loop (windowed, or headless at a fixed 1/60 s).
namespace zv {

/// Runs the game; returns the process exit code (0 success, 1 run-time failure, 2 bad arguments
/// or content, 3 a script step failed).
int runApp(int argc, const char* const* argv);

}  // namespace zv
