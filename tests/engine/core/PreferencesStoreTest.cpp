// The preferences store: values survive a reopen exactly, damaged files are set aside, failed saves
// keep the old file and are retried, and the data folder is found the documented way.
#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "engine/core/Crc32.h"
#include "engine/core/Log.h"
#include "engine/core/PreferencesStore.h"
#include "engine/core/PrefsFile.h"
#include "engine/core/PrefsIo.h"
#include "tests/engine/core/PrefsTestSupport.h"

namespace zv {
namespace {

using prefs_test::readBytes;
using prefs_test::ScratchDir;
using prefs_test::writeBytes;

// Floats are compared by bit pattern because == treats -0.0 and 0.0 as equal and a NaN as unequal
// even to itself. Both kinds are in awkwardValues().
std::uint32_t bitsOf(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// Searching backwards from position 0 can only match at index 0, so the rest of the string is not
// scanned.
bool startsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

// The prefix "prefs.bin" also matches temp and aside files, so a result of exactly {"prefs.bin"}
// proves that none of them is left in the folder.
std::vector<std::string> namesStartingWith(const ScratchDir& dir, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& n : dir.names())
        if (startsWith(n, prefix)) out.push_back(n);
    return out;
}

class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Several tests provoke failures on purpose, so the echo is off while they run. Clearing
        // the history matters more: the tests count log lines, and lines from an earlier test
        // would be counted too.
        log::setEchoToStderr(false);
        log::clearHistory();
    }
    void TearDown() override { log::setEchoToStderr(true); }
    ScratchDir dir;
};

// isFloat decides which of the two value fields counts; the other one stays 0. The float is held
// as raw bits so that a NaN payload can be written down and compared exactly.
struct Stored {
    std::string key;
    bool isFloat;
    int intValue;
    std::uint32_t floatBits;
};

// "Sound" and "sound" differ in case and in type, so mixing them up shows in either getter. The
// key with a NUL passes its length, 3 + 1 + 6 = 10, because a plain literal would end at the NUL.
// The last key is not valid UTF-8, so keys must be handled as plain bytes.
const std::vector<Stored>& awkwardValues() {
    static const std::vector<Stored> v = {
        {"int.min", false, INT_MIN, 0},
        {"int.max", false, INT_MAX, 0},
        {"int.minus1", false, -1, 0},
        {"int.zero", false, 0, 0},
        {"float.minus1", true, 0, bitsOf(-1.0f)},
        {"float.minus0", true, 0, 0x80000000u},
        {"float.max", true, 0, bitsOf(FLT_MAX)},
        {"float.min", true, 0, bitsOf(FLT_MIN)},
        {"float.denormal", true, 0, 0x00000001u},
        {"float.inf", true, 0, 0x7F800000u},
        {"float.minus_inf", true, 0, 0xFF800000u},
        {"float.nan_payload", true, 0, 0x7FC12345u},
        {"float.signalling_nan", true, 0, 0x7F800001u},
        {"float.negative_nan", true, 0, 0xFFC00001u},
        {"Sound", false, 1, 0},
        {"sound", true, 0, bitsOf(0.25f)},
        {"line\nbreak", false, 11, 0},
        {std::string("nul\0inside", 10), false, 12, 0},
        {"tab\there", true, 0, bitsOf(3.5f)},
        {"", false, 13, 0},
        {"\xC3\xA9t\xC3\xA9 \xFF", false, 14, 0},
    };
    return v;
}

// Asks both getters, so a value stored under the right key with the wrong type fails as well. The
// defaults 123.0f, 77 and 9.0f must not appear in the table, or a missing key would look like a
// stored one.
void expectHolds(const PreferencesStore& store, const Stored& s) {
    if (s.isFloat) {
        EXPECT_EQ(bitsOf(store.getFloat(s.key, 123.0f)), s.floatBits) << "key '" << s.key << "'";
        EXPECT_EQ(store.getInt(s.key, 77), 77) << "float key read as int must give the default";
    } else {
        EXPECT_EQ(store.getInt(s.key, 77), s.intValue) << "key '" << s.key << "'";
        EXPECT_EQ(bitsOf(store.getFloat(s.key, 9.0f)), bitsOf(9.0f))
            << "int key read as float must give the default";
    }
}

