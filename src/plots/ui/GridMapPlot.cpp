#include "plots/ui/GridMapPlot.h"

#include <cmath>
#include <limits>

#include "model/numbers.h"
#include "platform/QtConvert.h"

namespace quorvel {

GridMapPlot::GridMapPlot(QWidget* parent) : QCustomPlot(parent) {
  map_ = new QCPColorMap(xAxis, yAxis);
  scale_ = new QCPColorScale(this);
  plotLayout()->addElement(0, 1, scale_);
  scale_->setType(QCPAxis::atRight);
  scale_->axis()->setLabel("heat of formation (kcal/mol)");
  map_->setColorScale(scale_);
  map_->setGradient(QCPColorGradient::gpJet);
  map_->setInterpolate(false);
  auto* margins = new QCPMarginGroup(this);
  axisRect()->setMarginGroup(QCP::msBottom | QCP::msTop, margins);
  scale_->setMarginGroup(QCP::msBottom | QCP::msTop, margins);

  addLayer("marker", layer("main"), QCustomPlot::limAbove);
  markerLayer_ = layer("marker");
  markerLayer_->setMode(QCPLayer::lmBuffered);
  marker_ = addGraph();
  marker_->setLayer(markerLayer_);
  marker_->setLineStyle(QCPGraph::lsNone);
  marker_->setScatterStyle(
      QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(Qt::white, 2.5), Qt::NoBrush, 16));
  lowestLabel_ = new QCPItemText(this);
  highestLabel_ = new QCPItemText(this);
  for (QCPItemText* label : {lowestLabel_, highestLabel_}) {
    label->setPositionAlignment(Qt::AlignLeft | Qt::AlignBottom);
    label->setBrush(QBrush(QColor(255, 255, 255, 200)));
    label->setPadding(QMargins(2, 1, 2, 1));
    label->setVisible(false);
  }
}

void GridMapPlot::SetSurface(const GridSurface& surface) {
  surface_ = surface;
  current_ = -1;
  // Everything but the map itself and the ring is drawn afresh.
  for (int i = graphCount() - 1; i >= 0; --i)
    if (graph(i) != marker_) removeGraph(i);
  for (int i = plottableCount() - 1; i >= 0; --i)
    if (auto* curve = qobject_cast<QCPCurve*>(plottable(i))) removePlottable(curve);
  marker_->data()->clear();
  contourLines_ = 0;
  const int rows = surface.Rows(), columns = surface.Columns();
  lowestLabel_->setVisible(rows > 0);
  highestLabel_->setVisible(rows > 0);
  if (rows == 0) {
    map_->data()->clear();
    replot();
    return;
  }
  xAxis->setLabel(Q(surface.names[1]));
  yAxis->setLabel(Q(surface.names[0]));
  map_->data()->setSize(columns, rows);
  map_->data()->setRange(QCPRange(surface.second.front(), surface.second.back()),
                         QCPRange(surface.first.front(), surface.first.back()));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) map_->data()->setCell(c, r, surface.Heat(r, c));
  map_->rescaleDataRange(true);

  // The contour lines: one curve per level, its pieces parted by gaps.
  for (const double level : ContourLevels(surface, kGridContourCount)) {
    auto* curve = new QCPCurve(xAxis, yAxis);
    curve->setPen(QPen(QColor(0, 0, 0, 150), 1));
    QVector<double> t, x, y;
    const double gap = std::numeric_limits<double>::quiet_NaN();
    for (const ContourSegment& s : ContourSegments(surface, level)) {
      for (const double v : {s.x1, s.x2, gap}) x.push_back(v);
      for (const double v : {s.y1, s.y2, gap}) y.push_back(v);
    }
    for (int i = 0; i < x.size(); ++i) t.push_back(i);
    curve->setData(t, x, y, true);
    ++contourLines_;
  }

  // The lowest and highest points, marked and labelled.
  auto* extremes = addGraph();
  extremes->setLineStyle(QCPGraph::lsNone);
  extremes->setScatterStyle(
      QCPScatterStyle(QCPScatterStyle::ssDiamond, QPen(Qt::black, 1.5), QBrush(Qt::white), 10));
  const auto place = [&](int point, QCPItemText* label, const char* what) {
    const int r = point / columns, c = point % columns;
    const double x = surface.second[static_cast<std::size_t>(c)],
                 y = surface.first[static_cast<std::size_t>(r)];
    extremes->addData(x, y);
    label->position->setCoords(x, y);
    // The label leans into the map, so one at an edge is never cut off.
    const bool right = c * 2 >= columns, top = r * 2 >= surface.Rows();
    label->setPositionAlignment((right ? Qt::AlignRight : Qt::AlignLeft) |
                                (top ? Qt::AlignTop : Qt::AlignBottom));
    label->setText(Q(std::string(what) + " " + FormatPattern(surface.Heat(r, c), "0.000")));
  };
  place(LowestGridPoint(surface), lowestLabel_, "lowest");
  place(HighestGridPoint(surface), highestLabel_, "highest");

  // Half a cell of room round the outer points.
  const auto halfStep = [](const std::vector<double>& v) {
    return v.size() > 1
               ? std::fabs(v.back() - v.front()) / (2.0 * static_cast<double>(v.size() - 1))
               : 0.5;
  };
  xAxis->setRange(
      std::min(surface.second.front(), surface.second.back()) - halfStep(surface.second),
      std::max(surface.second.front(), surface.second.back()) + halfStep(surface.second));
  yAxis->setRange(std::min(surface.first.front(), surface.first.back()) - halfStep(surface.first),
                  std::max(surface.first.front(), surface.first.back()) + halfStep(surface.first));
  replot();
}

