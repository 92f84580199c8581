#pragma once
// Drawing the plots as pictures needs the plotting library, which is built on Qt Widgets; the
// batch tool links none. Its plot and spectrum commands therefore write their tables
// themselves and hand a picture to a PlotPictures: in quorvel-batch none is given, and the
// command runs again in quorvel-plot-render (beside it), which draws with the library on
// Qt's offscreen platform.

#include <cstdint>
#include <string>
#include <vector>

#include "plots/EnergyProfile.h"
#include "plots/GridSurface.h"
#include "plots/PictureSize.h"
#include "plots/Spectrum.h"

namespace quorvel {

class PlotPictures {
 public:
  virtual ~PlotPictures() = default;
  // The energy profile against the step (xMeasurement -1) or a measurement; false with
  // `error` set when the picture cannot be written.
  virtual bool DrawProfile(const EnergyProfile& profile, int xMeasurement, const std::string& path,
                           PictureSize size, std::string& error) = 0;
  virtual bool DrawSpectrum(const std::vector<SpectrumBand>& bands, double halfWidth,
                            const std::string& path, PictureSize size, std::string& error) = 0;
  // The colour map of a 2-D grid with its contour lines.
  virtual bool DrawGridMap(const GridSurface& surface, const std::string& path, PictureSize size,
                           std::string& error) = 0;
};

// The name of the drawing program, looked for beside the running one.
inline constexpr const char* kPlotRenderProgram = "quorvel-plot-render";

}  // namespace quorvel
