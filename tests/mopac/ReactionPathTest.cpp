// The four reaction-path conversions, end to end through scripted answers: the real
// listings, the questions and checks before reading, the selections, the truncated and
// damaged listings, and that a conversion that stops leaves the output file alone.
#include "mopac/ReactionPath.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MopacTestSupport.h"
#include "common/SessionUnderTest.h"
#include "common/doubles/RecordingConverterHooks.h"
#include "platform/doubles/RecordingProgress.h"
#include "platform/doubles/ScriptedDialogs.h"

namespace quorvel {
namespace {

using test::ScratchDir;

enum class Op { All, Highest, Lowest, Point };

const char* OpName(Op op) {
  switch (op) {
    case Op::All:
      return "ConvertAllPoints";
    case Op::Highest:
      return "ExtractHighestEnergy";
    case Op::Lowest:
      return "ExtractLowestEnergy";
    case Op::Point:
      return "ExtractPointNumber";
  }
  return "";
}

const std::string kOldOutput = "old contents\r\n";

class ConverterTest : public ScratchDir, public test::SessionUnderTest<> {
 protected:
  ConversionOutcome Run(Op op, const std::string& input, const std::string& output = "out.xyz",
                        const std::string& point = "1") {
    ConverterFields fields;
    fields.inputDirectory = Dir();
    fields.inputName = input;
    fields.outputDirectory = Dir();
    fields.outputName = output;
    fields.pointNumber = point;
    ConversionOutcome outcome = ConversionOutcome::Stopped;
    switch (op) {
      case Op::All:
        outcome = ConvertAllPoints(fields, app, ui, hooks);
        break;
      case Op::Highest:
        outcome = ExtractHighestEnergy(fields, app, ui, hooks);
        break;
      case Op::Lowest:
        outcome = ExtractLowestEnergy(fields, app, ui, hooks);
        break;
      case Op::Point:
        outcome = ExtractPointNumber(fields, app, ui, hooks);
        break;
    }
    EXPECT_EQ(busy.depth, 0) << "the pointer must be normal again";
    return outcome;
  }
  // Queues the answers of the questions to come, in order.
  void Reply(std::initializer_list<Answer> list) {
    dialogs.answers.assign(list.begin(), list.end());
  }
  std::vector<std::string> OutputLines(const std::string& name = "out.xyz") {
    return test::SplitLines(test::Slurp(Path(name)));
  }
  bool OutputExists(const std::string& name = "out.xyz") {
    return std::filesystem::exists(Path(name));
  }
  // The texts shown (a listing written on Linux gets no line-ending question).
  std::vector<std::string> Said() const { return dialogs.Texts(); }
  // A real listing cut before line `line` (0-based).
  std::string CutListing(const std::string& name, std::size_t line) {
    return Write(name, test::FirstLines(test::Slurp(test::MopacFile("path_ethane_rot.out")), line));
  }