TEST_F(PrefsStoreTest, ValuesSurviveReopenBitExact) {
    // A folder that does not exist yet: the store creates it.
    const auto file = dir.path() / "nested" / "deeper" / "prefs.bin";
    {
        // This block calls no flush(), so the reopen below relies on the store saving by itself,
        // at the latest when it is destroyed at the closing brace.
        PreferencesStore store(file);
        EXPECT_EQ(store.path(), file);
        store.setInt("retyped", 5);
        for (const auto& s : awkwardValues()) {
            if (s.isFloat)
                store.setFloat(s.key, std::bit_cast<float>(s.floatBits));
            else
                store.setInt(s.key, s.intValue);
        }
        // The key was an int until here. The last write must replace the type along with the
        // value, so after the reopen getInt gives its default -3 and not the old 5.
        store.setFloat("retyped", 2.5f);
        for (const auto& s : awkwardValues()) expectHolds(store, s);  // visible at once, before any save
    }
    PreferencesStore store(file);
    for (const auto& s : awkwardValues()) expectHolds(store, s);
    EXPECT_EQ(store.getFloat("retyped"), 2.5f);
    EXPECT_EQ(store.getInt("retyped", -3), -3);

    // entries() lists everything once, in byte order (0xC3 and 0xFF after ASCII, "" first).
    const auto all = store.entries();
    // The extra one is "retyped": 21 table rows and 1 make 22 entries.
    ASSERT_EQ(all.size(), awkwardValues().size() + 1);
    EXPECT_EQ(all.front().key, "");
    EXPECT_EQ(all.back().key, "\xC3\xA9t\xC3\xA9 \xFF");
    // Strictly less also rules out duplicates. std::string compares chars as unsigned, which is
    // why bytes from 0x80 up sort after ASCII.
    for (std::size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1].key, all[i].key);
    // Opening a store whose file does not exist yet must be as quiet as a good reload, since the
    // history covers both stores.
    EXPECT_FALSE(log::contains("prefs: "));
}

TEST_F(PrefsStoreTest, FlushPutsExactlyTheCurrentValuesOnDisk) {
    const auto file = dir / "prefs.bin";
    PreferencesStore store(file);
    store.setInt("TotalCoins", 250);
    store.setFloat("Music", 0.5f);
    store.setInt("TotalCoins", 300);
    // flush() must not return before the save is done, because the next step reads the file
    // directly while the store is still open.
    store.flush();
    // The file is complete while the store is still open, and holds exactly what the store holds.
    const auto bytes = readBytes(file);
    // The format has one byte sequence for a given list of entries, so whole files can be
    // compared. The overwritten 250 must leave no trace.
    EXPECT_EQ(bytes, serializePrefsFile(store.entries()));
    EXPECT_EQ(namesStartingWith(dir, "prefs.bin"), std::vector<std::string>{"prefs.bin"});
}

TEST_F(PrefsStoreTest, AbsentKeysAndTypeMismatchGiveTheDefault) {
    PreferencesStore store(dir / "prefs.bin");
    store.setInt("asInt", 4);
    store.setFloat("asFloat", 4.5f);
    store.setInt("Sound", 1);

    EXPECT_EQ(store.getInt("missing"), 0);
    EXPECT_EQ(store.getInt("missing", -8), -8);
    EXPECT_EQ(store.getFloat("missing"), 0.0f);
    EXPECT_EQ(store.getFloat("missing", 1.25f), 1.25f);
    // A type mismatch is never converted: the int 4 does not come back as 4.0f, and below the
    // float 4.5f does not come back as 4.
    EXPECT_EQ(store.getFloat("asInt", 6.5f), 6.5f);
    EXPECT_EQ(store.getFloat("asInt"), 0.0f);
    EXPECT_EQ(store.getInt("asFloat", 3), 3);
    EXPECT_EQ(store.getInt("asFloat"), 0);
    EXPECT_EQ(store.getInt("sound", 9), 9);  // keys are case sensitive
    EXPECT_EQ(store.getInt("Sound"), 1);
}

