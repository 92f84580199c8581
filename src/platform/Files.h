#pragma once
// Files as the program sees them: opening with the program's error classes, reading lines
// that end in CR LF or LF alone, writing CR LF lines, joining paths, and replacing a file
// only after its new contents were written in full.

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// Error numbers of failed opens: 52 a bad file name, 53 a file or directory not found;
// any other failure keeps the operating system's own error number. NotAFile is a folder
// (EISDIR) or a device, pipe or socket (EINVAL) where a file was expected: reading one could
// run until memory is gone, so no reader opens it. WriteProtected (EACCES) is a file the
// user may not write, or one whose write permission was taken away.
enum class FileErrorClass { None, BadName, NotFound, NotAFile, WriteProtected, Other };
constexpr int kErrorBadName = 52;
constexpr int kErrorNotFound = 53;

struct FileError {
  FileErrorClass kind = FileErrorClass::None;
  int number = 0;  // 52, 53 or the system's errno
  explicit operator bool() const { return kind != FileErrorClass::None; }
};

// Classifies an errno value: ENAMETOOLONG, EINVAL -> 52; ENOENT, ENOTDIR -> 53.
FileError ClassifyErrno(int error);

// Joins a directory and a name with the platform's separator, once: no separator is added
// when the directory already ends with one, and an empty directory gives the name alone.
// A full path (from the root) stands for itself: a name box that holds one means that file.
std::string JoinPath(std::string_view directory, std::string_view name);

// The whole contents of a file. An empty path is a bad name; a directory, device or pipe is
// NotAFile.
// On a read error the bytes are empty and the error is set.
struct FileContents {
  std::string bytes;
  FileError error;
};
FileContents ReadWholeFile(const std::string& path);

// The whole contents of a file for reading without a copy: the file is mapped into memory
// (read into memory where it cannot be mapped, as for the files of /proc), so even a file
// larger than the memory opens at once. The file must not be cut short while its text is
// in use. Move-only; the text lives as long as the object. Errors as ReadWholeFile. Throws
// std::bad_alloc when no address space or memory is left for it.
class MappedText {
 public:
  MappedText() = default;
  MappedText(MappedText&& other) noexcept;
  MappedText& operator=(MappedText&& other) noexcept;
  MappedText(const MappedText&) = delete;
  MappedText& operator=(const MappedText&) = delete;
  ~MappedText();

  std::string_view Text() const {
    return mapped_ != nullptr ? std::string_view(mapped_, size_) : read_;
  }
  // Unmaps the file (or frees its text) before the object goes.
  void Release();
  // Gives back the memory of the whole pages within Text()[begin, end) once they have been
  // read, so the text and what is made of it need not be held at once; the text stays
  // readable (its pages are read from the file again where they are used).
  void Forget(std::size_t begin, std::size_t end);

 private:
  friend MappedText MapWholeFile(const std::string& path, FileError& error);
  char* mapped_ = nullptr;
  std::size_t size_ = 0;
  std::string read_;
};
MappedText MapWholeFile(const std::string& path, FileError& error);

// Checks that a file can be opened for reading (and closes it again).
FileError ProbeReadable(const std::string& path);

// Reads lines one at a time; a line ends at LF, and a CR right before the LF is dropped.
// The last line need not end in a line feed.
class LineReader {
 public:
  LineReader() = default;
  // Opens the file; the error is set when it cannot be opened.
  FileError Open(const std::string& path);
  bool IsOpen() const { return file_ != nullptr; }
  // False at the end of the file.
  bool ReadLine(std::string& line);
  bool AtEnd();
  void Close();

 private:
  struct Closer {
    void operator()(std::FILE* f) const;
  };
  std::unique_ptr<std::FILE, Closer> file_;
};