  RecordingConverterHooks hooks;
};

std::string Finished(const std::string& path) {
  return "All finished\n Do you want to read " + path;
}
const std::string kViewStructure = "Do you wish to view the output structure(s)?";

TEST_F(ConverterTest, AllPointsOfEthane) {
  const std::string input = CopyMopac("path_ethane_rot.out");
  const std::string before = test::Slurp(input);
  Reply({Answer::Yes, Answer::Yes});
  EXPECT_EQ(Run(Op::All, "path_ethane_rot.out"), ConversionOutcome::Finished);

  const std::string out = Path("out.xyz");
  EXPECT_EQ(app.CurrentFile, out);
  const std::string text = test::Slurp(out);
  const std::vector<std::string> lines = test::SplitLines(text);
  ASSERT_EQ(lines.size(), 12U * 10U);
  EXPECT_EQ(text.substr(0, 3), "8\r\n");
  const std::string pad(11, ' ');  // coordinate texts end in column 45: charges in 57
  const std::vector<std::string> first(lines.begin(), lines.begin() + 10);
  EXPECT_EQ(first, (std::vector<std::string>{
                       "8",
                       "FINAL HEAT OF FORMATION =        -18.13348 KCAL",
                       "C                  0.0000    0.0000    0.0000" + pad + "-.1052 ",
                       "C                  1.5050    0.0000    0.0000" + pad + "-.1052 ",
                       "H                 -0.4058    1.0202    0.0000" + pad + " .0349 ",
                       "H                 -0.4034   -0.5087   -0.8853" + pad + " .035 ",
                       "H                 -0.4080   -0.5103    0.8824" + pad + " .0353 ",
                       "H                  1.9108    0.5101    0.8835" + pad + " .035 ",
                       "H                  1.9084   -1.0211    0.0021" + pad + " .035 ",
                       "H                  1.9129    0.5091   -0.8832" + pad + " .0353 ",
                   }));
  const char* heats[] = {"-18.13348", "-18.04095", "-17.78058", "-17.42116",
                         "-17.06523", "-16.80253", "-16.70115", "-16.79885",
                         "-17.05977", "-17.42781", "-17.78200", "-18.03913"};
  for (std::size_t p = 0; p < 12; ++p) {
    EXPECT_EQ(lines[p * 10], "8");
    EXPECT_EQ(lines[p * 10 + 1],
              std::string("FINAL HEAT OF FORMATION =        ") + heats[p] + " KCAL");
  }
  EXPECT_EQ(lines.back(), "H                  1.9078    0.6489    0.7889" + pad + " .0344 ");

  EXPECT_EQ(Said(), (std::vector<std::string>{Finished(out), kViewStructure}));
  ASSERT_EQ(dialogs.messages.size(), 2U);
  EXPECT_EQ(dialogs.messages[0].title, "View Output?");
  EXPECT_EQ(dialogs.messages[1].title, "View Output structure?");
  ASSERT_EQ(hooks.textViews.size(), 1U);
  EXPECT_EQ(hooks.textViews[0], std::make_pair(out, std::int32_t{30000}));
  EXPECT_EQ(hooks.viewerShows, 1);
  EXPECT_EQ(test::Slurp(input), before);  // the input was left as it was
  EXPECT_GE(busy.begins, 1);
}

// Full paths typed into the name boxes are used as they are, whatever folder the lists show.
TEST_F(ConverterTest, FullPathsInTheNameBoxesAreUsedAsTheyAre) {
  const std::string input = CopyMopac("path_ethane_rot.out");
  ConverterFields fields;
  fields.inputDirectory = "/nonexistent/listings";
  fields.inputName = input;
  fields.outputDirectory = "/nonexistent/output";
  fields.outputName = Path("full.xyz");
  Reply({Answer::No, Answer::No});
  EXPECT_EQ(ConvertAllPoints(fields, app, ui, hooks), ConversionOutcome::Finished);
  EXPECT_EQ(app.CurrentFile, Path("full.xyz"));
  EXPECT_EQ(OutputLines("full.xyz").size(), 120U);
}

TEST_F(ConverterTest, DummyAtomsLeaveThePropyneSteps) {
  CopyMopac("path_propyne_dummy.out");
  Reply({Answer::No, Answer::No});
  EXPECT_EQ(Run(Op::All, "path_propyne_dummy.out"), ConversionOutcome::Finished);
  const std::vector<std::string> lines = OutputLines();
  ASSERT_EQ(lines.size(), 9U * 9U);
  EXPECT_EQ(lines[9], "7");
  EXPECT_EQ(lines[10], "FINAL HEAT OF FORMATION =         40.21990 KCAL");
  EXPECT_EQ(lines[11 + 4],
            "H                  3.0119    0.9921    0.2658" + std::string(11, ' ') + " .0483 ");
  for (const std::string& line : lines) EXPECT_EQ(line.find("XX"), std::string::npos);
  EXPECT_TRUE(hooks.textViews.empty());
  EXPECT_EQ(hooks.viewerShows, 0);
}

TEST_F(ConverterTest, ListingsWrittenOnLinuxAreReadAsTheyAre) {
  // LF line ends, as MOPAC writes them on Linux: no question, the listing is never rewritten,
  // and a copy with CR LF line ends converts alike.
  const std::string input = CopyMopac("path_ethane_rot.out");
  const std::string before = test::Slurp(input);
  ASSERT_EQ(before.find('\r'), std::string::npos);
  const std::filesystem::path was = std::filesystem::current_path();
  std::filesystem::current_path(Dir());
  Reply({Answer::No, Answer::No});
  EXPECT_EQ(Run(Op::All, "path_ethane_rot.out", "lf.xyz"), ConversionOutcome::Finished);
  EXPECT_EQ(Said(), (std::vector<std::string>{Finished(Path("lf.xyz")), kViewStructure}));
  std::string dos;
  for (char c : before) dos += c == '\n' ? std::string("\r\n") : std::string(1, c);
  Write("dos.out", dos);
  dialogs.messages.clear();
  Reply({Answer::No, Answer::No});
  EXPECT_EQ(Run(Op::All, "dos.out", "crlf.xyz"), ConversionOutcome::Finished);
  EXPECT_EQ(Said(), (std::vector<std::string>{Finished(Path("crlf.xyz")), kViewStructure}));
  std::filesystem::current_path(was);
  EXPECT_EQ(test::Slurp(input), before);
  EXPECT_FALSE(std::filesystem::exists(Path("tempfile.tmp")));
  EXPECT_EQ(test::Slurp(Path("crlf.xyz")), test::Slurp(Path("lf.xyz")));
  // The extractions read either kind.
  Reply({Answer::No, Answer::No});
  EXPECT_EQ(Run(Op::Highest, "path_ethane_rot.out", "high.xyz"), ConversionOutcome::Finished);
  EXPECT_EQ(OutputLines("high.xyz")[1], "FINAL HEAT OF FORMATION =        -16.70115 KCAL");
}

TEST_F(ConverterTest, IndentedDeckLinesAfterTheTableAreNotPoints) {
  std::filesystem::copy_file(test::DataFile("path_indented_deck.out"),
                             Path("path_indented_deck.out"));
  Reply({Answer::No, Answer::No});
  EXPECT_EQ(Run(Op::All, "path_indented_deck.out"), ConversionOutcome::Finished);
  // Three points, and no message about a listing that ended early.
  EXPECT_EQ(Said(), (std::vector<std::string>{Finished(Path("out.xyz")), kViewStructure}));
  const std::vector<std::string> lines = OutputLines();
  ASSERT_EQ(lines.size(), 3U * 4U);
  EXPECT_EQ(lines[9], "FINAL HEAT OF FORMATION =          2.19573 KCAL");
  EXPECT_EQ(lines[11],
            "H                  0.9000    0.0000    0.0000" + std::string(11, ' ') + "-.0375 ");
}

TEST_F(ConverterTest, ExtractionsChooseTheirPoint) {
  CopyMopac("path_ethane_rot.out");
  CopyMopac("path_propyne_dummy.out");
  const std::string pad(11, ' ');
  struct Case {
    Op op;
    const char* file;
    const char* point;
    const char* heat;
    std::size_t atom;  // 0-based atom whose line is checked
    std::string atomLine;
  };
  const Case cases[] = {
      {Op::Highest, "path_ethane_rot.out", "", "-16.70115", 7,
       "H                  1.9239    1.0168    0.0038" + pad + " .0347 "},
      {Op::Lowest, "path_ethane_rot.out", "", "-18.13348", 1,
       "C                  1.5050    0.0000    0.0000" + pad + "-.1052 "},
      // Equal heats: the first point of them wins.
      {Op::Highest, "path_propyne_dummy.out", "", "40.22016", 0, ""},
      {Op::Lowest, "path_propyne_dummy.out", "", "40.21990", 1,
       "C                  1.1914    0.0000    0.0000" + pad + "-.1861 "},
      {Op::Point, "path_ethane_rot.out", "1", "-18.13348", 0, ""},
      {Op::Point, "path_ethane_rot.out", "2.5", "-18.04095", 0, ""},  // halves to even
      {Op::Point, "path_ethane_rot.out", "3.5", "-17.42116", 0, ""},
      {Op::Point, "path_ethane_rot.out", " 12", "-18.03913", 7,
       "H                  1.9078    0.6489    0.7889" + pad + " .0344 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(OpName(c.op)) + " " + c.file + " " + c.point);
    std::filesystem::remove(Path("out.xyz"));
    dialogs.messages.clear();
    Reply({Answer::No, Answer::No});
    EXPECT_EQ(Run(c.op, c.file, "out.xyz", c.point), ConversionOutcome::Finished);
    const std::vector<std::string> lines = OutputLines();
    const bool propyne = std::string(c.file) == "path_propyne_dummy.out";
    ASSERT_EQ(lines.size(), propyne ? 9U : 10U);
    EXPECT_EQ(lines[0], propyne ? "7" : "8");
    // MOPAC right-aligns the heat in 17 characters.
    EXPECT_EQ(lines[1], "FINAL HEAT OF FORMATION =" + std::string(17 - std::strlen(c.heat), ' ') +
                            c.heat + " KCAL");
    if (!c.atomLine.empty()) {
      EXPECT_EQ(lines[2 + c.atom], c.atomLine);
    }
    // The extractions never ask about line ends.
    EXPECT_EQ(Said().size(), 2U);
  }
}

TEST_F(ConverterTest, PointNumbersOutOfRangeLeaveTheOutputAlone) {
  CopyMopac("path_ethane_rot.out");
  Write("out.xyz", kOldOutput);
  for (const char* point : {"0", "abc", "13", "-1", "0.4"}) {
    SCOPED_TRACE(point);
    dialogs.messages.clear();
    Reply({Answer::Yes});  // overwrite
    EXPECT_EQ(Run(Op::Point, "path_ethane_rot.out", "out.xyz", point), ConversionOutcome::Stopped);
    ASSERT_EQ(dialogs.messages.size(), 2U);
    EXPECT_EQ(dialogs.messages[1].text,
              "Step number out of range\nValid numbers are 1 to  12.\nPlease try again.");
    EXPECT_EQ(test::Slurp(Path("out.xyz")), kOldOutput);
  }
  EXPECT_TRUE(hooks.textViews.empty());
}

TEST_F(ConverterTest, EmptyNamesAreAskedFor) {
  for (Op op : {Op::All, Op::Highest, Op::Lowest, Op::Point}) {
    SCOPED_TRACE(OpName(op));
    const bool stop = op == Op::Lowest || op == Op::Point;
    dialogs.messages.clear();
    EXPECT_EQ(Run(op, "", "out.xyz"), ConversionOutcome::Stopped);
    EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{stop ? "Please enter input file."
                                                              : "Please enter input file"}));
    dialogs.messages.clear();
    EXPECT_EQ(Run(op, "in.out", ""), ConversionOutcome::Stopped);
    EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{stop ? "Please enter output file."
                                                              : "Please enter output file"}));
  }
  EXPECT_EQ(busy.begins, 0);
}

