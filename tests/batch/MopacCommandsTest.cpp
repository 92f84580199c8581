// The MOPAC commands of quorvel-batch on the real listings: what they write, the answers
// they give to the program's questions, and that what they write loads as the viewer
// loads it.
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "batch/BatchCommands.h"

namespace quorvel {
namespace {

struct Result {
  int status = -1;
  std::string out, err;
};

Result Batch(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  Result r;
  r.status = RunBatch(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

std::string Listing(const char* name) { return std::string(QUORVEL_MOPAC_DIR) + "/" + name; }

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::size_t CountLines(const std::string& text) {
  std::size_t n = 0;
  for (char c : text) n += c == '\n' ? 1 : 0;
  return n;
}

class MopacCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    dir_ = std::filesystem::temp_directory_path() /
           ("quorvel-batch-mopac-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

 private:
  std::filesystem::path dir_;
};

TEST_F(MopacCommands, PathWritesEveryPointAndKeepsAnExistingOutput) {
  const std::string listing = Listing("path_ethane_rot.out");
  const std::string before = Slurp(listing);
  const std::string out = Path("ethane.xyz");
  Result r = Batch({"path", listing, out});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(CountLines(Slurp(out)), 120U);
  // The line-ending conversion and the finishing questions are declined and said so.
  EXPECT_NE(r.err.find("This file has a line-length which is greater than expected"),
            std::string::npos);
  EXPECT_NE(r.err.find("Do you wish to view the output structure(s)?\n(answered No)\n"),
            std::string::npos);
  EXPECT_EQ(Slurp(listing), before);

  // The viewer's loader reads what was written.
  r = Batch({"info", out});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find("bonds")), "atoms 8\nsteps 12\n");

  // A second run keeps the file unless told to replace it.
  std::ofstream(out, std::ios::trunc) << "keep me\r\n";
  r = Batch({"lowest", listing, out});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Output file already exists. Do you wish to overwrite it\n(answered No)"),
            std::string::npos);
  EXPECT_EQ(Slurp(out), "keep me\r\n");
  r = Batch({"lowest", listing, out, "--overwrite"});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string lowest = "8\r\nFINAL HEAT OF FORMATION =        -18.13348 KCAL\r\n";
  EXPECT_EQ(Slurp(out).substr(0, lowest.size()), lowest);
}

TEST_F(MopacCommands, ExtractionsWriteTheirPoint) {
  struct Case {
    std::vector<std::string> args;
    const char* title;
  };
  const Case cases[] = {
      {{"highest", Listing("path_ethane_rot.out")},
       "FINAL HEAT OF FORMATION =        -16.70115 KCAL"},
      {{"lowest", Listing("path_propyne_dummy.out")},
       "FINAL HEAT OF FORMATION =         40.21990 KCAL"},
      {{"point", Listing("path_ethane_rot.out"), "3.5"},
       "FINAL HEAT OF FORMATION =        -17.42116 KCAL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    std::vector<std::string> args = c.args;
    args.push_back(Path("one.xyz"));
    args.emplace_back("--overwrite");
    const Result r = Batch(args);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string text = Slurp(Path("one.xyz"));
    const std::size_t start = text.find("\r\n") + 2;
    EXPECT_EQ(text.substr(start, text.find("\r\n", start) - start), c.title);
  }
  // A point number out of range is the program's message; one that is no number is a usage
  // error caught before anything is read.
  Result r = Batch({"point", Listing("path_ethane_rot.out"), "13", Path("p.xyz")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Step number out of range\nValid numbers are 1 to  12.\nPlease try again."),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Path("p.xyz")));
  r = Batch({"point", Listing("path_ethane_rot.out"), Path("p.xyz"), "3"});
  EXPECT_EQ(r.status, 2);
  EXPECT_FALSE(std::filesystem::exists(Path("3")));
}

TEST_F(MopacCommands, VibWritesTheAnimationOfAMode) {
  const std::string out = Path("vib.xyz");
  Result r = Batch({"vib", Listing("force_water.out"), out});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "1 : Freq.= 1742.643 (1/cm)\n");
  r = Batch({"info", out});
  EXPECT_EQ(r.out.substr(0, r.out.find("bonds")), "atoms 3\nsteps 20\n");

  r = Batch({"vib", Listing("force_butane.out"), "36", out});
  EXPECT_EQ(r.status, 1);  // vib.xyz exists
  EXPECT_NE(r.err.find("give --overwrite"), std::string::npos);
  r = Batch({"vib", Listing("force_butane.out"), "36", out, "--overwrite"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "36 : Freq.= 3182.578 (1/cm)\n");
  const std::string head = " 14 \r\nFrequency of vibration =  3182.578  (1/cm)\r\nC ";
  EXPECT_EQ(Slurp(out).substr(0, head.size()), head);

  r = Batch({"vib", Listing("force_butane.out"), "37", Path("other.xyz")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("vibration 37 is out of range; the file has 36 vibrations (1 to 36)"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Path("other.xyz")));
  EXPECT_EQ(Batch({"vib", Listing("force_water.out"), "one", out}).status, 2);
  EXPECT_EQ(Batch({"vib", Listing("force_water.out"), "--overwrite"}).status, 2);
}

TEST_F(MopacCommands, ModesListsTheVibrations) {
  Result r = Batch({"modes", Listing("force_hcn.out")});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "1 : Freq.= 855.7585 (1/cm)\n2 : Freq.= 856.0254 (1/cm)\n3 : Freq.= 2285.894 (1/cm)\n"
            "4 : Freq.= 3298.278 (1/cm)\n");
  EXPECT_EQ(r.err,
            "This molecule is linear therefore has 3N-5 vibrations (in this case N = 3 therefore "
            "there are 4 vibrations)\n");
  r = Batch({"modes", Listing("path_ethane_rot.out")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "This file does not contain vibrational information\n");
}

}  // namespace
}  // namespace quorvel
