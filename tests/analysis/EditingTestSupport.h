#pragma once
// Support for the editing tests: a session with a file loaded through the recording viewer,
// and small XYZ texts.

#include <sstream>
#include <string>
#include <vector>

#include "common/SessionUnderTest.h"
#include "common/TempFiles.h"
#include "common/doubles/RecordingViewerAccess.h"
#include "model/AppState.h"
#include "model/LoadStructureFile.h"
#include "model/LoadTestSupport.h"
#include "platform/Files.h"
#include "platform/doubles/RecordingProgress.h"
#include "platform/doubles/ScriptedDialogs.h"

namespace quorvel::test {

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

// The title of a step inserted after one titled `label`: its energy marked interpolated.
inline std::string InsertedTitle(const std::string& label, const std::string& energy) {
  std::string title = label;
  title.resize(25, ' ');
  return title + energy + " KCAL (interpolated)";
}

// An application with a file loaded through the viewer double, its work directory a fresh
// temporary directory.
struct Session : test::SessionUnderTest<> {
  TempDir dir;
  RecordingViewerAccess viewer{app, ui};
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

}  // namespace quorvel::test
