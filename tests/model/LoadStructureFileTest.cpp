#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "LoadTestSupport.h"
#include "common/ChildProcess.h"
#include "model/ElementTable.h"
#include "model/LoadStructureFile.h"
#include "model/XyzReader.h"

namespace quorvel {
namespace {

using test::LoadRun;
using test::TempDir;

const std::string kFormat = "File does not contain correct XYZ format.";
// The one warning of a load about fields that could not be read, naming the first.
std::string Problem(int fields, const std::string& first) {
  if (fields == 1)
    return "problem with file: 1 field could not be read and was taken as 0. It is the " + first +
           ".";
  return "problem with file: " + std::to_string(fields) +
         " fields could not be read and were taken as 0. The first is the " + first + ".";
}
std::string NoCharges(int lines, const std::string& first) {
  if (lines == 1)
    return "no charges present: 1 line ends with a tab after z and has the charge 0. It is " +
           first + ".";
  return "no charges present: " + std::to_string(lines) +
         " lines end with a tab after z and have the charge 0. The first is " + first + ".";
}
// `change` says where and how the count changed.
std::string Differing(int kept, const std::string& change) {
  return "QUORVEL requires that all steps within the input file contain the same number of "
         "atoms. The file you are attempting to read does not conform to this requirement: " +
         change + ". Therefore only " + std::to_string(kept) + " steps have been read in.";
}

// One step block with CR LF line ends.
std::string Block(const std::string& count, const std::string& title,
                  const std::vector<std::string>& atoms) {
  std::string text = count + "\r\n" + title + "\r\n";
  for (const std::string& line : atoms) text += line + "\r\n";
  return text;
}

std::string Steps(int steps, const std::vector<std::string>& atoms) {
  std::string text;
  for (int s = 1; s <= steps; ++s)
    text += Block(std::to_string(atoms.size()), "step " + std::to_string(s), atoms);
  return text;
}

// --- Taking atom lines apart --------------------------------------------------------------

TEST(SplitAtomLine, FieldRules) {
  struct Case {
    const char* line;
    bool flagBefore;
    const char* symbol;
    float x, y, z, charge;
    const char* problems;  // fields reported: "x", "y", "z", "q" (charge), "Q" (no charges)
    bool flagAfter;
  } cases[] = {
      {"C 1.0 2.0 3.0", false, "C", 1, 2, 3, 0, "", true},
      {"O 0 0 1 -0.5", true, "O", 0, 0, 1, 0, "", true},
      {"O 0 0 1 -0.5", false, "O", 0, 0, 1, -0.5F, "", false},
      {"C\t1.0\t2.0\t3.0\t-0.25", false, "C", 1, 2, 3, -0.25F, "", false},
      {"Cl   -1.5   2   3   0.1  extra", false, "Cl", -1.5F, 2, 3, 0.1F, "", false},
      {"C 1 2 3\t", false, "C", 1, 2, 3, 0, "Q", false},
      {"C 1 2 3 \t", false, "C", 1, 2, 3, 0, "Q", false},
      {"H\t \t1.0 2.0 3.0", false, "H", 0, 1, 2, 3, "x", false},
      {"H-1.5 2 3 0", false, "H-", 1.5F, 2, 3, 0, "", false},
      {"  C 1 2 3 4  ", false, "C", 1, 2, 3, 4, "", false},
      {"\t\t\tC 1 2 3 4", false, "C", 1, 2, 3, 4, "", false},
      {"\t\t\t\tC 1 2 3 4", false, "\tC", 1, 2, 3, 4, "", false},  // a fourth tab stays
      {"\t C 1 2 3 4", false, "C", 1, 2, 3, 4, "", false},
      {"C \t\t\t1 2 3", false, "C", 1, 2, 3, 0, "", true},
      {"C \t\t\t\t1 2 3", false, "C", 0, 1, 2, 3, "x", false},
      {"C 1\t 2 3 4", false, "C", 1, 0, 2, 3, "y", false},
      {"C 1D2 -2.5E-1 .5 +3", false, "C", 100, -0.25F, 0.5F, 3, "", false},
      {"C abc 2 3 4", false, "C", 0, 2, 3, 4, "x", false},  // not a number
      {"C 1 2 3 abc", false, "C", 1, 2, 3, 0, "q", false},
      {"C 1.5abc 2 3 4", false, "C", 1.5F, 2, 3, 4, "", false},  // starts with a number
      {"C 1 2 3 4\t5", false, "C", 1, 2, 3, 4, "", false},
      {"Na 1 2 3 4", false, "Na", 1, 2, 3, 4, "", false},
      // Lines that end early: the missing fields are empty.
      {"C 1 2", false, "C", 1, 2, 0, 0, "z", true},
      {"C 1", false, "C", 1, 0, 0, 0, "yz", true},
      {"", false, "", 0, 0, 0, 0, "xyz", true},
      {"\t\t\t", false, "", 0, 0, 0, 0, "xyz", true},
      {"      ", false, "", 0, 0, 0, 0, "xyz", true},
      // Numbers beyond single precision are refused like empty fields.
      {"C 1e39 2 3 -1e99", false, "C", 0, 2, 3, 0, "xq", false},
      {"C 1 2 3e-60 4", false, "C", 1, 2, 0, 4, "", false},  // too small is just 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("line [") + c.line + "]");
    bool flag = c.flagBefore;
    AtomLineView f;
    SplitAtomLineView(c.line, flag, f);
    EXPECT_EQ(f.symbol, c.symbol);
    EXPECT_EQ(f.x, c.x);
    EXPECT_EQ(f.y, c.y);
    EXPECT_EQ(f.z, c.z);
    EXPECT_EQ(f.charge, c.charge);
    std::string problems;
    if (f.xProblem != FieldProblem::None) problems += 'x';
    if (f.yProblem != FieldProblem::None) problems += 'y';
    if (f.zProblem != FieldProblem::None) problems += 'z';
    if (f.chargeProblem != FieldProblem::None) problems += 'q';
    if (f.emptyCharge) problems += 'Q';
    EXPECT_EQ(problems, c.problems);
    EXPECT_EQ(flag, c.flagAfter);
  }
}

// Ordinary lines take a quicker way through the reader; a tab in front (which the rules drop)
// sends the same line the full way. Both must give the same fields to the last bit.
TEST(SplitAtomLine, OrdinaryLinesReadAsTheFullRulesReadThem) {
  const char* lines[] = {
      "C 0 0 0",
      "C  1.5  -2.25  3e2  .5 ",
      "Cl -.5 1. 2 -0.1",
      "H 1 2 3",
      "Br 1e-3 2E+1 -0 0",
      "C 1.5 2 3 q",
      "C 1.5 2 3 .5\t7",
      "C 1.5 2 3 1.5x",
      "C 1 2 3\t.5",
      "C 1 2 3e",
      "C 1 2 1D2 4",
      "C 1 2 +3 4",
      "C 1 2 3e39 1",
      "C 1 2 1e-50 3",
      "C 1 2 3 4e99",
      "C 1 2",
      "C1 2 3 4",
      "C 1 2 3\r",
      "Xx 123456789012 .000000015 -7.25 1",
      "C 1 2 3 . 4",
      "C - 2 3 4",
      "he 1 2 3 4",
      "C 1 2 3 ",
  };
  for (const char* text : lines) {
    for (const bool noCharges : {false, true}) {
      SCOPED_TRACE(std::string(text) + (noCharges ? " (no charge fields)" : ""));
      bool quickFlag = noCharges, fullFlag = noCharges;
      AtomLineView quick, full;
      SplitAtomLineView(text, quickFlag, quick);
      const std::string tabbed = std::string("\t") + text;  // the symbol points into it
      SplitAtomLineView(tabbed, fullFlag, full);
      EXPECT_EQ(quickFlag, fullFlag);
      EXPECT_EQ(quick.symbol, full.symbol);
      EXPECT_EQ(quick.atomicNumber, full.atomicNumber);
      for (auto [a, b] : {std::pair{quick.x, full.x},
                          {quick.y, full.y},
                          {quick.z, full.z},
                          {quick.charge, full.charge}}) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(a), std::bit_cast<std::uint32_t>(b));
      }
      EXPECT_EQ(quick.xProblem, full.xProblem);
      EXPECT_EQ(quick.yProblem, full.yProblem);
      EXPECT_EQ(quick.zProblem, full.zProblem);
      EXPECT_EQ(quick.chargeProblem, full.chargeProblem);
      EXPECT_EQ(quick.emptyCharge, full.emptyCharge);
      EXPECT_EQ(quick.endedAfterZ, full.endedAfterZ);
      EXPECT_EQ(quick.chargeRead, full.chargeRead);
    }
  }
}

