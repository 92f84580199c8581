#include "analysis/ui/MonitorWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <string>

#include "analysis/ui/WindowPlacement.h"
#include "platform/Twips.h"

namespace quorvel {

namespace {

// The window's design: its size and its offset from the top left corner of the screen the
// viewer was designed on, in twips.
constexpr int kWidthTwips = 5265;
constexpr int kHeightTwips = 1410;
constexpr int kLeftTwips = 5625;
constexpr int kTopTwips = 6450;

constexpr int kRowTwips = 240;
constexpr int kDistanceTitleLeft = 120, kDistanceTitleWidth = 900;
constexpr int kDistanceValueLeft = 1020, kDistanceValueWidth = 1200;
constexpr int kAngleTitleLeft = 2280, kAngleTitleWidth = 1350;
constexpr int kAngleValueLeft = 3660, kAngleValueWidth = 1500;
constexpr int kButtonTop = 1005, kButtonHeight = 330;

QString Q(const char* text) { return QString::fromUtf8(text); }

void SetTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                 TwipsToPixels(height));
}

}  // namespace

MonitorWindow::MonitorWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("FrmMonitor");
  setWindowTitle(Q(kMonitorWindowCaption));
  // The same small system font as the viewer keeps the captions inside the design sizes.
  QFont small = font();
  small.setPixelSize(11);
  setFont(small);
  setFixedSize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));

  distancesTitle_ = MakeLabel("Label1", "Distances", kDistanceTitleLeft, 0, kDistanceTitleWidth);
  const char* distanceTitles[] = {"At1-At2:", "At2-At3:", "At3-At4:"};
  for (int k = 0; k < 3; ++k) {
    const std::string name = "Label2_" + std::to_string(k);
    const int top = kRowTwips * (k + 1);
    distanceNames_[static_cast<std::size_t>(k)] =
        MakeLabel(name.c_str(), distanceTitles[k], kDistanceTitleLeft, top, kDistanceTitleWidth);
    const std::string value = "Label3_" + std::to_string(k);
    valueLabels_[static_cast<std::size_t>(k)] =
        MakeLabel(value.c_str(), "", kDistanceValueLeft, top, kDistanceValueWidth);
  }
  anglesTitle_ = MakeLabel("Label4", "Angles", kAngleTitleLeft, 0, kAngleTitleWidth);
  const char* angleTitles[] = {"At1-At2-At3:", "At2-At3-At4:"};
  for (int k = 0; k < 2; ++k) {
    const std::string name = "Label5_" + std::to_string(k);
    angleNames_[static_cast<std::size_t>(k)] = MakeLabel(
        name.c_str(), angleTitles[k], kAngleTitleLeft, kRowTwips * (k + 1), kAngleTitleWidth);
  }
  dihedralTitle_ =
      MakeLabel("Label6", "At1-At2-At3-AT4:", kAngleTitleLeft, kRowTwips * 3, kAngleTitleWidth);
  for (int k = 3; k < 6; ++k) {
    const std::string value = "Label3_" + std::to_string(k);
    valueLabels_[static_cast<std::size_t>(k)] =
        MakeLabel(value.c_str(), "", kAngleValueLeft, kRowTwips * (k - 2), kAngleValueWidth);
  }

  createFileButton_ = new QPushButton(Q("&Create Monitor File"), this);
  createFileButton_->setObjectName("Command1");
  SetTwips(createFileButton_, kDistanceTitleLeft, kButtonTop,
           kDistanceValueLeft + kDistanceValueWidth - kDistanceTitleLeft, kButtonHeight);
  exitButton_ = new QPushButton(Q("E&xit"), this);
  exitButton_->setObjectName("Command2");
  SetTwips(exitButton_, kAngleValueLeft, kButtonTop, kAngleValueWidth, kButtonHeight);
  for (QPushButton* b : {createFileButton_, exitButton_}) b->setAutoDefault(false);

  connect(createFileButton_, &QPushButton::clicked, this, [this] {
    if (hooks_.createMonitorFile) hooks_.createMonitorFile();
  });
  connect(exitButton_, &QPushButton::clicked, this, [this] {
    if (hooks_.exit) hooks_.exit();
  });
}

MonitorWindow::~MonitorWindow() = default;

QLabel* MonitorWindow::MakeLabel(const char* name, const char* caption, int left, int top,
                                 int width) {
  auto* l = new QLabel(Q(caption), this);
  l->setObjectName(name);
  SetTwips(l, left, top, width, kRowTwips);
  return l;
}

void MonitorWindow::PlaceBeside(const QWidget& viewer) {
  MoveOnScreen(*this,
               viewer.frameGeometry().topLeft() +
                   QPoint(TwipsToPixels(kLeftTwips), TwipsToPixels(kTopTwips)),
               viewer);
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
  for (std::size_t k = 0; k < valueLabels_.size(); ++k)
    valueLabels_[k]->setText(QString::fromStdString(values.text[k]));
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
