// The plots on the offscreen platform: the marker follows the step, a press on a point or a
// band reports it, the highest and lowest are labelled, and the exports write files that
// read back (a PNG of the size asked, SVG that is XML, PDF, the CSV table).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QXmlStreamReader>
#include <cmath>
#include <optional>

#include "analysis/AnalysisFixtures.h"
#include "common/SessionUnderTest.h"
#include "common/TempFiles.h"
#include "common/WidgetProbes.h"
#include "mopac/TransitionDipoles.h"
#include "mopac/VibrationReader.h"
#include "plots/ui/PlotWindow.h"
#include "plots/ui/ProfilePlot.h"
#include "plots/ui/SpectrumPlot.h"
#include "plots/ui/SpectrumWindow.h"

namespace quorvel {
namespace {

using test::MakeModel;

// Five steps whose heats rise to step 4 and fall again; step 2 has none.
StructureModel Path() {
  std::vector<std::vector<test::AtomAt>> steps;
  for (int s = 0; s < 5; ++s)
    steps.push_back({{"C", 0, 0, 0}, {"H", 1.0F + 0.1F * static_cast<float>(s), 0, 0}});
  StructureModel m = MakeModel(steps);
  m.StepTitle = {"FINAL HEAT OF FORMATION =        -18.0 KCAL", "no energy",
                 "FINAL HEAT OF FORMATION =        -17.0 KCAL",
                 "FINAL HEAT OF FORMATION =        -15.5 KCAL",
                 "FINAL HEAT OF FORMATION =        -19.0 KCAL"};
  return m;
}

struct PlotSession : test::SessionUnderTest<> {
  PlotSession() {
    app.model = Path();
    window = std::make_unique<PlotWindow>(app, ui);
    window->resize(700, 400);
    window->show();
    QApplication::processEvents();
    window->Refresh();
  }
  ProfilePlot& Plot() { return *window->Plot(); }
  std::unique_ptr<PlotWindow> window;
};

TEST(PlotWindow, TheMarkerFollowsTheStepAndAPressChoosesOne) {
  PlotSession s;
  std::vector<std::int32_t> chosen;
  s.window->Hooks().stepChosen = [&](std::int32_t step) { chosen.push_back(step); };
  double x = 0, y = 0;
  ASSERT_TRUE(s.Plot().MarkerAt(x, y));
  EXPECT_DOUBLE_EQ(x, 1);
  EXPECT_DOUBLE_EQ(y, 0);
  s.window->ShowStep(3);
  ASSERT_TRUE(s.Plot().MarkerAt(x, y));
  EXPECT_DOUBLE_EQ(x, 4);
  EXPECT_DOUBLE_EQ(y, 2.5);
  // A step without an energy has no point, so no marker.
  s.window->ShowStep(1);
  EXPECT_FALSE(s.Plot().MarkerAt(x, y));

  // A press on the point of step 5 (and one a few pixels off step 3) chooses them.
  test::PressAt(&s.Plot(), s.Plot().PixelOf(4));
  test::PressAt(&s.Plot(), (s.Plot().PixelOf(2) + QPointF(3, -2)));
  EXPECT_EQ(chosen, (std::vector<std::int32_t>{4, 2}));
}

TEST(PlotWindow, TheStepAxisTicksAtWholeSteps) {
  PlotSession s;
  // Two steps: left to itself the axis would tick at 1.2, 1.4, …
  s.app.model = MakeModel({{{"C", 0, 0, 0}}, {{"C", 0, 0, 1}}});
  s.app.model.StepTitle = {"FINAL HEAT OF FORMATION =        -18.0 KCAL",
                           "FINAL HEAT OF FORMATION =        -17.0 KCAL"};
  s.window->Refresh();
  s.Plot().replot();
  const QVector<double> ticks = s.Plot().xAxis->tickVector();
  ASSERT_GE(ticks.size(), 2);
  for (double tick : ticks) EXPECT_EQ(tick, std::round(tick)) << "a tick between two steps";
}

TEST(PlotWindow, HighestAndLowestAreLabelledWithStepAndEnergy) {
  PlotSession s;
  EXPECT_EQ(s.Plot().HighestLabel(), "Highest: step 4, -15.5 kcal/mol");
  EXPECT_EQ(s.Plot().LowestLabel(), "Lowest: step 5, -19 kcal/mol");
  // Another unit converts them; a measurement on y has no energies to mark.
  EnergyProfile kj = BuildEnergyProfile(s.app.model, test::Picked({1, 2}), EnergyUnit::KjPerMol,
                                        EnergyBase::Lowest);
  s.Plot().SetProfile(kj, {-1, -1});
  EXPECT_EQ(s.Plot().HighestLabel(), "Highest: step 4, -64.852 kJ/mol");
  s.Plot().SetProfile(kj, {0, -1});
  EXPECT_EQ(s.Plot().HighestLabel(), "");
  EXPECT_EQ(s.Plot().yAxis->label(), "At1-At2 (A)");
  // Against a measured value: the marker sits at that value.
  s.Plot().SetProfile(kj, {-1, 0});
  s.Plot().SetCurrentStep(2);
  double x = 0, y = 0;
  ASSERT_TRUE(s.Plot().MarkerAt(x, y));
  EXPECT_NEAR(x, 1.2, 1e-6);
  EXPECT_NEAR(y, 2.0 * 4.184, 1e-9);
}

TEST(PlotWindow, LabelsRoundTheEnergyToTheListingsPrecision) {
  PlotSession s;
  s.app.model.StepTitle = {"energy=-4.13391827029467", "energy=-4.2", "energy=-4.3", "energy=-4.4",
                           "energy=-4.5"};
  s.Plot().SetProfile(BuildEnergyProfile(s.app.model, EnergyUnit::ElectronVolt, EnergyBase::First),
                      {-1, -1});
  EXPECT_EQ(s.Plot().HighestLabel(), "Highest: step 1, -4.133918 eV");
  s.Plot().SetProfile(BuildEnergyProfile(s.app.model, EnergyUnit::KcalPerMol, EnergyBase::First),
                      {-1, -1});
  EXPECT_EQ(s.Plot().HighestLabel(), "Highest: step 1, -95.33042 kcal/mol");
}

TEST(PlotWindow, AFilesOwnAxisIsTheXAxisAndItsMarkedStepIsLabelled) {
  PlotSession s;
  // An IRC: the signed reaction coordinate, the transition state at 0 (step 3).
  const std::int32_t steps = s.app.model.StepCount;
  StepQuantity rc{"Reaction coordinate", "A", {}, true};
  for (std::int32_t k = 0; k < steps; ++k) rc.values.push_back(0.5 * (k - 2));
  s.app.model.StepQuantities = {rc};
  s.app.model.MarkedStep = 2;
  s.app.model.MarkedStepName = "Transition state";
  s.app.CurrentFile = "irc.xyz";
  s.window->Refresh();
  EXPECT_EQ(s.Plot().xAxis->label(), "Reaction coordinate (A)");
  EXPECT_EQ(s.Plot().MarkedLabel(), "Transition state");
  s.window->ShowStep(3);
  double x = 0, y = 0;
  ASSERT_TRUE(s.Plot().MarkerAt(x, y));
  EXPECT_DOUBLE_EQ(x, 0.5);
  // The user's choice of the step axis stays while the same file is shown.
  auto* xChoice = s.window->findChild<QComboBox*>("Combo2");
  ASSERT_NE(xChoice, nullptr);
  EXPECT_EQ(xChoice->currentText(), "Reaction coordinate (A)");
  xChoice->setCurrentIndex(0);
  s.window->Refresh();
  EXPECT_EQ(s.Plot().xAxis->label(), "Step");
  // The table has the file's values as a column.
  EXPECT_NE(EnergyProfileCsv(s.Plot().Profile()).find(",Reaction coordinate (A)"),
            std::string::npos);
}

TEST(PlotWindow, AnInterpolatedEnergyIsAHollowPointAndNeverLabelled) {
  PlotSession s;
  // Step 3 becomes an inserted step above all others.
  s.app.model.StepTitle[2] = "FINAL HEAT OF FORMATION =        -10.00000 KCAL (interpolated)";
  s.window->Refresh();
  EXPECT_EQ(s.Plot().InterpolatedPointCount(), 1);
  EXPECT_EQ(s.Plot().ComputedPointCount(), 3);
  EXPECT_EQ(s.Plot().HighestLabel(), "Highest: step 4, -15.5 kcal/mol");
  // The marker still reaches it.
  s.window->ShowStep(2);
  double x = 0, y = 0;
  ASSERT_TRUE(s.Plot().MarkerAt(x, y));
  EXPECT_DOUBLE_EQ(y, 8);
}

TEST(PlotWindow, ExportsPictureAndTableFilesThatReadBack) {
  PlotSession s;
  test::TempDir dir;
  const std::string png = dir.File("profile.png"), svg = dir.File("profile.svg"),
                    pdf = dir.File("profile.pdf"), csv = dir.File("profile.csv");
  s.dialogs.promptAnswers = {png, "640x360", svg, "500x300", pdf, "400x300", csv};
  for (int i = 0; i < 4; ++i) s.window->Export();
  EXPECT_EQ(s.dialogs.Texts(),
            (std::vector<std::string>{
                "All finished. " + png + " created.", "All finished. " + svg + " created.",
                "All finished. " + pdf + " created.", "All finished. " + csv + " created."}));
  const QImage image(QString::fromStdString(png));
  EXPECT_EQ(image.size(), QSize(640, 360));
  QFile svgFile(QString::fromStdString(svg));
  ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&svgFile);
  ASSERT_TRUE(xml.readNextStartElement());
  EXPECT_EQ(xml.name().toString(), "svg");
  while (!xml.atEnd()) xml.readNext();
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(test::Slurp(pdf).substr(0, 5), "%PDF-");
  EXPECT_EQ(test::Slurp(csv),
            "step,energy,relative energy,unit\n1,-18,0,kcal/mol\n2,,,\n3,-17,1,kcal/mol\n"
            "4,-15.5,2.5,kcal/mol\n5,-19,-1,kcal/mol\n");
  // No file left beside them but the four.
  EXPECT_EQ(dir.Names().size(), 4U);
}

TEST(PlotWindow, BadExportAnswersWriteNothing) {
  PlotSession s;
  test::TempDir dir;
  s.dialogs.promptAnswers = {dir.File("plot.bmp"), dir.File("plot.png"), "wide", dir.File("p.png"),
                             ""};
  for (int i = 0; i < 3; ++i) s.window->Export();
  EXPECT_EQ(s.dialogs.Texts(),
            (std::vector<std::string>{
                "The name must end in .png, .svg, .pdf or .csv.",
                "Please give the size as width x height, each from 16 to 10000 pixels."}));
  EXPECT_TRUE(dir.Names().empty());
}

VibrationTables WaterTables() {
  ScriptedDialogs dialogs;
  const std::string path = std::string(QUORVEL_MOPAC_DIR) + "/force_water.out";
  std::optional<VibrationData> data = ReadVibrationFile(path, dialogs);
  if (!data) return {};
  data->tables.ModeDipole = ModeDipoles(ReadTransitionDipoles(path), data->tables.ModeFrequency);
  return data->tables;
}

TEST(SpectrumWindow, BandsRunHighToLowAndAPressChoosesAVibration) {
  test::SessionUnderTest<> s;
  SpectrumWindow window(s.ui);
  window.resize(700, 400);
  window.show();
  QApplication::processEvents();
  window.SetVibrations(WaterTables());
  SpectrumPlot& plot = *window.Plot();
  ASSERT_EQ(plot.Bands().size(), 3U);
  EXPECT_TRUE(plot.xAxis->rangeReversed());
  // The higher wavenumber is further left.
  EXPECT_LT(plot.PixelOf(plot.Bands()[2]).x(), plot.PixelOf(plot.Bands()[0]).x());

  std::vector<std::int32_t> chosen;
  window.Hooks().vibrationChosen = [&](std::int32_t mode) { chosen.push_back(mode); };
  const QPointF band3 = plot.PixelOf(plot.Bands()[2]);
  test::PressAt(&plot, QPoint(static_cast<int>(band3.x()) + 2, plot.height() / 2));
  // Far from every band: nothing.
  test::PressAt(&plot, QPoint(static_cast<int>(plot.xAxis->coordToPixel(2800)), plot.height() / 2));
  EXPECT_EQ(chosen, (std::vector<std::int32_t>{2}));

  // The half-width: a wrong one is refused and the old one stays.
  auto* box = window.findChild<QLineEdit*>("Text1");
  ASSERT_NE(box, nullptr);
  box->setText("0");
  emit box->editingFinished();
  EXPECT_EQ(s.dialogs.Texts(), std::vector<std::string>{kHalfWidthMessage});
  EXPECT_DOUBLE_EQ(window.HalfWidth(), 10);
  EXPECT_EQ(box->text(), "10");
  box->setText("25");
  emit box->editingFinished();
  EXPECT_DOUBLE_EQ(window.HalfWidth(), 25);

  test::TempDir dir;
  s.dialogs.promptAnswers = {dir.File("water.csv")};
  window.Export();
  EXPECT_EQ(test::Slurp(dir.File("water.csv")), SpectrumCsv(plot.Bands()));
}

// Destroying the window closes it, which takes the focus from the half-width box; what the
// box holds then must not reach a window already taken apart (it would refuse the 0 here).
TEST(SpectrumWindow, DestroyedWithTheHalfWidthBeingTypedAppliesNothing) {
  test::SessionUnderTest<> s;
  {
    SpectrumWindow window(s.ui);
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    window.SetVibrations(WaterTables());
    auto* box = window.findChild<QLineEdit*>("Text1");
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(box->hasFocus());
    box->setText("0");
  }
  EXPECT_EQ(s.dialogs.Texts(), std::vector<std::string>{});
}

}  // namespace
}  // namespace quorvel
