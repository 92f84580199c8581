#pragma once
// The IR spectrum window of the vibrations the viewer shows: sticks and the Lorentzian curve
// of the half-width typed in, wavenumbers from high to low. A press on a band asks for that
// vibration's animation; "&Export..." writes the picture or the table.

#include <QWidget>
#include <functional>
#include <vector>

#include "model/VibrationTables.h"
#include "platform/Ui.h"
#include "platform/qt/WindowBuilder.h"
#include "plots/Spectrum.h"

class QLineEdit;

namespace quorvel {

class SpectrumPlot;

inline constexpr const char* kSpectrumCaption = "IR Spectrum";
inline constexpr const char* kHalfWidthMessage =
    "Please enter a half-width from 0.1 to 1000 (1/cm).";

struct SpectrumWindowHooks {
  std::function<void(std::int32_t mode)> vibrationChosen;  // 0-based vibration
};

class SpectrumWindow : public QWidget {
  Q_OBJECT

 public:
  SpectrumWindow(Ui ui, QWidget* parent = nullptr);
  ~SpectrumWindow() override;

  SpectrumWindowHooks& Hooks() { return hooks_; }
  void SetVibrations(const VibrationTables& vib);
  // Marks the band of the vibration on show (0-based; -1 for none).
  void MarkVibration(std::int32_t mode);
  void Export();
  double HalfWidth() const { return halfWidth_; }
  SpectrumPlot* Plot() const { return plot_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ApplyHalfWidth();

  Ui ui_;
  SpectrumWindowHooks hooks_;
  WindowControls controls_;
  SpectrumPlot* plot_ = nullptr;
  QLineEdit* halfWidthBox_ = nullptr;
  std::vector<SpectrumBand> bands_;
  double halfWidth_ = kDefaultHalfWidth;
  QSize designSize_;
};

}  // namespace quorvel
