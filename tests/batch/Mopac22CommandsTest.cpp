// quorvel-batch `path` and `vib` on MOPAC v22 listings: the same commands, answers and
// output forms as for MOPAC 7 listings.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BatchRun.h"
#include "common/TempFiles.h"

namespace quorvel {
namespace {

using test::Batch;
using test::BatchRun;
using test::Slurp;

std::string Listing(const char* name) { return std::string(QUORVEL_MOPAC22_DIR) + "/" + name; }

// The second line of the first step: its title.
std::string FirstTitle(const std::string& text) {
  const std::size_t start = text.find("\r\n") + 2;
  return text.substr(start, text.find("\r\n", start) - start);
}

class Mopac22Commands : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return dir_.File(name); }

 private:
  test::TempDir dir_;
};

TEST_F(Mopac22Commands, PathConvertsEveryPointOrOne) {
  const std::string listing = Listing("path_propyne_dummy.out");
  const std::string before = Slurp(listing);
  BatchRun r = Batch({"path", listing, Path("all.xyz")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Slurp(listing), before);
  r = Batch({"info", Path("all.xyz")});
  EXPECT_EQ(r.out.substr(0, r.out.find("bonds")), "atoms 7\nsteps 9\n");
  const std::string head =
      "7\r\nFINAL HEAT OF FORMATION =         40.18817 KCAL\r\n"
      "C        0.000000000     0.000000000     0.000000000    -.192528 \r\n";
  EXPECT_EQ(Slurp(Path("all.xyz")).substr(0, head.size()), head);

  struct Case {
    std::vector<std::string> options;
    const char* title;
  };
  const Case cases[] = {
      {{"--highest"}, "FINAL HEAT OF FORMATION =        -50.99558 KCAL/MOL =    -213.36552 KJ/MOL"},
      {{"--lowest"}, "FINAL HEAT OF FORMATION =        -51.89850 KCAL/MOL =    -217.14334 KJ/MOL"},
      {{"--point", "2"},
       "FINAL HEAT OF FORMATION =        -51.12196 KCAL/MOL =    -213.89426 KJ/MOL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.front());
    std::filesystem::remove(Path("one.xyz"));
    std::vector<std::string> args = {"path", Listing("path_methanol_torsion.out"), Path("one.xyz")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    r = Batch(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(FirstTitle(Slurp(Path("one.xyz"))), c.title);
  }
  r = Batch({"path", Listing("path_methanol_torsion.out"), Path("p.xyz"), "--point", "14"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Valid numbers are 1 to  13."), std::string::npos);
  // A FORCE listing holds no path, and says so.
  r = Batch({"path", Listing("force_hcn.out"), Path("p.xyz")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Input file does not contain points on a reaction path."),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Path("p.xyz")));
}

TEST_F(Mopac22Commands, VibWritesTheAnimationOfAModeAndPrintsTheList) {
  const std::string out = Path("vib.xyz");
  BatchRun r = Batch({"vib", Listing("force_formaldehyde.out"), out, "--mode", "4"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "1 : Freq.= 1068.6 (1/cm)\n2 : Freq.= 1098.6 (1/cm)\n3 : Freq.= 1289.1 (1/cm)\n"
            "4 : Freq.= 1986.7 (1/cm)\n5 : Freq.= 2999.4 (1/cm)\n6 : Freq.= 3024.3 (1/cm)\n");
  const std::string head =
      " 4 \r\nFrequency of vibration =  1986.7  (1/cm)\r\nC             -.6019         0 "
      "            0             .297444 \r\n";
  EXPECT_EQ(Slurp(out).substr(0, head.size()), head);
  r = Batch({"info", out});
  EXPECT_EQ(r.out.substr(0, r.out.find("bonds")), "atoms 4\nsteps 20\n");

  r = Batch({"vib", Listing("force_hcn.out"), Path("hcn.xyz")});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "This molecule is linear therefore has 3N-5 vibrations (in this case N = 3 therefore "
            "there are 4 vibrations)\n");
  r = Batch({"vib", Listing("force_butane.out"), Path("other.xyz"), "--mode", "37"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("vibration 37 is out of range; the file has 36 vibrations (1 to 36)"),
            std::string::npos);
  r = Batch({"vib", Listing("path_propyne_dummy.out"), Path("other.xyz")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "This file does not contain vibrational information\n");
  EXPECT_FALSE(std::filesystem::exists(Path("other.xyz")));
}

TEST_F(Mopac22Commands, AListingOfAnUnknownVersionIsRefused) {
  std::string text = Slurp(Listing("path_propyne_dummy.out"));
  text.replace(text.find("MOPAC v22.0.6"), 13, "MOPAC2012    ");
  const std::string listing = Path("mopac2012.out");
  test::Spit(listing, text);
  const BatchRun r = Batch({"path", listing, Path("p.xyz")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("This listing was written by a version of MOPAC that QUORVEL cannot "
                       "read:\nMOPAC2012\n"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(std::filesystem::exists(Path("p.xyz")));
  const BatchRun v = Batch({"vib", listing, Path("v.xyz")});
  EXPECT_EQ(v.status, 1);
  EXPECT_NE(v.err.find("cannot read:\nMOPAC2012\n"), std::string::npos) << v.err;
}

}  // namespace
}  // namespace quorvel
