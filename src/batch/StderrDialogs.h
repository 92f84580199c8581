#pragma once
// Dialogs for the headless tool: every message that the program would show in a message box
// is written to standard error, one per line, in its exact text. Questions take their
// default button and prompts the empty text (Cancel) unless a command queues answers
// beforehand; everything is also recorded, as in ScriptedDialogs.

#include <ostream>

#include "platform/doubles/ScriptedDialogs.h"

namespace quorvel {

class StderrDialogs : public ScriptedDialogs {
 public:
  explicit StderrDialogs(std::ostream& err) : err_(err) {}

  Answer Message(const MessageRequest& request) override;

 private:
  std::ostream& err_;
};

}  // namespace quorvel
