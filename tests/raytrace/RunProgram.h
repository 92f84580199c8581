#pragma once
// Runs an outside program for a test with an argument list and waits for it, and tells
// whether the outside programs the set-up installs are there.

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quorvel::test {

struct RunResult {
  bool started = false;
  int exitCode = -1;
  std::string output;  // standard output and error together
};

inline RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::string& workingDir, int timeoutMs = 120000) {
  QProcess process;
  QStringList list;
  for (const std::string& a : args) list << QString::fromStdString(a);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // POV-Ray looks for its user settings under HOME and complains without one.
  if (!env.contains("HOME")) env.insert("HOME", QString::fromStdString(workingDir));
  process.setProcessEnvironment(env);
  process.setWorkingDirectory(QString::fromStdString(workingDir));
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.setStandardInputFile(QProcess::nullDevice());
  process.start(QString::fromStdString(program), list);
  RunResult result;
  result.started = process.waitForStarted(10000);
  if (!result.started) return result;
  process.waitForFinished(timeoutMs);
  result.output = process.readAll().toStdString();
  result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return result;
}

inline bool IsExecutable(const std::string& path) {
  return !path.empty() && QFileInfo(QString::fromStdString(path)).isExecutable();
}

// Where scripts/setup.sh installs POV-Ray 3.7, its include files, ffmpeg and ffprobe. The
// tests that run them fail when one is missing, so that a gap in the set-up shows.
inline constexpr const char* kPovRay = "/usr/bin/povray";
inline constexpr const char* kPovInclude = "/usr/share/povray-3.7/include";
inline constexpr const char* kFfmpeg = "/usr/bin/ffmpeg";
inline constexpr const char* kFfprobe = "/usr/bin/ffprobe";

inline ::testing::AssertionResult Installed(const std::string& program) {
  if (IsExecutable(program)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << program << " is not installed (scripts/setup.sh)";
}

inline ::testing::AssertionResult PovRayInstalled() {
  if (!IsExecutable(kPovRay)) return Installed(kPovRay);
  if (QFileInfo::exists(QString(kPovInclude) + "/textures.inc"))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "POV-Ray's include files are not in " << kPovInclude
                                       << " (package povray-includes, scripts/setup.sh)";
}

}  // namespace quorvel::test
