// quorvel-batch: the program's operations without a screen. The commands are listed in
// CommandTable.cpp.
#include <iostream>
#include <string>
#include <vector>

#include "batch/BatchCommands.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  return quorvel::RunBatch(args, std::cout, std::cerr);
}
