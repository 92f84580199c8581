#pragma once
// The energy profile or a measurement against the step or a measured value, with a marker on
// the current step and the highest and lowest energies marked and labelled. The marker sits
// on a layer of its own, so moving it redraws only that layer and not the points.

#include <qcustomplot.h>

#include <cstdint>

#include "plots/EnergyProfile.h"

namespace quorvel {

// What a plot of the profile shows on each axis: -1 the energy (y) or the step (x),
// otherwise the index of a measurement.
struct ProfileAxes {
  int y = -1;
  int x = -1;
};

class ProfilePlot : public QCustomPlot {
  Q_OBJECT

 public:
  explicit ProfilePlot(QWidget* parent = nullptr);

  void SetProfile(const EnergyProfile& profile, ProfileAxes axes);
  const EnergyProfile& Profile() const { return profile_; }
  ProfileAxes Axes() const { return axes_; }

  // Moves the marker to `step` (0-based); a step without a value hides it.
  void SetCurrentStep(std::int32_t step);
  std::int32_t CurrentStep() const { return current_; }
  // Where the marker is in plot coordinates; false while it is hidden.
  bool MarkerAt(double& x, double& y) const;
  // The step whose point is nearest to `pixel` on screen; -1 when no point is shown.
  std::int32_t StepNear(QPointF pixel) const;
  // The pixel of a step's point.
  QPointF PixelOf(std::int32_t step) const;
  // The texts of the highest and lowest labels ("" when not shown).
  QString HighestLabel() const;
  QString LowestLabel() const;
  // The label of the step the file marks ("Transition state"); "" when none is shown.
  QString MarkedLabel() const;
  // How many points are drawn as computed (filled) and as interpolated (hollow).
  int ComputedPointCount() const;
  int InterpolatedPointCount() const;

 signals:
  void stepClicked(std::int32_t step);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  double XOf(std::int32_t step) const;
  double YOf(std::int32_t step) const;
  void MarkExtremes();
  void MarkFileStep();

  EnergyProfile profile_;
  ProfileAxes axes_;
  std::int32_t current_ = -1;
  QCPLayer* markerLayer_ = nullptr;
  QCPGraph* marker_ = nullptr;
  QCPGraph* extremes_ = nullptr;
  QCPGraph* computedPoints_ = nullptr;
  QCPGraph* interpolatedPoints_ = nullptr;
  QCPItemText* highestLabel_ = nullptr;
  QCPItemText* lowestLabel_ = nullptr;
  QCPItemText* markedLabel_ = nullptr;
};

}  // namespace quorvel
