#pragma once
// The line-ending check and conversion run on every file the program opens for reading:
// a text file with line feeds alone gets carriage return and line feed line ends, after
// the user agreed and a copy of the unconverted file was kept in "tempfile.tmp".

#include <string>

#include "platform/Ui.h"

namespace quorvel {

// Backup and work file, both in the current directory.
inline constexpr char kLineEndingsBackupName[] = "tempfile.tmp";
inline constexpr char kLineEndingsWorkName[] = "tempfil2.tmp";

// Every character this many characters apart, the status window shows the percentage.
inline constexpr int kLineEndingsProgressInterval = 5000;

// Checks `path` and converts it when its start has no carriage return, the user says Yes,
// and its start holds line feeds but no binary characters and no CR LF pair. Every outcome
// is told to the user. The file is rewritten in one rename only after the whole converted
// text was written, so any failure (the backup, the work file, the replacing) leaves it
// exactly as it was and is reported with a warning. A file that cannot be read is left to
// the caller's reader to report.
void ConvertLineEndings(const std::string& path, Ui& ui);

}  // namespace quorvel
