#pragma once
// One game per data folder. Two games saving to the same preferences file would each write their
// own snapshot over the other's, so the first one takes an exclusive lock on "<folder>/.lock" for as
// long as it runs; a second one finds it taken and runs without saving. The lock is an flock(2) on an
// open file: the kernel drops it when the process ends in any way, so a killed game never leaves
// the folder locked.
#include <filesystem>
#include <string>

namespace zv {

class DataDirLock {
public:
    enum class State {
        Held,      // this process has the folder
        Busy,      // another process holds it
        Unusable,  // the lock file cannot be opened (see problem())
    };

    /// Tries once, without waiting.
    explicit DataDirLock(const std::filesystem::path& dir);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    State state() const { return state_; }
    /// The holder's process id as it wrote it into the lock file (0 when unknown); for Busy.
    long holder() const { return holder_; }
    const std::string& problem() const { return problem_; }

private:
    int fd_ = -1;
    State state_ = State::Unusable;
    long holder_ = 0;
    std::string problem_;
};

inline constexpr const char* kDataDirLockName = ".lock";

}  // namespace zv
