// quorvel-plot-render: runs a plot or spectrum command of quorvel-batch and draws its picture
// with the plotting library on Qt's offscreen platform. quorvel-batch starts it with "--" and
// then the command's own arguments; anything else before them is refused.
#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

#include "batch/BatchCommands.h"
#include "batch/PlotPictures.h"
#include "plots/ui/GridMapPlot.h"
#include "plots/ui/PlotExport.h"
#include "plots/ui/ProfilePlot.h"
#include "plots/ui/SpectrumPlot.h"

namespace {

class OffscreenPictures final : public quorvel::PlotPictures {
 public:
  bool DrawProfile(const quorvel::EnergyProfile& profile, int xMeasurement, const std::string& path,
                   quorvel::PictureSize size, std::string& error) override {
    quorvel::ProfilePlot plot;
    plot.resize(size.width, size.height);
    plot.SetProfile(profile, {-1, xMeasurement});
    return quorvel::SavePlotPicture(plot, path, size.width, size.height, error);
  }
  bool DrawSpectrum(const std::vector<quorvel::SpectrumBand>& bands, double halfWidth,
                    const std::string& path, quorvel::PictureSize size,
                    std::string& error) override {
    quorvel::SpectrumPlot plot;
    plot.resize(size.width, size.height);
    plot.SetBands(bands, halfWidth);
    return quorvel::SavePlotPicture(plot, path, size.width, size.height, error);
  }
  bool DrawGridMap(const quorvel::GridSurface& surface, const std::string& path,
                   quorvel::PictureSize size, std::string& error) override {
    quorvel::GridMapPlot plot;
    plot.resize(size.width, size.height);
    plot.SetSurface(surface);
    return quorvel::SavePlotPicture(plot, path, size.width, size.height, error);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt takes its own options (-platformpluginpath, -reverse, ...) from the arguments it is
  // given, so it is given the program's name alone: a file name is never read as one.
  static int qtArgumentCount = 1;
  QApplication application(qtArgumentCount, argv);
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 2 || args[0] != "--" ||
      (args[1] != "plot" && args[1] != "spectrum" && args[1] != "grid")) {
    std::cerr << "quorvel-plot-render: draws the pictures of quorvel-batch plot, spectrum and "
                 "grid; usage: quorvel-plot-render -- plot|spectrum|grid ARGUMENTS\n";
    return quorvel::kExitUsage;
  }
  args.erase(args.begin());
  OffscreenPictures pictures;
  return quorvel::RunBatch(args, std::cout, std::cerr, &pictures);
}