TEST_F(ConverterTest, OtherExtensionsAreQuestioned) {
  CopyMopac("path_ethane_rot.out");
  const std::string question =
      "The extension should really be .xyz to indicate the file type.\n\n Continue the "
      "conversion anyway?";
  Reply({Answer::No});
  EXPECT_EQ(Run(Op::Highest, "path_ethane_rot.out", "out.XYZ"), ConversionOutcome::Stopped);
  EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{question}));
  EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Question);
  EXPECT_FALSE(OutputExists("out.XYZ"));

  dialogs.messages.clear();
  Reply({Answer::Yes, Answer::No, Answer::No});
  EXPECT_EQ(Run(Op::Highest, "path_ethane_rot.out", "out.XYZ"), ConversionOutcome::Finished);
  EXPECT_EQ(dialogs.Texts()[0], question);
  EXPECT_EQ(OutputLines("out.XYZ").size(), 10U);
}

TEST_F(ConverterTest, OverwriteIsAskedBeforeTheMissingInputIsReported) {
  Write("out.xyz", kOldOutput);
  for (Answer overwrite : {Answer::Yes, Answer::No}) {
    dialogs.messages.clear();
    Reply({overwrite});
    EXPECT_EQ(Run(Op::All, "missing.out"), ConversionOutcome::Stopped);
    ASSERT_EQ(dialogs.messages.size(), 2U);
    const MessageRequest& ask = dialogs.messages[0];
    EXPECT_EQ(ask.text, "Output file already exists. Do you wish to overwrite it");
    EXPECT_EQ(ask.title, "Overwrite File");
    EXPECT_EQ(ask.buttons, MessageButtons::YesNo);
    EXPECT_EQ(ask.icon, MessageIcon::Exclamation);
    EXPECT_EQ(dialogs.messages[1].text, "Input file not found, try again");
    EXPECT_EQ(test::Slurp(Path("out.xyz")), kOldOutput);
  }
  // Declined with a good input: nothing else is said and the old file stays.
  CopyMopac("path_ethane_rot.out");
  dialogs.messages.clear();
  Reply({Answer::No});
  EXPECT_EQ(Run(Op::Lowest, "path_ethane_rot.out"), ConversionOutcome::Stopped);
  EXPECT_EQ(dialogs.messages.size(), 1U);
  EXPECT_EQ(test::Slurp(Path("out.xyz")), kOldOutput);
  // Accepted: the old file is replaced.
  Reply({Answer::Yes, Answer::No, Answer::No});
  EXPECT_EQ(Run(Op::Lowest, "path_ethane_rot.out"), ConversionOutcome::Finished);
  EXPECT_EQ(OutputLines().size(), 10U);
}

