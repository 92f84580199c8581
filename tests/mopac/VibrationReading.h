#pragma once
// The fixture of the vibration reader's tests, for either dialect: a scratch directory and the
// dialogs a read reports through.

#include <optional>
#include <string>

#include "MopacTestSupport.h"
#include "mopac/VibrationReader.h"
#include "platform/doubles/ScriptedDialogs.h"

namespace quorvel::test {

class VibrationReading : public ScratchDir {
 protected:
  std::optional<VibrationData> Read(const std::string& path) {
    return ReadVibrationFile(path, dialogs);
  }
  ScriptedDialogs dialogs;
};

}  // namespace quorvel::test
