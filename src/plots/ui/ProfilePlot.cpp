#include "plots/ui/ProfilePlot.h"

#include <cmath>
#include <limits>

#include "model/numbers.h"
#include "platform/QtConvert.h"

namespace quorvel {
namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

}  // namespace

ProfilePlot::ProfilePlot(QWidget* parent) : QCustomPlot(parent) {
  setObjectName("PlotArea");
  addLayer("marker", layer("main"), QCustomPlot::limAbove);
  markerLayer_ = layer("marker");
  markerLayer_->setMode(QCPLayer::lmBuffered);
  setNoAntialiasingOnDrag(true);
}

double ProfilePlot::XOf(std::int32_t step) const {
  if (axes_.x < 0) return static_cast<double>(step) + 1;
  return profile_.measurements[static_cast<std::size_t>(axes_.x)]
      .values[static_cast<std::size_t>(step)];
}

double ProfilePlot::YOf(std::int32_t step) const {
  const auto s = static_cast<std::size_t>(step);
  if (axes_.y < 0) return profile_.relative[s];
  return profile_.measurements[static_cast<std::size_t>(axes_.y)].values[s];
}

void ProfilePlot::SetProfile(const EnergyProfile& profile, ProfileAxes axes) {
  profile_ = profile;
  const int measures = static_cast<int>(profile_.measurements.size());
  if (axes.x >= measures) axes.x = -1;
  if (axes.y >= measures) axes.y = -1;
  axes_ = axes;
  clearPlottables();
  clearItems();
  highestLabel_ = lowestLabel_ = markedLabel_ = nullptr;
  computedPoints_ = interpolatedPoints_ = nullptr;

  const auto n = static_cast<std::size_t>(profile_.steps);
  QVector<double> xs(static_cast<qsizetype>(n)), ys(static_cast<qsizetype>(n));
  for (std::size_t s = 0; s < n; ++s) {
    xs[static_cast<qsizetype>(s)] = XOf(static_cast<std::int32_t>(s));
    ys[static_cast<qsizetype>(s)] = YOf(static_cast<std::int32_t>(s));
  }
  const QColor blue(30, 80, 200);
  const QPen line(blue, 1.5);
  if (axes_.x < 0) {
    QCPGraph* graph = addGraph();
    graph->setData(xs, ys, true);
    graph->setPen(line);
  } else {
    // Against a measured value the points keep the order of the steps (a scan may go back).
    auto* curve = new QCPCurve(xAxis, yAxis);
    QVector<double> order(static_cast<qsizetype>(n));
    for (std::size_t s = 0; s < n; ++s) order[static_cast<qsizetype>(s)] = static_cast<double>(s);
    curve->setData(order, xs, ys, true);
    curve->setPen(line);
  }
  // Computed energies are discs; an inserted step's interpolated one is a hollow ring, drawn
  // however many steps there are, so it is never taken for a computed point.
  const bool energyAxis = axes_.y < 0;
  computedPoints_ = addGraph();
  computedPoints_->setLineStyle(QCPGraph::lsNone);
  computedPoints_->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 5));
  computedPoints_->setPen(QPen(blue));
  interpolatedPoints_ = addGraph();
  interpolatedPoints_->setLineStyle(QCPGraph::lsNone);
  interpolatedPoints_->setScatterStyle(
      QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(blue, 1.5), QBrush(Qt::white), 8));
  for (std::size_t s = 0; s < n; ++s) {
    const bool interpolated = energyAxis && profile_.interpolated[s] != 0;
    const auto i = static_cast<qsizetype>(s);
    if (std::isnan(xs[i]) || std::isnan(ys[i])) continue;
    if (interpolated)
      interpolatedPoints_->addData(xs[i], ys[i]);
    else if (n <= 200)
      computedPoints_->addData(xs[i], ys[i]);
  }
  // Steps are whole numbers: their axis ticks at whole steps only (1, 2, 5, 10, … apart).
  if (axes_.x < 0) {
    auto steps = QSharedPointer<QCPAxisTickerFixed>::create();
    steps->setTickStep(1.0);
    steps->setScaleStrategy(QCPAxisTickerFixed::ssMultiples);
    xAxis->setTicker(steps);
  } else {
    xAxis->setTicker(QSharedPointer<QCPAxisTicker>::create());
  }
  xAxis->setLabel(axes_.x < 0 ? "Step"
                              : Q(MeasurementAxisTitle(
                                    profile_.measurements[static_cast<std::size_t>(axes_.x)])));
  yAxis->setLabel(axes_.y < 0 ? Q(EnergyAxisTitle(profile_))
                              : Q(MeasurementAxisTitle(
                                    profile_.measurements[static_cast<std::size_t>(axes_.y)])));
  if (axes_.y < 0) MarkExtremes();
  MarkFileStep();

  marker_ = addGraph();
  marker_->setLayer(markerLayer_);
  marker_->setLineStyle(QCPGraph::lsNone);
  marker_->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(QColor(220, 30, 30), 2),
                                           QBrush(Qt::NoBrush), 12));
  rescaleAxes();
  // A little room around the points, so the marks at the edges are whole.
  xAxis->scaleRange(1.05, xAxis->range().center());
  yAxis->scaleRange(1.15, yAxis->range().center());
  // Labels near the ends of the x axis lean inwards, so they are not cut at the edge.
  for (QCPItemText* text : {highestLabel_, lowestLabel_}) {
    if (text == nullptr) continue;
    const double at = (text->position->key() - xAxis->range().lower) / xAxis->range().size();
    const Qt::Alignment vertical = text->positionAlignment() & Qt::AlignVertical_Mask;
    const Qt::Alignment horizontal =
        at < 0.25 ? Qt::AlignLeft : (at > 0.75 ? Qt::AlignRight : Qt::AlignHCenter);
    text->setPositionAlignment(vertical | horizontal);
  }
  if (current_ >= profile_.steps) current_ = -1;
  replot();
  SetCurrentStep(current_ < 0 ? 0 : current_);
}

