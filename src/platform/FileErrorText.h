#pragma once
// The one place that puts a failed open, read or write into words, so every window and the
// batch tool say the same thing about the same fault.

#include <string>
#include <string_view>

#include "platform/Files.h"

namespace quorvel {

// Whether the file was to be read or written: a missing file means "it does not exist" when
// reading and "its directory does not exist" when writing.
enum class FileUse { Read, Write };

// Why a file could not be used, without a final full stop: "it does not exist", "it is a
// folder", "it is write-protected, or you may not write it", or the system's own words with
// its error number, "No space left on device (error 28)".
std::string FileErrorReason(const FileError& error, FileUse use);

// Why a path that is not a regular file cannot be used: "it is a folder", "it is a symbolic
// link, which is never written through" (a file is never replaced through one) or "it is a
// device, a pipe or a socket, not a file".
std::string NotAFileReason(const FileError& error);

// "The file \"/data/a.xyz\" cannot be read: it does not exist." `what` names the file as
// the user knows it ("file", "input file", "listing").
std::string CannotReadText(std::string_view what, const std::string& path, const FileError& error);

// "The picture \"/data/a.png\" cannot be written: its directory does not exist."
std::string CannotWriteText(std::string_view what, const std::string& path, const FileError& error);

}  // namespace quorvel
