// quorvel-batch plot and spectrum: the tables hold the listing's own numbers, the pictures are
// drawn (by the drawing program beside the tool) at the size asked, bad options are refused.
#include <gtest/gtest.h>
#include <QImage>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BatchRun.h"
#include "batch/BatchCommands.h"
#include "common/TempFiles.h"
#include "model/numbers.h"

namespace quorvel {
namespace {

using test::Batch;
using test::BatchRun;
using test::RunBatchTool;
using test::TempDir;

std::string Listing(const char* name) { return std::string(QUORVEL_MOPAC_DIR) + "/" + name; }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
    lines.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  return lines;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// The numbers after `marker` on the listing's lines that hold it, in file order.
std::vector<double> NumbersAfter(const std::string& listing, const std::string& marker) {
  std::vector<double> out;
  for (const std::string& line : Lines(test::Slurp(listing))) {
    const std::size_t at = line.find(marker);
    if (at != std::string::npos) out.push_back(ReadLeadingNumber(line.substr(at + marker.size())));
  }
  return out;
}

TEST(BatchPlot, TheTableOfAConvertedPathHoldsTheHeatsOfTheListing) {
  TempDir dir;
  const std::string xyz = dir.File("ethane.xyz"), csv = dir.File("ethane.csv");
  ASSERT_EQ(Batch({"path", Listing("path_ethane_rot.out"), xyz}).status, kExitOk);
  const BatchRun run = Batch({"plot", xyz, csv, "--monitor", "3", "1", "2", "6"});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  const std::vector<std::string> lines = Lines(test::Slurp(csv));
  ASSERT_EQ(lines.front(),
            "step,energy,relative energy,unit,At1-At2 (A),At2-At3 (A),At1-At2-At3 (deg.),"
            "At3-At4 (A),At2-At3-At4 (deg.),At1-At2-At3-At4 (deg.)");
  const std::vector<double> heats =
      NumbersAfter(Listing("path_ethane_rot.out"), "FINAL HEAT OF FORMATION =");
  ASSERT_EQ(heats.size(), 12U);
  ASSERT_EQ(lines.size(), 13U);
  for (std::size_t p = 0; p < heats.size(); ++p) {
    const std::vector<std::string> f = Fields(lines[p + 1]);
    ASSERT_EQ(f.size(), 10U);
    EXPECT_EQ(f[0], IntegerText(static_cast<std::int64_t>(p) + 1));
    EXPECT_DOUBLE_EQ(ReadLeadingNumber(f[1]), heats[p]) << p;
    EXPECT_NEAR(ReadLeadingNumber(f[2]), heats[p] - heats[0], 1e-9);
    EXPECT_EQ(f[3], "kcal/mol");
  }
  // The dihedral scan: 60 degrees at the first point, 10 more at each.
  EXPECT_NEAR(std::abs(ReadLeadingNumber(Fields(lines[1])[9])), 60.0, 0.5);
  EXPECT_NEAR(std::abs(ReadLeadingNumber(Fields(lines[2])[9])), 70.0, 0.5);

  // In kJ/mol the same heats times 4.184, to the 4 decimals of a listing's kJ/mol.
  ASSERT_EQ(Batch({"plot", xyz, csv, "--unit", "kj"}).status, kExitOk);
  EXPECT_NEAR(ReadLeadingNumber(Fields(Lines(test::Slurp(csv))[1])[1]), heats[0] * 4.184, 5e-5);
}

TEST(BatchSpectrum, TheTableHoldsTheFrequenciesAndSquaredDipoles) {
  TempDir dir;
  const std::string csv = dir.File("butane.csv");
  const BatchRun run = Batch({"spectrum", Listing("force_butane.out"), csv});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  const std::vector<std::string> lines = Lines(test::Slurp(csv));
  ASSERT_EQ(lines.size(), 37U);
  const std::vector<double> dipoles = NumbersAfter(Listing("force_butane.out"), " T-DIPOLE ");
  const std::vector<double> freqs = NumbersAfter(Listing("force_butane.out"), " FREQ. ");
  ASSERT_EQ(dipoles.size(), 36U);
  for (std::size_t m = 0; m < 36; ++m) {
    const std::vector<std::string> f = Fields(lines[m + 1]);
    EXPECT_NEAR(ReadLeadingNumber(f[1]), freqs[m], 0.006) << m;  // the table has 3 decimals
    EXPECT_NEAR(ReadLeadingNumber(f[3]), dipoles[m] * dipoles[m], 1e-7) << m;
  }
}

TEST(BatchPlot, PicturesAreDrawnAtTheSizeAsked) {
  TempDir dir;
  const std::string xyz = dir.File("ethane.xyz");
  ASSERT_EQ(Batch({"path", Listing("path_ethane_rot.out"), xyz}).status, kExitOk);
  const std::string png = dir.File("ethane.png"), svg = dir.File("butane.svg");
  const auto plot = RunBatchTool({"plot", xyz, png, "--size", "640x400", "--unit", "ev"});
  EXPECT_EQ(plot.exitCode, 0) << plot.err;
  EXPECT_EQ(QImage(QString::fromStdString(png)).size(), QSize(640, 400));
  const auto spectrum =
      RunBatchTool({"spectrum", Listing("force_butane.out"), svg, "--width", "20"});
  EXPECT_EQ(spectrum.exitCode, 0) << spectrum.err;
  EXPECT_NE(test::Slurp(svg).find("<svg"), std::string::npos);
}

// Qt reads options of its own from a program's arguments: a file named "-reverse" was taken
// for one and went missing, and "-platformpluginpath DIR" made Qt load what DIR held. The
// drawing program hands Qt none of them and refuses anything before its "--".
TEST(BatchGrid, TheTableAndTheMapOfAGrid) {
  TempDir dir;
  const std::string listing =
      std::string(QUORVEL_SHARED_DIR) + "/mopac22-daily/e_grid/grid_propanol.out";
  const BatchRun table = Batch({"grid", listing, dir.File("grid.csv")});
  ASSERT_EQ(table.status, 0) << table.err;
  const std::string csv = test::Slurp(dir.File("grid.csv"));
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 50);
  EXPECT_NE(csv.find("\n60,60,-62.121672\n60,120,-60.160511\n"), std::string::npos);
  const auto map = RunBatchTool({"grid", listing, dir.File("grid.png"), "--size", "500x400"});
  EXPECT_EQ(map.exitCode, 0) << map.err;
  EXPECT_EQ(QImage(QString::fromStdString(dir.File("grid.png"))).size(), QSize(500, 400));
  const BatchRun notAGrid =
      Batch({"grid", std::string(QUORVEL_SHARED_DIR) + "/mopac22-daily/d_path/path_dce_step.out",
             dir.File("path.csv")});
  EXPECT_EQ(notAGrid.status, 1);
  EXPECT_NE(notAGrid.err.find("This file holds no 2-D grid"), std::string::npos) << notAGrid.err;
  EXPECT_FALSE(std::filesystem::exists(dir.File("path.csv")));
  EXPECT_EQ(Batch({"grid", listing, dir.File("grid.txt")}).status, 2);
}

TEST(BatchPlot, FileNamesAreNeverQtOptions) {
  TempDir dir;
  ASSERT_EQ(Batch({"path", Listing("path_ethane_rot.out"), dir.File("path.xyz")}).status, kExitOk);
  std::filesystem::rename(dir.File("path.xyz"), dir.File("-reverse"));
  const auto plot = RunBatchTool({"plot", "-reverse", "-platform.png"}, dir.Path());
  EXPECT_EQ(plot.exitCode, 0) << plot.err;
  EXPECT_FALSE(QImage(QString::fromStdString(dir.File("-platform.png"))).isNull());

  const std::string helper =
      std::filesystem::path(QUORVEL_BATCH_EXE).parent_path() / "quorvel-plot-render";
  const auto planted =
      RunBatchTool({"-platformpluginpath", dir.Path(), "plot", "-reverse", dir.File("planted.png")},
                   dir.Path(), helper);
  EXPECT_EQ(planted.exitCode, kExitUsage);
  EXPECT_NE(planted.err.find("usage: quorvel-plot-render -- plot|spectrum|grid ARGUMENTS"),
            std::string::npos)
      << planted.err;
  EXPECT_FALSE(std::filesystem::exists(dir.File("planted.png")));
}

TEST(BatchPlot, BadOptionsAreRefused) {
  TempDir dir;
  const std::string xyz =
      dir.Write("one.xyz", "1\r\nFINAL HEAT OF FORMATION =  -1.0 KCAL\r\nC 0 0 0\r\n");
  const std::string csv = dir.File("out.csv");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"plot", xyz, dir.File("out.txt")},
       kExitUsage,
       "the output must end in .png, .svg, .pdf or .csv"},
      {{"plot", xyz, csv, "--unit", "hartree"}, kExitUsage, "--unit takes kcal, kj or ev"},
      {{"plot", xyz, csv, "--size", "10x10"},
       kExitUsage,
       "--size takes WxH, 16 to 10000 pixels each"},
      {{"plot", xyz, csv, "--x", "monitor"}, kExitUsage, "--x monitor needs --monitor atoms"},
      {{"plot", xyz, csv, "--monitor", "1"},
       kExitUsage,
       "--monitor needs two, three or four atoms"},
      {{"plot", xyz, csv, "--monitor", "1", "1"},
       kExitUsage,
       "atom 1 is named twice; the monitor needs different atoms"},
      {{"plot", xyz, csv, "--monitor", "1", "2"},
       kExitRejected,
       "atom 2 is out of range; the file has 1 atom"},
      {{"spectrum", Listing("force_water.out"), csv, "--width", "0"},
       kExitUsage,
       "--width takes a half-width from 0.1 to 1000 (1/cm)"},
      {{"spectrum", Listing("path_ethane_rot.out"), csv}, kExitRejected, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[2] + (c.args.size() > 3 ? " " + c.args[3] : ""));
    const BatchRun run = Batch(c.args);
    EXPECT_EQ(run.status, c.status);
    if (!c.err.empty()) {
      EXPECT_EQ(run.err, "quorvel-batch: " + c.err + "\n");
    }
  }
  EXPECT_FALSE(std::filesystem::exists(csv));
}

}  // namespace
}  // namespace quorvel
