// The words of failed opens, reads and writes: one reason per error class, the read and the
// write side of a missing file, and the whole sentences the windows show.
#include "platform/FileErrorText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace quorvel {
namespace {

// The use belongs to the row because the same error number can need two wordings: ENOENT is "it
// does not exist" on a read and "its directory does not exist" on a write.
struct ReasonCase {
  FileError error;
  FileUse use;
  std::string reason;
};

TEST(FileErrorText, OneReasonPerErrorClass) {
  // The folder, device and write-protection rows spell out their class, since ClassifyErrno puts
  // EISDIR and EACCES under Other and EINVAL under BadName. The numbers 28 and 13 are Linux's
  // values.
  const ReasonCase cases[] = {
      {ClassifyErrno(ENAMETOOLONG), FileUse::Read, "the name is not a valid file name"},
      {ClassifyErrno(EINVAL), FileUse::Write, "the name is not a valid file name"},
      {ClassifyErrno(ENOENT), FileUse::Read, "it does not exist"},
      {ClassifyErrno(ENOTDIR), FileUse::Write, "its directory does not exist"},
      {{FileErrorClass::NotAFile, EISDIR}, FileUse::Read, "it is a folder"},
      {{FileErrorClass::NotAFile, EINVAL},
       FileUse::Write,
       "it is a device, a pipe or a socket, not a file"},
      {{FileErrorClass::WriteProtected, EACCES},
       FileUse::Write,
       "it is write-protected, or you may not write it"},
      {ClassifyErrno(ENOSPC), FileUse::Write, "No space left on device (error 28)"},
      {ClassifyErrno(EACCES), FileUse::Read, "Permission denied (error 13)"},
      {FileError{}, FileUse::Read, ""},
  };
  for (const ReasonCase& c : cases) {
    // Two rows share the "not a valid file name" text, so a trace can fit either of them.
    SCOPED_TRACE(c.reason);
    EXPECT_EQ(FileErrorReason(c.error, c.use), c.reason);
  }
}

TEST(FileErrorText, SentencesNameTheFileAndTheReason) {
  EXPECT_EQ(CannotReadText("file", "/data/a b.xyz", ClassifyErrno(ENOENT)),
            "The file \"/data/a b.xyz\" cannot be read: it does not exist.");
  // A write creates a missing file, so ENOENT here points at the folder /gone.
  EXPECT_EQ(CannotWriteText("picture", "/gone/a.png", ClassifyErrno(ENOENT)),
            "The picture \"/gone/a.png\" cannot be written: its directory does not exist.");
  // EFBIG has no wording of its own and falls back to the system's text with its number.
  EXPECT_EQ(CannotWriteText("movie", "m.mp4", ClassifyErrno(EFBIG)),
            "The movie \"m.mp4\" cannot be written: File too large (error 27).");
}

}  // namespace
}  // namespace quorvel
