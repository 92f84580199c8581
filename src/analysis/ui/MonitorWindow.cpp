#include "analysis/ui/MonitorWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <string>

#include "platform/QtConvert.h"
#include "platform/Twips.h"
#include "platform/qt/WindowBuilder.h"
#include "platform/qt/WindowPlacement.h"

namespace quorvel {

namespace {

// The window's size, in twips.
constexpr int kWidthTwips = 5265;
constexpr int kHeightTwips = 1410;

constexpr int kRowTwips = 240;
constexpr int kDistanceTitleLeft = 120, kDistanceTitleWidth = 900;
constexpr int kDistanceValueLeft = 1020, kDistanceValueWidth = 1200;
constexpr int kAngleTitleLeft = 2280, kAngleTitleWidth = 1350;
constexpr int kAngleValueLeft = 3660, kAngleValueWidth = 1500;
constexpr int kButtonTop = 1005, kButtonHeight = 330;

using K = ControlKind;

// Distances on the left, angles on the right; Label3_0..5 show the six values.
constexpr ControlRow kRows[] = {
    {"Label1", K::Label, "Distances", kDistanceTitleLeft, 0, kDistanceTitleWidth, kRowTwips},
    {"Label2_0", K::Label, "At1-At2:", kDistanceTitleLeft, kRowTwips, kDistanceTitleWidth,
     kRowTwips},
    {"Label3_0", K::Label, "", kDistanceValueLeft, kRowTwips, kDistanceValueWidth, kRowTwips},
    {"Label2_1", K::Label, "At2-At3:", kDistanceTitleLeft, kRowTwips * 2, kDistanceTitleWidth,
     kRowTwips},
    {"Label3_1", K::Label, "", kDistanceValueLeft, kRowTwips * 2, kDistanceValueWidth, kRowTwips},
    {"Label2_2", K::Label, "At3-At4:", kDistanceTitleLeft, kRowTwips * 3, kDistanceTitleWidth,
     kRowTwips},
    {"Label3_2", K::Label, "", kDistanceValueLeft, kRowTwips * 3, kDistanceValueWidth, kRowTwips},
    {"Label4", K::Label, "Angles", kAngleTitleLeft, 0, kAngleTitleWidth, kRowTwips},
    {"Label5_0", K::Label, "At1-At2-At3:", kAngleTitleLeft, kRowTwips, kAngleTitleWidth, kRowTwips},
    {"Label5_1", K::Label, "At2-At3-At4:", kAngleTitleLeft, kRowTwips * 2, kAngleTitleWidth,
     kRowTwips},
    {"Label6", K::Label, "At1-At2-At3-AT4:", kAngleTitleLeft, kRowTwips * 3, kAngleTitleWidth,
     kRowTwips},
    {"Label3_3", K::Label, "", kAngleValueLeft, kRowTwips, kAngleValueWidth, kRowTwips},
    {"Label3_4", K::Label, "", kAngleValueLeft, kRowTwips * 2, kAngleValueWidth, kRowTwips},
    {"Label3_5", K::Label, "", kAngleValueLeft, kRowTwips * 3, kAngleValueWidth, kRowTwips},
    {"Command1", K::Button, "&Create Monitor File", kDistanceTitleLeft, kButtonTop,
     kDistanceValueLeft + kDistanceValueWidth - kDistanceTitleLeft, kButtonHeight},
    {"Command2", K::Button, "E&xit", kAngleValueLeft, kButtonTop, kAngleValueWidth, kButtonHeight},
};

}  // namespace

MonitorWindow::MonitorWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("FrmMonitor");
  setWindowTitle(Q(kMonitorWindowCaption));
  // The same small system font as the viewer keeps the captions inside their table sizes.
  QFont small = font();
  small.setPixelSize(11);
  setFont(small);
  SizeWindowTwips(this, kWidthTwips, kHeightTwips);

  const WindowControls controls(this, kRows);
  for (std::size_t k = 0; k < valueLabels_.size(); ++k)
    valueLabels_[k] = controls.Get<QLabel>("Label3_" + std::to_string(k));
  createFileButton_ = controls.Get<QPushButton>("Command1");
  exitButton_ = controls.Get<QPushButton>("Command2");
  for (QPushButton* b : {createFileButton_, exitButton_}) b->setAutoDefault(false);

  connect(createFileButton_, &QPushButton::clicked, this, [this] {
    if (hooks_.createMonitorFile) hooks_.createMonitorFile();
  });
  connect(exitButton_, &QPushButton::clicked, this, [this] {
    if (hooks_.exit) hooks_.exit();
  });
}

MonitorWindow::~MonitorWindow() = default;

void MonitorWindow::PlaceBeside(const QWidget& viewer) {
  // Beside the viewer rather than at its old offset, which put it over the step controls.
  MoveBeside(*this, viewer);
}

void MonitorWindow::ShowMonitor() {
  show();
  raise();
}

void MonitorWindow::CloseMonitor() {
  closingForSession_ = true;
  close();
  closingForSession_ = false;
}

void MonitorWindow::ShowValues(const MonitorValues& values) {
  for (std::size_t k = 0; k < valueLabels_.size(); ++k) valueLabels_[k]->setText(Q(values.text[k]));
}

QString MonitorWindow::ValueText(int index) const {
  if (index < 0 || index >= static_cast<int>(valueLabels_.size())) return {};
  return valueLabels_[static_cast<std::size_t>(index)]->text();
}

void MonitorWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  // The frame's close button ends the monitor as "E&xit" does; a close the monitor asked
  // for itself must not end it a second time.
  if (!closingForSession_ && isVisible() && hooks_.exit) hooks_.exit();
}

}  // namespace quorvel
