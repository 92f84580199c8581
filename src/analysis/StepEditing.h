#pragma once
// "&Insert Step(s)" and "&Remove Step(s)": the new sequence is written to the temporary file
// "qvx_temp.xyz" and loaded again, which rebuilds every table, perceives the bonds afresh
// and resets the view. From then on the temporary file is CurrentFile. Alignment takes the
// same write-and-reload route.

#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/ViewerAccess.h"
#include "platform/Files.h"

namespace quorvel {

// The temporary sequence an insert or removal writes and the viewer reloads.
inline constexpr const char* kTempXyzName = "qvx_temp.xyz";

inline constexpr const char* kInsertPrompt = "Enter the number of steps to insert";
inline constexpr const char* kInsertTitle = "Insert step(s)";
inline constexpr const char* kRemovePrompt = "Enter the number of steps to remove";
inline constexpr const char* kRemoveTitle = "Remove step(s)";
inline constexpr const char* kInsertPastEndMessage = "Insertion is not possible past final point";

// "There are not enough steps to delete " n " steps."
std::string NotEnoughStepsMessage(std::int64_t n);
// The refusal of a number too large to be a count of steps here.
std::string StepCountTooLargeMessage(std::int64_t limit);
// The message when the temporary file cannot be written; nothing is reloaded after it.
std::string TemporaryFileFailedMessage(const std::string& path, const FileError& error);
inline constexpr const char* kEditOutOfMemoryMessage =
    "There is not enough memory for this operation.";

// A number typed into the insertion or removal prompt: read as a leading number (0 when
// the text is none), its fraction dropped downwards.
struct StepCountAnswer {
  enum class Kind { Nothing, TooLarge, Count } kind = Kind::Nothing;
  std::int64_t count = 0;
};
// Below 1 (also the empty text of Cancel): Nothing. Above `limit`: TooLarge.
StepCountAnswer ReadStepCountAnswer(std::string_view text, std::int64_t limit);

// Why `n` steps cannot be inserted after step `cur` or removed from step `cur` on (0-based);
// the empty text when they can.
std::string InsertionRefusal(const StructureModel& model, std::int32_t cur);
std::string RemovalRefusal(const StructureModel& model, std::int32_t cur, std::int64_t n);
// The largest number of steps that can be inserted: the step count must stay a 32-bit count.
std::int64_t MaxInsertedSteps(const StructureModel& model);

// Inserts interpolated steps after the step on screen; the first inserted step is shown.
void InsertSteps(EditContext& context);
// Removes steps starting at the step on screen; the step before them is shown (step 1 when
// the removed block started there).
void RemoveSteps(EditContext& context);
// Puts the steps in reverse order (the two halves of an IRC joined, say); the step that was
// on screen stays on screen at its new place.
void ReverseSteps(EditContext& context);

// The write-and-reload route. WriteTemporarySequence writes `text` as "qvx_temp.xyz" (in the
// work directory, or the fallback directory when that cannot be written) without touching an
// existing file until the write has succeeded; it returns the path, or the empty text after
// reporting the failure. ReloadTemporarySequence ends the monitor, makes the path CurrentFile
// and loads it.
std::string WriteTemporarySequence(EditContext& context, std::string_view text);
void ReloadTemporarySequence(EditContext& context, const std::string& path);

}  // namespace quorvel
