#include "plots/ui/SpectrumPlot.h"

#include <cmath>

namespace quorvel {
namespace {

constexpr double kPickPixels = 8;

}  // namespace

SpectrumPlot::SpectrumPlot(QWidget* parent) : QCustomPlot(parent) {
  setObjectName("SpectrumArea");
  xAxis->setRangeReversed(true);  // wavenumbers fall from left to right
  xAxis->setLabel("Wavenumber (1/cm)");
  yAxis->setLabel("Intensity");
}

void SpectrumPlot::SetBands(const std::vector<SpectrumBand>& bands, double halfWidth) {
  bands_ = bands;
  clearPlottables();
  const SpectrumCurve c = LorentzianCurve(bands_, halfWidth);
  QCPGraph* curve = addGraph();
  curve->setData(QVector<double>(c.wavenumber.begin(), c.wavenumber.end()),
                 QVector<double>(c.intensity.begin(), c.intensity.end()), true);
  curve->setPen(QPen(QColor(30, 80, 200), 1.5));
  QCPGraph* sticks = addGraph();
  sticks->setLineStyle(QCPGraph::lsImpulse);
  sticks->setPen(QPen(QColor(200, 40, 40), 2));
  for (const SpectrumBand& b : bands_) sticks->addData(b.wavenumber, b.intensity);
  curve->rescaleAxes();
  sticks->rescaleAxes(true);
  double top = 100;
  for (double v : c.intensity) top = std::max(top, v);
  yAxis->setRange(0, top * 1.08);
  if (bands_.empty()) xAxis->setRange(0, 4000);
  replot();
}

QPointF SpectrumPlot::PixelOf(const SpectrumBand& band) const {
  return {xAxis->coordToPixel(band.wavenumber), yAxis->coordToPixel(band.intensity)};
}

std::int32_t SpectrumPlot::BandNear(QPointF pixel) const {
  std::int32_t best = -1;
  double bestDistance = kPickPixels;
  for (std::size_t i = 0; i < bands_.size(); ++i) {
    const double d = std::abs(xAxis->coordToPixel(bands_[i].wavenumber) - pixel.x());
    if (d <= bestDistance) {
      best = static_cast<std::int32_t>(i);
      bestDistance = d;
    }
  }
  return best;
}

void SpectrumPlot::mousePressEvent(QMouseEvent* event) {
  QCustomPlot::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const std::int32_t band = BandNear(event->position());
  if (band >= 0) emit vibrationClicked(bands_[static_cast<std::size_t>(band)].mode);
}

}  // namespace quorvel
