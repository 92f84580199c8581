#pragma once
// Starting and driving outside programs: start one without waiting for it, bring a window
// with a given title to the front, and type keystrokes into it. Keystrokes only ever go to a
// window that was positively identified by its title; an implementation that cannot
// identify a window refuses, and says so by its result. The Qt version is QtLauncher; tests
// use ScriptedLauncher.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quorvel {

// How the started program's window should appear. A platform that cannot choose another
// program's window state starts it normally.
enum class WindowMode { Normal, NormalNoFocus, Minimised, Maximised, Hidden };

struct LaunchRequest {
  std::string program;                 // a path, or a name looked up on the search path
  std::vector<std::string> arguments;  // passed one by one; no shell sees them
  WindowMode mode = WindowMode::Normal;
  std::string workingDirectory;  // empty: the program's own current directory
  // When not 0: the program is started only once the process with this id has ended (a
  // picture viewer waits for the script that renders the picture).
  std::int64_t afterProcess = 0;
  // When set: called later, on the program's own thread, if the program could not be run
  // (127: not found) or ended with another status than 0. A picture viewer that cannot show
  // the picture says so this way, since it fails only after it was started.
  std::function<void(int status)> onFailure = nullptr;
  // When set: called later, on the program's own thread, once the program has ended, with its
  // status (0 when it ended well, 127 when it was not found, -1 when the status is unknown).
  // A script that renders a file tells this way that the file is done, or why it is not.
  std::function<void(int status)> onEnded = nullptr;
};

class Launcher {
 public:
  virtual ~Launcher() = default;
  // Starts the program detached; false when it could not be started at all. `processId`,
  // when given, receives the id of the started process.
  virtual bool StartDetached(const LaunchRequest& request, std::int64_t* processId) = 0;
  bool StartDetached(const LaunchRequest& request) { return StartDetached(request, nullptr); }
  // Brings the top-level window with exactly this title to the front; false when no such
  // window could be positively identified (nothing else is brought forward then).
  virtual bool BringToFront(const std::string& title) = 0;
  // Types `keys` into the window with this title and waits until they are taken. Refused
  // (false, nothing typed anywhere) unless that window is positively identified and in front.
  virtual bool SendKeys(const std::string& windowTitle, const std::string& keys) = 0;
};

}  // namespace quorvel
