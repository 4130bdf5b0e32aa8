// One game per data folder, read-only stores that change nothing, and stores that say when saved
// changes were lost.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "engine/core/DataDirLock.h"
#include "engine/core/Log.h"
#include "engine/core/PreferencesStore.h"
#include "engine/core/PrefsIo.h"
#include "tests/engine/core/PrefsTestSupport.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using prefs_test::ScratchDir;

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests here search the log history, so lines from an earlier test must not be found by a
        // later one.
        log::clearHistory();
        log::setEchoToStderr(false);
    }
    // gtest runs this even after a failed ASSERT, so the echo comes back for the tests that
    // follow.
    void TearDown() override { log::setEchoToStderr(true); }
};

TEST_F(DataFolderTest, TheSecondHolderFindsTheFolderBusyUntilTheFirstLetsGo) {
    ScratchDir dir;
    {
        DataDirLock first(dir.path());
        ASSERT_EQ(first.state(), DataDirLock::State::Held) << first.problem();
        DataDirLock second(dir.path());  // another open file: flock keeps the two apart
        EXPECT_EQ(second.state(), DataDirLock::State::Busy);
        // Both locks live in this process, so the holder named is the test itself.
        EXPECT_EQ(second.holder(), static_cast<long>(::getpid()));

        // A second process sees the same.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child reports through its exit code, 0 for Busy, because a failed check in it would
        // not reach the parent's results. It leaves by _exit so that it neither goes on with the
        // remaining tests nor runs the destructors of its copies of first and dir.
        if (child == 0) {
            DataDirLock other(dir.path());
            ::_exit(other.state() == DataDirLock::State::Busy ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // WEXITSTATUS means something only after a normal exit, so WIFEXITED is asked first.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process did not find it busy";
    }
    DataDirLock later(dir.path());
    EXPECT_EQ(later.state(), DataDirLock::State::Held) << "released with its holder";

    EXPECT_EQ(DataDirLock(dir / "no-such-folder").state(), DataDirLock::State::Unusable);
}

TEST_F(DataFolderTest, AKilledHolderLeavesTheFolderFree) {
    ScratchDir dir;
    int ready[2];
    // The pipe tells the parent when the child has its lock: the read below waits for the byte, so
    // no sleep is needed.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Taken after the fork, so the parent has no copy of this lock's descriptor that would
        // keep it alive once the child is killed.
        DataDirLock held(dir.path());
        const char c = held.state() == DataDirLock::State::Held ? 'y' : 'n';
        [[maybe_unused]] ssize_t w = ::write(ready[1], &c, 1);
        // The child stays here until SIGKILL, which runs no destructor; the system alone has to
        // release the lock.
        for (;;) ::pause();
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    // The unnamed lock lasts for this statement only and leaves nothing behind for the later
    // check.
    EXPECT_EQ(DataDirLock(dir.path()).state(), DataDirLock::State::Busy);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Checked after waitpid, since kill can return before the child is gone and its lock released.
    EXPECT_EQ(DataDirLock(dir.path()).state(), DataDirLock::State::Held);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST_F(DataFolderTest, AReadOnlyStoreChangesNothingOnDisk) {
    ScratchDir dir;
    {
        PreferencesStore writer(dir / "prefs.bin");
        writer.setInt("TotalCoins", 500);
    }
    // Taken once the writer's scope has ended, and compared byte for byte, so even a rewrite with
    // equal values in another layout would show.
    const auto before = prefs_test::readBytes(dir / "prefs.bin");
    {
        PreferencesStore reader(dir / "prefs.bin", PrefsAccess::ReadOnly);
        EXPECT_TRUE(reader.readOnly());
        EXPECT_EQ(reader.getInt("TotalCoins"), 500);
        reader.setInt("TotalCoins", 9);  // kept in memory for this run only
        reader.flush();
        EXPECT_EQ(reader.getInt("TotalCoins"), 9);
        // Closing succeeds although the 9 was never written: a read-only store has no changes to
        // lose.
        EXPECT_TRUE(reader.close());
    }
    EXPECT_EQ(prefs_test::readBytes(dir / "prefs.bin"), before);
    // The full listing also rules out temporary files or side files left in the folder.
    EXPECT_EQ(dir.names(), std::vector<std::string>{"prefs.bin"});

    // A damaged file stays where it is, and the reason is there to report.
    std::ofstream(dir / "prefs.bin", std::ios::trunc) << "not a preferences file";
    {
        PreferencesStore reader(dir / "prefs.bin", PrefsAccess::ReadOnly);
        // Damage does not stop the store from opening: it starts empty and keeps the reason.
        EXPECT_FALSE(reader.loadProblem().empty());
        EXPECT_TRUE(reader.entries().empty());
    }
    EXPECT_EQ(dir.names(), std::vector<std::string>{"prefs.bin"});
    EXPECT_TRUE(log::contains("left as it is"));
}

TEST_F(DataFolderTest, AFifoUnderThePrefsNameNeverBlocks) {
    ScratchDir dir;
    ASSERT_EQ(::mkfifo((dir / "prefs.bin").c_str(), 0600), 0);
    // The read-write round expects the same FIFO under the name, so the read-only round must leave
    // it in place.
    for (PrefsAccess access : {PrefsAccess::ReadOnly, PrefsAccess::ReadWrite}) {
        PreferencesStore store(dir / "prefs.bin", access);  // returns at once: nobody writes to the FIFO
        EXPECT_EQ(store.loadProblem(), "not a regular file (a FIFO)");
        EXPECT_TRUE(store.entries().empty());
    }
}

// A disk that fails every step after the first rename.
class FolderSyncFails : public PrefsFileOps {
public:
    int sync(int fd) override {
        struct stat st {};
        // Only a folder's descriptor gets the error. The file itself is really synced, so a save
        // fails at its folder step, after the new file is in place.
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) return EIO;
        return PrefsFileOps::sync(fd);
    }
};

class CreateFails : public PrefsFileOps {
public:
    // With no new file to write into, a save stops before it can replace anything.
    int createExclusive(const fs::path&, int&) override { return ENOSPC; }
};

TEST_F(DataFolderTest, CloseTellsWhetherChangesReachedTheDiskAndTheLogSaysWhatHappened) {
    {
        ScratchDir dir;
        PreferencesStore store(dir / "prefs.bin", std::make_shared<CreateFails>());
        store.setInt("TotalCoins", 5);
        EXPECT_FALSE(store.close()) << "nothing could be written";
        EXPECT_TRUE(log::contains("the latest changes are lost"));
    }
    // The block above logged that changes are lost, and the next one checks that no such line
    // exists.
    log::clearHistory();
    {
        ScratchDir dir;
        PreferencesStore store(dir / "prefs.bin", std::make_shared<FolderSyncFails>());
        store.setInt("TotalCoins", 5);
        // Saves now, so the log lines can be checked before close.
        store.flush();
        EXPECT_TRUE(log::contains("the new '" + (dir / "prefs.bin").string() + "' is in place, but its folder"));
        EXPECT_FALSE(log::contains("the previous file is kept"));
        EXPECT_TRUE(store.close()) << "the file holds the changes; only the folder sync failed";
        EXPECT_FALSE(log::contains("are lost"));
        // A second store with the ordinary file operations reads the 5 back, which proves it is in
        // the file.
        EXPECT_EQ(PreferencesStore(dir / "prefs.bin").getInt("TotalCoins"), 5);
    }
    ScratchDir dir;
    PreferencesStore fine(dir / "prefs.bin");
    fine.setInt("TotalCoins", 5);
    EXPECT_TRUE(fine.close());
    EXPECT_TRUE(fine.close()) << "closing twice is harmless";
}

TEST_F(DataFolderTest, UnusableFoldersAreNamed) {
    ScratchDir dir;
    std::ofstream(dir / "file") << "x";
    EXPECT_EQ(dataDirProblem(dir / "file"), "it is not a folder");
    EXPECT_EQ(dataDirProblem(dir / "absent"), "it does not exist");
    // An empty text means the folder can be used.
    EXPECT_EQ(dataDirProblem(dir.path()), "");
    EXPECT_EQ(resolveDataDir((dir / "later").string(), /*create=*/false), dir / "later");
    EXPECT_FALSE(fs::exists(dir / "later")) << "asked not to create it";
}

}  // namespace
}  // namespace zv
