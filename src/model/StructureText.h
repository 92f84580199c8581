#pragma once
// Files that hold structures in another form than XYZ text: MOPAC listings, archives and
// decks. A reader turns such a file into the XYZ text of its steps, which the viewer then
// reads as it reads any XYZ file. The programs hand their readers to the load through
// AppState, so the model stays free of any one program's formats.

#include <string>
#include <string_view>

namespace quorvel {

struct StructureText {
  enum class Outcome {
    NotMine,  // not a kind of file this reader knows; the XYZ reader's refusal stands
    Steps,    // `text` is the XYZ text of the file's steps
    Refused,  // a file of a known kind that holds no structure; `message` says what it lacks
  };
  Outcome outcome = Outcome::NotMine;
  std::string text;     // XYZ text (Steps) or the refusal (Refused)
  std::string message;  // Steps: a note shown after the load (jobs left out), or empty
};

// Reads the file at `path`, whose bytes are `bytes`, as structures when it is of a kind the
// reader knows.
using StructureTextReader = StructureText (*)(const std::string& path, std::string_view bytes);

}  // namespace quorvel
