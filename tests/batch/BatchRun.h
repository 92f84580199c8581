#pragma once
// Runs a quorvel-batch command line in this process, keeping its exit status and what it
// printed on standard output and standard error.

#include <gtest/gtest.h>
#include <QProcess>
#include <QStringList>
#include <sstream>
#include <string>
#include <vector>

#include "batch/BatchCommands.h"

namespace quorvel::test {

struct BatchRun {
  int status = -1;
  std::string out, err;
};

inline BatchRun Batch(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  BatchRun run;
  run.status = RunBatch(args, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

struct ToolRun {
  int exitCode = -1;
  std::string out, err;
};

// Runs the quorvel-batch binary itself (or `program`), as a user runs it, in
// `workingDirectory` when one is given.
inline ToolRun RunBatchTool(const std::vector<std::string>& args,
                            const std::string& workingDirectory = {},
                            const std::string& program = QUORVEL_BATCH_EXE) {
  QStringList list;
  for (const std::string& a : args) list << QString::fromStdString(a);
  QProcess process;
  if (!workingDirectory.empty())
    process.setWorkingDirectory(QString::fromStdString(workingDirectory));
  process.start(QString::fromStdString(program), list);
  EXPECT_TRUE(process.waitForFinished(60000)) << "quorvel-batch did not finish";
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "quorvel-batch crashed";
  ToolRun run;
  run.exitCode = process.exitCode();
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}

}  // namespace quorvel::test
