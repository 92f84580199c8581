#pragma once
// The line-ending check and conversion run on every file the program opens for reading.
// Every reader takes lines ended by LF or CR LF, so a file whose lines all end so is read as
// it is and never questioned. Only a file the check still flags (no line feed at all, or a
// carriage return that ends no line) is offered the conversion: its lone line feeds get a
// carriage return, after the user agreed and a copy of the unconverted file was kept in
// "tempfile.tmp".

#include <string>

#include "platform/Ui.h"

namespace quorvel {

// The backup, kept for the user beside the converted file, and the work file.
inline constexpr char kLineEndingsBackupName[] = "tempfile.tmp";
inline constexpr char kLineEndingsWorkName[] = "tempfil2.tmp";

inline constexpr char kLineEndingsQuestion[] =
    "This file has a line-length which is greater than expected. It may be that the file "
    "needs a Unix2dos conversion. Do you which to attempt to convert your input file (N.B. A "
    "copy of your original file will be made to a file called tempfile.tmp just in case!)?";

// True when the file holds a line feed and every carriage return in it ends a line (is
// followed by a line feed): the readers take it as it is. False too when it cannot be read.
bool LineEndsReadAsTheyAre(const std::string& path);

// Every character this many characters apart, the status window shows the percentage.
inline constexpr int kLineEndingsProgressInterval = 5000;

// Checks `path` and converts it when the check flags it, its start has no carriage return,
// the user says Yes, and its start holds line feeds but no binary characters and no CR LF
// pair. A line that already ends in CR LF keeps its line end. Every outcome
// is told to the user. The file is rewritten in one rename only after the whole converted
// text was written, so any failure (the backup, the work file, the replacing) leaves it
// exactly as it was and is reported with a warning. A file that cannot be read is left to
// the caller's reader to report.
void ConvertLineEndings(const std::string& path, Ui& ui);

}  // namespace quorvel
