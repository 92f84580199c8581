#include "shell/CommandLine.h"

#include <string_view>

#include "model/numbers.h"
#include "platform/FileErrorText.h"
#include "platform/FilePatterns.h"
#include "platform/Files.h"
#include "shell/OpenChosenFile.h"

namespace quorvel {
namespace {

// The extensions of the files the viewer reads: XYZ files and MOPAC's listings, archives and
// decks, in lower or upper case.
bool OpensInTheViewer(std::string_view ext) {
  for (const std::string_view known : {".xyz", ".out", ".arc", ".mop", ".aux"}) {
    std::string upper(known);
    for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (ext == known || ext == upper) return true;
  }
  return false;
}

// The name without its directory.
std::string_view FileNameOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

CommandLineStart ReadCommandLine(const std::string& commandLine, AppState& app, Dialogs& dialogs) {
  if (commandLine.empty()) return {StartMode::Startup, 0};
  const std::string_view ext =
      std::string_view(commandLine).substr(commandLine.size() >= 4 ? commandLine.size() - 4 : 0);
  if (OpensInTheViewer(ext) ||
      MatchesFileFilter(FileNameOf(commandLine), kOtherViewerFilePatterns)) {
    app.CurrentFile = commandLine;
    const FileError error = ProbeReadable(commandLine);
    if (!error) {
      app.ViewerLoaded = false;
      app.startedWithFile = true;
      return {StartMode::Viewer, 0};
    }
    app.CurrentFile.clear();
    if (error.kind == FileErrorClass::NotFound) {
      // The program goes on with its startup window.
      dialogs.Inform(kFileDoesNotExistMessage);
      return {StartMode::Startup, 0};
    }
    if (error.kind == FileErrorClass::NotAFile) {
      dialogs.Inform(CannotReadText("file", commandLine, error));
      return {StartMode::Startup, 0};
    }
    dialogs.Inform("Error number " + IntegerText(error.number) + " has occurred");
    return {StartMode::End, 1};
  }
  if (ext == ".qlp" || ext == ".QLP") {
    dialogs.Inform(kQlpNotImplementedMessage);
  } else {
    dialogs.Inform(kUnrecognisedExtensionMessage);
  }
  return {StartMode::End, 1};
}

}  // namespace quorvel
