#include "plots/ui/PlotWindow.h"

#include <QComboBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "model/numbers.h"
#include "platform/Files.h"
#include "platform/QtConvert.h"
#include "plots/PictureSize.h"
#include "plots/ui/PlotExport.h"
#include "plots/ui/ProfilePlot.h"

namespace quorvel {
namespace {

constexpr int kWidthTwips = 10500;
constexpr int kHeightTwips = 6120;

using K = ControlKind;
using R = Resize;

constexpr ControlRow kRows[] = {
    {"Label1", K::Label, "Show", 120, 120, 540, 255},
    {"Combo1", K::ComboBox, "", 660, 90, 2580, 315},
    {"Label2", K::Label, "against", 3330, 120, 690, 255},
    {"Combo2", K::ComboBox, "", 4020, 90, 2580, 315},
    {"Combo3", K::ComboBox, "", 6720, 90, 1200, 315},
    {"Combo4", K::ComboBox, "", 8040, 90, 2340, 315},
    {"Picture1", K::Panel, "", 120, 480, 10260, 5040, R::Grows},
    {"Command1", K::Button, "&Export...", 120, 5640, 1455, 375, R::MovesDown},
    {"Command2", K::Button, "&Close", 1680, 5640, 1455, 375, R::MovesDown},
};

constexpr EnergyUnit kUnits[] = {EnergyUnit::KcalPerMol, EnergyUnit::KjPerMol,
                                 EnergyUnit::ElectronVolt};

}  // namespace

PlotWindow::PlotWindow(const AppState& app, Ui ui, QWidget* parent)
    : QWidget(parent, Qt::Window), app_(app), ui_(ui) {
  setObjectName("FrmPlot");
  setWindowTitle(Q(kPlotCaption));
  resize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));
  designSize_ = size();
  controls_ = WindowControls(this, kRows);
  yChoice_ = controls_.Get<QComboBox>("Combo1");
  xChoice_ = controls_.Get<QComboBox>("Combo2");
  unitChoice_ = controls_.Get<QComboBox>("Combo3");
  baseChoice_ = controls_.Get<QComboBox>("Combo4");
  for (EnergyUnit u : kUnits) unitChoice_->addItem(Q(EnergyUnitName(u)));
  baseChoice_->addItems({"Relative to first step", "Relative to lowest step"});
  auto* area = controls_.Get<QWidget>("Picture1");
  auto* layout = new QVBoxLayout(area);
  layout->setContentsMargins(0, 0, 0, 0);
  plot_ = new ProfilePlot(area);
  layout->addWidget(plot_);

  for (QComboBox* box : {yChoice_, xChoice_, unitChoice_, baseChoice_})
    connect(box, &QComboBox::activated, this, [this] { Redraw(); });
  connect(plot_, &ProfilePlot::stepClicked, this, [this](std::int32_t step) {
    if (hooks_.stepChosen) hooks_.stepChosen(step);
  });
  connect(controls_.Get<QPushButton>("Command1"), &QPushButton::clicked, this, &PlotWindow::Export);
  connect(controls_.Get<QPushButton>("Command2"), &QPushButton::clicked, this, &QWidget::close);
  Refresh();
}

PlotWindow::~PlotWindow() = default;

void PlotWindow::FillChoices() {
  const EnergyProfile& p = plot_->Profile();
  const int y = yChoice_->currentIndex(), x = xChoice_->currentIndex();
  yChoice_->clear();
  xChoice_->clear();
  yChoice_->addItem("Energy");
  xChoice_->addItem("Step");
  for (const Measurement& m : p.measurements) {
    yChoice_->addItem(Q(MeasurementAxisTitle(m)));
    xChoice_->addItem(Q(MeasurementAxisTitle(m)));
  }
  yChoice_->setCurrentIndex(y >= 0 && y < yChoice_->count() ? y : 0);
  xChoice_->setCurrentIndex(x >= 0 && x < xChoice_->count() ? x : 0);
}

void PlotWindow::Refresh() {
  const EnergyUnit unit = kUnits[std::max(0, unitChoice_->currentIndex())];
  const EnergyBase base = baseChoice_->currentIndex() == 1 ? EnergyBase::Lowest : EnergyBase::First;
  const PickState none;
  const PickState& picks = app_.picks.MonitorActive ? app_.picks : none;
  EnergyProfile profile = BuildEnergyProfile(app_.model, picks, unit, base);
  // Told once, not at every redraw.
  if (profile.refusedEnergies != toldRefused_) {
    toldRefused_ = profile.refusedEnergies;
    if (!toldRefused_.empty()) ui_.dialogs.Inform(toldRefused_);
  }
  int x = xChoice_->currentIndex() - 1;
  // A newly loaded file is shown against its own x axis when it names one.
  const bool newFile = app_.CurrentFile != axisFile_;
  if (newFile) {
    axisFile_ = app_.CurrentFile;
    x = profile.fileAxis;
  }
  plot_->SetProfile(profile, {yChoice_->currentIndex() - 1, x});
  FillChoices();
  if (newFile) xChoice_->setCurrentIndex(x + 1);
  plot_->SetCurrentStep(app_.model.CurrentStep);
}

void PlotWindow::Redraw() { Refresh(); }

void PlotWindow::ShowStep(std::int32_t step) { plot_->SetCurrentStep(step); }

void PlotWindow::Export() {
  ExportPlot(*plot_, ui_.dialogs, "Export plot", "plot.png",
             [this] { return EnergyProfileCsv(plot_->Profile()); });
}

void PlotWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QSize old = event->oldSize().isValid() ? event->oldSize() : designSize_;
  controls_.FollowResize(event->size().width() - old.width(),
                         event->size().height() - old.height());
}

}  // namespace quorvel
