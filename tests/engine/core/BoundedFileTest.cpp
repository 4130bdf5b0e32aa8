// The one reader every file goes through: what it refuses, with the line it gives, without blocking.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/BoundedFile.h"
#include "tests/engine/core/PrefsTestSupport.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using prefs_test::ScratchDir;

TEST(BoundedFile, RefusesWhatIsNotASmallRegularFileWithOneReason) {
    ScratchDir dir;
    // The unnamed stream closes at the end of this statement, so the ten bytes are in the file
    // before it is read.
    std::ofstream(dir / "ten.txt") << "0123456789";
    // Opening a FIFO for reading normally waits for a writer, so a reader that opened it plainly
    // would hang here.
    ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0);  // nobody ever writes to it
    fs::create_directories(dir / "folder.json");
    struct Case {
        fs::path path;
        size_t limit;
        const char* says;
    };
    // The last row is one byte over: 10 against a limit of 9. Further down the same file passes
    // with a limit of 10, so the limit itself is allowed.
    const Case cases[] = {
        {dir / "missing.json", 100, "cannot open it (No such file or directory)"},
        {dir / "pipe.json", 100, "is not a regular file (a FIFO)"},
        {dir / "folder.json", 100, "is not a regular file (a folder)"},
        {"/dev/zero", 100, "is not a regular file (a character device)"},
        {dir / "ten.txt", 9, "is 10 bytes, more than the limit of 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        std::string error;
        EXPECT_FALSE(readFileText(c.path, c.limit, error));
        EXPECT_EQ(error, c.says);
        EXPECT_FALSE(readFileBytes(c.path, c.limit, error));
        EXPECT_EQ(error, c.says);
    }
    std::string error;
    auto text = readFileText(dir / "ten.txt", 10, error);  // exactly at the limit
    ASSERT_TRUE(text) << error;
    EXPECT_EQ(*text, "0123456789");
    std::ofstream(dir / "empty.txt");
    // An empty file is a success even with a limit of 0. The fallback holds one byte, so a refusal
    // would not compare equal to the empty result.
    EXPECT_EQ(readFileBytes(dir / "empty.txt", 0, error).value_or(std::vector<uint8_t>{1}), std::vector<uint8_t>{});
}

TEST(BoundedFile, InsideFolderFollowsEveryLink) {
    ScratchDir outside, content;
    fs::create_directories(content / "scenes");
    std::ofstream(content / "scenes/Real.json") << "{}";
    std::ofstream(outside / "Foreign.json") << "{}";
    // The link's own path lies under content but its target does not; the target decides.
    fs::create_symlink(outside / "Foreign.json", content / "scenes/Linked.json");
    fs::create_symlink(content / "scenes/Real.json", content / "scenes/Alias.json");
    fs::create_symlink(outside.path(), content / "elsewhere");
    EXPECT_TRUE(isInsideFolder(content.path(), content / "scenes/Real.json"));
    EXPECT_TRUE(isInsideFolder(content.path(), content / "scenes/Alias.json")) << "a link that stays inside";
    // Nothing exists at this path, so a file can be judged before it is made.
    EXPECT_TRUE(isInsideFolder(content.path(), content / "scenes/NotYet.json"));
    EXPECT_FALSE(isInsideFolder(content.path(), content / "scenes/Linked.json"));
    EXPECT_FALSE(isInsideFolder(content.path(), content / "elsewhere/Foreign.json")) << "a linked folder";
    // From scenes the first step up reaches content and the second its parent, so x.json lands
    // outside without any link.
    EXPECT_FALSE(isInsideFolder(content.path(), content / "scenes/../../x.json"));
    EXPECT_EQ(describeFileKind(content / "scenes/Real.json"), "a regular file");
    EXPECT_EQ(describeFileKind(content / "scenes"), "a folder");
}

}  // namespace
}  // namespace zv
