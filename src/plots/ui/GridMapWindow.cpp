#include "plots/ui/GridMapWindow.h"

#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "platform/QtConvert.h"
#include "plots/ui/GridMapPlot.h"
#include "plots/ui/PlotExport.h"

namespace quorvel {
namespace {

constexpr int kWidthTwips = 9000;
constexpr int kHeightTwips = 7800;

using K = ControlKind;
using R = Resize;

constexpr ControlRow kRows[] = {
    {"Label1", K::Label, "Click a cell to show its point in the viewer.", 120, 120, 6000, 255},
    {"Picture1", K::Panel, "", 120, 480, 8760, 6720, R::Grows},
    {"Command1", K::Button, "&Export...", 120, 7320, 1455, 375, R::MovesDown},
    {"Command2", K::Button, "&Close", 1680, 7320, 1455, 375, R::MovesDown},
};

}  // namespace

GridMapWindow::GridMapWindow(Ui ui, QWidget* parent) : QWidget(parent, Qt::Window), ui_(ui) {
  setObjectName("FrmGridMap");
  setWindowTitle(Q(kGridMapCaption));
  resize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));
  designSize_ = size();
  controls_ = WindowControls(this, kRows);
  auto* area = controls_.Get<QWidget>("Picture1");
  auto* layout = new QVBoxLayout(area);
  layout->setContentsMargins(0, 0, 0, 0);
  plot_ = new GridMapPlot(area);
  layout->addWidget(plot_);
  connect(plot_, &GridMapPlot::pointClicked, this, [this](std::int32_t point) {
    if (hooks_.pointChosen) hooks_.pointChosen(point);
  });
  connect(controls_.Get<QPushButton>("Command1"), &QPushButton::clicked, this,
          &GridMapWindow::Export);
  connect(controls_.Get<QPushButton>("Command2"), &QPushButton::clicked, this, &QWidget::close);
}

GridMapWindow::~GridMapWindow() = default;

void GridMapWindow::SetSurface(const GridSurface& surface) { plot_->SetSurface(surface); }

void GridMapWindow::ShowPoint(std::int32_t point) { plot_->SetCurrentPoint(point); }

void GridMapWindow::Export() {
  ExportPlot(*plot_, ui_.dialogs, "Export grid map", "grid.png",
             [this] { return GridSurfaceCsv(plot_->Surface()); });
}

void GridMapWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QSize old = event->oldSize().isValid() ? event->oldSize() : designSize_;
  controls_.FollowResize(event->size().width() - old.width(),
                         event->size().height() - old.height());
}

}  // namespace quorvel
