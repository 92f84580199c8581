// End to end: the real program started on the offscreen platform with a command line. The
// program's test switches send every message to standard error and close the viewer after a
// moment, as the user's "Close Window" would (or press "&Quit" on the startup window). Every
// run has a single-instance lock of its own, so runs in parallel do not refuse each other.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <string>
#include <vector>

namespace {

struct ProgramRun {
  int exitCode = -1;
  bool finished = false;
  std::vector<std::string> messages;  // the "message: " lines, in order
  QString errors;                     // all of standard error
};

// The program's environment: offscreen, messages on standard error, and `lockPath` for the
// single-instance lock. `closeAfterMs` < 0 leaves the program running.
QProcessEnvironment ProgramEnvironment(const QString& lockPath, int closeAfterMs) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("QUORVEL_ECHO_MESSAGES", "1");
  env.insert("QUORVEL_LOCK_FILE", lockPath);
  // Edits kept from another run are not this run's business.
  env.insert("XDG_STATE_HOME", QFileInfo(lockPath).path());
  if (closeAfterMs >= 0) {
    env.insert("QUORVEL_CLOSE_AFTER_MS", QString::number(closeAfterMs));
  } else {
    env.remove("QUORVEL_CLOSE_AFTER_MS");
  }
  return env;
}

ProgramRun StartProgram(const QStringList& arguments, int closeAfterMs = 300,
                        QString lockPath = {}) {
  QTemporaryDir lockDir;
  if (lockPath.isEmpty()) lockPath = lockDir.filePath("quorvel.lock");
  QProcess process;
  process.setProcessEnvironment(ProgramEnvironment(lockPath, closeAfterMs));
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
  run.errors = QString::fromUtf8(process.readAllStandardError());
  for (const QString& line : run.errors.split('\n'))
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
                     "this requirement: step 3 has 3 atoms where the steps before it have 2. "
                     "Therefore only 2 steps have been read in."});
}

TEST(CommandLine, AMopacAuxFileOpensAsItsCycles) {
  // A file cut inside its third cycle: the warning shows that the .aux reader read it.
  QFile whole(QString(QUORVEL_MOPAC22_DAILY_DIR) + "/a_opt/opt_acetaldehyde_p9.aux");
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QByteArray text = whole.readAll();
  qsizetype at = 0;
  for (int i = 0; i < 3; ++i) at = text.indexOf("ATOM_X_UPDATED", at + 1);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile cut(dir.filePath("cut.aux"));
  ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
  cut.write(text.left(text.indexOf('\n', at + 80)));
  cut.close();
  const ProgramRun run = StartProgram({cut.fileName()});
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.messages,
            Messages{"Only the first 2 cycles of this .aux file could be read: ATOM_X_UPDATED "
                     "(line 64) announces 21 values and holds 3."});
}

TEST(CommandLine, RefusedCommandLines) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString upper = dir.filePath("MOL.XYZ");
  ASSERT_TRUE(QFile::copy(QString::fromStdString(Data("cmdline_uneven.xyz")), upper));
  const QString folder = dir.filePath("folder.xyz");
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString zero = dir.filePath("zero.xyz");  // reading it would never end
  ASSERT_TRUE(QFile::link("/dev/zero", zero));
  // xtb names its files so; the log of an optimisation is also a trajectory.
  const QString xtbLog = dir.filePath("xtbopt.log");
  ASSERT_TRUE(QFile::copy(QString(QUORVEL_TOOLS_DIR) + "/feco5_xtbopt.log", xtbLog));
  ASSERT_TRUE(QDir().mkdir(dir.filePath("run")));
  const QString xtbTrajectory = dir.filePath("run/xtb.trj");
  ASSERT_TRUE(QFile::copy(QString(QUORVEL_TOOLS_DIR) + "/feco5_xtbopt.log", xtbTrajectory));
  const std::string unrecognised =
      "The file you are attempting to read does not have a recognizable extension (.xyz, .out, "
      ".arc, .mop or .qlp)";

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
        "atoms. The file you are attempting to read does not conform to this requirement: step "
        "3 has 3 atoms where the steps before it have 2. Therefore only 2 steps have been read "
        "in."}},
      {"not an XYZ file: the viewer stays open with the message",
       {QString::fromStdString(Data("cmdline_not_xyz.xyz"))}, 0,
       {"File does not contain correct XYZ format."}},
      {"a MOPAC listing opens as its structures",
       {QString(QUORVEL_SHARED_DIR) + "/mopac22-daily/d_path/path_dce_step.out"}, 0, {}},
      {"a path's archive says what it lacks",
       {QString(QUORVEL_SHARED_DIR) + "/mopac22-daily/d_path/path_dce_step.arc"}, 0,
       {"This archive of a path holds only the heats of its points, no geometry; open the "
        "listing (.out) to see its points."}},
      // Every type the file reader lists opens: extended XYZ, xtb's log and trajectory.
      {".extxyz", {QString(QUORVEL_TOOLS_DIR) + "/nacl_charges.extxyz"}, 0, {}},
      {"xtbopt.log", {xtbLog}, 0, {}},
      {"xtb.trj", {xtbTrajectory}, 0, {}},
      {".qlp", {dir.filePath("path.qlp")}, 1,
       {"The ability to directly read in .qlp files is not implemented yet"}},
      {".QLP", {dir.filePath("PATH.QLP")}, 1,
       {"The ability to directly read in .qlp files is not implemented yet"}},
      {"mixed case is not recognised", {dir.filePath("mol.Xyz")}, 1, {unrecognised}},
      {"a trailing blank is not trimmed", {upper + " "}, 1, {unrecognised}},
      {"other extension", {dir.filePath("notes.txt")}, 1, {unrecognised}},
      {"missing file: the startup window follows", {dir.filePath("missing.xyz")}, 0,
       {"File does not exist"}},
      {"a folder: a clear message and the startup window follows", {folder}, 0,
       {"The file \"" + folder.toStdString() + "\" cannot be read: it is a folder."}},
      {"a device: the same", {zero}, 0,
       {"The file \"" + zero.toStdString() +
        "\" cannot be read: it is a device, a pipe or a socket, not a file."}},
      {"no argument: the startup window", {}, 0, {}},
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