TEST_F(PrefsStoreTest, RefusesAKeyThatWouldOutgrowTheFile) {
    PreferencesStore store(dir / "prefs.bin");
    // The key alone is as long as the largest allowed file, so with header, entry fields and
    // checksum it cannot fit.
    const std::string hugeKey(prefs_file::kMaxFileBytes, 'k');
    store.setInt(hugeKey, 1);
    // The repeat checks that a refused key is logged once, not on each attempt.
    store.setInt(hugeKey, 2);
    EXPECT_EQ(store.getInt(hugeKey, -1), -1);
    EXPECT_EQ(log::count("prefs: refusing a new key"), 1);
    // A refusal must concern that key only; later writes still have to be accepted and saved.
    store.setInt("normal", 3);
    store.flush();
    PreferencesStore reopened(dir / "prefs.bin");
    EXPECT_EQ(reopened.getInt("normal"), 3);
}

TEST_F(PrefsStoreTest, LeftoverTempFilesOfDeadWritersAreRemovedLiveOnesKept) {
    const auto file = dir / "prefs.bin";
    writeBytes(file, serializePrefsFile(std::vector<PrefsEntry>{{"kept", false, 41, 0.0f}}));
    // A torn temp of a process that no longer exists (no pid is that large), and one of a live process
    // (our parent) that may be another instance saving right now.
    writeBytes(dir / "prefs.bin.tmp-2147483647-0", {std::byte{1}, std::byte{2}});
    // The process id in the temp name is what tells a dead writer from a live one. The parent is
    // used because it is running and is not this process.
    const std::string liveTemp = "prefs.bin.tmp-" + std::to_string(::getppid()) + "-0";
    writeBytes(dir / liveTemp, {std::byte{3}});
    writeBytes(dir / "other.txt", {std::byte{'x'}});
    PreferencesStore store(file);
    EXPECT_EQ(store.getInt("kept"), 41);
    // The list is in sorted order and names the whole folder, so it also shows that an unrelated
    // file is left alone.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"other.txt", "prefs.bin", liveTemp}));
}

// --- damaged files -------------------------------------------------------------------------------

std::vector<std::byte> sampleFile() {
    // The keys are given in byte order because the parser refuses entries that are out of order.
    // The result is 74 bytes: 20 header, 17 + 14 + 19 for the entries, 4 checksum.
    return serializePrefsFile(std::vector<PrefsEntry>{
        {"MainMenu", false, 1, 0.0f}, {"Music", true, 0, 0.75f}, {"TotalCoins", false, 1200, 0.0f}});
}

using prefs_test::putU32;

struct DamageCase {
    const char* name;
    std::vector<std::byte> bytes;
    const char* reason;  // what the log line must name
};

