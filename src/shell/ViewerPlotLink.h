#pragma once
// Joins the plot windows to a viewer: "&Plot..." opens the energy profile, or the IR spectrum
// while the viewer shows the vibrations of a FORCE run; the profile's marker follows every
// step change, a press on a point shows that step, a press on a band animates that vibration.

#include <QObject>
#include <memory>

class QWidget;

#include "model/AppState.h"
#include "platform/Ui.h"

namespace quorvel {

class ViewerWindow;
class PlotWindow;
class SpectrumWindow;

class ViewerPlotLink : public QObject {
  Q_OBJECT

 public:
  ViewerPlotLink(ViewerWindow& viewer, AppState& app, Ui ui);
  ~ViewerPlotLink() override;

  // "&Plot...".
  void OpenPlot();
  // The monitor was switched on or off or measures other atoms: an open profile offers what
  // it measures now.
  void MonitorChanged();
  PlotWindow* Profile() const { return profile_.get(); }
  SpectrumWindow* Spectrum() const { return spectrum_.get(); }

 private:
  bool ShowsSpectrum() const;
  void PlaceBesideViewer(QWidget& window) const;

  ViewerWindow& viewer_;
  AppState& app_;
  Ui ui_;
  std::unique_ptr<PlotWindow> profile_;
  std::unique_ptr<SpectrumWindow> spectrum_;
  bool profilePlaced_ = false;
  bool spectrumPlaced_ = false;
};

}  // namespace quorvel
