#pragma once
// "&Save XYZ File", "Save XYZ &As" and "Save &Image". A sequence is written beside its file
// and moved over it only when the whole write succeeded, so a failed save leaves the old
// file exactly as it was and says so.

#include <string>

#include "analysis/ViewerAccess.h"
#include "platform/Files.h"

namespace quorvel {

inline constexpr const char* kSaveAsPrompt = "Please enter a new filename";
inline constexpr const char* kSaveAsTitle = "File Save";
inline constexpr const char* kSaveAsDefault = "tempxyz.xyz";
inline constexpr const char* kSaveImagePrompt =
    "Please enter a filename (optionally including a path)";
inline constexpr const char* kSaveImageTitle = "Write file";
inline constexpr const char* kSaveImageDefault = "test2.bmp";

// The failure of a save: the path, the reason and the error number.
std::string SaveFailedMessage(const std::string& path, const FileError& error);
std::string ImageFailedMessage(const std::string& path);

// Writes every step to `path` in the output form. True on success; a failure is reported
// and the file at `path`, if any, is left as it was.
bool WriteSequenceFile(const StructureModel& model, const std::string& path, Dialogs& dialogs);

// The question before a save over a file the load read only in part (default No).
std::string DropUnreadStepsQuestion(const std::string& path);
// The refusal to save over the file the sequence was read from when that file is not XYZ
// text (a MOPAC listing): the XYZ text would replace it.
std::string NotOverTheSourceMessage(const std::string& path);

// The name "&Save XYZ File" proposes for a sequence that is not the user's own file: the
// user's file after edits; a work file's bare name (taken in SaveFolder) otherwise. A
// listing's name gets the extension ".xyz" in place of its own.
std::string ProposedSaveName(const AppState& app);

// Writes every step to CurrentFile, without a message on success. When the sequence on
// screen is a work file of the program's (after an edit, or a vibration's frames), it asks
// for the name instead, as "Save XYZ &As" does, proposing the user's own file; so it does for
// a sequence read from a MOPAC listing, whose file it never writes over. Before a save
// over a file the load read only in part it asks whether to drop the unread steps.
void SaveXyzFile(EditContext& context);
// Asks for a name and writes every step to it; that file is then the one on screen, named by
// the viewer and the target of the next "&Save XYZ File".
void SaveXyzAs(EditContext& context);
// The same for a path chosen in the file dialog ("Sav&e As...").
void SaveXyzAsPath(EditContext& context, const std::string& path);

// Where a bare name typed for a save goes: the folder of the user's file on screen, never
// the program's working folder; the home folder when the file on screen is one of the
// program's work files. A full path stands for itself.
std::string SaveFolder(const AppState& app);
std::string SavePath(const AppState& app, const std::string& name);
// Redraws, asks for a name and writes the drawing area as a Windows bitmap.
void SaveImage(EditContext& context);

}  // namespace quorvel
