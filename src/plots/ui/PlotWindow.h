#pragma once
// The plot window: the energy profile of the loaded sequence or one of the monitored values,
// against the step or a monitored value, in the unit and relative to the step chosen. A
// marker follows the step on screen; a press on a point asks for that step. "&Export..." writes
// the plot as PNG, SVG or PDF at a size typed in, or its numbers as CSV.

#include <QWidget>
#include <functional>
#include <string>

#include "model/AppState.h"
#include "platform/Ui.h"
#include "platform/qt/WindowBuilder.h"
#include "plots/EnergyProfile.h"

class QComboBox;
class QPushButton;

namespace quorvel {

class ProfilePlot;

inline constexpr const char* kPlotCaption = "Plot";

struct PlotWindowHooks {
  std::function<void(std::int32_t step)> stepChosen;  // a press on a point (0-based step)
};

class PlotWindow : public QWidget {
  Q_OBJECT

 public:
  PlotWindow(const AppState& app, Ui ui, QWidget* parent = nullptr);
  ~PlotWindow() override;

  PlotWindowHooks& Hooks() { return hooks_; }
  // Reads the profile again from the loaded sequence and the monitor's atoms.
  void Refresh();
  // Moves the marker; cheap, called on every step change.
  void ShowStep(std::int32_t step);
  // "&Export...": asks for a file name and, for a picture, its size.
  void Export();

  ProfilePlot* Plot() const { return plot_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FillChoices();
  void Redraw();

  const AppState& app_;
  Ui ui_;
  PlotWindowHooks hooks_;
  WindowControls controls_;
  ProfilePlot* plot_ = nullptr;
  QComboBox *yChoice_ = nullptr, *xChoice_ = nullptr, *unitChoice_ = nullptr,
            *baseChoice_ = nullptr;
  QSize designSize_;
  // The file whose own x axis (an IRC's reaction coordinate) was chosen when it was shown.
  std::string axisFile_;
  std::string toldRefused_;  // the refused energies last told
};

}  // namespace quorvel
