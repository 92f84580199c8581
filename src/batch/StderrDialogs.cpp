#include "batch/StderrDialogs.h"

namespace quorvel {

Answer StderrDialogs::Message(const MessageRequest& request) {
  // Flushed at once so that messages and results keep their order when both streams go to
  // one terminal or log.
  err_ << request.text << '\n' << std::flush;
  return ScriptedDialogs::Message(request);
}

}  // namespace quorvel
