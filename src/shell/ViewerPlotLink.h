#pragma once
// Joins the plot windows to a viewer: "&Plot..." opens the energy profile, or the IR spectrum
// while the viewer shows the vibrations of a FORCE run, or the convergence of the
// optimisation whose final geometry the viewer shows from a MOPAC listing; the profile's
// marker follows every step change, a press on a point shows that step, a press on a band
// animates that vibration.

#include <QObject>
#include <memory>

class QWidget;

#include "model/AppState.h"
#include "platform/Ui.h"

namespace quorvel {

class ViewerWindow;
class ConvergenceWindow;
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
  ConvergenceWindow* Convergence() const { return convergence_.get(); }

 private:
  bool ShowsSpectrum() const;
  bool ShowConvergence();
  void PlaceBesideViewer(QWidget& window) const;

  ViewerWindow& viewer_;
  AppState& app_;
  Ui ui_;
  std::unique_ptr<PlotWindow> profile_;
  std::unique_ptr<SpectrumWindow> spectrum_;
  std::unique_ptr<ConvergenceWindow> convergence_;
  bool profilePlaced_ = false;
  bool spectrumPlaced_ = false;
  bool convergencePlaced_ = false;
};

}  // namespace quorvel
