#pragma once
// The map window of a 2-D grid: the heat over the two variables as a colour map with contour
// lines, the lowest and highest points marked, a ring on the point the viewer shows. A press
// on a cell asks for that point; "&Export..." writes the map as PNG, SVG or PDF at a size
// typed in, or the grid as CSV.

#include <QWidget>
#include <cstdint>
#include <functional>

#include "platform/Ui.h"
#include "platform/qt/WindowBuilder.h"
#include "plots/GridSurface.h"

namespace quorvel {

class GridMapPlot;

inline constexpr const char* kGridMapCaption = "Grid map";

struct GridMapWindowHooks {
  std::function<void(std::int32_t point)> pointChosen;  // a press on a cell (0-based point)
};

class GridMapWindow : public QWidget {
  Q_OBJECT

 public:
  explicit GridMapWindow(Ui ui, QWidget* parent = nullptr);
  ~GridMapWindow() override;

  GridMapWindowHooks& Hooks() { return hooks_; }
  void SetSurface(const GridSurface& surface);
  // Moves the ring; cheap, called on every step change.
  void ShowPoint(std::int32_t point);
  void Export();
  GridMapPlot* Plot() const { return plot_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  Ui ui_;
  GridMapWindowHooks hooks_;
  WindowControls controls_;
  GridMapPlot* plot_ = nullptr;
  QSize designSize_;
};

}  // namespace quorvel
