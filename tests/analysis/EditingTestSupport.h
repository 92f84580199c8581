#pragma once
// Support for the editing tests: a viewer double that loads through LoadStructureFile, draws
// into a real image canvas and records what the operations asked of it, and small XYZ texts.

#include <sstream>
#include <string>
#include <vector>

#include "analysis/ViewerAccess.h"
#include "common/SessionUnderTest.h"
#include "common/TempFiles.h"
#include "model/AppState.h"
#include "model/LoadHooks.h"
#include "model/LoadStructureFile.h"
#include "model/LoadTestSupport.h"
#include "platform/Files.h"
#include "platform/ImageCanvas.h"
#include "platform/doubles/RecordingProgress.h"
#include "platform/doubles/ScriptedDialogs.h"
#include "viewer/DisplaySettings.h"
#include "viewer/Renderer.h"

namespace quorvel::editing_test {

using quorvel::test_files::FileSizeLimit;
using quorvel::testing::TempDir;

// One atom line in the reader's canonical form.
inline std::string Atom(const std::string& symbol, double x, double y, double z) {
  std::ostringstream line;
  line << symbol << ' ' << x << ' ' << y << ' ' << z;
  return line.str();
}

// A step block with CR LF line ends.
inline std::string Block(const std::string& title, const std::vector<std::string>& atoms) {
  std::string text = std::to_string(atoms.size()) + "\r\n" + title + "\r\n";
  for (const std::string& line : atoms) text += line + "\r\n";
  return text;
}

// The file's lines without their CR LF ends (a line without CR LF is kept whole, so a wrong
// line end shows as a stray character).
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

inline std::string ReadText(const std::string& path) { return ReadWholeFile(path).bytes; }

// A title line whose characters 26 to 42 carry `energy`, as the path converter writes them.
inline std::string EnergyTitle(const std::string& label, const std::string& energy) {
  std::string title = label;
  title.resize(25, ' ');
  return title + energy + " KCAL";
}

// An image canvas whose bitmap saves can be made to fail for one file name.
class TestCanvas : public ImageCanvas {
 public:
  using ImageCanvas::ImageCanvas;
  std::string failName;  // saving to a path that ends in this name fails
  bool SavePicture(const std::string& path, PictureFormat format) override {
    if (!failName.empty() && path.size() >= failName.size() &&
        path.compare(path.size() - failName.size(), failName.size(), failName) == 0)
      return false;
    return ImageCanvas::SavePicture(path, format);
  }
};

class TestViewer : public ViewerAccess {
 public:
  TestViewer(AppState& app, Ui& ui) : app_(app), ui_(ui), canvas(400, 300) {
    canvas.SetCoordinates(-3, 3, 6, -6);
  }

  void EndMonitoring() override {
    log.push_back("EndMonitoring");
    if (app_.picks.MonitorActive) {
      app_.picks.MonitorActive = false;
      app_.picks.MonitorLevel = 0;
      app_.picks.PickCount = 0;
    }
  }
  void LoadCurrentFile() override {
    log.push_back("Load " + app_.CurrentFile);
    struct : LoadHooks {
      std::string* shown = nullptr;
      void ShowFileName(const std::string& path) override { *shown = path; }
    } hooks;
    hooks.shown = &shownFileName;
    loaded = LoadStructureFile(app_, ui_, hooks);
  }
  void ShowFileName(const std::string& shown) override { shownFileName = shown; }
  void ShowStep(std::int32_t step) override {
    log.push_back("ShowStep " + std::to_string(step));
    app_.model.CurrentStep = step;
    Redraw();
  }
  void Redraw() override {
    ++redraws;
    DrawStructure(app_.model, settings, Picture());
  }
  Canvas& Picture() override { return canvas; }
  PixelSize PictureSize() override { return {canvas.PixelWidth(), canvas.PixelHeight()}; }
  void SetPictureSize(PixelSize size) override {
    log.push_back("SetPictureSize " + std::to_string(size.width) + "x" +
                  std::to_string(size.height));
    canvas.Resize(size.width, size.height);
  }
  void HoldTimers(bool hold) override {
    log.push_back(hold ? "HoldTimers" : "ReleaseTimers");
    timersHeld = hold;
  }

  std::vector<std::string> log;
  std::string shownFileName;  // what the file name label shows
  bool loaded = false;
  bool timersHeld = false;
  int redraws = 0;
  DisplaySettings settings;

 private:
  AppState& app_;
  Ui& ui_;

 public:
  TestCanvas canvas;
};

// An application with a file loaded through the viewer double, its work directory a fresh
// temporary directory.
struct Session : session_test::SessionUnderTest<> {
  TempDir dir;
  TestViewer viewer{app, ui};
  EditContext context{app, ui, viewer, dir.Path()};

  // Writes `text` as `name` in the work directory and loads it; the load's records are
  // cleared so a test sees only what the operation did.
  explicit Session(const std::string& text, const std::string& name = "input.xyz") {
    app.CurrentFile = dir.Write(name, text);
    viewer.LoadCurrentFile();
    viewer.log.clear();
    viewer.redraws = 0;
    dialogs.messages.clear();
    progress.texts.clear();
    progress.shows = progress.hides = 0;
    busy.begins = 0;
  }
  std::string TempFile() const { return JoinPath(dir.Path(), "qvx_temp.xyz"); }
  const StructureModel& Model() const { return app.model; }
};

}  // namespace quorvel::editing_test
