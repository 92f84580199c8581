#pragma once
// Scripted dialogs that also write each message into a log shared with other doubles, and can
// look at the state of things while a message is "on screen".

#include <functional>
#include <string>
#include <vector>

#include "platform/doubles/ScriptedDialogs.h"

namespace quorvel {

class LoggingDialogs : public ScriptedDialogs {
 public:
  explicit LoggingDialogs(std::vector<std::string>& log) : log_(log) {}
  Answer Message(const MessageRequest& request) override {
    log_.push_back("Message " + request.text);
    if (onMessage) onMessage();
    return ScriptedDialogs::Message(request);
  }

  std::function<void()> onMessage;  // called while the message is shown

 private:
  std::vector<std::string>& log_;
};

}  // namespace quorvel
