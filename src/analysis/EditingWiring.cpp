#include "analysis/EditingWiring.h"

#include <QPushButton>
#include <memory>

#include "analysis/Alignment.h"
#include "analysis/Form4.h"
#include "analysis/Quickview.h"
#include "analysis/SaveXyz.h"
#include "analysis/StepEditing.h"
#include "platform/CanvasWidget.h"

namespace quorvel {

Form3Viewer::Form3Viewer(Form3& viewer, AppState& app, std::function<void()> endMonitoring)
    : viewer_(viewer), app_(app), endMonitoring_(std::move(endMonitoring)) {}

void Form3Viewer::EndMonitoring() {
  if (endMonitoring_) {
    endMonitoring_();
    return;
  }
  if (viewer_.MonitorButton()->text() == QStringLiteral("&Monitor")) return;
  viewer_.MonitorButton()->setText(QStringLiteral("&Monitor"));
  app_.picks.MonitorActive = false;
  app_.picks.MonitorLevel = 0;
  app_.picks.PickCount = 0;
  viewer_.ClearMonitorButton()->setEnabled(true);
}

PixelSize Form3Viewer::PictureSize() {
  const ImageCanvas& canvas = viewer_.PictureWidget()->Canvas();
  return {canvas.PixelWidth(), canvas.PixelHeight()};
}

void Form3Viewer::SetPictureSize(PixelSize size) {
  viewer_.PictureWidget()->ResizeArea(size.width, size.height);
}

namespace {

// What the hooks share: the viewer seen by the operations and their context.
struct Wiring {
  Wiring(Form3& viewer, AppState& app, Ui ui, std::function<void()> endMonitoring,
         std::string workDirectory)
      : access(viewer, app, std::move(endMonitoring)),
        context{app, ui, access, std::move(workDirectory)} {}
  Form3Viewer access;
  EditContext context;
};

}  // namespace

void InstallEditing(Form3& viewer, AppState& app, Ui ui, std::function<void()> endMonitoring,
                    std::string workDirectory) {
  auto w =
      std::make_shared<Wiring>(viewer, app, ui, std::move(endMonitoring), std::move(workDirectory));
  Form3Hooks& hooks = viewer.Hooks();
  hooks.saveImage = [w] { SaveImage(w->context); };
  hooks.saveFile = [w] { SaveXyzFile(w->context); };
  hooks.saveAs = [w] { SaveXyzAs(w->context); };
  hooks.removeSteps = [w] { RemoveSteps(w->context); };
  hooks.insertSteps = [w] { InsertSteps(w->context); };
  hooks.alignStructures = [w] { AlignStructures(w->context); };
  Form3* parent = &viewer;
  hooks.quickview = [w, parent] {
    Quickview(w->context, [parent] { return std::make_unique<Form4>(parent); });
  };
}

}  // namespace quorvel