void ProfilePlot::MarkExtremes() {
  if (!profile_.HasEnergies()) return;
  extremes_ = addGraph();
  extremes_->setLineStyle(QCPGraph::lsNone);
  extremes_->setScatterStyle(
      QCPScatterStyle(QCPScatterStyle::ssSquare, QPen(Qt::black), QBrush(Qt::black), 7));
  const std::string unit = EnergyUnitName(profile_.unit);
  auto label = [&](std::int32_t step, const char* what, Qt::Alignment align) {
    extremes_->addData(XOf(step), YOf(step));
    auto* text = new QCPItemText(this);
    text->position->setCoords(XOf(step), YOf(step));
    text->setPositionAlignment(align | Qt::AlignHCenter);
    text->setPadding(QMargins(2, 4, 2, 4));
    const double e = profile_.energy[static_cast<std::size_t>(step)];
    text->setText(QString("%1: step %2, %3 %4")
                      .arg(what)
                      .arg(step + 1)
                      .arg(Q(RoundedDecimal(e, EnergyDecimals(profile_.unit))))
                      .arg(Q(unit)));
    return text;
  };
  highestLabel_ = label(*profile_.highest, "Highest", Qt::AlignBottom);
  lowestLabel_ = label(*profile_.lowest, "Lowest", Qt::AlignTop);
}

// The step the file marks: a diamond on its point and its name below the top of the plot.
void ProfilePlot::MarkFileStep() {
  if (!profile_.marked) return;
  const double x = XOf(*profile_.marked), y = YOf(*profile_.marked);
  if (std::isnan(x) || std::isnan(y)) return;
  QCPGraph* mark = addGraph();
  mark->setLineStyle(QCPGraph::lsNone);
  mark->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDiamond, QPen(QColor(0, 140, 60), 2),
                                        QBrush(QColor(0, 140, 60)), 10));
  mark->addData(x, y);
  markedLabel_ = new QCPItemText(this);
  markedLabel_->position->setCoords(x, y);
  markedLabel_->setPositionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  markedLabel_->setPadding(QMargins(10, 2, 2, 2));
  markedLabel_->setColor(QColor(0, 110, 50));
  markedLabel_->setText(Q(profile_.markedName));
}

QString ProfilePlot::MarkedLabel() const { return markedLabel_ ? markedLabel_->text() : QString(); }

QString ProfilePlot::HighestLabel() const {
  return highestLabel_ ? highestLabel_->text() : QString();
}
QString ProfilePlot::LowestLabel() const { return lowestLabel_ ? lowestLabel_->text() : QString(); }

int ProfilePlot::ComputedPointCount() const {
  return computedPoints_ ? computedPoints_->dataCount() : 0;
}
int ProfilePlot::InterpolatedPointCount() const {
  return interpolatedPoints_ ? interpolatedPoints_->dataCount() : 0;
}

void ProfilePlot::SetCurrentStep(std::int32_t step) {
  if (step < 0 || step >= profile_.steps || marker_ == nullptr) return;
  current_ = step;
  marker_->data()->clear();
  const double x = XOf(step), y = YOf(step);
  if (!std::isnan(x) && !std::isnan(y)) marker_->addData(x, y);
  markerLayer_->replot();
}

bool ProfilePlot::MarkerAt(double& x, double& y) const {
  if (marker_ == nullptr || marker_->data()->isEmpty()) return false;
  x = marker_->data()->constBegin()->key;
  y = marker_->data()->constBegin()->value;
  return true;
}

QPointF ProfilePlot::PixelOf(std::int32_t step) const {
  return {xAxis->coordToPixel(XOf(step)), yAxis->coordToPixel(YOf(step))};
}

std::int32_t ProfilePlot::StepNear(QPointF pixel) const {
  std::int32_t best = -1;
  double bestDistance = 0;
  if (axes_.x < 0) {
    // Steps along x: only the steps near the pressed column need looking at.
    const double key = xAxis->pixelToCoord(pixel.x());
    const double perPixel = std::abs(xAxis->pixelToCoord(pixel.x() + 1) - key);
    const auto from = static_cast<std::int32_t>(std::floor(key - 1 - 8 * perPixel)) - 1;
    const auto to = static_cast<std::int32_t>(std::ceil(key - 1 + 8 * perPixel)) + 1;
    for (std::int32_t s = std::max(0, from); s <= std::min(profile_.steps - 1, to); ++s) {
      const double y = YOf(s);
      if (std::isnan(y)) continue;
      const QPointF p = PixelOf(s);
      const double d = std::hypot(p.x() - pixel.x(), p.y() - pixel.y());
      if (best < 0 || d < bestDistance) best = s, bestDistance = d;
    }
    return best;
  }
  for (std::int32_t s = 0; s < profile_.steps; ++s) {
    if (std::isnan(XOf(s)) || std::isnan(YOf(s))) continue;
    const QPointF p = PixelOf(s);
    const double d = std::hypot(p.x() - pixel.x(), p.y() - pixel.y());
    if (best < 0 || d < bestDistance) best = s, bestDistance = d;
  }
  return best;
}

void ProfilePlot::mousePressEvent(QMouseEvent* event) {
  QCustomPlot::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const std::int32_t step = StepNear(event->position());
  if (step >= 0) emit stepClicked(step);
}

}  // namespace quorvel
