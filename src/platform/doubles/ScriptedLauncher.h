#pragma once
// A launcher for tests: records every call in order, starts nothing, and knows the windows a
// test says are open. Keystrokes are taken only by a window that is open and was the last
// one brought to the front, as the real rule demands.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Launcher.h"

namespace quorvel {

class ScriptedLauncher : public Launcher {
 public:
  std::vector<LaunchRequest> started;                      // every StartDetached, in order
  std::vector<std::string> raised;                         // every BringToFront title, found or not
  std::vector<std::pair<std::string, std::string>> typed;  // (title, keys) actually taken
  std::vector<std::string> log;  // "start PROGRAM", "front TITLE", "keys TITLE: KEYS", in order
  std::set<std::string> openWindows;  // titles BringToFront can find
  bool startSucceeds = true;
  // When not 0: every program started with a failure report fails with this status, which
  // is reported at once.
  int failWithStatus = 0;
  // Windows that appear once a program with this path has been started (program, title).
  std::vector<std::pair<std::string, std::string>> windowsOfPrograms;

  using Launcher::StartDetached;
  bool StartDetached(const LaunchRequest& request, std::int64_t* processId) override {
    started.push_back(request);
    log.push_back("start " + request.program);
    if (!startSucceeds) return false;
    // Made-up process ids, one per start: 1001, 1002, ...
    if (processId != nullptr) *processId = 1000 + static_cast<std::int64_t>(started.size());
    for (const auto& [program, title] : windowsOfPrograms)
      if (program == request.program) openWindows.insert(title);
    if (failWithStatus != 0 && request.onFailure) request.onFailure(failWithStatus);
    return true;
  }

  bool BringToFront(const std::string& title) override {
    raised.push_back(title);
    log.push_back("front " + title);
    front_ = openWindows.count(title) ? title : std::string();
    return !front_.empty();
  }

  bool SendKeys(const std::string& windowTitle, const std::string& keys) override {
    log.push_back("keys " + windowTitle + ": " + keys);
    if (front_.empty() || front_ != windowTitle) return false;
    typed.emplace_back(windowTitle, keys);
    return true;
  }

 private:
  std::string front_;
};

}  // namespace quorvel