TEST_F(ConverterTest, BannerDevelopmentVersionAndEndMarkerQuestions) {
  const std::string ethane = test::Slurp(test::MopacFile("path_ethane_rot.out"));
  const std::string banner =
      "The first few lines of the input file do not have the usual mopac banner. Are you sure "
      "the file is a MOPAC output file?";
  const std::string development =
      "You have used a version of MOPAC which is not meant for production work! Continue?";
  const std::string endMarker =
      "The final line of the file does not contain the text \n' == MOPAC DONE ==' this could "
      "be due to the input file being incomplete.\nA possible cause is that MOPAC crashed or "
      "terminated early.\n\nDo you wish to try and continue (Be warned that QUORVEL may crash "
      "during the read if essential data is not present. \n\nContinue?";

  std::string dev = ethane;
  const std::size_t line2 = dev.find('\n') + 1;
  dev.replace(line2, dev.find('\n', line2) - line2,
              " ** MOPAC (PUBLIC DOMAIN) FOR DEVELOPMENT USE ONLY  **");
  std::string undone = ethane;
  undone.erase(undone.find(" == MOPAC DONE =="), 17);
  Write("nobanner.out", ethane.substr(test::FirstLines(ethane, 3).size()));
  Write("dev.out", dev);
  Write("undone.out", undone);

  struct Case {
    const char* file;
    std::string question;
    Answer defaultButton;
  };
  const Case cases[] = {{"nobanner.out", banner, Answer::No},
                        {"dev.out", development, Answer::Yes},
                        {"undone.out", endMarker, Answer::Yes}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::filesystem::remove(Path("out.xyz"));
    dialogs.messages.clear();
    Reply({Answer::No});
    EXPECT_EQ(Run(Op::Lowest, c.file), ConversionOutcome::Stopped);
    ASSERT_EQ(dialogs.messages.size(), 1U);
    EXPECT_EQ(dialogs.messages[0].text, c.question);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(dialogs.messages[0].defaultButton, c.defaultButton);
    EXPECT_FALSE(OutputExists());

    dialogs.messages.clear();
    Reply({Answer::Yes, Answer::No, Answer::No});
    EXPECT_EQ(Run(Op::Lowest, c.file), ConversionOutcome::Finished);
    EXPECT_EQ(OutputLines()[1], "FINAL HEAT OF FORMATION =        -18.13348 KCAL");
  }
}

