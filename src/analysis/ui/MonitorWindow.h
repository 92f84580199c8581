#pragma once
// The monitor window: the distances, bond angles and dihedral between the picked atoms for
// the step on screen, "&Create Monitor File" and "E&xit". Closing it through its frame is
// the same as "E&xit", so a monitor never runs on without its window.

#include <QWidget>
#include <array>
#include <functional>

#include "analysis/MonitorSession.h"

class QLabel;
class QPushButton;

namespace quorvel {

inline constexpr const char* kMonitorWindowCaption = "Monitor";

struct MonitorWindowHooks {
  std::function<void()> exit;               // "E&xit", or the frame's close button
  std::function<void()> createMonitorFile;  // "&Create Monitor File"
};

class MonitorWindow : public QWidget, public MonitorDisplay {
  Q_OBJECT

 public:
  explicit MonitorWindow(QWidget* parent = nullptr);
  ~MonitorWindow() override;

  MonitorWindowHooks& Hooks() { return hooks_; }

  // Places the window at its offset from the viewer's top left corner (over the
  // viewer's lower right part), kept inside the screen's available area.
  void PlaceBeside(const QWidget& viewer);

  // MonitorDisplay.
  void ShowMonitor() override;
  void CloseMonitor() override;
  void ShowValues(const MonitorValues& values) override;

  // Label3(0..5) as shown.
  QString ValueText(int index) const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  MonitorWindowHooks hooks_;
  bool closingForSession_ = false;
  std::array<QLabel*, 6> valueLabels_{};  // Label3_0..5: the distances, angles, dihedral
  QPushButton* createFileButton_ = nullptr;
  QPushButton* exitButton_ = nullptr;
};

}  // namespace quorvel