TEST(CommandLine, WordsAreJoinedIntoOneFileName) {
  // Two words make one name with a blank, which must then exist as such.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString spaced = dir.filePath("two words.xyz");
  ASSERT_TRUE(QFile::copy(QString::fromStdString(Data("cmdline_uneven.xyz")), spaced));
  const ProgramRun run = StartProgram({dir.filePath("two"), "words.xyz"});
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_NE(run.messages[0].find("only 2 steps have been read in"), std::string::npos);
}

// Waits until `path` exists, for a program that is starting up.
bool WaitForFile(const QString& path, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!QFile::exists(path)) {
    if (clock.elapsed() > ms) return false;
    QThread::msleep(20);
  }
  return true;
}

// Collects what a running copy writes to standard error until `line` shows up in it.
bool WaitForLine(QProcess& copy, QString& seen, const QString& line, int ms = 20000) {
  QElapsedTimer clock;
  clock.start();
  while (!seen.contains(line)) {
    if (clock.elapsed() > ms || copy.state() != QProcess::Running) return false;
    copy.waitForReadyRead(100);
    seen += QString::fromUtf8(copy.readAllStandardError());
  }
  return true;
}

QString Example(const char* name) {
  return QString::fromStdString(std::string(QUORVEL_EXAMPLES_DIR) + "/" + name);
}

// A running copy stays open; a second launch with a file hands the file over (a name relative
// to the second launch's own folder) and ends, and the running copy opens it in another
// viewer.
TEST(SingleInstance, ASecondLaunchWithAFileOpensItInTheRunningCopy) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString lock = dir.filePath("quorvel.lock");
  QProcess first;
  first.setProcessEnvironment(ProgramEnvironment(lock, -1));
  first.start(QUORVEL_EXE, {Example("ethane_rotation.xyz")});
  ASSERT_TRUE(first.waitForStarted(10000));
  QString firstSays;
  ASSERT_TRUE(WaitForLine(first, firstSays, "viewer: " + Example("ethane_rotation.xyz")))
      << firstSays.toStdString();
  ASSERT_TRUE(WaitForFile(dir.filePath("quorvel.socket"), 20000)) << "no hand-over channel";

  QProcess second;
  second.setProcessEnvironment(ProgramEnvironment(lock, 300));
  second.setWorkingDirectory(QString::fromStdString(QUORVEL_EXAMPLES_DIR));
  second.start(QUORVEL_EXE, {"caffeine.xyz"});
  ASSERT_TRUE(second.waitForFinished(30000));
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(QString::fromUtf8(second.readAllStandardError()).count("message: "), 0);
  EXPECT_TRUE(WaitForLine(first, firstSays, "viewer: " + Example("caffeine.xyz")))
      << firstSays.toStdString();
  EXPECT_FALSE(firstSays.contains("message: ")) << firstSays.toStdString();
  EXPECT_EQ(first.state(), QProcess::Running);
  first.kill();
  first.waitForFinished(10000);
}

