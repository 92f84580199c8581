#include "plots/ui/ConvergenceWindow.h"

#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "platform/QtConvert.h"
#include "plots/Convergence.h"
#include "plots/ui/PlotExport.h"
#include "plots/ui/ProfilePlot.h"

namespace quorvel {
namespace {

constexpr int kWidthTwips = 9000;
constexpr int kHeightTwips = 6120;

using K = ControlKind;
using R = Resize;

constexpr ControlRow kRows[] = {
    {"Label1", K::Label, "The heat after each cycle of the optimisation.", 120, 120, 6000, 255},
    {"Picture1", K::Panel, "", 120, 480, 8760, 5040, R::Grows},
    {"Command1", K::Button, "&Export...", 120, 5640, 1455, 375, R::MovesDown},
    {"Command2", K::Button, "&Close", 1680, 5640, 1455, 375, R::MovesDown},
};

}  // namespace

ConvergenceWindow::ConvergenceWindow(Ui ui, QWidget* parent)
    : QWidget(parent, Qt::Window), ui_(ui) {
  setObjectName("FrmConvergence");
  setWindowTitle(Q(kConvergenceCaption));
  resize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));
  designSize_ = size();
  controls_ = WindowControls(this, kRows);
  auto* area = controls_.Get<QWidget>("Picture1");
  auto* layout = new QVBoxLayout(area);
  layout->setContentsMargins(0, 0, 0, 0);
  plot_ = new ProfilePlot(area);
  layout->addWidget(plot_);
  connect(controls_.Get<QPushButton>("Command1"), &QPushButton::clicked, this,
          &ConvergenceWindow::Export);
  connect(controls_.Get<QPushButton>("Command2"), &QPushButton::clicked, this, &QWidget::close);
}

ConvergenceWindow::~ConvergenceWindow() = default;

void ConvergenceWindow::SetCycles(const std::vector<OptimisationCycle>& cycles) {
  cycles_ = cycles;
  plot_->SetProfile(ConvergenceProfile(cycles_), {});
  plot_->xAxis->setLabel("Optimisation cycle");
  plot_->replot();
}

void ConvergenceWindow::Export() {
  ExportPlot(*plot_, ui_.dialogs, "Export convergence", "convergence.png",
             [this] { return ConvergenceCsv(cycles_); });
}

void ConvergenceWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QSize old = event->oldSize().isValid() ? event->oldSize() : designSize_;
  controls_.FollowResize(event->size().width() - old.width(),
                         event->size().height() - old.height());
}

}  // namespace quorvel
