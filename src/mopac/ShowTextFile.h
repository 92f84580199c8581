#pragma once
// The text file viewer: shows any text file one chunk at a time, so a large MOPAC listing can
// be looked through without loading it whole. Every line is cut to its first 80 characters;
// a chunk ends after the line that brings its character count to the limit or beyond.
//
// The file is read a block at a time and only the shown part of each line is kept, so even a
// file with one enormous line costs no more memory than one chunk.

#include <cstdint>
#include <string>

#include "platform/Dialogs.h"

namespace quorvel {

// Characters of each line that are shown.
inline constexpr std::int32_t kTextViewLineLimit = 80;
// Chunk sizes of the callers: the converter's file choice, and the end of a conversion or the
// viewer's "&View Current XYZ file" (the latter is also kConversionViewChunk in ReactionPath.h).
inline constexpr std::int32_t kFileChoiceViewChunk = 25000;
inline constexpr std::int32_t kCurrentFileViewChunk = 30000;

inline constexpr const char* kTextViewBadName = "Bad file name, try again.";
inline constexpr const char* kTextViewNotFound = "File not found, try again.";

// Where the chunks are shown: the text viewer window in the program, a recorder in tests.
class TextChunkViewer {
 public:
  virtual ~TextChunkViewer() = default;
  // Shows one chunk (lines ended by CR LF) modally, with "&Continue Reading File" enabled or
  // not, and returns ContinueReading as it stands when the showing ends: false after "&Stop
  // Reading File and Close", true otherwise.
  virtual bool ShowChunk(const std::string& chunkText, bool continueEnabled) = 0;
};

enum class TextViewOutcome {
  Done,        // the user stopped, the file was exhausted, or a name error was reported
  EndProgram,  // an unexpected error opening the file was reported; the program must end now
};

// Shows `path` through `viewer`, `chunkLimit` characters at a time (a limit below 1 counts
// as 1, so every chunk holds at least one line). Open errors are told through `dialogs`:
// "Bad file name, try again.", "File not found, try again.", or "Error N has occurred."
// followed by EndProgram. A read error part way is reported the same way once the text read
// before it has been shown, and ends the viewing only.
TextViewOutcome ShowTextFile(const std::string& path, std::int32_t chunkLimit, Dialogs& dialogs,
                             TextChunkViewer& viewer);

// The first `limit` characters of a line, as UTF-8, and how many characters they are. Bytes
// that do not form UTF-8 are taken one character each (as Latin-1), so any file shows.
struct CutLine {
  std::string text;
  std::int32_t length = 0;
};
CutLine CutDisplayLine(std::string_view line, std::int32_t limit = kTextViewLineLimit);

}  // namespace quorvel