// Each case names the check expected to refuse it, so the list also pins the order of the checks:
// size, magic and length come before the checksum, and the checksum before the entries.
std::vector<DamageCase> damageCases() {
    std::vector<DamageCase> cases;
    cases.push_back({"empty", {}, "empty file"});
    {
        auto b = sampleFile();
        // This leaves 27 bytes: the header, the type, the key length and two letters of
        // "MainMenu". The length field still says 74, so the cut is noticed before any entry is
        // read.
        b.resize(prefs_file::kHeaderBytes + 7);  // cut inside the first entry
        cases.push_back({"truncated mid-entry", b, "length field does not match"});
    }
    {
        auto b = sampleFile();
        b[0] = std::byte{'X'};
        cases.push_back({"wrong magic", b, "bad magic"});
    }
    {
        auto b = sampleFile();
        // Byte 37 of 74 is the type byte of "Music". The expected reason is still the checksum,
        // which shows that entries are not looked at until it matches.
        b[b.size() / 2] ^= std::byte{0x10};
        cases.push_back({"flipped byte", b, "checksum mismatch"});
    }
    {
        auto b = sampleFile();
        // Offset 12 holds the total file size, here forged to 174. The checksum is now wrong too,
        // but the length is compared first.
        putU32(b, 12, static_cast<std::uint32_t>(b.size() + 100));
        cases.push_back({"length field larger than file", b, "length field does not match"});
    }
    {
        auto b = sampleFile();
        // Offset 16 holds the entry count. Without the new checksum on the next line the file
        // would be refused as a checksum mismatch and the count check would not be reached.
        putU32(b, 16, 0xFFFFFFFFu);
        putU32(b, b.size() - 4, crc32(std::span(b.data(), b.size() - 4)));  // a forger who fixes the CRC
        cases.push_back({"huge forged count", b, "entry count"});
    }
    {
        // A fixed seed gives the same bytes on every run, so the expected reason cannot change by
        // chance.
        std::mt19937 rng(1234);
        std::vector<std::byte> b(4096);
        for (auto& x : b) x = static_cast<std::byte>(rng() & 0xFFu);
        cases.push_back({"random garbage", b, "bad magic"});
    }
    {
        // One byte over the bound is the smallest size to be refused. The zeros have no valid
        // magic either, so the expected reason shows that the size is tested first.
        std::vector<std::byte> b(prefs_file::kMaxFileBytes + 1, std::byte{0});
        cases.push_back({"larger than the size bound", b, "file too large"});
    }
    return cases;
}

TEST_F(PrefsStoreTest, DamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    for (const auto& c : damageCases()) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder; otherwise the aside files of earlier cases would be
        // counted here.
        ScratchDir caseDir;
        const auto file = caseDir / "prefs.bin";
        writeBytes(file, c.bytes);
        log::clearHistory();
        {
            PreferencesStore store(file);
            EXPECT_TRUE(store.entries().empty());
            EXPECT_EQ(store.getInt("TotalCoins", -1), -1);

            const auto aside = namesStartingWith(caseDir, "prefs.bin.corrupt-");
            ASSERT_EQ(aside.size(), 1u);
            // The damaged file must be moved, not copied, and opening the store must not write a
            // new one in its place.
            EXPECT_FALSE(std::filesystem::exists(file));
            EXPECT_TRUE(readBytes(caseDir / aside[0]) == c.bytes)
                << "the aside copy must be the untouched file";

            const auto lines = log::lines();
            // This has to be an ASSERT: with no log line at all, lines.back() below would be
            // undefined behaviour.
            ASSERT_EQ(log::count("prefs: "), 1);
            const std::string& line = lines.back();
            EXPECT_NE(line.find(c.reason), std::string::npos) << line;
            EXPECT_NE(line.find((caseDir / aside[0]).string()), std::string::npos) << line;

            store.setInt("TotalCoins", 5);
            store.setFloat("Sound", 0.5f);
        }
        PreferencesStore reopened(file);
        EXPECT_EQ(reopened.getInt("TotalCoins"), 5);
        EXPECT_EQ(reopened.getFloat("Sound"), 0.5f);
        // The history was last cleared before the damaged file was opened, so the single line is
        // still the one about setting it aside.
        EXPECT_EQ(log::count("prefs: "), 1) << "the rewritten file must load cleanly";
    }
}

