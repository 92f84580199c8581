#pragma once
// The structure files a load reads besides XYZ text, and what a file beside an XYZ file adds
// to it. The readers live with their formats (the MOPAC ones in mopac/), above the model;
// whoever runs the program hands them to the load through AppState::formats. Without them
// a load reads XYZ text only.

#include <string>
#include <string_view>

#include "model/StructureModel.h"
#include "platform/Ui.h"

namespace quorvel {

class StructureFormats {
 public:
  virtual ~StructureFormats() = default;

  enum class Outcome {
    NotMine,   // not a file of these formats: the load reads it as XYZ text
    Read,      // `model`'s file tables are filled as ReadStepBlocks fills them
    Refused,   // `refusal` says why; nothing was read
    Declined,  // the user chose nothing (a question was cancelled); no message follows
  };
  // Reads `path`, whose whole text is `text`, into the file tables of `model` (and its bond
  // orders and step quantities) when it is a file of these formats.
  virtual Outcome Read(const std::string& path, std::string_view text, StructureModel& model,
                       Ui& ui, std::string& refusal) = 0;
  // After the XYZ file `path` was read into `model`: adds what a file beside it holds.
  virtual void AddCompanion(const std::string& path, StructureModel& model, Ui& ui) = 0;
};

}  // namespace quorvel