// Splits text held in memory into lines by the same rule as LineReader.
class LineSplitter {
 public:
  explicit LineSplitter(std::string_view text) : text_(text) {}
  bool Next(std::string_view& line);
  bool AtEnd() const { return pos_ >= text_.size(); }
  std::size_t Position() const { return pos_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Writes text files; WriteLine ends every line with CR LF. Reports failure (disk full, a
// directory that cannot be written) through Ok() and Close(). It owns its file: it can be
// moved, never copied, so the file is closed once.
class TextWriter {
 public:
  TextWriter() = default;
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;
  TextWriter(TextWriter&& other) noexcept;
  TextWriter& operator=(TextWriter&& other) noexcept;
  FileError Open(const std::string& path);
  void Write(std::string_view text);
  void WriteLine(std::string_view text);
  bool Ok() const { return ok_; }
  // Flushes and closes; false when anything failed since Open.
  bool Close();
  // The first failure since Open (the system's error number), or no error.
  FileError Error() const { return error_; }
  ~TextWriter();

 private:
  void Fail(int error);
  std::FILE* file_ = nullptr;
  bool ok_ = false;
  FileError error_;
};

// Reads a file's bytes exactly as they are, a block at a time. Move-only, as TextWriter.
class ByteReader {
 public:
  ByteReader() = default;
  ByteReader(const ByteReader&) = delete;
  ByteReader& operator=(const ByteReader&) = delete;
  ByteReader(ByteReader&& other) noexcept;
  ByteReader& operator=(ByteReader&& other) noexcept;
  ~ByteReader();
  FileError Open(const std::string& path);
  // Fills up to `size` bytes; 0 at the end of the file or after a failure (see Error()).
  std::size_t Read(char* buffer, std::size_t size);
  // The file's size in bytes when it was opened.
  std::uint64_t Size() const { return size_; }
  FileError Error() const { return error_; }
  void Close();

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
  FileError error_;
};

// The number (from 1) of the first line of the file longer than `limit` bytes, its line end
// not counted; 0 when every line is shorter or the file cannot be read.
std::int64_t FirstLineLongerThan(const std::string& path, std::size_t limit);

// At most the first `count` bytes of a file, with the open or read error.
FileContents ReadFileStart(const std::string& path, std::size_t count);

// Writes `contents` to a new file beside `path` and renames it over `path` only when the
// whole write succeeded, so a failure leaves the old file exactly as it was. Returns the
// error of the failing step, or no error. The new file has no name while it is written
// (where the file system allows; else a name of its own, made with O_EXCL), is the user's
// alone until it is whole, and is flushed to the disk before the rename; nothing of it stays
// behind on a failure. It gets the old file's permission bits (never its set-id bits), owner,
// group and extended attributes (its access list); where they cannot all be kept, or the
// file has several names (hard links), the new contents are written over the file itself
// after a copy of the old ones was made, which is written back should the write fail. A
// symbolic link is refused (NotAFile, ELOOP), since it may point anywhere; so is a folder,
// device or pipe (NotAFile), and a write-protected file (see CheckMayReplace) is never
// replaced.
FileError ReplaceFileAtomically(const std::string& path, std::string_view contents);

// Text on its way into the new file of ReplaceFileStreaming: the writer appends to Text()
// and calls Drain() now and then, which writes the text out once it holds a block, so the
// whole text never needs to be in memory at once.
class FileStream {
 public:
  static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
  FileStream(int fd, std::size_t blockBytes) : fd_(fd), blockBytes_(blockBytes) {
    text_.reserve(blockBytes_ + blockBytes_ / 4);
  }
  std::string& Text() { return text_; }
  // Writes the text out when it holds a block or more; false once a write failed.
  bool Drain() { return text_.size() < blockBytes_ ? error_ == 0 : WriteOut(); }
  // Writes out whatever text is left; false once a write failed.
  bool WriteOut();
  int Error() const { return error_; }

 private:
  int fd_;
  std::size_t blockBytes_;
  std::string text_;
  int error_ = 0;
};

// ReplaceFileAtomically for text made piece by piece: `write` appends to the stream and
// returns false to give up (the old file then stays as it was and the error is EIO, or the
// failed write's own error). Every guarantee of ReplaceFileAtomically holds.
FileError ReplaceFileStreaming(const std::string& path,
                               const std::function<bool(FileStream&)>& write,
                               std::size_t blockBytes = FileStream::kBlockBytes);

// Whether a file may be replaced: WriteProtected when it exists and the user may not write
// it, or it has no write permission for anyone (mode 0444: marked read-only, which binds the
// program even where the system would let it write); NotAFile for a folder, device, pipe or
// symbolic link.
// A path that does not exist yet may be created.
FileError CheckMayReplace(const std::string& path);

// True when the path ends in `extension` (".png"), compared without regard to case.
bool HasExtension(std::string_view path, std::string_view extension);

// True when something other than a directory exists at the path.
bool FileExists(const std::string& path);
// Deletes a file; false when it could not be deleted (or did not exist).
bool RemoveFile(const std::string& path);
// Copies a file, replacing the target as ReplaceFileAtomically does, so a failure leaves an
// existing target as it was; false on any failure.
bool CopyFile(const std::string& from, const std::string& to);
// The same, with the error of the failing step (opening the source included).
FileError CopyFileAtomically(const std::string& from, const std::string& to);
// True when both paths name one existing file (the same file, however it is reached).
bool SameFile(const std::string& a, const std::string& b);
// The process's current directory; empty when it cannot be found.
std::string CurrentDirectory();
// The directory of the running program (the current directory if that cannot be found).
std::string ApplicationDirectory();

}  // namespace quorvel
