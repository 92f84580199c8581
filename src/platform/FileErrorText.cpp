#include "platform/FileErrorText.h"

#include <cerrno>
#include <cstring>

namespace quorvel {

std::string NotAFileReason(const FileError& error) {
  if (error.number == EISDIR) return "it is a folder";
  if (error.number == ELOOP) return "it is a symbolic link, which is never written through";
  return "it is a device, a pipe or a socket, not a file";
}

std::string FileErrorReason(const FileError& error, FileUse use) {
  switch (error.kind) {
    case FileErrorClass::None:
      return {};
    case FileErrorClass::BadName:
      return "the name is not a valid file name";
    case FileErrorClass::NotFound:
      return use == FileUse::Read ? "it does not exist" : "its directory does not exist";
    case FileErrorClass::NotAFile:
      return NotAFileReason(error);
    case FileErrorClass::WriteProtected:
      return "it is write-protected, or you may not write it";
    case FileErrorClass::Other:
      break;
  }
  return std::string(std::strerror(error.number)) + " (error " + std::to_string(error.number) + ")";
}

namespace {

std::string FileText(std::string_view what, const std::string& path, std::string_view verb,
                     const FileError& error, FileUse use) {
  std::string text = "The ";
  text += what;
  text += " \"" + path + "\" ";
  text += verb;
  return text + ": " + FileErrorReason(error, use) + ".";
}

}  // namespace

std::string CannotReadText(std::string_view what, const std::string& path, const FileError& error) {
  return FileText(what, path, "cannot be read", error, FileUse::Read);
}

std::string CannotWriteText(std::string_view what, const std::string& path,
                            const FileError& error) {
  return FileText(what, path, "cannot be written", error, FileUse::Write);
}

}  // namespace quorvel
