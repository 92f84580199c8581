// The MOPAC commands of quorvel-batch on the real listings: what they write, the answers
// they give to the program's questions, and that what they write loads as the viewer
// loads it.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "BatchRun.h"
#include "batch/BatchCommands.h"
#include "common/TempFiles.h"

namespace quorvel {
namespace {

using test::Batch;
using test::BatchRun;

std::string Listing(const char* name) { return std::string(QUORVEL_MOPAC_DIR) + "/" + name; }

using test::Slurp;

std::size_t CountLines(const std::string& text) {
  std::size_t n = 0;
  for (char c : text) n += c == '\n' ? 1 : 0;
  return n;
}

class MopacCommands : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return dir_.File(name); }

 private:
  test::TempDir dir_;
};

// --yes answers the questions about OUT and about the listing; the line-ending question, whose
// Yes would rewrite IN, is always answered No.
TEST_F(MopacCommands, PathWithYesNeverChangesItsInput) {
  std::string text = Slurp(Listing("path_ethane_rot.out"));
  // A carriage return at the start of a line far into the listing: the check flags it.
  std::size_t at = text.find('\n', 300);
  while (text.at(at + 1) == '\n') at = text.find('\n', at + 1);
  text.insert(at + 1, "\r");
  const std::string listing = Path("flagged.out");
  std::ofstream(listing, std::ios::binary) << text;
  const std::string old = CurrentDirectory();
  ASSERT_EQ(::chdir(Path("").c_str()), 0);  // where the conversion would keep its copy
  const BatchRun r = Batch({"path", listing, Path("out.xyz"), "--yes"});
  ASSERT_EQ(::chdir(old.c_str()), 0);
  EXPECT_NE(r.err.find("This file has a line-length which is greater than expected"),
            std::string::npos);
  EXPECT_EQ(Slurp(listing), text);
  EXPECT_FALSE(FileExists(Path("tempfile.tmp")));
}

TEST_F(MopacCommands, PathWritesEveryPointAndAnswersNoWithoutYes) {
  const std::string listing = Listing("path_ethane_rot.out");
  const std::string before = Slurp(listing);
  const std::string out = Path("ethane.xyz");
  BatchRun r = Batch({"path", listing, out});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(CountLines(Slurp(out)), 120U);
  // A listing written on Linux is read as it is, without a line-ending question; the tool
  // never offers to show the output, and says what it wrote.
  EXPECT_EQ(r.err.find("This file has a line-length which is greater than expected"),
            std::string::npos);
  EXPECT_EQ(r.err.find("Do you wish to view the output structure(s)?"), std::string::npos);
  EXPECT_EQ(r.err.find("Do you want to read"), std::string::npos);
  EXPECT_NE(r.err.find("All finished. " + out + " created.\n"), std::string::npos);
  EXPECT_EQ(Slurp(listing), before);

  // The viewer's loader reads what was written.
  r = Batch({"info", out});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find("bonds")), "atoms 8\nsteps 12\n");

  // An existing output is kept without --yes and replaced with it.
  std::ofstream(out, std::ios::trunc) << "keep me\r\n";
  r = Batch({"path", listing, out, "--lowest"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Output file already exists. Do you wish to overwrite it"),
            std::string::npos);
  EXPECT_EQ(Slurp(out), "keep me\r\n");
  r = Batch({"path", listing, out, "--lowest", "--yes"});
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
      {{Listing("path_ethane_rot.out"), "--highest"},
       "FINAL HEAT OF FORMATION =        -16.70115 KCAL"},
      {{Listing("path_propyne_dummy.out"), "--lowest"},
       "FINAL HEAT OF FORMATION =         40.21990 KCAL"},
      {{Listing("path_ethane_rot.out"), "--point", "3.5"},
       "FINAL HEAT OF FORMATION =        -17.42116 KCAL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    std::vector<std::string> args = {"path", c.args[0], Path("one.xyz")};
    args.insert(args.end(), c.args.begin() + 1, c.args.end());
    args.emplace_back("--yes");
    const BatchRun r = Batch(args);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string text = Slurp(Path("one.xyz"));
    const std::size_t start = text.find("\r\n") + 2;
    EXPECT_EQ(text.substr(start, text.find("\r\n", start) - start), c.title);
  }
  // A point number out of range is the program's message; one that is no number is a usage
  // error caught before anything is read.
  BatchRun r = Batch({"path", Listing("path_ethane_rot.out"), Path("p.xyz"), "--point", "13"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Step number out of range\nValid numbers are 1 to  12.\nPlease try again."),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Path("p.xyz")));
  const std::vector<std::vector<std::string>> bad = {
      {"path", Listing("path_ethane_rot.out"), Path("p.xyz"), "--point", "three"},
      {"path", Listing("path_ethane_rot.out"), Path("p.xyz"), "--point"},
      {"path", Listing("path_ethane_rot.out"), Path("p.xyz"), "--highest", "--lowest"},
      {"path", Listing("path_ethane_rot.out"), Path("p.xyz"), "--overwrite"},
      {"path", Listing("path_ethane_rot.out"), "--yes"},
  };
  for (const auto& args : bad) {
    r = Batch(args);
    EXPECT_EQ(r.status, 2) << args.back();
    EXPECT_FALSE(std::filesystem::exists(Path("p.xyz")));
  }
}

TEST_F(MopacCommands, VibWritesTheAnimationOfAModeAndPrintsTheList) {
  const std::string out = Path("vib.xyz");
  BatchRun r = Batch({"vib", Listing("force_water.out"), out});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "1 : Freq.= 1742.643 (1/cm)\n2 : Freq.= 3869.773 (1/cm)\n"
            "3 : Freq.= 3990.221 (1/cm)\n");
  r = Batch({"info", out});
  EXPECT_EQ(r.out.substr(0, r.out.find("bonds")), "atoms 3\nsteps 20\n");

  // Written over the earlier file, as the program's own "viewvib.xyz" is.
  r = Batch({"vib", Listing("force_butane.out"), out, "--mode", "36"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(CountLines(r.out), 36U);
  EXPECT_NE(r.out.find("36 : Freq.= 3182.578 (1/cm)\n"), std::string::npos);
  const std::string head = " 14 \r\nFrequency of vibration =  3182.578  (1/cm)\r\nC ";
  EXPECT_EQ(Slurp(out).substr(0, head.size()), head);

  r = Batch({"vib", Listing("force_hcn.out"), Path("hcn.xyz")});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "This molecule is linear therefore has 3N-5 vibrations (in this case N = 3 therefore "
            "there are 4 vibrations)\n");

  r = Batch({"vib", Listing("force_butane.out"), Path("other.xyz"), "--mode", "37"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("vibration 37 is out of range; the file has 36 vibrations (1 to 36)"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Path("other.xyz")));
  r = Batch({"vib", Listing("path_ethane_rot.out"), Path("other.xyz")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "This file does not contain vibrational information\n");
  EXPECT_EQ(Batch({"vib", Listing("force_water.out"), out, "--mode", "one"}).status, 2);
  EXPECT_EQ(Batch({"vib", Listing("force_water.out"), "--mode", "2"}).status, 2);
}

}  // namespace
}  // namespace quorvel
