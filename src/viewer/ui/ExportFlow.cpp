#include "viewer/ui/ExportFlow.h"

#include "model/numbers.h"
#include "platform/BusyPointer.h"
#include "platform/TimerHold.h"
#include "platform/qt/CanvasWidget.h"
#include "viewer/ExportForms.h"
#include "viewer/Movie.h"
#include "viewer/Picture.h"
#include "viewer/ui/MovieProgressWindow.h"
#include "viewer/ui/SaveDrawingWindow.h"
#include "viewer/ui/ViewerWindow.h"

namespace quorvel {

namespace {

// The screen's drawing as the viewer shows it now: the pictures repeat it, scaled.
// How often a vibration plays round in its movie at first.
constexpr int kVibrationCycles = 3;

LogicalFrame ScreenFrame(ViewerWindow& viewer) { return viewer.Picture().Frame(); }

}  // namespace

void SavePictureFromViewer(ViewerWindow& viewer, AppState& app, Ui& ui) {
  if (app.model.StepCount < 1) return;
  const LogicalFrame screen = ScreenFrame(viewer);
  PictureForm form;
  form.width = IntegerText(screen.pixelWidth);
  form.height = IntegerText(screen.pixelHeight);
  SaveDrawingWindow window(SaveDrawingWindow::Kind::Picture, form, MovieForm{}, ui.dialogs,
                           &viewer);
  window.SetCheck([&window] {
    const PictureForm now = window.PictureFormNow();
    return CheckPictureSize(BoxWholeNumber(now.width), BoxWholeNumber(now.height));
  });
  if (window.exec() != QDialog::Accepted) return;

  const PictureForm chosen = window.PictureFormNow();
  std::string path;
  PictureFormat format{};
  ResolvePictureName(chosen, path, format);
  const BusyPointer busy(ui.busy);
  const TimerHold held(viewer);
  const PictureLayout layout =
      LayoutPicture(screen, BoxWholeNumber(chosen.width), BoxWholeNumber(chosen.height));
  const std::string failure = SavePicture(app.model, viewer.Settings(), layout, chosen.background,
                                          path, format, viewer.Monitor());
  viewer.RedrawView();
  if (!failure.empty()) ui.dialogs.Warn(failure);
}

void SaveMovieFromViewer(ViewerWindow& viewer, AppState& app, Ui& ui) {
  if (app.model.StepCount < 1) return;
  const LogicalFrame screen = ScreenFrame(viewer);
  MovieForm form;
  form.width = IntegerText(screen.pixelWidth);
  form.height = IntegerText(screen.pixelHeight);
  form.to = IntegerText(app.model.StepCount);
  if (viewer.VibrationShown()) {
    // A vibration's frames are one period: played round a few times, it moves as it should.
    form.order = MovieOrder::Loop;
    form.cycles = IntegerText(kVibrationCycles);
  }
  SaveDrawingWindow window(SaveDrawingWindow::Kind::Movie, PictureForm{}, form, ui.dialogs,
                           &viewer);
  MovieRequest request;
  request.screen = screen;
  const auto readRequest = [&window, &request] {
    const MovieForm now = window.MovieFormNow();
    request.frames = MovieFramesOf(now);
    request.width = BoxWholeNumber(now.width);
    request.height = BoxWholeNumber(now.height);
    request.background = now.background;
    ResolveMovieName(now, request.encoding.target, request.encoding.format);
    request.encoding.fps = BoxWholeNumber(now.fps);
  };
  window.SetCheck([&] {
    readRequest();
    return CheckMovieRequest(request, app.model.StepCount);
  });
  if (window.exec() != QDialog::Accepted) return;
  readRequest();

  const TimerHold held(viewer);
  MovieProgressWindow progress(
      static_cast<std::int64_t>(MovieFrameSteps(request.frames, app.model.StepCount).size()),
      &viewer);
  progress.show();
  const MovieResult result =
      WriteMovie(app.model, viewer.Settings(), request, progress, viewer.Monitor());
  progress.hide();
  viewer.RedrawView();
  if (result.outcome == MovieResult::Outcome::Cancelled) {
    ui.dialogs.Inform(result.message);
  } else if (result.outcome == MovieResult::Outcome::Failed) {
    ui.dialogs.Warn(result.message);
  }
}

}  // namespace quorvel
