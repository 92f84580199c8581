// The single-instance lock inside one process; the end-to-end test with two real copies is in
// CommandLineTest.cpp.
#include "shell/SingleInstance.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "common/ChildProcess.h"
#include "common/TempFiles.h"

namespace quorvel {
namespace {

TEST(SingleInstance, HeldLockRefusesAnotherUntilReleased) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("quorvel.lock");
  auto first = std::make_unique<SingleInstance>(path);
  ASSERT_TRUE(first->TryAcquire());
  SingleInstance second(path);
  EXPECT_FALSE(second.TryAcquire());
  first.reset();
  SingleInstance third(path);
  EXPECT_TRUE(third.TryAcquire());
}

TEST(SingleInstance, NoPlaceForALockDoesNotKeepTheUserOut) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  SingleInstance instance(dir.filePath("no/such/directory/quorvel.lock"));
  EXPECT_TRUE(instance.TryAcquire());
}

// The lock is the system's, so it goes with the copy however that ends: a copy killed at once
// leaves no lock that keeps the user out.
TEST(SingleInstance, AKilledCopyLeavesNoLockBehind) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("quorvel.lock");
  const auto held = test::OutputOfChild([&]() -> std::optional<std::string> {
    SingleInstance copy(path);
    if (!copy.TryAcquire()) return std::nullopt;
    ::_exit(0);  // ends as abruptly as kill -9: no destructor runs, nothing is returned
  });
  EXPECT_EQ(held, std::string());
  SingleInstance next(path);
  EXPECT_TRUE(next.TryAcquire());
}

// What another user planted where the lock goes (a link, their own file, a pipe, a file
// naming pid 1) never keeps the user out, and a link is never followed.
TEST(SingleInstance, APlantedLockDoesNotKeepTheUserOut) {
  ASSERT_EQ(::geteuid(), 0u) << "the tests run as root, which may hand files to other users";
  test::TempDir dir;
  const std::string target = dir.Write("victim", "the user's own");
  const std::string link = dir.File("link.lock");
  std::filesystem::create_symlink(target, link);
  const std::string theirs = dir.Write("theirs.lock", "1\n");
  ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
  const std::string pipe = dir.File("pipe.lock");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& planted : {link, theirs, pipe}) {
    SCOPED_TRACE(planted);
    const auto outcome = test::OutputOfChild([&]() -> std::optional<std::string> {
      SingleInstance instance(QFile::decodeName(planted.c_str()));
      return instance.TryAcquire() ? "runs" : "already running";
    });
    EXPECT_EQ(outcome, "runs");
  }
  EXPECT_EQ(test::Slurp(target), "the user's own");
  // A folder for the lock that another user made first is not used at all.
  const std::string temp = dir.File("tmp");
  ASSERT_EQ(::mkdir(temp.c_str(), 0777), 0);
  const std::string folder = temp + "/quorvel-0";
  ASSERT_EQ(::mkdir(folder.c_str(), 0777), 0);
  ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
  const auto path = test::OutputOfChild([&]() -> std::optional<std::string> {
    ::unsetenv(kLockFileVariable);
    ::unsetenv("XDG_RUNTIME_DIR");
    ::setenv("TMPDIR", temp.c_str(), 1);
    return SingleInstance::DefaultLockPath().toStdString();
  });
  EXPECT_EQ(path, "");
}

TEST(SingleInstance, LockPathFromTheEnvironment) {
  ::setenv(kLockFileVariable, "/tmp/own/quorvel-test.lock", 1);
  EXPECT_EQ(SingleInstance::DefaultLockPath(), "/tmp/own/quorvel-test.lock");
  ::unsetenv(kLockFileVariable);
  const QString path = SingleInstance::DefaultLockPath();
  EXPECT_TRUE(path.endsWith(".lock")) << path.toStdString();
  EXPECT_NE(path, "/tmp/own/quorvel-test.lock");
}

}  // namespace
}  // namespace quorvel
