// The single-instance lock inside one process; the end-to-end test with two real copies is in
// CommandLineTest.cpp.
#include "shell/SingleInstance.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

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
