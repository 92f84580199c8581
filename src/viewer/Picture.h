#pragma once
// Pictures of a step at any size, drawn by the viewer's own renderer: the screen's drawing
// scaled as a whole, so a picture four times the drawing area's size shows the same molecule
// four times finer (positions, discs, lines and type alike), never a small molecule on a
// large sheet.

#include <string>

#include "model/StructureModel.h"
#include "platform/Canvas.h"
#include "platform/Colour.h"
#include "platform/PainterCanvas.h"
#include "platform/PictureFile.h"
#include "platform/Twips.h"
#include "viewer/DisplaySettings.h"
#include "viewer/Renderer.h"

namespace quorvel {

// The viewer's drawing area at the window's design size (5895 x 5295 twips).
constexpr PixelSize kDesignDrawingArea{TwipsToPixels(5895), TwipsToPixels(5295)};

// The largest picture side the program draws, in pixels.
constexpr int kMaxPictureSide = 8192;

// How a picture of a chosen size repeats the screen's drawing: its coordinate system and how
// many of its pixels one screen pixel becomes.
struct PictureLayout {
  LogicalFrame frame;  // the picture's logical coordinates and pixel size
  double scale = 1.0;
};

// The screen's drawing scaled by the largest factor that fits width x height and centred;
// when the proportions differ, the longer side shows more of the space around the molecule.
PictureLayout LayoutPicture(const LogicalFrame& screen, int width, int height);

// The drawing area as the viewer first shows a loaded model: the viewing box over the
// drawing area's design size (393 x 353 pixels). What the batch tool takes for the screen.
LogicalFrame DesignScreenFrame(const StructureModel& model);

// Empty when width x height can be drawn, otherwise the message that says why not.
std::string CheckPictureSize(int width, int height);

// Draws model.CurrentStep on `canvas` as the layout places it, on a black or white
// background (white lines and type turn black on white). `monitor` labels the picked atoms.
void DrawPicture(StructureModel& model, const DisplaySettings& settings,
                 const PictureLayout& layout, Colour background, PainterCanvas& canvas,
                 MonitorHook* monitor = nullptr);

// Draws model.CurrentStep into the file `path` (PNG or SVG). Empty, or why it failed.
std::string SavePicture(StructureModel& model, const DisplaySettings& settings,
                        const PictureLayout& layout, Colour background, const std::string& path,
                        PictureFormat format, MonitorHook* monitor = nullptr);

}  // namespace quorvel
