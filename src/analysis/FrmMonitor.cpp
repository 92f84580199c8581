#include "analysis/FrmMonitor.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <string>

#include "analysis/WindowPlacement.h"
#include "viewer/Form3Layout.h"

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

FrmMonitor::FrmMonitor(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("FrmMonitor");
  setWindowTitle(Q(kFrmMonitorCaption));
  // The same small system font as the viewer keeps the captions inside the design sizes.
  QFont small = font();
  small.setPixelSize(11);
  setFont(small);
  setFixedSize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));

  Label1 = MakeLabel("Label1", "Distances", kDistanceTitleLeft, 0, kDistanceTitleWidth);
  const char* distanceTitles[] = {"At1-At2:", "At2-At3:", "At3-At4:"};
  for (int k = 0; k < 3; ++k) {
    const std::string name = "Label2_" + std::to_string(k);
    const int top = kRowTwips * (k + 1);
    Label2[static_cast<std::size_t>(k)] =
        MakeLabel(name.c_str(), distanceTitles[k], kDistanceTitleLeft, top, kDistanceTitleWidth);
    const std::string value = "Label3_" + std::to_string(k);
    Label3[static_cast<std::size_t>(k)] =
        MakeLabel(value.c_str(), "", kDistanceValueLeft, top, kDistanceValueWidth);
  }
  Label4 = MakeLabel("Label4", "Angles", kAngleTitleLeft, 0, kAngleTitleWidth);
  const char* angleTitles[] = {"At1-At2-At3:", "At2-At3-At4:"};
  for (int k = 0; k < 2; ++k) {
    const std::string name = "Label5_" + std::to_string(k);
    Label5[static_cast<std::size_t>(k)] = MakeLabel(name.c_str(), angleTitles[k], kAngleTitleLeft,
                                                    kRowTwips * (k + 1), kAngleTitleWidth);
  }
  Label6 =
      MakeLabel("Label6", "At1-At2-At3-AT4:", kAngleTitleLeft, kRowTwips * 3, kAngleTitleWidth);
  for (int k = 3; k < 6; ++k) {
    const std::string value = "Label3_" + std::to_string(k);
    Label3[static_cast<std::size_t>(k)] =
        MakeLabel(value.c_str(), "", kAngleValueLeft, kRowTwips * (k - 2), kAngleValueWidth);
  }

  Command1 = new QPushButton(Q("&Create Monitor File"), this);
  Command1->setObjectName("Command1");
  SetTwips(Command1, kDistanceTitleLeft, kButtonTop,
           kDistanceValueLeft + kDistanceValueWidth - kDistanceTitleLeft, kButtonHeight);
  Command2 = new QPushButton(Q("E&xit"), this);
  Command2->setObjectName("Command2");
  SetTwips(Command2, kAngleValueLeft, kButtonTop, kAngleValueWidth, kButtonHeight);
  for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(false);

  connect(Command1, &QPushButton::clicked, this, [this] {
    if (hooks_.createMonitorFile) hooks_.createMonitorFile();
  });
  connect(Command2, &QPushButton::clicked, this, [this] {
    if (hooks_.exit) hooks_.exit();
  });
}

FrmMonitor::~FrmMonitor() = default;

QLabel* FrmMonitor::MakeLabel(const char* name, const char* caption, int left, int top, int width) {
  auto* l = new QLabel(Q(caption), this);
  l->setObjectName(name);
  SetTwips(l, left, top, width, kRowTwips);
  return l;
}

void FrmMonitor::PlaceBeside(const QWidget& viewer) {
  MoveOnScreen(*this,
               viewer.frameGeometry().topLeft() +
                   QPoint(TwipsToPixels(kLeftTwips), TwipsToPixels(kTopTwips)),
               viewer);
}

void FrmMonitor::ShowMonitor() {
  show();
  raise();
}

void FrmMonitor::CloseMonitor() {
  closingForSession_ = true;
  close();
  closingForSession_ = false;
}

void FrmMonitor::ShowValues(const MonitorValues& values) {
  for (std::size_t k = 0; k < Label3.size(); ++k)
    Label3[k]->setText(QString::fromStdString(values.text[k]));
}

QString FrmMonitor::ValueText(int index) const {
  if (index < 0 || index >= static_cast<int>(Label3.size())) return {};
  return Label3[static_cast<std::size_t>(index)]->text();
}

void FrmMonitor::closeEvent(QCloseEvent* event) {
  event->accept();
  // The frame's close button ends the monitor as "E&xit" does; a close the monitor asked
  // for itself must not end it a second time.
  if (!closingForSession_ && isVisible() && hooks_.exit) hooks_.exit();
}

}  // namespace quorvel
