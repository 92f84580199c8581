#pragma once
// Runs a quorvel-batch command line in this process, keeping its exit status and what it
// printed on standard output and standard error.

#include <sstream>
#include <string>
#include <vector>

#include "batch/BatchCommands.h"

namespace quorvel::batch_test {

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

}  // namespace quorvel::batch_test
