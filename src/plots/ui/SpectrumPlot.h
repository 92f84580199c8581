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
  // Marks the band of vibration `mode` (0-based; a member of a degenerate set marks its
  // band) as the one on show; -1 marks none.
  void MarkVibration(std::int32_t mode);
  // The index in Bands() of the marked band; -1 for none.
  std::int32_t MarkedBand() const { return marked_; }

 signals:
  void vibrationClicked(std::int32_t mode);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void DrawMark();

  std::vector<SpectrumBand> bands_;
  std::int32_t markedMode_ = -1;
  std::int32_t marked_ = -1;
  QCPGraph* markGraph_ = nullptr;
  QCPItemText* markLabel_ = nullptr;
};

}  // namespace quorvel
