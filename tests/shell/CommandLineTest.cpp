// End to end: the real program started on the offscreen platform with a command line. The
// program's test switches send every message to standard error and close the viewer after a
// moment, as the user's "Close Window" would.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <string>
#include <vector>

namespace {

struct ProgramRun {
  int exitCode = -1;
  bool finished = false;
  std::vector<std::string> messages;  // the "message: " lines, in order
};

ProgramRun StartProgram(const QStringList& arguments, int closeAfterMs = 300) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("QUORVEL_ECHO_MESSAGES", "1");
  env.insert("QUORVEL_CLOSE_AFTER_MS", QString::number(closeAfterMs));
  process.setProcessEnvironment(env);
  process.start(QUORVEL_EXE, arguments);
  ProgramRun run;
  if (!process.waitForStarted(10000)) return run;
  run.finished = process.waitForFinished(30000);
  if (!run.finished) {
    process.kill();
    process.waitForFinished(5000);
    return run;
  }
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
  const QString errors = QString::fromUtf8(process.readAllStandardError());
  for (const QString& line : errors.split('\n'))
    if (line.startsWith("message: ")) run.messages.push_back(line.mid(9).toStdString());
  return run;
}

std::string Data(const char* name) { return std::string(QUORVEL_TEST_DATA) + "/" + name; }

using Messages = std::vector<std::string>;

TEST(CommandLine, XyzFileOpensTheViewerAndClosingEndsTheProgram) {
  const std::string example = std::string(QUORVEL_EXAMPLES_DIR) + "/ethane_rotation.xyz";
  const ProgramRun run = StartProgram({QString::fromStdString(example)});
  ASSERT_TRUE(run.finished) << "closing the viewer did not end the program";
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.messages, Messages{});
}

TEST(CommandLine, TheViewerLoadsTheFileAtItsFirstPaint) {
  // Only a load reads far enough to find the third block's different atom count.
  const ProgramRun run = StartProgram({QString::fromStdString(Data("cmdline_uneven.xyz"))});
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.messages,
            Messages{"QUORVEL requires that all steps within the input file contain the same "
                     "number of atoms. The file you are attempting to read does not conform to "
                     "this requirement. Therefore only 2 steps have been read in."});
}

TEST(CommandLine, RefusedCommandLines) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString upper = dir.filePath("MOL.XYZ");
  ASSERT_TRUE(QFile::copy(QString::fromStdString(Data("cmdline_uneven.xyz")), upper));
  const QString folder = dir.filePath("folder.xyz");
  ASSERT_TRUE(QDir().mkdir(folder));
  const std::string unrecognised =
      "The file you are attempting to read does not have a recognizable extension (.xyz or "
      ".qlp)";
  const std::string startHint = "Start QUORVEL with a multi-step XYZ file: quorvel FILE.xyz";

  struct Case {
    const char* what;
    QStringList arguments;
    int exitCode;
    Messages messages;
  };
  // clang-format off
  const Case cases[] = {
      {"upper-case extension opens", {upper}, 0,
       {"QUORVEL requires that all steps within the input file contain the same number of "
        "atoms. The file you are attempting to read does not conform to this requirement. "
        "Therefore only 2 steps have been read in."}},
      {"not an XYZ file: the viewer stays open with the message",
       {QString::fromStdString(Data("cmdline_not_xyz.xyz"))}, 0,
       {"File does not contain correct XYZ format."}},
      {".qlp", {dir.filePath("path.qlp")}, 1,
       {"The ability to directly read in .qlp files is not implemented yet"}},
      {".QLP", {dir.filePath("PATH.QLP")}, 1,
       {"The ability to directly read in .qlp files is not implemented yet"}},
      {"mixed case is not recognised", {dir.filePath("mol.Xyz")}, 1, {unrecognised}},
      {"a trailing blank is not trimmed", {upper + " "}, 1, {unrecognised}},
      {"other extension", {dir.filePath("notes.txt")}, 1, {unrecognised}},
      {"missing file", {dir.filePath("missing.xyz")}, 1, {"File does not exist", startHint}},
      {"a folder cannot be opened", {folder}, 1, {"Error number 21 has occurred"}},
      {"no argument", {}, 0, {startHint}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgramRun run = StartProgram(c.arguments);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.messages, c.messages);
  }
}

}  // namespace
