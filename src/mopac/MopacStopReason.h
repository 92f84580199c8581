#pragma once
// What MOPAC itself says when it stops a run: MOPAC v22 ends such a listing with a box of
// "Error and normal termination messages reported in this calculation". A refusal of the
// listing quotes them, so the user reads why the run has no points or vibrations.

#include <string>
#include <vector>

#include "platform/Dialogs.h"

namespace quorvel {

// The lines of that box without their frame, "JOB ENDED NORMALLY" left out, joined by line
// breaks; empty when the listing has none (or cannot be read).
std::string MopacStopReason(const std::string& path);

// Holds back the plain messages of a read of one listing; Release(failed) then shows them in
// order, the last with MOPAC's reason appended when the read failed and MOPAC gave one.
// Questions pass at once, after what is held back.
class StopReasonDialogs final : public Dialogs {
 public:
  StopReasonDialogs(Dialogs& inner, std::string reason)
      : inner_(inner), reason_(std::move(reason)) {}
  ~StopReasonDialogs() override { Release(false); }
  StopReasonDialogs(const StopReasonDialogs&) = delete;
  StopReasonDialogs& operator=(const StopReasonDialogs&) = delete;

  Answer Message(const MessageRequest& request) override;
  std::string Prompt(const std::string& prompt, const std::string& title,
                     const std::string& defaultText) override;
  void Release(bool failed);

 private:
  Dialogs& inner_;
  std::string reason_;
  std::vector<MessageRequest> held_;
};

}  // namespace quorvel
