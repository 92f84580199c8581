// Edits nobody saved outlive a copy of the program that was ended by a signal or died: they
// are kept, the dead copy's work folder goes, and the next start offers them back.
#include "shell/KeptEdits.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "analysis/StepEditing.h"
#include "common/ChildProcess.h"
#include "common/TempFiles.h"
#include "platform/Files.h"
#include "platform/WorkFolder.h"
#include "platform/doubles/ScriptedDialogs.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using test::Slurp;
using test::TempDir;

// A runtime folder and a state folder of the test's own; each case runs in a child, so the
// environment and the child's work folder are its alone.
struct KeptEditsTest : ::testing::Test {
  void SetUp() override {
    runtime = root.File("run");
    state = root.File("state");
    ::mkdir(runtime.c_str(), 0700);
    ::mkdir(state.c_str(), 0700);
  }
  std::string InChild(const std::function<std::string()>& run) {
    return test::OutputOfChild([&]() -> std::optional<std::string> {
             ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
             ::setenv("XDG_STATE_HOME", state.c_str(), 1);
             return run();
           })
        .value_or("child failed");
  }
  std::string Kept(long pid) const {
    return state + "/quorvel/kept-edits/edited-" + std::to_string(pid) + ".xyz";
  }

  TempDir root;
  std::string runtime, state;
};

// A process id that no process has any more.
long DeadProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST_F(KeptEditsTest, TheWorkFolderOfACopyThatDiedGoesAndItsEditsAreKept) {
  const long dead = DeadProcess();
  const std::string folders = runtime + "/quorvel";
  ::mkdir(folders.c_str(), 0700);
  const std::string deadFolder = folders + "/quorvel-" + std::to_string(dead) + "-abcdef";
  const std::string liveFolder = folders + "/quorvel-" + std::to_string(::getpid()) + "-ghijkl";
  fs::create_directory(deadFolder);
  fs::create_directory(liveFolder);
  test::Spit(deadFolder + "/" + kTempXyzName, "1\r\nedited\r\nC 0 0 0\r\n");
  test::Spit(deadFolder + "/viewvib.xyz", "frames");
  // A second viewer of the dead copy had edits of its own.
  fs::create_directory(deadFolder + "/viewer2");
  test::Spit(deadFolder + "/viewer2/" + kTempXyzName, "1\r\nsecond viewer\r\nN 0 0 0\r\n");
  test::Spit(liveFolder + "/" + kTempXyzName, "still being edited");

  EXPECT_EQ(InChild([] {
              SweepEndedCopies();
              return std::string("swept");
            }),
            "swept");
  EXPECT_FALSE(fs::exists(deadFolder));
  EXPECT_EQ(Slurp(liveFolder + "/" + kTempXyzName), "still being edited");
  EXPECT_EQ(Slurp(Kept(dead)), "1\r\nedited\r\nC 0 0 0\r\n");
  const std::string second =
      state + "/quorvel/kept-edits/edited-" + std::to_string(dead) + "-2.xyz";
  EXPECT_EQ(Slurp(second), "1\r\nsecond viewer\r\nN 0 0 0\r\n");
  struct stat info {};
  ASSERT_EQ(::stat((state + "/quorvel/kept-edits").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(KeptEditsTest, AnEndBySignalKeepsOnlyUnsavedEdits) {
  const std::string outcome = InChild([this] {
    AppState app;
    app.CurrentFile = WorkFilePath(kTempXyzName);
    test::Spit(app.CurrentFile, "edited");
    KeepUnsavedEdits(app);  // nothing edited
    std::string seen = FileExists(Kept(::getpid())) ? "kept " : "not kept ";
    app.edited = {app.CurrentFile, "/data/mol.xyz", false};
    KeepUnsavedEdits(app);
    return seen + Slurp(Kept(::getpid()));
  });
  EXPECT_EQ(outcome, "not kept edited");
}

TEST_F(KeptEditsTest, TheNextStartOffersTheKeptEditsBack) {
  const std::string kept = Kept(4242);
  fs::create_directories(fs::path(kept).parent_path());
  test::Spit(kept, "1\r\nedited\r\nC 0 0 0\r\n");
  const std::string question =
      "QUORVEL ended before an edited sequence was saved; it was kept as " + kept +
      ".\n\nOpen it now? No keeps it there for another time.";
  // No: it stays for another time.
  EXPECT_EQ(InChild([] {
              ScriptedDialogs dialogs;
              dialogs.answers.push_back(Answer::No);
              const TakenBackEdits taken = OfferKeptEdits(dialogs);
              return taken.workFile + "|" + dialogs.Texts().at(0);
            }),
            "|" + question);
  EXPECT_TRUE(FileExists(kept));
  // Yes: it becomes this run's edited sequence.
  EXPECT_EQ(InChild([] {
              ScriptedDialogs dialogs;
              dialogs.answers.push_back(Answer::Yes);
              const TakenBackEdits taken = OfferKeptEdits(dialogs);
              return std::string(taken.workFile == WorkFilePath(kTempXyzName) ? "work file " : "") +
                     taken.name + " " + Slurp(taken.workFile);
            }),
            "work file edited-4242.xyz 1\r\nedited\r\nC 0 0 0\r\n");
  EXPECT_FALSE(FileExists(kept));
}

}  // namespace
}  // namespace quorvel