TEST_F(PrefsStoreTest, NeverOverwritesAnEarlierAsideFile) {
    const auto file = dir / "prefs.bin";
    writeBytes(file, {std::byte{'A'}});
    // The second is fixed at 1234 so that all three moves want the same name. The first gets it
    // plain, the next two get -1 and -2, and the one-byte contents show which file went where.
    auto first = moveFileAside(file, 1234, nullptr);
    writeBytes(file, {std::byte{'B'}});
    auto second = moveFileAside(file, 1234, nullptr);
    writeBytes(file, {std::byte{'C'}});
    auto third = moveFileAside(file, 1234, nullptr);
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->filename(), "prefs.bin.corrupt-1234");
    EXPECT_EQ(second->filename(), "prefs.bin.corrupt-1234-1");
    EXPECT_EQ(third->filename(), "prefs.bin.corrupt-1234-2");
    EXPECT_EQ(readBytes(*first), std::vector<std::byte>{std::byte{'A'}});
    EXPECT_EQ(readBytes(*second), std::vector<std::byte>{std::byte{'B'}});
    EXPECT_EQ(readBytes(*third), std::vector<std::byte>{std::byte{'C'}});

    // Through the store, with the current second already taken.
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // Three seconds in a row are taken because the clock may tick between reading it here and the
    // store reading it. Either way the store finds its first choice occupied.
    for (long long t = now; t < now + 3; ++t)
        writeBytes(dir / ("prefs.bin.corrupt-" + std::to_string(t)), {std::byte{'E'}});
    writeBytes(file, {std::byte{'D'}});
    PreferencesStore store(file);
    int earlier = 0, damaged = 0;
    for (const auto& n : namesStartingWith(dir, "prefs.bin.corrupt-")) {
        const auto b = readBytes(dir / n);
        // The comparison adds 1 for a match and 0 otherwise. Three E files and one D file at the
        // end mean that nothing was overwritten and the damaged file was kept.
        earlier += b == std::vector<std::byte>{std::byte{'E'}};
        damaged += b == std::vector<std::byte>{std::byte{'D'}};
    }
    EXPECT_EQ(earlier, 3);
    EXPECT_EQ(damaged, 1);
}

// --- failing disk --------------------------------------------------------------------------------

enum class Fault { None, Create, Write, Fsync, Close, Rename, FolderFsync };

// Real file operations with one step made to fail on demand. Also checks the save path's promises:
// every try uses a new temp file, and a file whose fsync failed is never synced again.
class FaultyOps : public PrefsFileOps {
public:
    // Atomic because the test thread changes it while the store's background writer may be in the
    // middle of a save.
    std::atomic<Fault> fault{Fault::None};

    int createExclusive(const std::filesystem::path& file, int& fd) override {
        std::lock_guard lock(mutex_);
        // The name is recorded before the fault is applied, so failed creations count as tries
        // too. insert() reports false when the name was used before.
        if (!tempNames_.insert(file.string()).second) reusedTemp_ = true;
        if (fault == Fault::Create) return ENOSPC;
        const int err = PrefsFileOps::createExclusive(file, fd);
        // sync() is given only a descriptor, so the path is remembered here to tell which file is
        // being synced.
        if (!err) fdPath_[fd] = file.string();
        return err;
    }
    int openDirectory(const std::filesystem::path& dir, int& fd) override {
        const int err = PrefsFileOps::openDirectory(dir, fd);
        std::lock_guard lock(mutex_);
        // Folders share one label, which lets sync() tell them from temp files.
        if (!err) fdPath_[fd] = "<folder>";
        return err;
    }
    int writeAll(int fd, std::span<const std::byte> data) override {
        if (fault == Fault::Write) {
            PrefsFileOps::writeAll(fd, data.first(data.size() / 2));  // a torn temp file, then the disk fills
            return ENOSPC;
        }
        return PrefsFileOps::writeAll(fd, data);
    }
    int sync(int fd) override {
        std::lock_guard lock(mutex_);
        const std::string path = fdPath_[fd];
        // This runs before the failure below is recorded, so a first failed sync does not count
        // against itself. The folder is exempt because every later save has to sync it again.
        // Paths are tracked rather than descriptors, since the system reuses descriptor numbers.
        if (failedSync_.count(path) && path != "<folder>") syncedAfterFailure_ = true;
        const bool folder = path == "<folder>";
        if ((fault == Fault::Fsync && !folder) || (fault == Fault::FolderFsync && folder)) {
            failedSync_.insert(path);
            return EIO;
        }
        return PrefsFileOps::sync(fd);
    }
    int close(int fd) override {
        {
            std::lock_guard lock(mutex_);
            // Erased before the real close: once the descriptor is closed, another thread may be
            // given the same number, and erasing afterwards could remove that new entry.
            fdPath_.erase(fd);
        }
        // The real close happens even under the fault, so the test leaks no descriptors; only the
        // result is replaced.
        const int err = PrefsFileOps::close(fd);
        return fault == Fault::Close ? EIO : err;
    }
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        // Nothing is moved, so both the old file and the finished temp file are still there and
        // the store has to remove the temp itself.
        if (fault == Fault::Rename) return EXDEV;
        return PrefsFileOps::rename(from, to);
    }
    int tempFilesCreated() {
        std::lock_guard lock(mutex_);
        return static_cast<int>(tempNames_.size());
    }
    bool brokePromises() {
        std::lock_guard lock(mutex_);
        return reusedTemp_ || syncedAfterFailure_;
    }

