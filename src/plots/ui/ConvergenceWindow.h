#pragma once
// The convergence of an optimisation listing: the heat after each cycle, relative to the
// first, the highest and lowest labelled. "&Export..." writes the plot as PNG, SVG or PDF, or
// the cycles as CSV.

#include <QWidget>
#include <vector>

#include "mopac/OptimisationCycles.h"
#include "platform/Ui.h"
#include "platform/qt/WindowBuilder.h"

namespace quorvel {

class ProfilePlot;

inline constexpr const char* kConvergenceCaption = "Convergence";

class ConvergenceWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ConvergenceWindow(Ui ui, QWidget* parent = nullptr);
  ~ConvergenceWindow() override;

  void SetCycles(const std::vector<OptimisationCycle>& cycles);
  void Export();
  ProfilePlot* Plot() const { return plot_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  Ui ui_;
  WindowControls controls_;
  ProfilePlot* plot_ = nullptr;
  std::vector<OptimisationCycle> cycles_;
  QSize designSize_;
};

}  // namespace quorvel