TEST(SingleInstance, ASecondProgramIsRefusedAndACrashedCopyDoesNotLockTheUserOut) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString lock = dir.filePath("quorvel.lock");

  QProcess first;
  first.setProcessEnvironment(ProgramEnvironment(lock, -1));
  first.start(QUORVEL_EXE, {});
  ASSERT_TRUE(first.waitForStarted(10000));
  ASSERT_TRUE(WaitForFile(dir.filePath("quorvel.socket"), 20000)) << "the first copy is not up";

  const ProgramRun second = StartProgram({}, 300, lock);
  ASSERT_TRUE(second.finished);
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_TRUE(second.errors.contains(
      "message: This program is already running.\nMultiple instances are not permitted.\n"))
      << second.errors.toStdString();
  EXPECT_EQ(first.state(), QProcess::Running) << "the first copy was disturbed";

  // A crash leaves the lock file and the channel behind; the next start takes both over.
  first.kill();
  ASSERT_TRUE(first.waitForFinished(10000));
  ASSERT_TRUE(QFile::exists(lock));
  ASSERT_TRUE(QFile::exists(dir.filePath("quorvel.socket")));
  QProcess third;
  third.setProcessEnvironment(ProgramEnvironment(lock, -1));
  third.start(QUORVEL_EXE, {Example("ethane_rotation.xyz")});
  ASSERT_TRUE(third.waitForStarted(10000));
  QString thirdSays;
  // Its viewer opens once it holds the lock and listens.
  ASSERT_TRUE(WaitForLine(third, thirdSays, "viewer: " + Example("ethane_rotation.xyz")))
      << thirdSays.toStdString();
  const ProgramRun fourth = StartProgram({Example("caffeine.xyz")}, -1, lock);
  ASSERT_TRUE(fourth.finished);
  EXPECT_EQ(fourth.exitCode, 0) << fourth.errors.toStdString();
  EXPECT_TRUE(WaitForLine(third, thirdSays, "viewer: " + Example("caffeine.xyz")))
      << thirdSays.toStdString();
  third.kill();
  third.waitForFinished(10000);
}

// A shutdown (SIGTERM), Ctrl+C (SIGINT) or a closed terminal (SIGHUP) ends the program as
// Quit does: it ends normally, so its lock is released and its work folder removed.
TEST(CommandLine, EndSignalsEndTheProgramCleanly) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString runtime = dir.filePath("run");
    ASSERT_TRUE(QDir().mkdir(runtime));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString lock = dir.filePath("quorvel.lock");
    QProcessEnvironment env = ProgramEnvironment(lock, -1);
    env.insert("XDG_RUNTIME_DIR", runtime);
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QUORVEL_EXE, {QString::fromStdString(std::string(QUORVEL_EXAMPLES_DIR) +
                                                       "/ethane_rotation.xyz")});
    ASSERT_TRUE(program.waitForStarted(10000));
    ASSERT_TRUE(WaitForFile(lock, 20000)) << "the program took no lock";
    QThread::msleep(500);
    ::kill(static_cast<pid_t>(program.processId()), signal);
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "ended by the signal itself";
    EXPECT_EQ(program.exitCode(), 0);
    const QStringList left =
        QDir(runtime + "/quorvel").entryList(QStringList{"quorvel-*"}, QDir::AllEntries);
    EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
  }
}

// A signal while a question is open ends the program at once, without answering the question
// for the user: here the offer of kept edits at the start, which stay kept.
TEST(CommandLine, AnEndSignalDuringAQuestionEndsTheProgram) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString kept = dir.filePath("quorvel/kept-edits/edited-4242.xyz");
  ASSERT_TRUE(QDir().mkpath(QFileInfo(kept).path()));
  for (const QString& folder : {dir.filePath("quorvel"), QFileInfo(kept).path()})
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  ASSERT_TRUE(QFile::copy(
      QString::fromStdString(std::string(QUORVEL_EXAMPLES_DIR) + "/ethane_rotation.xyz"), kept));
  QProcessEnvironment env = ProgramEnvironment(dir.filePath("quorvel.lock"), -1);
  env.remove("QUORVEL_ECHO_MESSAGES");  // a real question box, waiting for an answer
  QProcess program;
  program.setProcessEnvironment(env);
  program.start(QUORVEL_EXE, {});
  ASSERT_TRUE(program.waitForStarted(10000));
  QThread::msleep(1500);
  ASSERT_EQ(program.state(), QProcess::Running) << "the question is open";
  ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
  const bool ended = program.waitForFinished(20000);
  if (!ended) program.kill();
  ASSERT_TRUE(ended) << "the question kept the program running";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_TRUE(QFile::exists(kept));
}

}  // namespace
