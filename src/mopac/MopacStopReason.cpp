/*
 * Gathers the text of MOPAC's closing message box and lets a dialog wrapper add it to a failure
 * message. Plain messages queue in held_ until Release, and a question or prompt empties the queue
 * first, so the user still sees everything in order.
 */
#include "mopac/MopacStopReason.h"

#include "mopac/MopacText.h"
#include "platform/Files.h"

namespace quorvel {
using namespace mopac;

std::string MopacStopReason(const std::string& path) {
  LineReader reader;
  if (reader.Open(path)) return {};
  constexpr std::string_view kHeading =
      "Error and normal termination messages reported in this calculation";
  std::string line, reason;
  while (reader.ReadLine(line)) {
    if (line.find(kHeading) == std::string::npos) continue;
    // A later heading discards what an earlier box gave, so the last box decides.
    reason.clear();
    while (reader.ReadLine(line)) {
      std::string text = TrimBlanks(line);
      // A framed empty row such as "*   *" passes this test, since it holds blanks, and is skipped
      // below.
      if (text.empty() || text.find_first_not_of('*') == std::string::npos) break;
      if (text.front() == '*') text.erase(0, 1);
      if (!text.empty() && text.back() == '*') text.pop_back();
      text = TrimBlanks(text);
      if (text.empty() || text == "JOB ENDED NORMALLY") continue;
      if (!reason.empty()) reason += '\n';
      reason += text;
    }
  }
  return reason;
}

Answer StopReasonDialogs::Message(const MessageRequest& request) {
  if (request.buttons == MessageButtons::Ok) {
    held_.push_back(request);
    return Answer::Ok;
  }
  Release(false);
  return inner_.Message(request);
}

std::string StopReasonDialogs::Prompt(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) {
  Release(false);
  return inner_.Prompt(prompt, title, defaultText);
}

void StopReasonDialogs::Release(bool failed) {
  if (failed && !reason_.empty() && !held_.empty())
    held_.back().text += "\n\nMOPAC stopped this run saying:\n" + reason_;
  for (const MessageRequest& m : held_) inner_.Message(m);
  // Emptying the queue keeps the destructor's Release from showing the messages twice.
  held_.clear();
}

}  // namespace quorvel
