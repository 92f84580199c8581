#pragma once
// The state the windows share: owned by main() and passed by reference.

#include <string>

#include "model/PickState.h"
#include "model/StructureModel.h"
#include "model/VibrationTables.h"

namespace quorvel {

struct AppState {
  StructureModel model;  // the one structure; a load replaces it whole
  PickState picks;
  VibrationTables vib;
  std::string CurrentFile;
  bool ViewerLoaded = false;
  bool startedWithFile = false;
};

}  // namespace quorvel
