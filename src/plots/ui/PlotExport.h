#pragma once
// Writes a plot as a picture of a chosen size: PNG, SVG or PDF by the name's extension.

#include <qcustomplot.h>

#include <functional>
#include <string>

#include "platform/Dialogs.h"

namespace quorvel {

enum class PlotFileKind { Png, Svg, Pdf, Csv, Unknown };

// By the extension, in any case.
PlotFileKind PlotFileKindOf(const std::string& path);

// Draws `plot` at width x height pixels into `path` (PNG, SVG or PDF), replacing the file only
// once the new one is complete. False with `error` set when it cannot be written.
bool SavePlotPicture(QCustomPlot& plot, const std::string& path, int width, int height,
                     std::string& error);

// "&Export..." of a plot window: asks for a file name (default `defaultName`) and, for a
// picture, its size; writes the picture of `plot` or the text `table` gives for .csv, and
// says what came of it. Dialog titles are `title`.
void ExportPlot(QCustomPlot& plot, Dialogs& dialogs, const std::string& title,
                const std::string& defaultName, const std::function<std::string()>& table);

}  // namespace quorvel
