#include "plots/ui/PlotExport.h"

#include <QFile>
#include <QFileInfo>
#include <QSvgGenerator>
#include <QTemporaryDir>

#include "model/numbers.h"
#include "platform/FileErrorText.h"
#include "platform/Files.h"
#include "platform/WorkFolder.h"
#include "plots/PictureSize.h"

namespace quorvel {

PlotFileKind PlotFileKindOf(const std::string& path) {
  const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
  if (suffix == "png") return PlotFileKind::Png;
  if (suffix == "svg") return PlotFileKind::Svg;
  if (suffix == "pdf") return PlotFileKind::Pdf;
  if (suffix == "csv") return PlotFileKind::Csv;
  return PlotFileKind::Unknown;
}

bool SavePlotPicture(QCustomPlot& plot, const std::string& path, int width, int height,
                     std::string& error) {
  const PlotFileKind kind = PlotFileKindOf(path);
  const QString target = QString::fromStdString(path);
  // Drawn into the program's own folder, then put in the target's place by the one safe
  // replace, which keeps an existing file whole on a failure and never follows a link.
  QTemporaryDir scratch(QString::fromStdString(WorkFilePath("plot-XXXXXX")));
  if (!scratch.isValid()) {
    error = "the program's work folder cannot be written";
    return false;
  }
  const QString drawn = scratch.filePath("plot." + QFileInfo(target).suffix());
  bool ok = false;
  switch (kind) {
    case PlotFileKind::Png:
      ok = plot.savePng(drawn, width, height);
      break;
    case PlotFileKind::Pdf:
      ok = plot.savePdf(drawn, width, height);
      break;
    case PlotFileKind::Svg: {
      QSvgGenerator svg;
      svg.setFileName(drawn);
      svg.setSize(QSize(width, height));
      svg.setViewBox(QRect(0, 0, width, height));
      svg.setTitle("Plot");
      QCPPainter painter;
      if (painter.begin(&svg)) {
        plot.toPainter(&painter, width, height);
        ok = painter.end();
      }
      break;
    }
    default:
      error = "the name must end in .png, .svg or .pdf";
      return false;
  }
  if (!ok || !QFile::exists(drawn)) {
    error = "the picture could not be drawn";
    return false;
  }
  if (const FileError failed = CopyFileAtomically(drawn.toStdString(), path)) {
    error = FileErrorReason(failed, FileUse::Write);
    return false;
  }
  return true;
}

void ExportPlot(QCustomPlot& plot, Dialogs& dialogs, const std::string& title,
                const std::string& defaultName, const std::function<std::string()>& table) {
  const std::string name =
      dialogs.Prompt("Please enter a filename (.png, .svg, .pdf or .csv)", title, defaultName);
  if (name.empty()) return;
  const PlotFileKind kind = PlotFileKindOf(name);
  if (kind == PlotFileKind::Unknown) {
    dialogs.Warn("The name must end in .png, .svg, .pdf or .csv.");
    return;
  }
  if (kind == PlotFileKind::Csv) {
    if (const FileError error = ReplaceFileAtomically(name, table())) {
      dialogs.Warn(CannotWriteText("table", name, error));
      return;
    }
    dialogs.Inform("All finished. " + name + " created.");
    return;
  }
  const std::string sizeText =
      dialogs.Prompt("Picture size in pixels (width x height)", title, "800x500");
  if (sizeText.empty()) return;
  const std::optional<PictureSize> size = ReadPictureSize(sizeText);
  if (!size) {
    dialogs.Warn("Please give the size as width x height, each from 16 to 10000 pixels.");
    return;
  }
  std::string error;
  if (!SavePlotPicture(plot, name, size->width, size->height, error)) {
    dialogs.Warn("The picture " + name + " could not be written: " + error + ".");
    return;
  }
  dialogs.Inform("All finished. " + name + " created.");
}

}  // namespace quorvel
