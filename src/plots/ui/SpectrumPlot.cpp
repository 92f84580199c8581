#include "plots/ui/SpectrumPlot.h"

#include <algorithm>
#include <cmath>

#include "model/numbers.h"
#include "platform/QtConvert.h"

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
  markGraph_ = addGraph();
  markGraph_->setLineStyle(QCPGraph::lsImpulse);
  markGraph_->setPen(QPen(QColor(20, 160, 60), 4));
  if (markLabel_ == nullptr) {
    markLabel_ = new QCPItemText(this);
    markLabel_->setPositionAlignment(Qt::AlignBottom | Qt::AlignHCenter);
    markLabel_->setColor(QColor(20, 130, 50));
  }
  DrawMark();
}

void SpectrumPlot::MarkVibration(std::int32_t mode) {
  markedMode_ = mode;
  DrawMark();
}

void SpectrumPlot::DrawMark() {
  marked_ = -1;
  for (std::size_t i = 0; i < bands_.size(); ++i) {
    const SpectrumBand& b = bands_[i];
    if (markedMode_ >= b.mode && markedMode_ < b.mode + std::max(1, b.degeneracy))
      marked_ = static_cast<std::int32_t>(i);
  }
  if (markGraph_ != nullptr) {
    markGraph_->data()->clear();
    markLabel_->setVisible(marked_ >= 0);
    if (marked_ >= 0) {
      const SpectrumBand& b = bands_[static_cast<std::size_t>(marked_)];
      markGraph_->addData(b.wavenumber, b.intensity);
      markLabel_->position->setCoords(b.wavenumber, b.intensity);
      markLabel_->setText(Q(PlainNumber(std::round(b.wavenumber * 10) / 10) + " 1/cm"));
    }
  }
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
