#include "shell/ProgramWindows.h"

#include <QCoreApplication>
#include <QSettings>

#include "mopac/ui/ConverterAboutWindow.h"
#include "mopac/ui/ConverterHelpWindow.h"
#include "mopac/ui/ConverterWindow.h"
#include "mopac/ui/TextViewerWindow.h"
#include "platform/Canvas.h"
#include "platform/Files.h"
#include "platform/RecentFiles.h"
#include "platform/qt/QtDialogs.h"
#include "raytrace/ui/PovWindow.h"
#include "shell/OpenChosenFile.h"
#include "shell/StartupWindow.h"
#include "shell/VibrationWindowFlow.h"
#include "shell/ViewerSession.h"
#include "viewer/ui/ViewerWindow.h"

namespace quorvel {

ProgramWindows::ProgramWindows(AppState& app, Ui ui, Launcher& launcher, QtDialogs* qtDialogs)
    : app_(app),
      ui_(ui),
      launcher_(launcher),
      qtDialogs_(qtDialogs),
      startup_(std::make_unique<StartupWindow>()) {
  endProgram = [](int exitCode) { QCoreApplication::exit(exitCode); };
  StartupHooks& hooks = startup_->Hooks();
  hooks.convertMopacPath = [this] { ConvertMopacPath(); };
  hooks.openXyzFile = [this] { OpenXyzFile(); };
  hooks.viewMopacVibs = [this] { ViewMopacVibs(); };
  hooks.openFile = [this](const std::string& path) { OpenNamedFile(path); };
  hooks.quit = [this] { QuitProgram(); };
  KeepBoxesOver(startup_.get());
}

ProgramWindows::~ProgramWindows() {
  // The windows made on demand have no parent to take them along.
  delete pov_.data();
  delete converter_.data();
}

ViewerWindow* ProgramWindows::Viewer() const { return session_ ? &session_->Viewer() : nullptr; }

ConverterWindow* ProgramWindows::Converter() const {
  return qobject_cast<ConverterWindow*>(converter_.data());
}

void ProgramWindows::ShowStartup() { startup_->ShowAndEnable(); }

void ProgramWindows::EndProgram(int exitCode) {
  if (endProgram) endProgram(exitCode);
}

void ProgramWindows::QuitProgram() {
  // Unsaved edits are saved or dropped first, as the user says; Cancel goes on.
  if (ViewerWindow* viewer = Viewer(); viewer && !viewer->MayClose()) return;
  EndProgram(0);
}

bool ProgramWindows::EndsProgram(FileReaderResult result) {
  switch (result) {
    case FileReaderResult::Quit:
      QuitProgram();
      return true;
    case FileReaderResult::EndProgram:
      EndProgram(1);
      return true;
    case FileReaderResult::NoFile:
    case FileReaderResult::Chosen:
      break;
  }
  return false;
}

void ProgramWindows::KeepBoxesOver(QWidget* window) {
  if (qtDialogs_) qtDialogs_->SetParent(window);
}

// ---- the startup window's roads ----------------------------------------------------------

void ProgramWindows::OpenXyzFile() {
  const FileReaderResult result = chooseFile(app_, ui_, startup_.get(), {});
  if (EndsProgram(result)) return;
  // Leaving the reader without a file changes nothing.
  if (app_.CurrentFile.empty()) return;
  RememberFile(app_.CurrentFile);
  OpenViewer();
}

void ProgramWindows::OpenNamedFile(const std::string& path) {
  switch (OpenChosenFile({}, path, app_, ui_)) {
    case OpenOutcome::Chosen:
      RememberFile(app_.CurrentFile);
      OpenViewer();
      return;
    case OpenOutcome::EndProgram:
      EndProgram(1);
      return;
    case OpenOutcome::StayOpen:
    case OpenOutcome::NoFile:
      return;
  }
}

void ProgramWindows::RememberFile(const std::string& path) {
  QSettings settings;
  AddRecentFile(settings, QString::fromStdString(path));
}

void ProgramWindows::ConvertMopacPath() {
  if (converter_) {
    converter_->raise();
    return;
  }
  startup_->HideAndDisable();
  auto* converter = new ConverterWindow(app_, ui_);
  converter_ = converter;
  ConverterWindowHooks& hooks = converter->Hooks();
  hooks.closed = [this, converter] {
    startup_->ShowAndEnable();
    KeepBoxesOver(startup_.get());
    converter->deleteLater();
  };
  hooks.showViewer = [this, converter] { OpenViewer(converter); };
  hooks.quitProgram = [this] { QuitProgram(); };
  hooks.endProgram = [this] { EndProgram(1); };
  KeepBoxesOver(converter);
  converter->show();
}

void ProgramWindows::ViewMopacVibs() {
  VibrationRoad road;
  road.chooseFile = [this](const std::string& fileTypes) {
    const FileReaderResult result = chooseFile(app_, ui_, startup_.get(), fileTypes);
    // A program that ends reads no file.
    if (EndsProgram(result)) return false;
    return result == FileReaderResult::Chosen && !app_.CurrentFile.empty();
  };
  // The road hides and disables the startup window itself once the animation is written.
  road.viewer = [this]() -> ViewerWindow* { return MakeViewer(nullptr); };
  road.opener = startup_.get();
  ViewMopacVibrations(app_, ui_, road);
}

// ---- the viewer ----------------------------------------------------------------------------

ViewerWindow* ProgramWindows::OpenViewer(QWidget* opener) {
  startup_->HideAndDisable();
  ViewerWindow* viewer = MakeViewer(opener);
  viewer->show();
  return viewer;
}

ViewerWindow* ProgramWindows::MakeViewer(QWidget* opener) {
  if (session_) {
    // A viewer still open is replaced, so the new one starts with a fresh load; its closing
    // is no longer the program's concern.
    ViewerSession* old = session_.release();
    old->Viewer().disconnect(this);
    old->Viewer().close();
    old->deleteLater();
  }
  session_ = std::make_unique<ViewerSession>(app_, ui_);
  viewerOpener_ = opener;

  ViewerWindow* viewer = &session_->Viewer();
  connect(viewer, &ViewerWindow::viewXyzFileRequested, this, &ProgramWindows::ViewCurrentXyzFile);
  connect(viewer, &ViewerWindow::writePovRequested, this, &ProgramWindows::OpenPovWindow);
  connect(viewer, &ViewerWindow::closed, this, &ProgramWindows::ViewerClosed);
  connect(viewer, &ViewerWindow::quitRequested, this, [this] { EndProgram(0); });
  KeepBoxesOver(viewer);
  return viewer;
}

void ProgramWindows::ViewerClosed() {
  // Closing the viewer of a start with a file ends the program.
  if (app_.startedWithFile) {
    EndProgram(0);
    return;
  }
  // The windows that hid themselves for the viewer come back, the converter that opened it
  // last so that it is the one in front.
  if (startup_->isHidden()) startup_->ShowAndEnable();
  if (auto* converter = qobject_cast<ConverterWindow*>(viewerOpener_.data()))
    converter->RestoreAfterViewer();
  KeepBoxesOver(converter_ ? static_cast<QWidget*>(converter_.data()) : startup_.get());

  // The viewer is unloaded once its close is over, so the next opening starts from its
  // initial values.
  viewerOpener_ = nullptr;
  session_.release()->deleteLater();
}

void ProgramWindows::ViewCurrentXyzFile() {
  if (ShowTextFileInWindow(app_.CurrentFile, kCurrentFileViewChunk, ui_.dialogs, Viewer()) ==
      TextViewOutcome::EndProgram)
    EndProgram(1);
}

void ProgramWindows::OpenPovWindow() {
  ViewerWindow* viewer = Viewer();
  if (!viewer || pov_) return;
  const DisplaySettings& s = viewer->Settings();
  const ViewerTicks ticks{s.bondWidth, s.atomSizeIndex, s.atomsVisible, s.bondsVisible};
  auto* pov = new PovWindow(app_.model, viewer->Picture().Frame().left, ticks, ui_, launcher_,
                            ApplicationDirectory());
  pov_ = pov;
  viewer->hide();
  viewer->setEnabled(false);
  QPointer<ViewerWindow> owner = viewer;
  pov->Hooks().closed = [this, pov, owner] {
    if (owner) {
      owner->setEnabled(true);
      owner->show();
      owner->RedrawView();
      KeepBoxesOver(owner);
    }
    pov->deleteLater();
  };
  pov->Hooks().quitProgram = [this] { QuitProgram(); };
  pov->Hooks().endProgram = [this] { EndProgram(1); };
  KeepBoxesOver(pov);
  pov->show();
}

}  // namespace quorvel