void GridMapPlot::SetCurrentPoint(std::int32_t point) {
  const auto count = static_cast<std::int32_t>(surface_.heats.size());
  current_ = point >= 0 && point < count ? point : -1;
  marker_->data()->clear();
  if (current_ >= 0) {
    const int columns = surface_.Columns();
    marker_->addData(surface_.second[static_cast<std::size_t>(current_ % columns)],
                     surface_.first[static_cast<std::size_t>(current_ / columns)]);
  }
  markerLayer_->replot();
}

std::int32_t GridMapPlot::PointAt(QPointF pixel) const {
  const int rows = surface_.Rows(), columns = surface_.Columns();
  if (rows == 0 || !axisRect()->rect().contains(pixel.toPoint())) return -1;
  const double x = xAxis->pixelToCoord(pixel.x()), y = yAxis->pixelToCoord(pixel.y());
  // The nearest point in each direction; the cells end half a step beyond the outer ones.
  auto nearest = [](const std::vector<double>& values, double v) {
    int best = 0;
    for (std::size_t i = 1; i < values.size(); ++i)
      if (std::fabs(values[i] - v) < std::fabs(values[static_cast<std::size_t>(best)] - v))
        best = static_cast<int>(i);
    return best;
  };
  const int c = nearest(surface_.second, x), r = nearest(surface_.first, y);
  return static_cast<std::int32_t>(r * columns + c);
}

QPointF GridMapPlot::PixelOf(std::int32_t point) const {
  const int columns = surface_.Columns();
  return {xAxis->coordToPixel(surface_.second[static_cast<std::size_t>(point % columns)]),
          yAxis->coordToPixel(surface_.first[static_cast<std::size_t>(point / columns)])};
}

QString GridMapPlot::LowestLabel() const {
  return lowestLabel_->visible() ? lowestLabel_->text() : QString();
}
QString GridMapPlot::HighestLabel() const {
  return highestLabel_->visible() ? highestLabel_->text() : QString();
}

void GridMapPlot::mousePressEvent(QMouseEvent* event) {
  QCustomPlot::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const std::int32_t point = PointAt(event->position());
  if (point >= 0) emit pointClicked(point);
}

}  // namespace quorvel
