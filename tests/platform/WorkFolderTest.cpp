#include "platform/WorkFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/ChildProcess.h"
#include "common/TempFiles.h"
#include "platform/Files.h"
#include "platform/UserRuntimeFolder.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// The work folder of a child process, which ends normally afterwards (its exit runs the
// clean-up).
std::string WorkFolderOfAChild(bool writeAFile) {
  return test::OutputOfChild(
             [writeAFile]() -> std::optional<std::string> {
               const std::string folder = WorkFolder();
               if (writeAFile) test::Spit(WorkFilePath("viewvib.xyz"), "frames\r\n");
               return folder;
             },
             test::ChildExit::Normally)
      .value_or("child failed");
}

TEST(WorkFolder, IsTheUsersOwnUnderTheRuntimeFolder) {
  const std::string folder = WorkFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(WorkFolder(), folder) << "one folder for the whole run";
  const std::string runtime = UserRuntimeFolder().path;
  ASSERT_FALSE(runtime.empty());
  EXPECT_EQ(fs::path(folder).parent_path(), fs::path(runtime));
  EXPECT_NE(fs::canonical(folder), fs::canonical(CurrentDirectory()));
  struct stat info {};
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(info.st_uid, ::geteuid());
  EXPECT_EQ(WorkFilePath("qvx_temp.xyz"), JoinPath(folder, "qvx_temp.xyz"));
}

TEST(WorkFolder, EachRunningCopyHasItsOwnAndItGoesAtTheEnd) {
  const std::string first = WorkFolderOfAChild(true);
  const std::string second = WorkFolderOfAChild(false);
  ASSERT_NE(first, "child failed");
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second);
  EXPECT_NE(first, WorkFolder());
  EXPECT_FALSE(fs::exists(first)) << "removed with its files when the program ended";
  EXPECT_FALSE(fs::exists(second));
}

TEST(WorkFolder, IsMadeAgainAfterItWasRemoved) {
  const std::string folder = WorkFolder();
  test::Spit(WorkFilePath("kwfr1.bmp"), "BM");
  RemoveWorkFolder();
  EXPECT_FALSE(fs::exists(folder));
  const std::string again = WorkFolder();
  EXPECT_TRUE(fs::is_directory(again));
  EXPECT_NE(again, folder);
}

}  // namespace
}  // namespace quorvel