TEST_F(ConverterTest, ListingThatEndsAfterTwoPoints) {
  const std::string ethane = test::Slurp(test::MopacFile("path_ethane_rot.out"));
  const std::size_t heat1 = test::LineIndexOf(ethane, "          FINAL HEAT");
  const std::size_t heat3 =
      test::LineIndexOf(ethane, "          FINAL HEAT",
                        test::LineIndexOf(ethane, "          FINAL HEAT", heat1 + 1) + 1);
  CutListing("two.out", heat3);
  const std::string partialAll =
      "Input files contains some usable data,\n which has been extracted.\nCheck input file for "
      "errors and/or early termination.";
  const std::string partialHighest =
      "Input file contains some data which has been extracted.\nCheck input file for errors "
      "and/or early termination.";
  const std::string noHeat =
      "Input file does not contain final heat of formation. \nChoose another file.";

  // Yes to the end-marker question, then No, No at the end.
  Reply({Answer::Yes, Answer::No, Answer::No});
  EXPECT_EQ(Run(Op::All, "two.out"), ConversionOutcome::Finished);
  std::vector<std::string> said = Said();
  ASSERT_EQ(said.size(), 4U);
  EXPECT_EQ(said[1], partialAll);
  EXPECT_EQ(said[2], Finished(Path("out.xyz")));
  std::vector<std::string> lines = OutputLines();
  ASSERT_EQ(lines.size(), 20U);
  EXPECT_EQ(lines[11], "FINAL HEAT OF FORMATION =        -18.04095 KCAL");

  // The highest of the two points read.
  dialogs.messages.clear();
  Reply({Answer::Yes, Answer::Yes, Answer::No, Answer::No});
  EXPECT_EQ(Run(Op::Highest, "two.out"), ConversionOutcome::Finished);
  said = Said();
  ASSERT_EQ(said.size(), 5U);
  EXPECT_EQ(said[2], partialHighest);
  lines = OutputLines();
  ASSERT_EQ(lines.size(), 10U);
  EXPECT_EQ(lines[1], "FINAL HEAT OF FORMATION =        -18.04095 KCAL");

  // The lowest energy and a point number need every point.
  for (Op op : {Op::Lowest, Op::Point}) {
    SCOPED_TRACE(OpName(op));
    dialogs.messages.clear();
    Reply({Answer::Yes, Answer::Yes});
    EXPECT_EQ(Run(op, "two.out"), ConversionOutcome::Stopped);
    EXPECT_EQ(Said().back(), noHeat);
    EXPECT_EQ(OutputLines()[1], "FINAL HEAT OF FORMATION =        -18.04095 KCAL");  // untouched
  }
}

