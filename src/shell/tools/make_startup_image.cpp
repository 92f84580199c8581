// Draws the startup window's opening picture with the program's own renderer: caffeine from
// the examples, turned for a three-dimensional look, on the window's dark blue, with the
// program's name. The result is a 360 x 240, 256-colour picture. Run once when the picture
// should change:
//
//   quorvel_make_startup_image examples/caffeine.xyz src/shell/startup.png
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <string>

#include "model/AppState.h"
#include "model/LoadHooks.h"
#include "model/LoadStructureFile.h"
#include "platform/Colour.h"
#include "platform/ImageCanvas.h"
#include "platform/doubles/RecordingProgress.h"
#include "platform/doubles/ScriptedDialogs.h"
#include "viewer/DisplaySettings.h"
#include "viewer/Renderer.h"
#include "viewer/ViewTransform.h"

namespace {

using namespace quorvel;

constexpr int kWidth = 360;
constexpr int kHeight = 240;

// Keeps the viewing box the load computes.
class BoxHooks : public LoadHooks {
 public:
  double left = 0, top = 0, width = 0, height = 0;
  void SetViewingBox(double l, double t, double w, double h) override {
    left = l;
    top = t;
    width = w;
    height = h;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s INPUT.xyz OUTPUT.png\n", argv[0]);
    return 2;
  }
  QGuiApplication qapp(argc, argv);

  AppState app;
  app.CurrentFile = argv[1];
  ScriptedDialogs dialogs;
  RecordingProgress progress;
  CountingBusy busy;
  Ui ui{dialogs, progress, busy};
  BoxHooks box;
  if (!LoadStructureFile(app, ui, box)) {
    for (const std::string& text : dialogs.Texts()) std::fprintf(stderr, "%s\n", text.c_str());
    return 1;
  }

  RotateView(app.model, Axis::X, 55.0F);
  RotateView(app.model, Axis::Y, 25.0F);
  RotateView(app.model, Axis::Z, 10.0F);
  DisplaySettings settings;
  settings.splitBonds = true;
  settings.bondWidth = 3;
  settings.hiddenLine = HiddenLineMode::Slow;

  ImageCanvas canvas(kWidth, kHeight);
  canvas.SetBackground(MakeColour(0, 0, 64));
  // The box is square; widen it to the picture's proportions so the molecule is not
  // stretched, and zoom in a little, as the box leaves room for any turn.
  const double aspect = static_cast<double>(kWidth) / kHeight;
  const double zoom = 0.8;
  canvas.SetCoordinates(box.left * aspect * zoom, box.top * zoom, box.width * aspect * zoom,
                        box.height * zoom);
  DrawStructure(app.model, settings, canvas);
  canvas.SetDrawColour(MakeColour(192, 255, 255));
  const LogicalFrame frame = canvas.Frame();
  canvas.Text(frame.ToLogicalX(12), frame.ToLogicalY(kHeight - 26), "QUORVEL");

  const QImage picture = canvas.Image().convertToFormat(QImage::Format_Indexed8,
                                                        Qt::ThresholdDither | Qt::AvoidDither);
  if (!picture.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
