#pragma once
// Scripted answers, except that the line-ending question (asked or not, by the check's own
// rule) is always declined, so a listing is read as it is.

#include <string>

#include "platform/doubles/ScriptedDialogs.h"

namespace quorvel {

class LineEndingDecliningDialogs : public ScriptedDialogs {
 public:
  Answer Message(const MessageRequest& request) override {
    if (request.text.rfind("This file has a line-length which is greater than expected", 0) == 0)
      return Answer::No;
    return ScriptedDialogs::Message(request);
  }
};

}  // namespace quorvel