private:
    // Guards everything below it. The fault is atomic and can be read without the lock.
    std::mutex mutex_;
    std::map<int, std::string> fdPath_;
    std::set<std::string> tempNames_;
    std::set<std::string> failedSync_;
    bool reusedTemp_ = false;
    bool syncedAfterFailure_ = false;
};

TEST_F(PrefsStoreTest, FailedSaveKeepsTheOldFileAndLandsOnceTheDiskRecovers) {
    struct Case {
        Fault fault;
        const char* step;  // what the log line names
        bool oldFileKept;  // false when the failure comes after the rename
    };
    const Case cases[] = {
        {Fault::Create, "create temp file", true},         {Fault::Write, "write temp file", true},
        {Fault::Fsync, "fsync temp file", true},           {Fault::Close, "close temp file", true},
        {Fault::Rename, "rename over the old file", true}, {Fault::FolderFsync, "fsync folder", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        ScratchDir caseDir;
        const auto file = caseDir / "prefs.bin";
        // Shared with the store so that it is still alive for brokePromises() after the store has
        // been destroyed.
        auto ops = std::make_shared<FaultyOps>();
        log::clearHistory();
        {
            PreferencesStore store(file, ops);
            store.setInt("UnlockedLevels", 3);
            store.flush();
            const auto before = readBytes(file);
            ASSERT_TRUE(parsePrefsFile(before));

            // Set only after the flush above, so the bytes in `before` come from a completed save.
            ops->fault = c.fault;
            const int triesBefore = ops->tempFilesCreated();
            for (int i = 0; i < 6; ++i) {  // several failing saves, each pushed by a flush
                store.setInt("UnlockedLevels", 10 + i);
                store.flush();
            }
            // At least six, not exactly six, because background retries may add tries between the
            // flushes.
            EXPECT_GE(ops->tempFilesCreated() - triesBefore, 6);
            EXPECT_EQ(store.getInt("UnlockedLevels"), 15) << "memory keeps the newest value";
            if (c.oldFileKept) {
                // When only the folder sync fails, the rename has already put the new file in
                // place, so that case is not compared.
                EXPECT_EQ(readBytes(file), before);
            }
            EXPECT_EQ(namesStartingWith(caseDir, "prefs.bin"), std::vector<std::string>{"prefs.bin"})
                << "no temp file may be left behind";
            EXPECT_EQ(log::count("prefs: "), 1) << "one line for the failure, not one per try";
            EXPECT_EQ(log::count(c.step), 1);

            ops->fault = Fault::None;
            store.flush();  // a new attempt, even though nothing was written since the last failure
            EXPECT_EQ(log::count("prefs: saved"), 1);
        }
        // Asked after the store is gone, so the tries made while shutting down are covered as
        // well.
        EXPECT_FALSE(ops->brokePromises());
        PreferencesStore reopened(file);
        EXPECT_EQ(reopened.getInt("UnlockedLevels"), 15);
    }
}

TEST_F(PrefsStoreTest, BackgroundRetryWritesTheSnapshotWithoutAnotherWrite) {
    const auto file = dir / "prefs.bin";
    auto ops = std::make_shared<FaultyOps>();
    PreferencesStore store(file, ops);
    ops->fault = Fault::Fsync;
    store.setInt("TotalCoins", 99);
    // flush() returns although the save failed; it waits for an attempt, not for success.
    store.flush();
    ASSERT_FALSE(std::filesystem::exists(file));
    ops->fault = Fault::None;
    // No further writes or flushes: the writer's own retry must bring it to disk.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(file));
    // Parsing right after the file appears is sound because the rename shows only a finished file
    // under this name, never a half-written one.
    const auto parsed = parsePrefsFile(readBytes(file));
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 1u);
    EXPECT_EQ((*parsed)[0].intValue, 99);
}

