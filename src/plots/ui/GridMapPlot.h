#pragma once
// The map of a 2-D grid: the heat as a colour map over the two variables (the second across,
// the first up, as MOPAC prints its table), contour lines, the lowest and highest points
// marked and labelled, and a ring on the point the viewer shows.

#include <qcustomplot.h>

#include <cstdint>

#include "plots/GridSurface.h"

namespace quorvel {

// The contour lines drawn between the lowest and the highest heat.
inline constexpr int kGridContourCount = 10;

class GridMapPlot : public QCustomPlot {
  Q_OBJECT

 public:
  explicit GridMapPlot(QWidget* parent = nullptr);

  void SetSurface(const GridSurface& surface);
  const GridSurface& Surface() const { return surface_; }

  // Moves the ring to point `point` (0-based, row-major); one outside the grid hides it.
  void SetCurrentPoint(std::int32_t point);
  std::int32_t CurrentPoint() const { return current_; }
  // The point whose cell holds `pixel`; -1 outside the map.
  std::int32_t PointAt(QPointF pixel) const;
  // The pixel of a point's centre.
  QPointF PixelOf(std::int32_t point) const;
  QString LowestLabel() const;
  QString HighestLabel() const;
  int ContourLineCount() const { return contourLines_; }

 signals:
  void pointClicked(std::int32_t point);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  GridSurface surface_;
  std::int32_t current_ = -1;
  int contourLines_ = 0;
  QCPColorMap* map_ = nullptr;
  QCPColorScale* scale_ = nullptr;
  QCPLayer* markerLayer_ = nullptr;
  QCPGraph* marker_ = nullptr;
  QCPItemText* lowestLabel_ = nullptr;
  QCPItemText* highestLabel_ = nullptr;
};

}  // namespace quorvel
