#include "shell/ProgramWindows.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QSettings>
#include <cerrno>
#include <string>

#include "mopac/ui/ConverterAboutWindow.h"
#include "mopac/ui/ConverterHelpWindow.h"
#include "mopac/ui/ConverterWindow.h"
#include "mopac/ui/TextViewerWindow.h"
#include "platform/Canvas.h"
#include "platform/Files.h"
#include "platform/RecentFiles.h"
#include "platform/WorkFolder.h"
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

ViewerWindow* ProgramWindows::Viewer() const {
  if (primary_) return &primary_->Viewer();
  return sessions_.empty() ? nullptr : &sessions_.back()->Viewer();
}

std::vector<ViewerWindow*> ProgramWindows::Viewers() const {
  std::vector<ViewerWindow*> viewers;
  for (const auto& session : sessions_) viewers.push_back(&session->Viewer());
  return viewers;
}

std::vector<const AppState*> ProgramWindows::ViewerStates() const {
  std::vector<const AppState*> states;
  for (const auto& session : sessions_) states.push_back(&session->State());
  return states;
}

ConverterWindow* ProgramWindows::Converter() const {
  return qobject_cast<ConverterWindow*>(converter_.data());
}

void ProgramWindows::ShowStartup() { startup_->ShowAndEnable(); }

void ProgramWindows::EndProgram(int exitCode) {
  if (endProgram) endProgram(exitCode);
}

void ProgramWindows::QuitProgram() {
  // Unsaved edits are saved or dropped first, as the user says; Cancel goes on.
  for (const auto& session : sessions_)
    if (!session->Viewer().MayClose()) return;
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
  if (primary_) {
    // A viewer still open on the program's state is replaced, so the new one starts with a
    // fresh load; its closing is no longer the program's concern.
    ViewerSession* old = primary_;
    primary_ = nullptr;
    for (auto& session : sessions_)
      if (session.get() == old) session.release()->deleteLater();
    std::erase(sessions_, nullptr);
    old->Viewer().disconnect(this);
    old->Viewer().close();
  }
  auto session = std::make_unique<ViewerSession>(app_, ui_);
  primary_ = session.get();
  viewerOpener_ = opener;
  return Keep(std::move(session));
}

ViewerWindow* ProgramWindows::Keep(std::unique_ptr<ViewerSession> kept) {
  ViewerSession* session = kept.get();
  sessions_.push_back(std::move(kept));
  ViewerWindow* viewer = &session->Viewer();
  connect(viewer, &ViewerWindow::viewXyzFileRequested, this,
          [this, session] { ViewCurrentXyzFile(session); });
  connect(viewer, &ViewerWindow::writePovRequested, this,
          [this, session] { OpenPovWindow(session); });
  connect(viewer, &ViewerWindow::closed, this, [this, session] { ViewerClosed(session); });
  // The viewer has asked about its own edits; the others ask now.
  connect(viewer, &ViewerWindow::quitRequested, this, [this, viewer] {
    for (const auto& other : sessions_)
      if (&other->Viewer() != viewer && !other->Viewer().MayClose()) return;
    EndProgram(0);
  });
  KeepBoxesOver(viewer);
  emit viewerOpened(QString::fromStdString(session->State().CurrentFile));
  return viewer;
}

void ProgramWindows::OpenFiles(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    if (sessions_.empty()) {
      app_.CurrentFile = file;
      app_.ViewerLoaded = false;
      OpenViewer();
    } else {
      OpenAnotherViewer(file);
    }
  }
}

void ProgramWindows::OpenAnotherViewer(const std::string& file) {
  auto state = std::make_unique<AppState>();
  state->CurrentFile = file;
  state->readOtherFormats = app_.readOtherFormats;
  ViewerWindow* viewer =
      Keep(std::make_unique<ViewerSession>(std::move(state), ui_, NewWorkDirectory()));
  viewer->show();
  viewer->raise();
  viewer->activateWindow();
}

std::string ProgramWindows::NewWorkDirectory() {
  // The edits of each viewer have work files of their own, so two viewers never share
  // "qvx_temp.xyz".
  const std::string folder = WorkFolder();
  if (folder.empty()) return {};
  const std::string path = JoinPath(folder, "viewer" + std::to_string(++workDirectories_));
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return {};
  return path;
}

void ProgramWindows::ViewerClosed(ViewerSession* session) {
  const bool primary = session == primary_;
  if (primary) primary_ = nullptr;
  // The viewer is unloaded once its close is over, so a next opening starts from its initial
  // values.
  for (auto& kept : sessions_)
    if (kept.get() == session) kept.release()->deleteLater();
  std::erase(sessions_, nullptr);
  // The converter that opened the viewer comes back with it, in front.
  auto* converter = primary ? qobject_cast<ConverterWindow*>(viewerOpener_.data()) : nullptr;
  if (primary) viewerOpener_ = nullptr;
  if (!sessions_.empty()) {
    if (converter) converter->RestoreAfterViewer();
    KeepBoxesOver(&sessions_.back()->Viewer());
    return;
  }
  // Closing the last viewer of a start with a file ends the program.
  if (app_.startedWithFile) {
    EndProgram(0);
    return;
  }
  if (startup_->isHidden()) startup_->ShowAndEnable();
  if (converter) converter->RestoreAfterViewer();
  KeepBoxesOver(converter_ ? static_cast<QWidget*>(converter_.data()) : startup_.get());
}

void ProgramWindows::ViewCurrentXyzFile(ViewerSession* session) {
  if (ShowTextFileInWindow(session->State().CurrentFile, kCurrentFileViewChunk, ui_.dialogs,
                           &session->Viewer()) == TextViewOutcome::EndProgram)
    EndProgram(1);
}

void ProgramWindows::OpenPovWindow(ViewerSession* session) {
  ViewerWindow* viewer = &session->Viewer();
  if (pov_) {
    // One POV window at a time.
    pov_->raise();
    pov_->activateWindow();
    return;
  }
  const DisplaySettings& s = viewer->Settings();
  const ViewerTicks ticks{s.bondWidth, s.atomSizeIndex, s.atomsVisible, s.bondsVisible};
  auto* pov = new PovWindow(session->State().model, viewer->Picture().Frame().left, ticks, ui_,
                            launcher_, ApplicationDirectory());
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
