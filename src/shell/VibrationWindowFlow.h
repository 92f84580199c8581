#pragma once
// "&View MOPAC Vibs.": the file reader picks a MOPAC FORCE listing, the vibration reader
// writes the animation of vibration 1, and the viewer opens on it with the list of every
// vibration, the startup window hiding and disabling itself meanwhile.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

#include "model/AppState.h"
#include "mopac/VibrationReader.h"
#include "platform/Ui.h"

namespace quorvel {

class ViewerWindow;

// The file types the file reader offers for a FORCE listing.
inline constexpr const char* kVibrationFileTypes = "FOR006.; *.out; *.aux; *.qlp; *.vib";

struct VibrationRoad {
  // The file reader, shown modally with `fileTypes` in its file-type box and unloaded
  // afterwards. True when the user chose a file, which CurrentFile then names; false when the
  // user left it without one (or the program is ending), and the road stops.
  std::function<bool(const std::string& fileTypes)> chooseFile;
  // The viewer window to show, made when it is needed; nullptr opens none.
  std::function<ViewerWindow*()> viewer;
  // The window the road starts from, hidden and disabled while the viewer is open.
  QPointer<QWidget> opener;
  // Where the animation is written; empty: "viewvib.xyz" in the program's work folder.
  std::string animationPath;
};

// Runs the road once. True when the viewer was opened; false when the user chose no file or
// the reader stopped with a message (the opener then stays as it was).
bool ViewMopacVibrations(AppState& app, Ui& ui, const VibrationRoad& road);

}  // namespace quorvel
