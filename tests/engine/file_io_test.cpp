#include <gtest/gtest.h>

#include <filesystem>

#include "engine/common/file_io.h"
#include "test_files.h"

namespace tavrel::engine {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;
namespace fs = std::filesystem;

// A save replaces the file a link points at, keeps the file's access rights, and is not put
// off by a temp file an interrupted save left behind.
TEST(WriteFileAtomically, ReplacesTheLinkedFileKeepingItsRightsOverAStaleTemp) {
    TempDir dir;
    const std::string real = dir.File("real.ini");
    const std::string link = dir.File("link.ini");
    WriteBytes(real, "old");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, link);
    WriteBytes(real + ".tmp", "half a save");

    ASSERT_TRUE(WriteFileAtomically(link, "new").ok());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), "new");
    EXPECT_EQ(fs::status(real).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_FALSE(fs::exists(real + ".tmp"));

    const Status s = WriteFileAtomically(dir.File("no/such/folder.ini"), "x");
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.message().find("no/such/folder.ini"), std::string::npos) << s.message();
}

}  // namespace
}  // namespace tavrel::engine
