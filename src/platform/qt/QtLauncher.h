#pragma once
// The launcher of the program. Programs start detached with their arguments as a list, never
// through a shell. This platform gives no trustworthy way to find another program's window
// by its title, so only the program's own windows can be brought to the front, and
// keystrokes are never typed into any window: SendKeys always refuses. Outside viewers are
// handed their file as an argument instead.

#include "platform/Launcher.h"

namespace quorvel {

class QtLauncher final : public Launcher {
 public:
  // The window mode cannot be imposed on another program here; it starts normally.
  using Launcher::StartDetached;
  bool StartDetached(const LaunchRequest& request, std::int64_t* processId) override;
  // Finds a visible top-level window of this program with exactly the title.
  bool BringToFront(const std::string& title) override;
  bool SendKeys(const std::string& windowTitle, const std::string& keys) override;
};

}  // namespace quorvel
