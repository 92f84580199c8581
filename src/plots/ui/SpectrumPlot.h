#pragma once
// The IR spectrum: a stick per band and the Lorentzian curve over them, the wavenumber axis
// running from high to low. A press near a band reports its vibration.

#include <qcustomplot.h>

#include <cstdint>
#include <vector>

#include "plots/Spectrum.h"

namespace quorvel {

class SpectrumPlot : public QCustomPlot {
  Q_OBJECT

 public:
  explicit SpectrumPlot(QWidget* parent = nullptr);

  void SetBands(const std::vector<SpectrumBand>& bands, double halfWidth);
  const std::vector<SpectrumBand>& Bands() const { return bands_; }
  // The band nearest to `pixel` across the axis, within a few pixels; -1 for none.
  std::int32_t BandNear(QPointF pixel) const;
  QPointF PixelOf(const SpectrumBand& band) const;

 signals:
  void vibrationClicked(std::int32_t mode);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::vector<SpectrumBand> bands_;
};

}  // namespace quorvel