TEST_F(ConverterTest, DamagedListingsStopCleanly) {
  const std::string ethane = test::Slurp(test::MopacFile("path_ethane_rot.out"));
  const auto line = [&](const std::string& prefix, std::size_t from = 0) {
    return test::LineIndexOf(ethane, prefix, from);
  };
  const std::size_t heat1 = line("          FINAL HEAT");
  const std::size_t coords1 = line("          CARTESIAN", heat1);
  std::string shortCharge = ethane;
  const std::string atom3 = "           3          H           0.0349          0.9651";
  shortCharge.replace(shortCharge.find(atom3), atom3.size(), "           3          H");

  struct Case {
    std::string name;
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"no heat line", test::FirstLines(ethane, heat1),
       "Input file does not contain final heat of formation.\nChoose another file"},
      {"no charges heading", test::FirstLines(ethane, heat1 + 3),
       "Input file does not contain charges. \nChoose another file."},
      {"short charge line", shortCharge,
       "Input file has a charge line too short to hold a charge (point 1, atom 3).\nCheck input "
       "file for errors."},
      {"ends in the coordinates", test::FirstLines(ethane, coords1 + 6),
       "Input file does not hold the cartesian coordinates of every atom of point 1.\nCheck "
       "input file for errors and/or early termination."},
      {"a FORCE listing", test::Slurp(test::MopacFile("force_water.out")),
       "Input file does not contain points on a reaction path. Choose another file."},
      {"no geometry", ethane.substr(0, ethane.find("    ATOM   CHEMICAL")),
       "Input file does not contain the input geometry (the table headed ATOM).\nChoose another "
       "file."},
      // Read line by line, a line of gigabytes would take as much memory.
      {"a line longer than 1 MB",
       test::FirstLines(ethane, heat1) + std::string((std::size_t{1} << 20) + 1, '7') + "\n" +
           ethane.substr(test::FirstLines(ethane, heat1).size()),
       "This file cannot be read as a MOPAC listing: its line " + std::to_string(heat1 + 1) +
           " is longer than 1 MB, and no listing has such a line."},
  };
  Write("out.xyz", kOldOutput);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("bad.out", c.text);
    dialogs.messages.clear();
    // Overwrite, end marker (where asked): both Yes.
    Reply({Answer::Yes, Answer::Yes});
    EXPECT_EQ(Run(Op::All, "bad.out"), ConversionOutcome::Stopped);
    EXPECT_EQ(Said().back(), c.message);
    EXPECT_EQ(test::Slurp(Path("out.xyz")), kOldOutput);
    EXPECT_TRUE(hooks.textViews.empty());
  }
}

