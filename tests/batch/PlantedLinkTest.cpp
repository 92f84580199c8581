// Another user plants a link in a folder everyone may write, named as the output of a batch
// command and pointing at one of the user's files: no writer replaces the file behind it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BatchRun.h"
#include "batch/BatchCommands.h"
#include "common/TempFiles.h"

namespace quorvel {
namespace {

using test::Batch;
using test::Slurp;
using test::TempDir;

std::string Listing(const char* name) { return std::string(QUORVEL_MOPAC_DIR) + "/" + name; }

TEST(BatchWriters, NoneWritesThroughAPlantedLink) {
  ASSERT_EQ(::geteuid(), 0u) << "the tests run as root, which may hand files to other users";
  TempDir home;
  const std::string bashrc = home.Write("bashrc", "the user's own");
  const std::string xyz = std::string(QUORVEL_EXAMPLES_DIR) + "/ethane_rotation.xyz";
  TempDir shared;
  ::chmod(shared.Path().c_str(), 01777);
  const auto planted = [&](const std::string& name) {
    const std::string link = shared.File(name);
    std::filesystem::remove(link);
    EXPECT_EQ(::symlink(bashrc.c_str(), link.c_str()), 0);
    EXPECT_EQ(::lchown(link.c_str(), 65534, 65534), 0);
    return link;
  };
  const std::vector<std::vector<std::string>> commands = {
      {"remove", xyz, "2", "1", planted("qvout.xyz")},
      {"insert", xyz, "1", "2", planted("qvout.xyz")},
      {"align", xyz, "1", "2", planted("qvout.xyz")},
      {"path", Listing("path_ethane_rot.out"), planted("qvout.xyz"), "--yes"},
      {"vib", Listing("force_water.out"), planted("qvout.xyz")},
      {"pov", xyz, "1", planted("qvout.pov")},
      {"monitor", xyz, "1", "2", planted("qvout.txt")},
      {"plot", xyz, planted("qvout.csv")},
      {"picture", xyz, "1", planted("qvout.png")},
      {"movie", xyz, planted("qvout.gif"), "--size", "32x32"},
  };
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command[0]);
    const auto run = Batch(command);
    EXPECT_NE(run.status, kExitOk);
    EXPECT_NE(run.err.find("symbolic link"), std::string::npos) << run.err;
    EXPECT_EQ(Slurp(bashrc), "the user's own");
  }
}

}  // namespace
}  // namespace quorvel
