#pragma once
// Puts the editing operations behind the viewer's menu items: "Save &Image", "&Save XYZ
// File", "Save XYZ &As", "&Remove Step(s)", "&Insert Step(s)", "&Make Bond", "&Delete Bond",
// "Ali&gn Structures", "&Quickview", "&Undo" and "R&edo"; keeps the edits for undo, and asks
// before unsaved edits would be lost with the window.

#include <QObject>
#include <functional>
#include <string>

#include "analysis/EditHistory.h"
#include "analysis/ViewerAccess.h"
#include "viewer/ui/ViewerWindow.h"

namespace quorvel {

// The viewer window seen by the editing operations.
class ViewerWindowAccess final : public ViewerAccess {
 public:
  // `endMonitoring` switches the geometry monitor off; when it is empty, only the viewer's
  // part of that is done (the monitor state and the captions of its two buttons).
  ViewerWindowAccess(ViewerWindow& viewer, AppState& app, std::function<void()> endMonitoring = {});

  void EndMonitoring() override;
  void LoadCurrentFile() override { viewer_.LoadCurrentFile(); }
  void ShowStep(std::int32_t step) override { viewer_.ShowStep(step); }
  void Redraw() override { viewer_.RedrawView(); }
  Canvas& Picture() override { return viewer_.Picture(); }
  PixelSize PictureSize() override;
  void SetPictureSize(PixelSize size) override;
  void HoldTimers(bool hold) override { viewer_.HoldTimers(hold); }
  void ShowFileName(const std::string& shown) override { viewer_.ShowFileName(shown); }
  void ShowRestoredSequence() override { viewer_.ShowRestoredSequence(); }

 private:
  ViewerWindow& viewer_;
  AppState& app_;
  std::function<void()> endMonitoring_;
};

// Runs the editing operations for the viewer's menu items while it lives; it must not
// outlive the viewer. `workDirectory` is where the work files go (empty: the current
// directory at the time of each operation).
class ViewerEditingLink : public QObject {
  Q_OBJECT

 public:
  ViewerEditingLink(ViewerWindow& viewer, AppState& app, Ui ui,
                    std::function<void()> endMonitoring = {}, std::string workDirectory = {});
  ~ViewerEditingLink() override;

  EditHistory& History() { return history_; }

 private:
  // Runs one of the viewer's editing items, then shows whether there is something to undo.
  template <class Operation>
  void Run(Operation operation);

  ViewerWindow& viewer_;
  ViewerWindowAccess access_;
  EditHistory history_;
  EditContext context_;
};

}  // namespace quorvel
