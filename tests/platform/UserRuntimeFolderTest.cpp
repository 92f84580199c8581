#include "platform/UserRuntimeFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "common/TempFiles.h"
#include "platform/Files.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedVariable() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(UserRuntimeFolder, IsMadeInTheSessionsRuntimeFolderOrTheTemporaryFolder) {
  TempDir runtime;
  ::chmod(runtime.Path().c_str(), 0700);
  {
    ScopedVariable xdg("XDG_RUNTIME_DIR", runtime.Path().c_str());
    const RuntimeFolder folder = UserRuntimeFolder();
    EXPECT_EQ(folder.path, runtime.File("quorvel")) << folder.problem;
    EXPECT_EQ(ModeOf(folder.path), 0700u);
  }
  // A session folder others may enter is not the user's own: the temporary folder serves.
  TempDir temp;
  ::chmod(runtime.Path().c_str(), 0755);
  for (const char* value : {static_cast<const char*>(nullptr), runtime.Path().c_str()}) {
    ScopedVariable xdg("XDG_RUNTIME_DIR", value);
    ScopedVariable tmp("TMPDIR", temp.Path().c_str());
    const RuntimeFolder folder = UserRuntimeFolder();
    EXPECT_EQ(folder.path, temp.File("quorvel-" + std::to_string(::geteuid()))) << folder.problem;
    EXPECT_EQ(ModeOf(folder.path), 0700u);
  }
}

// Another user who makes the folder first, or plants a link in its place, gets nothing: the
// folder is refused, never used. A folder of the user's own that others may enter is closed.
TEST(UserRuntimeFolder, RefusesAFolderSomebodyElsePlanted) {
  ASSERT_EQ(::geteuid(), 0u) << "the tests run as root, which may hand files to other users";
  TempDir temp;
  ScopedVariable xdg("XDG_RUNTIME_DIR", nullptr);
  ScopedVariable tmp("TMPDIR", temp.Path().c_str());
  const std::string planted = temp.File("quorvel-0");

  ASSERT_EQ(::mkdir(planted.c_str(), 0777), 0);
  ASSERT_EQ(::chown(planted.c_str(), 65534, 65534), 0);
  RuntimeFolder folder = UserRuntimeFolder();
  EXPECT_EQ(folder.path, "");
  EXPECT_EQ(folder.problem, planted + " belongs to another user");
  ASSERT_EQ(::rmdir(planted.c_str()), 0);

  TempDir elsewhere;
  fs::create_directory_symlink(elsewhere.Path(), planted);
  folder = UserRuntimeFolder();
  EXPECT_EQ(folder.path, "");
  EXPECT_EQ(folder.problem, planted + " is not a folder but a link or a file");
  fs::remove(planted);

  ASSERT_EQ(::mkdir(planted.c_str(), 0755), 0);
  folder = UserRuntimeFolder();
  EXPECT_EQ(folder.path, planted);
  EXPECT_EQ(ModeOf(planted), 0700u);
}

}  // namespace
}  // namespace quorvel
