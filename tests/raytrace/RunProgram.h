#pragma once
// Runs an outside program for a test with an argument list and waits for it.

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <cstdlib>
#include <string>
#include <vector>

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

}  // namespace quorvel::test