TEST(SplitAtomLine, AtomicNumbersAsSymbols) {
  struct Case {
    const char* line;
    const char* symbol;
    int atomicNumber;
    float x;
  } cases[] = {
      {"6 0.5 0 0", "6", 6, 0.5F},    {"6\t0.5 0 0", "6", 6, 0.5F},
      {"26 0.5 0 0", "26", 26, 0.5F}, {"118 0.5 0 0", "118", 118, 0.5F},
      {"\t 8 0.5 0 0", "8", 8, 0.5F}, {"0 0.5 0 0", "0", 0, 0.5F},
      {"119 0.5 0 0", "11", 0, 9.0F},  // the fixed width of the symbol: "11", then x 9
      {"123 0.5 0 0", "12", 0, 3.0F}, {"62 0.5 0 0", "62", 62, 0.5F},
      {"6a 0.5 0 0", "6a", 0, 0.5F},  {"C 0.5 0 0", "C", 0, 0.5F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    bool flag = false;
    AtomLineView f;
    SplitAtomLineView(c.line, flag, f);
    EXPECT_EQ(f.symbol, c.symbol);
    EXPECT_EQ(f.atomicNumber, c.atomicNumber);
    EXPECT_EQ(f.x, c.x);
  }
}

// --- Files that are refused -----------------------------------------------------------------

TEST(LoadStructureFile, RefusedFilesLeaveNothingLoaded) {
  TempDir dir;
  const std::string missing = dir.Path() + "/missing.xyz";
  struct Case {
    const char* name;
    std::string path;
    std::string message;
  } cases[] = {
      {"zero", dir.Write("zero.xyz", Block("0", "t", {"C 0 0 0"})), kFormat},
      {"negative", dir.Write("neg.xyz", Block("-3", "t", {"C 0 0 0"})), kFormat},
      {"word", dir.Write("word.xyz", Block("atoms", "t", {"C 0 0 0"})), kFormat},
      {"half rounds to even 0", dir.Write("half.xyz", Block("0.5", "t", {"C 0 0 0"})), kFormat},
      {"empty file", dir.Write("empty.xyz", ""), kFormat},
      {"blank first line", dir.Write("blank.xyz", "\r\n1\r\nt\r\nC 0 0 0\r\n"), kFormat},
      {"binary junk", dir.Write("junk.xyz", std::string("\0\x01\xff\xfe\n\x7f", 6)), kFormat},
      {"count of 10^9", dir.Write("huge.xyz", Block("1000000000", "t", {"C 0 0 0"})),
       "The file declares 1000000000 atoms per step but holds only 3 lines."},
      {"count beyond any integer", dir.Write("e30.xyz", "1e30\n\n"),
       "The file declares 1e30 atoms per step but holds only 2 lines."},
      {"first block short", dir.Write("short.xyz", Block("3", "t", {"C 0 0 0", "C 1 0 0"})),
       "The file declares 3 atoms per step but holds only 4 lines."},
      {"count line alone", dir.Write("alone.xyz", "1"),
       "The file declares 1 atom per step but holds only 1 line."},
      // A message quotes at most 80 characters of a line.
      {"count of 200 digits", dir.Write("digits.xyz", std::string(200, '9') + "\n\n"),
       "The file declares " + std::string(80, '9') + "… atoms per step but holds only 2 lines."},
      {"missing file", missing, "The file \"" + missing + "\" cannot be read: it does not exist."},
      {"a directory", dir.Path(),
       "The file \"" + dir.Path() + "\" cannot be read: it is a folder."},
      {"a device that never ends", "/dev/zero",
       "The file \"/dev/zero\" cannot be read: it is a device, a pipe or a socket, not a file."},
      {"no name", "", "The file \"\" cannot be read: the name is not a valid file name."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadRun run(c.path);
    run.app.model.Resize(2, 2);  // an earlier structure
    run.app.model.FirstStepBondsOnly = true;
    run.Run();
    EXPECT_FALSE(run.loaded);
    EXPECT_EQ(run.dialogs.Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(run.app.CurrentFile, "");
    EXPECT_EQ(run.Model().StepCount, 0);
    EXPECT_TRUE(run.Model().FileX.empty());
    EXPECT_TRUE(run.Model().FirstStepBondsOnly) << "kept for the next load";
    EXPECT_EQ(run.busy.depth, 0);
    EXPECT_EQ(run.busy.begins, 1);
    EXPECT_EQ(run.progress.shows, 0);
    EXPECT_EQ(std::count(run.log.begin(), run.log.end(), "ResetViewerControls"), 1);
    EXPECT_EQ(std::count(run.log.begin(), run.log.end(), "Redraw"), 0);
  }
}

// A file beyond the memory the process may use (sparse, so it takes no disk) is refused with
// the memory message, never an abort; the child's address space is limited to make it so.
TEST(LoadStructureFile, AFileBeyondTheMemoryIsRefusedWithAMessage) {
  TempDir dir;
  const std::string path =
      dir.Write("sparse.xyz", Block("3", "t", {"C 0 0 0", "C 1 0 0", "H 2 0 0"}));
  constexpr off_t kFileBytes = off_t{64} << 30;
  ASSERT_EQ(::truncate(path.c_str(), kFileBytes), 0);
  const std::optional<std::string> out = test::OutputOfChild([&]() -> std::optional<std::string> {
    if (!test::LimitAddressSpaceGrowth(std::size_t{256} << 20)) return std::nullopt;
    LoadRun run(path);
    run.Run();
    std::string text = run.loaded ? "loaded" : "refused";
    for (const std::string& message : run.dialogs.Texts()) text += "|" + message;
    if (run.progress.Visible()) text += "|progress left on screen";
    return text;
  });
  ASSERT_TRUE(out) << "the load aborted the process";
  EXPECT_EQ(*out, "refused|There is not enough memory to load \"" + path + "\".");
}

// --- The load sequence ------------------------------------------------------------------------

TEST(LoadStructureFile, SequenceOfAFortyFiveStepLoad) {
  TempDir dir;
  std::string text;
  for (int s = 1; s <= 45; ++s) {
    // Step 10 has an empty x field: the one warning comes once the steps are read.
    const std::string h = s == 10 ? "H\t \t1.0 0 0 0" : "H 1.0 0 0 0";
    text += Block("2", s == 1 ? "  first title " : "t", {"C 0 0 0 0", h});
  }
  LoadRun run(dir.Write("seq.xyz", text));
  run.app.picks.PickSlot = {1, 2, 0, 0};
  run.app.picks.PickCount = 2;
  run.app.model.ScaleFactor = 4.0F;
  run.app.model.AnimationMode = "loop";
  run.app.model.NoChargeFields = true;
  run.app.model.CurrentStep = 7;
  run.Run();
  ASSERT_TRUE(run.loaded);

  const test::Log expected = {
      "ClearPicks",
      "ResetViewerControls",
      "ShowFileName " + run.app.CurrentFile,
      "Show",
      "Text Reading stepnumber 10",
      "Text Reading stepnumber 20",
      "Text Reading stepnumber 30",
      "Text Reading stepnumber 40",
      "Message " + Problem(1, "x field of atom 2 in step 10 (line 40), which is empty"),
      "Text Calculating viewing box",
      "StepsRead 45 [  first title ]",
      "Text Assigning attributes to atoms",
      "SetViewingBox",  // it holds the atoms' discs
      "Text Calculating bonds",
      "Text Calculating bonds for step number 20",
      "Text Calculating bonds for step number 40",
      "EnableAnimation on",
      "Text Messsages",
      "Hide",
      "Redraw",
  };
  EXPECT_EQ(run.log, expected);
  EXPECT_EQ(run.progress.repaints, 9);  // every progress text is repainted at once
  EXPECT_EQ(run.busy.depth, 0);
  EXPECT_EQ(run.app.picks.PickCount, 0);
  EXPECT_EQ(run.app.picks.PickSlot[0], 0);

  const StructureModel& m = run.Model();
  EXPECT_EQ(m.AtomCount, 2);
  EXPECT_EQ(m.StepCount, 45);
  EXPECT_EQ(m.StepAtomCount, std::vector<std::int32_t>(45, 2));
  EXPECT_EQ(m.CurrentStep, 0);
  EXPECT_EQ(m.ScaleFactor, 1.0F);
  EXPECT_EQ(m.AnimationMode, "");
  EXPECT_FALSE(m.NoChargeFields);
  EXPECT_EQ(m.StepTitle[0], "  first title ");
  EXPECT_EQ(m.FileX[m.Index(1, 9)], 0.0F) << "the empty field reads as 0";
  EXPECT_EQ(m.FileY[m.Index(1, 9)], 1.0F);
  for (std::int32_t s = 0; s < 45; ++s) {
    EXPECT_EQ(m.BondCount(s), 1) << s;
    EXPECT_EQ(m.SymbolText(1, s), "H");
    EXPECT_EQ(m.DrawRadius[m.Index(1, s)], SmallDrawRadius(0.85F));
    EXPECT_EQ(m.DrawRadius[m.Index(0, s)], SmallDrawRadius(1.6F));
  }
}

TEST(LoadStructureFile, StepsWithAnotherCountEndTheRead) {
  TempDir dir;
  const std::vector<std::string> five(5, "C 0 0 0"), six(6, "C 0 0 0");
  LoadRun run(dir.Write("556.xyz", Block("5", "a", five) + Block("5", "b", five) +
                                       Block("6", "c", six) + Block("5", "d", five)));
  // While a message is open the shared model is empty, never half read.
  std::vector<std::int32_t> stepsDuringMessage;
  run.dialogs.onMessage = [&] { stepsDuringMessage.push_back(run.Model().StepCount); };
  run.Run();
  EXPECT_EQ(stepsDuringMessage, std::vector<std::int32_t>{0});
  ASSERT_TRUE(run.loaded);
  const std::string differing = Differing(2, "step 3 has 6 atoms where the steps before it have 5");
  EXPECT_EQ(run.dialogs.Texts(), std::vector<std::string>{differing});
  EXPECT_EQ(run.Model().StepCount, 2);
  EXPECT_TRUE(run.Model().ReadInPart);
  EXPECT_EQ(run.Model().StepTitle, (std::vector<std::string>{"a", "b"}));
  // The status window is hidden at the message and stays so for the rest of the load.
  const auto message = std::find(run.log.begin(), run.log.end(), "Message " + differing);
  ASSERT_NE(message, run.log.end());
  EXPECT_EQ(*std::next(message), "Hide");
  EXPECT_EQ(std::count(std::next(message), run.log.end(), "Show"), 0);
  EXPECT_EQ(run.log.back(), "Redraw");
  EXPECT_FALSE(run.progress.Visible());
}

TEST(LoadStructureFile, AtomsPiledOnOnePointLoadWithBoundedBondsAndOneWarning) {
  TempDir dir;
  // Step 1 a chain of atoms 1.5 A apart; steps 2 and 3 all 40 atoms at one point.
  std::vector<std::string> chain, piled(40, "C 0 0 0");
  for (int k = 0; k < 40; ++k) chain.push_back("C " + std::to_string(1.5 * k) + " 0 0");
  LoadRun run(dir.Write(
      "piled.xyz", Block("40", "a", chain) + Block("40", "b", piled) + Block("40", "c", piled)));
  run.Run();
  ASSERT_TRUE(run.loaded);
  EXPECT_EQ(run.Model().StepCount, 3);
  EXPECT_EQ(run.Model().BondCount(0), 39);
  EXPECT_EQ(run.Model().BondCount(1), 16 * 40);
  EXPECT_EQ(run.Model().BondCount(2), 16 * 40);
  const std::vector<std::string> texts = run.dialogs.Texts();
  ASSERT_EQ(texts.size(), 1U);
  EXPECT_EQ(texts[0].substr(0, 80),
            "Step 2 and 1 other step have more than 16 bonds per atom, which no real molecule");
  EXPECT_NE(texts[0].find("nanometres"), std::string::npos);
  EXPECT_EQ(run.log.back(), "Redraw");
}

TEST(LoadStructureFile, OneBlockDisablesTheAnimation) {
  TempDir dir;
  LoadRun one(dir.Write("one.xyz", Block("1", "t", {"C 0 0 0"})));
  one.Run();
  ASSERT_TRUE(one.loaded);
  EXPECT_EQ(one.Model().StepCount, 1);
  EXPECT_EQ(std::count(one.log.begin(), one.log.end(), "EnableAnimation off"), 1);
  EXPECT_EQ(one.Model().BondCount(0), 0);
  // All coordinates equal: the view keeps a usable range of 1.
  EXPECT_EQ(one.Model().ViewRange, 1.0F);
  EXPECT_EQ(one.hooks.box, (std::vector<double>{-0.6, 0.6, 1.2, -1.2}));
}

TEST(LoadStructureFile, ViewingBoxSpansAllAxesTogetherAndCentresEachAxis) {
  TempDir dir;
  // x spans 10 to 12 while y and z stay within 0 and 1: R is 12, not 2.
  const std::string text = Block("3", "a", {"C 10 0 1", "C 11 .5 0", "O 12 1 .25"}) +
                           Block("3", "b", {"C 10.5 0.25 1", "C 11 .5 0", "O 11 1 .5"});
  LoadRun run(dir.Write("box.xyz", text));
  run.Run();
  ASSERT_TRUE(run.loaded);
  const StructureModel& m = run.Model();
  EXPECT_EQ(m.ViewRange, 12.0F);
  ASSERT_EQ(run.hooks.box.size(), 4U);
  EXPECT_DOUBLE_EQ(run.hooks.box[0], -7.2);
  EXPECT_DOUBLE_EQ(run.hooks.box[1], 7.2);
  EXPECT_DOUBLE_EQ(run.hooks.box[2], 14.4);
  EXPECT_DOUBLE_EQ(run.hooks.box[3], -14.4);
  EXPECT_EQ(m.CentreX, 11.0F);
  EXPECT_EQ(m.CentreY, 0.5F);
  EXPECT_EQ(m.CentreZ, 0.5F);
  for (const std::vector<float>* axis : {&m.ViewX, &m.ViewY, &m.ViewZ}) {
    const auto [low, high] = std::minmax_element(axis->begin(), axis->end());
    EXPECT_EQ(*low, -*high);
  }
  EXPECT_EQ(m.ViewX[m.Index(2, 0)], 1.0F);
  EXPECT_EQ(m.FileX[m.Index(2, 0)], 12.0F) << "file coordinates stay as read";
}

TEST(LoadStructureFile, ChargeFieldsStopAtTheFirstLineWithoutOne) {
  TempDir dir;
  LoadRun run(
      dir.Write("q.xyz", Block("3", "a", {"C 0 0 0 0.25", "C 1.0 2.0 3.0", "O 0 0 1 -0.5"}) +
                             Block("3", "b", {"C 0 0 0 0.25", "C 0 0 0\t", "O 0 0 1 -0.5"})));
  run.Run();
  ASSERT_TRUE(run.loaded);
  const StructureModel& m = run.Model();
  EXPECT_TRUE(m.NoChargeFields);
  EXPECT_EQ(m.AtomCharge[m.Index(0, 0)], 0.25F);
  for (std::size_t i = 1; i < 6; ++i) EXPECT_EQ(m.AtomCharge[i], 0.0F) << i;
  // The empty charge of step 2 comes after the flag was set: no message.
  EXPECT_TRUE(run.dialogs.Texts().empty());

  LoadRun tabs(dir.Write("tabs.xyz", Block("2", "a", {"C\t1.0\t2.0\t3.0\t-0.25", "C 0 0 0\t"})));
  tabs.Run();
  EXPECT_EQ(tabs.Model().AtomCharge[0], -0.25F);
  EXPECT_EQ(tabs.dialogs.Texts(),
            std::vector<std::string>{NoCharges(1, "atom 2 in step 1 (line 4)")});
  EXPECT_FALSE(tabs.Model().NoChargeFields);
}

// The steps are read in parallel chunks; the charge flag and the messages must still follow
// the file's order across chunk borders.
TEST(LoadStructureFile, FileOrderHoldsAcrossAManyStepFile) {
  TempDir dir;
  const int kAtoms = 1000, kSteps = 300;
  std::string text;
  for (int s = 0; s < kSteps; ++s) {
    text += std::to_string(kAtoms) + "\r\ntitle " + std::to_string(s + 1) + "\r\n";
    for (int a = 0; a < kAtoms; ++a) {
      const std::string xyz = "C " + std::to_string(a * 3) + " " + std::to_string(s) + " 0";
      if (s == 199 && a == 5)
        text += xyz + "\r\n";  // the first line without a charge field
      else if ((s == 99 || s == 249) && a == 7)
        text += xyz + "\t\r\n";  // an empty charge field
      else if (s == 150 && a == 0)
        text += "C 0 \t 0 0.5\r\n";  // an empty y field
      else
        text += xyz + " 0.5\r\n";
    }
  }
  LoadRun run(dir.Write("many.xyz", text));
  run.Run();
  ASSERT_TRUE(run.loaded);
  const StructureModel& m = run.Model();
  ASSERT_EQ(m.StepCount, kSteps);
  // One warning for the whole file, naming the first line of each fault; the empty charge of
  // step 250 comes after the line without a charge field and is not counted.
  const std::string warning =
      Problem(1, "y field of atom 1 in step 151 (line 150303), which is empty") + "\n\n" +
      NoCharges(1, "atom 8 in step 100 (line 99208)");
  EXPECT_EQ(run.dialogs.Texts(), std::vector<std::string>{warning});
  EXPECT_FALSE(m.ReadInPart);
  EXPECT_TRUE(m.NoChargeFields);
  EXPECT_EQ(m.AtomCharge[m.Index(999, 198)], 0.5F);
  EXPECT_EQ(m.AtomCharge[m.Index(4, 199)], 0.5F);
  EXPECT_EQ(m.AtomCharge[m.Index(6, 199)], 0.0F);
  EXPECT_EQ(m.AtomCharge[m.Index(7, 99)], 0.0F);
  EXPECT_EQ(m.AtomCharge[m.Index(0, 299)], 0.0F);
  EXPECT_EQ(m.FileX[m.Index(999, 299)], 2997.0F);
  EXPECT_EQ(m.FileY[m.Index(999, 299)], 299.0F);
  EXPECT_EQ(m.StepTitle[299], "title 300");
  std::vector<std::string> reading;
  for (const std::string& t : run.progress.texts)
    if (t.rfind("Reading", 0) == 0) reading.push_back(t);
  ASSERT_EQ(reading.size(), 30U);
  for (std::size_t k = 0; k < reading.size(); ++k)
    EXPECT_EQ(reading[k], "Reading stepnumber " + std::to_string((k + 1) * 10));
  // The warning follows the reading of the last step.
  const auto at = std::find(run.log.begin(), run.log.end(), "Text Reading stepnumber 300");
  ASSERT_NE(at, run.log.end());
  EXPECT_EQ(*std::next(at), "Message " + warning);
}

// --- Input outside the format -----------------------------------------------------------------

TEST(LoadStructureFile, InputOutsideTheFormat) {
  TempDir dir;
  const std::vector<std::string> two = {"C 0 0 0", "H 1 0 0"};
  struct Case {
    const char* name;
    std::string text;
    int steps;
    std::vector<std::string> messages;
  } cases[] = {
      {"line feeds only", "2\nt\nC 0 0 0\nH 1 0 0\n2\nt\nC 0 0 0\nH 1 0 0", 2, {}},
      {"no line end at the very end", Steps(1, two) + "2\r\nt\r\nC 0 0 0\r\nH 1 0 0", 2, {}},
      {"blank lines after the last block", Steps(2, two) + "\r\n \r\n\t\r\n", 2, {}},
      {"blank lines between blocks", Steps(1, two) + "\r\n\r\n" + Steps(2, two), 3, {}},
      {"text after the count", Block("2 atoms", "t", two) + Block("2.0", "u", two), 2, {}},
      {"ends after a count line",
       Steps(2, two) + "2\r\n",
       2,
       {"The file ends inside step 3, right after its count line. Only the 2 complete steps "
        "before it have been read in."}},
      {"ends inside the atom lines",
       Steps(1, two) + "2\r\nt\r\nC 0 0 0\r\n",
       1,
       {"The file ends inside step 2, which has only 1 of its 2 atom lines. Only the 1 "
        "complete step before it has been read in."}},
      {"a count line that is a word",
       Steps(2, two) + "junk\r\n" + Steps(1, two),
       2,
       {Differing(2,
                  "step 3 begins with \"junk\" where its atom count should be, and the "
                  "steps before it have 2")}},
      {"a count line of 300 characters",
       Steps(1, two) + std::string(300, 'j') + "\r\n",
       1,
       {Differing(1, "step 2 begins with \"" + std::string(80, 'j') +
                         "…\" where its atom count should be, and the step before it has 2")}},
      {"a count line that is a word after one step",
       Steps(1, two) + "three\r\n",
       1,
       {Differing(1,
                  "step 2 begins with \"three\" where its atom count should be, and the "
                  "step before it has 2")}},
      {"one atom more",
       Steps(1, two) + Block("3", "t", {"C 0 0 0", "H 1 0 0", "H 0 1 0"}),
       1,
       {Differing(1, "step 2 has 3 atoms where the step before it has 2")}},
      {"down to one atom",
       Steps(2, two) + Block("1", "t", {"C 0 0 0"}),
       2,
       {Differing(2, "step 3 has 1 atom where the steps before it have 2")}},
      {"an empty atom line",
       Block("2", "t", {"C 0 0 0", ""}),
       1,
       {Problem(3, "x field of atom 2 in step 1 (line 4), which is empty")}},
      {"a line of tabs",
       Block("2", "t", {"\t\t\t\t\t", "C 0 0 0"}),
       1,
       {Problem(3, "x field of atom 1 in step 1 (line 3), which is empty")}},
      {"a short line",
       Block("2", "t", {"C 0 0", "H 1"}),
       1,
       {Problem(3, "z field of atom 1 in step 1 (line 3), which is empty")}},
      {"a coordinate beyond single precision",
       Block("2", "t", {"C 1e39 0 0", "H 0 0 1"}),
       1,
       {Problem(1, "x field of atom 1 in step 1 (line 3), which is beyond single precision")}},
      // A field that is not a number keeps the value 0; one warning names the first.
      {"a word for a coordinate",
       Steps(1, two) + "\r\n" + Block("2", "t", {"O abc 0 0", "H 0 xyz 1"}),
       2,
       {Problem(2, "x field of atom 1 in step 2 (line 8), which is not a number")}},
      // A badly damaged file: still one message.
      {"every field damaged",
       Block("3", "t", {"C a b c", "H d e f", "O g h i"}) +
           Block("3", "t", {"C a b c", "H d e f", "O g h i"}),
       2,
       {Problem(18, "x field of atom 1 in step 1 (line 3), which is not a number")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadRun run(dir.Write("case.xyz", c.text));
    run.Run();
    ASSERT_TRUE(run.loaded);
    EXPECT_EQ(run.Model().StepCount, c.steps);
    EXPECT_EQ(run.dialogs.Texts(), c.messages);
    // Set exactly when the message says that only some steps were read.
    const bool partial =
        !c.messages.empty() && c.messages.back().find("been read in.") != std::string::npos;
    EXPECT_EQ(run.Model().ReadInPart, partial);
    EXPECT_EQ(run.busy.depth, 0);
    EXPECT_FALSE(run.progress.Visible());
    EXPECT_EQ(run.log.back(), "Redraw");
  }
}

TEST(LoadStructureFile, FirstStepModeIsUsedOnceAndCleared) {
  TempDir dir;
  const std::string path = dir.Write("vib.xyz", Block("2", "a", {"C 0 0 0", "C 1.5 0 0"}) +
                                                    Block("2", "b", {"C 0 0 0", "C 3 0 0"}));
  LoadRun run(path);
  run.app.model.FirstStepBondsOnly = true;
  run.Run();
  ASSERT_TRUE(run.loaded);
  EXPECT_EQ(run.Model().BondCount(1), 1) << "step 1's bond drawn in step 2 as well";
  EXPECT_FALSE(run.Model().FirstStepBondsOnly);

  // "Display Reset" loads the same file again, now in normal mode.
  run.Run();
  EXPECT_EQ(run.Model().BondCount(1), 0);
}

}  // namespace
}  // namespace quorvel