TEST_F(PrefsStoreTest, ShutdownWithAFailingDiskGivesUpWithOneLine) {
    auto ops = std::make_shared<FaultyOps>();
    // Set before the store exists, so no attempt can succeed and the destructor meets a disk that
    // stays broken.
    ops->fault = Fault::Write;
    {
        PreferencesStore store(dir / "prefs.bin", ops);
        store.setInt("Gameplay", 1);
    }  // must return, not retry forever
    EXPECT_EQ(log::count("prefs: giving up"), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.bin"));
}

// --- where the store lives -----------------------------------------------------------------------

class ScopedEnv {
public:
    // The old value is copied at once because setenv may invalidate the pointer getenv returned. A
    // null value means the variable is unset. The name is kept as a pointer, so it must outlive
    // the object, as a string literal does.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    // Empty means the variable was not set, which differs from set to "". The destructor restores
    // each of the two as it was.
    std::optional<std::string> old_;
};

TEST_F(PrefsStoreTest, DataDirComesFromFlagThenEnvironmentThenSdl) {
    const auto flagDir = dir.path() / "from-flag" / "sub";
    const auto envDir = dir.path() / "from-env";
    const auto xdg = dir.path() / "xdg";
    {
        // Stays set for the whole block: the first call shows that the flag wins over it, the
        // second that it is used when the flag is empty.
        ScopedEnv env("ZELVORA_DATA_DIR", envDir.c_str());
        EXPECT_EQ(resolveDataDir(flagDir.string()), flagDir);
        EXPECT_TRUE(std::filesystem::is_directory(flagDir));
        EXPECT_EQ(resolveDataDir(""), envDir);
        EXPECT_TRUE(std::filesystem::is_directory(envDir));
    }
    {
        ScopedEnv env("ZELVORA_DATA_DIR", "");  // set but empty counts as not set
        // Points the fallback into the scratch folder, so the test does not create anything in the
        // user's real data folder.
        ScopedEnv home("XDG_DATA_HOME", xdg.c_str());
        const auto sdlDir = resolveDataDir("");
        EXPECT_EQ(sdlDir, xdg / "zelvora" / "zelvora");  // SDL's "<data home>/<org>/<app>", no trailing slash
        EXPECT_TRUE(std::filesystem::is_directory(sdlDir));
    }
    {
        // A relative flag is made absolute so log lines and `--prefs` name the real place.
        const auto resolved = resolveDataDir(std::filesystem::relative(flagDir).string() + "/");
        // Paths are compared element by element and a trailing slash adds an empty last element,
        // so this also checks that the slash was dropped.
        EXPECT_EQ(resolved, flagDir);
    }
}

}  // namespace
}  // namespace zv