// A listing cut short inside a point keeps the complete points before it and says how many.
TEST_F(ConverterTest, AListingCutInsideAPointKeepsTheCompletePointsBeforeIt) {
  const std::string ethane = test::Slurp(test::MopacFile("path_ethane_rot.out"));
  const auto line = [&](const std::string& prefix, std::size_t from = 0) {
    return test::LineIndexOf(ethane, prefix, from);
  };
  const std::size_t heat2 = line("          FINAL HEAT", line("          FINAL HEAT") + 1);
  const std::size_t heat3 = line("          FINAL HEAT", heat2 + 1);
  struct Case {
    std::string name, text, message;
    std::size_t points;
  };
  const Case cases[] = {
      {"ends in the charges of point 2",
       test::FirstLines(ethane, line("              NET ATOMIC", heat2) + 6),
       "Point 2 of 12 is incomplete in the input file; the complete point before it has been "
       "extracted.\nCheck input file for errors and/or early termination.",
       1},
      {"ends before the coordinates of point 3",
       test::FirstLines(ethane, line("          CARTESIAN", heat3)),
       "Point 3 of 12 is incomplete in the input file; the 2 complete points before it have "
       "been extracted.\nCheck input file for errors and/or early termination.",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("cut.out", c.text);
    std::filesystem::remove(Path("out.xyz"));
    dialogs.messages.clear();
    Reply({Answer::Yes, Answer::No, Answer::No});  // the end marker: go on
    EXPECT_EQ(Run(Op::All, "cut.out"), ConversionOutcome::Finished);
    const std::vector<std::string> said = Said();
    EXPECT_NE(std::find(said.begin(), said.end(), c.message), said.end())
        << testing::PrintToString(said);
    EXPECT_EQ(OutputLines().size(), c.points * 10U);
  }
}

TEST_F(ConverterTest, AChargeBeyondSinglePrecisionStopsTheConversion) {
  // Atom 1's charge of point 1 reads 1.0E+39, which no float holds: it would be written "Inf".
  std::filesystem::copy_file(test::DataFile("path7_charge_inf.out"), Path("inf.out"));
  for (const Op op : {Op::All, Op::Highest, Op::Lowest, Op::Point}) {
    SCOPED_TRACE(OpName(op));
    dialogs.messages.clear();
    Reply({Answer::Yes, Answer::Yes});
    EXPECT_EQ(Run(op, "inf.out"), ConversionOutcome::Stopped);
    EXPECT_EQ(Said().back(),
              "Input file has no number where the charge should be (point 1, atom 1).\nCheck "
              "input file for errors.");
    EXPECT_FALSE(OutputExists());
  }
}

TEST_F(ConverterTest, OutputThatCannotBeWrittenIsReported) {
  CopyMopac("path_ethane_rot.out");
  ConverterFields fields;
  fields.inputDirectory = Dir();
  fields.inputName = "path_ethane_rot.out";
  fields.outputDirectory = Path("no-such-directory");
  fields.outputName = "out.xyz";
  EXPECT_EQ(ExtractHighestEnergy(fields, app, ui, hooks), ConversionOutcome::Stopped);
  ASSERT_EQ(dialogs.messages.size(), 1U);
  EXPECT_EQ(dialogs.messages[0].text, "The output file \"" + Path("no-such-directory/out.xyz") +
                                          "\" cannot be written: its directory does not exist.\n"
                                          "Nothing was changed; check the directory and the free "
                                          "space, then try again.");
  EXPECT_EQ(busy.depth, 0);
}

}  // namespace
}  // namespace quorvel
