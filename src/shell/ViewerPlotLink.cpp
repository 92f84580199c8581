#include "shell/ViewerPlotLink.h"

#include "mopac/OptimisationCycles.h"
#include "platform/Files.h"
#include "platform/qt/WindowPlacement.h"
#include "plots/Spectrum.h"
#include "plots/ui/ConvergenceWindow.h"
#include "plots/ui/PlotWindow.h"
#include "plots/ui/SpectrumWindow.h"
#include "viewer/ui/ViewerWindow.h"

namespace quorvel {

ViewerPlotLink::ViewerPlotLink(ViewerWindow& viewer, AppState& app, Ui ui)
    : viewer_(viewer), app_(app), ui_(ui) {
  connect(&viewer_, &ViewerWindow::plotRequested, this, &ViewerPlotLink::OpenPlot);
  connect(&viewer_, &ViewerWindow::stepShown, this, [this](std::int32_t step) {
    if (profile_ && profile_->isVisible()) profile_->ShowStep(step);
  });
  connect(&viewer_, &ViewerWindow::vibrationBuilt, this, [this](std::int32_t mode) {
    if (spectrum_) spectrum_->MarkVibration(mode);
  });
  connect(&viewer_, &ViewerWindow::loaded, this, [this] {
    if (profile_ && profile_->isVisible()) profile_->Refresh();
  });
}

ViewerPlotLink::~ViewerPlotLink() = default;

void ViewerPlotLink::MonitorChanged() {
  if (profile_ && profile_->isVisible()) profile_->Refresh();
}

bool ViewerPlotLink::ShowsSpectrum() const {
  return viewer_.ShowsVibrations() && !SpectrumBands(app_.vib).empty();
}

// A plot first opens to the right of the viewer, as far as the screen allows, so it does not
// hide the molecule it follows; later it stays where the user put it. It is placed once shown,
// when its frame is known.
void ViewerPlotLink::PlaceBesideViewer(QWidget& window) const { MoveBeside(window, viewer_); }

// A MOPAC listing of one optimisation shows one step, its final geometry: its plot is the
// heat of every cycle. False when the viewer shows anything else.
bool ViewerPlotLink::ShowConvergence() {
  if (!app_.model.ConvertedOnLoad || app_.model.StepCount != 1 || app_.CurrentFile.empty())
    return false;
  const FileContents file = ReadWholeFile(app_.CurrentFile);
  if (file.error) return false;
  const std::vector<OptimisationCycle> cycles = OptimisationCycles(file.bytes);
  if (cycles.size() < 2) return false;
  if (!convergence_) convergence_ = std::make_unique<ConvergenceWindow>(ui_);
  convergence_->SetCycles(cycles);
  convergence_->show();
  if (!convergencePlaced_) PlaceBesideViewer(*convergence_);
  convergencePlaced_ = true;
  convergence_->raise();
  return true;
}

void ViewerPlotLink::OpenPlot() {
  if (ShowConvergence()) return;
  if (ShowsSpectrum()) {
    if (!spectrum_) {
      spectrum_ = std::make_unique<SpectrumWindow>(ui_);
      spectrum_->Hooks().vibrationChosen = [this](std::int32_t mode) {
        viewer_.AnimateVibration(mode);
      };
    }
    spectrum_->SetVibrations(app_.vib);
    spectrum_->MarkVibration(viewer_.ShownVibration());
    spectrum_->show();
    if (!spectrumPlaced_) PlaceBesideViewer(*spectrum_);
    spectrumPlaced_ = true;
    spectrum_->raise();
    return;
  }
  if (!profile_) {
    profile_ = std::make_unique<PlotWindow>(app_, ui_);
    profile_->Hooks().stepChosen = [this](std::int32_t step) { viewer_.ShowStep(step); };
  }
  profile_->Refresh();
  profile_->show();
  if (!profilePlaced_) PlaceBesideViewer(*profile_);
  profilePlaced_ = true;
  profile_->raise();
}

}  // namespace quorvel
