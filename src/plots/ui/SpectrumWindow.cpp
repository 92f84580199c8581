#include "plots/ui/SpectrumWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "model/numbers.h"
#include "platform/Files.h"
#include "platform/QtConvert.h"
#include "plots/PictureSize.h"
#include "plots/ui/PlotExport.h"
#include "plots/ui/SpectrumPlot.h"

namespace quorvel {
namespace {

constexpr int kWidthTwips = 10500;
constexpr int kHeightTwips = 6120;

using K = ControlKind;
using R = Resize;

constexpr ControlRow kRows[] = {
    {"Label1", K::Label, "Half-width (1/cm)", 120, 120, 1740, 255},
    {"Text1", K::TextBox, "10", 1890, 90, 735, 285},
    {"Label2", K::Label, "Click a band to animate its vibration; the one on show is green.", 2760,
     120, 7500, 255},
    {"Picture1", K::Panel, "", 120, 480, 10260, 5040, R::Grows},
    {"Command1", K::Button, "&Export...", 120, 5640, 1455, 375, R::MovesDown},
    {"Command2", K::Button, "&Close", 1680, 5640, 1455, 375, R::MovesDown},
};

}  // namespace

SpectrumWindow::SpectrumWindow(Ui ui, QWidget* parent) : QWidget(parent, Qt::Window), ui_(ui) {
  setObjectName("FrmSpectrum");
  setWindowTitle(Q(kSpectrumCaption));
  resize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));
  designSize_ = size();
  controls_ = WindowControls(this, kRows);
  halfWidthBox_ = controls_.Get<QLineEdit>("Text1");
  auto* area = controls_.Get<QWidget>("Picture1");
  auto* layout = new QVBoxLayout(area);
  layout->setContentsMargins(0, 0, 0, 0);
  plot_ = new SpectrumPlot(area);
  layout->addWidget(plot_);
  connect(halfWidthBox_, &QLineEdit::editingFinished, this, &SpectrumWindow::ApplyHalfWidth);
  connect(plot_, &SpectrumPlot::vibrationClicked, this, [this](std::int32_t mode) {
    if (hooks_.vibrationChosen) hooks_.vibrationChosen(mode);
  });
  connect(controls_.Get<QPushButton>("Command1"), &QPushButton::clicked, this,
          &SpectrumWindow::Export);
  connect(controls_.Get<QPushButton>("Command2"), &QPushButton::clicked, this, &QWidget::close);
}

SpectrumWindow::~SpectrumWindow() {
  // The base class closes the window once this part is gone, which takes the focus from the
  // half-width box and finishes its editing: nothing may then reach this window.
  halfWidthBox_->disconnect(this);
}

void SpectrumWindow::SetVibrations(const VibrationTables& vib) {
  bands_ = SpectrumBands(vib);
  plot_->SetBands(bands_, halfWidth_);
}

void SpectrumWindow::MarkVibration(std::int32_t mode) { plot_->MarkVibration(mode); }

void SpectrumWindow::ApplyHalfWidth() {
  std::size_t used = 0;
  const std::string text = halfWidthBox_->text().toStdString();
  const double w = ReadLeadingNumber(text, &used);
  if (used == 0 || text.find_first_not_of(" \t", used) != std::string::npos ||
      !(w >= kMinHalfWidth && w <= kMaxHalfWidth)) {
    halfWidthBox_->setText(Q(PlainNumber(halfWidth_)));
    ui_.dialogs.Inform(kHalfWidthMessage);
    return;
  }
  if (w == halfWidth_) return;
  halfWidth_ = w;
  plot_->SetBands(bands_, halfWidth_);
}

void SpectrumWindow::Export() {
  ExportPlot(*plot_, ui_.dialogs, "Export spectrum", "spectrum.png",
             [this] { return SpectrumCsv(bands_); });
}

void SpectrumWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QSize old = event->oldSize().isValid() ? event->oldSize() : designSize_;
  controls_.FollowResize(event->size().width() - old.width(),
                         event->size().height() - old.height());
}

}  // namespace quorvel
