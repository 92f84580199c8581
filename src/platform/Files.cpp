#include "platform/Files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <random>
#include <utility>

#include "platform/PlainText.h"

namespace quorvel {
namespace {

FileError BadName() { return {FileErrorClass::BadName, kErrorBadName}; }

// A path the system would read differently from what it holds is a bad name: an embedded
// NUL would silently cut it short.
bool UsablePath(const std::string& path) {
  return !path.empty() && path.find('\0') == std::string::npos;
}

// Closes a descriptor on every path out of a function.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = other.release();
    }
    return *this;
  }
  int get() const { return fd_; }
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes now and reports whether the close itself succeeded (a late write error shows here).
  bool Close() {
    int fd = release();
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

FileError NotAFileError(mode_t mode) {
  return {FileErrorClass::NotAFile, S_ISDIR(mode) ? EISDIR : EINVAL};
}

FileError WriteProtectedError() { return {FileErrorClass::WriteProtected, EACCES}; }

// Whether an existing file may be written: the system's own test, and a write bit for
// someone, so a file made read-only stays so for root too.
bool MayWrite(const std::string& path, const struct stat& info) {
  return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(path.c_str(), W_OK) == 0;
}

// Opens a regular file for reading; anything else is refused as NotAFile.
// O_NONBLOCK keeps a named pipe from hanging the program in open(); regular files ignore it.
int OpenForReading(const std::string& path, FileError& error) {
  error = {};
  if (!UsablePath(path)) {
    error = BadName();
    return -1;
  }
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = ClassifyErrno(errno);
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    error = ClassifyErrno(errno);
    ::close(fd);
    return -1;
  }
  // Only regular files: /dev/zero or a pipe would feed a reader without end.
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    error = NotAFileError(info.st_mode);
    return -1;
  }
  return fd;
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Why an existing entry cannot be replaced: a symbolic link is never written through (it may
// have been planted to point at another of the user's files, and renaming over it would turn
// it into a file); a folder, device or pipe is not a file; a read-only file stays so.
FileError CheckReplaceable(const std::string& path, const struct stat& info) {
  if (S_ISLNK(info.st_mode)) return {FileErrorClass::NotAFile, ELOOP};
  if (!S_ISREG(info.st_mode)) return NotAFileError(info.st_mode);
  if (!MayWrite(path, info)) return WriteProtectedError();
  return {};
}

// The folder of a file to be written, opened once so that every later step happens in the
// same folder, and the file's name in it.
struct Place {
  Descriptor dir;
  std::string name;
};

FileError OpenPlace(const std::string& path, Place& place) {
  if (!UsablePath(path)) return BadName();
  const std::size_t slash = path.rfind('/');
  place.name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (place.name.empty() || place.name == "." || place.name == "..") {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return NotAFileError(info.st_mode);
    return ClassifyErrno(errno);
  }
  place.dir = Descriptor(::open(DirectoryOf(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (place.dir.get() < 0) return ClassifyErrno(errno);
  return {};
}

// A new file in a folder that has no name yet (O_TMPFILE), so nobody can open it and
// nothing of it is left when the program is killed; where the file system has no such files,
// a name of its own (O_EXCL, never a link). Either way it is the user's alone (0600) until
// it is given its final permissions.
class NewFile {
 public:
  explicit NewFile(int dir) : dir_(dir) {}
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  ~NewFile() { Discard(); }

  // Opens the file; the error number on failure.
  int Create() {
    fd_ = ::openat(dir_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ >= 0) return 0;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string name = TemporaryName();
      fd_ = ::openat(dir_, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (fd_ >= 0) {
        name_ = name;
        return 0;
      }
      if (errno != EEXIST) return errno;
    }
    return EEXIST;
  }
  int fd() const { return fd_; }

  // Gives the file a temporary name in the folder, for the rename; the error number.
  int Name() {
    for (int attempt = 0; name_.empty() && attempt < 100; ++attempt) {
      const std::string name = TemporaryName();
      if (Link(name)) name_ = name;
      if (name_.empty() && errno != EEXIST) return errno;
    }
    return name_.empty() ? EEXIST : 0;
  }
  const std::string& NameInFolder() const { return name_; }
  // Gives the file `name` for good (an old version kept for the user).
  void Keep(const std::string& name) {
    if (name_.empty() ? Link(name) : ::renameat(dir_, name_.c_str(), dir_, name.c_str()) == 0)
      name_.clear();
  }
  // The temporary name became the target's: nothing to remove any more.
  void Renamed() { name_.clear(); }
  // Closes the file; the error number of a late failure the close reports.
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return fd >= 0 && ::close(fd) != 0 ? errno : 0;
  }
  void Discard() {
    Close();
    if (!name_.empty()) ::unlinkat(dir_, name_.c_str(), 0);
    name_.clear();
  }

 private:
  static std::string TemporaryName() {
    static std::atomic<unsigned> counter{0};
    std::random_device seed;
    char name[96];
    std::snprintf(name, sizeof name, ".quorvel-%ld-%u-%08x.tmp", static_cast<long>(::getpid()),
                  counter.fetch_add(1), seed());
    return name;
  }
  // Root may link the descriptor itself; anyone may link what /proc shows of it.
  bool Link(const std::string& name) {
    if (fd_ < 0) return false;
    if (::linkat(fd_, "", dir_, name.c_str(), AT_EMPTY_PATH) == 0) return true;
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    return ::linkat(AT_FDCWD, self.c_str(), dir_, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
  }

  int dir_;
  int fd_ = -1;
  std::string name_;
};

// Copies every byte of `from` over the start of `to`; the error number on failure.
int CopyContents(int from, int to) {
  char buffer[1 << 16];
  off_t offset = 0;
  for (;;) {
    const ssize_t n = ::pread(from, buffer, sizeof buffer, offset);
    if (n == 0) return 0;
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    std::string_view chunk(buffer, static_cast<std::size_t>(n));
    while (!chunk.empty()) {
      const ssize_t w = ::pwrite(to, chunk.data(), chunk.size(), offset);
      if (w < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      chunk.remove_prefix(static_cast<std::size_t>(w));
      offset += w;
    }
  }
}

// Gives the new file what the old one had: its permission bits without the set-id bits (a
// copy must never become a set-id program), its owner and group, and its extended
// attributes, the access list among them. False when any of it cannot be given.
bool KeepAttributes(int fd, const std::string& path, const struct stat& original) {
  if (::fchmod(fd, original.st_mode & 0777) != 0) return false;
  struct stat made {};
  if (::fstat(fd, &made) != 0) return false;
  if ((made.st_uid != original.st_uid || made.st_gid != original.st_gid) &&
      ::fchown(fd, original.st_uid, original.st_gid) != 0)
    return false;
  ssize_t size = ::llistxattr(path.c_str(), nullptr, 0);
  if (size < 0) return errno == ENOTSUP;
  std::string names(static_cast<std::size_t>(size), '\0');
  size = ::llistxattr(path.c_str(), names.data(), names.size());
  if (size < 0) return false;
  names.resize(static_cast<std::size_t>(size));
  for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
    const char* name = names.c_str() + at;
    const ssize_t length = ::lgetxattr(path.c_str(), name, nullptr, 0);
    if (length < 0) return false;
    std::string value(static_cast<std::size_t>(length), '\0');
    if (::lgetxattr(path.c_str(), name, value.data(), value.size()) != length ||
        ::fsetxattr(fd, name, value.data(), value.size(), 0) != 0)
      return false;
  }
  return true;
}

// The permission bits of a new file: all that the user's umask allows.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The editor's rule for a file the rename would change (another user's, one with several
// names, attributes that cannot be copied): the old contents are copied aside, the new ones
// written over the file itself, and on any failure the old ones written back, so the file
// keeps its owner, group, mode, access list and every name.
FileError WriteInPlace(const Place& place, NewFile& staged, const struct stat& original) {
  Descriptor target(::openat(place.dir.get(), place.name.c_str(),
                             O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (target.get() < 0) return ClassifyErrno(errno);
  struct stat now {};
  if (::fstat(target.get(), &now) != 0) return ClassifyErrno(errno);
  if (!S_ISREG(now.st_mode) || now.st_dev != original.st_dev || now.st_ino != original.st_ino)
    return ClassifyErrno(EBUSY);  // replaced by another program meanwhile
  NewFile backup(place.dir.get());
  if (const int e = backup.Create()) return ClassifyErrno(e);
  if (const int e = CopyContents(target.get(), backup.fd())) return ClassifyErrno(e);
  const off_t size = ::lseek(staged.fd(), 0, SEEK_END);
  if (size < 0) return ClassifyErrno(errno);
  // Room for the new contents first, so a full disk stops the write before it begins.
  if (size > now.st_size && ::fallocate(target.get(), 0, 0, size) != 0 && errno != EOPNOTSUPP)
    return ClassifyErrno(errno);
  int error = CopyContents(staged.fd(), target.get());
  if (error == 0 && ::ftruncate(target.get(), size) != 0) error = errno;
  if (error == 0 && ::fsync(target.get()) != 0) error = errno;
  if (error == 0) return {};
  int restored = CopyContents(backup.fd(), target.get());
  if (restored == 0 && ::ftruncate(target.get(), now.st_size) != 0) restored = errno;
  if (restored == 0 && ::fsync(target.get()) != 0) restored = errno;
  // Should even that fail, the old contents stay beside the file under a name of their own.
  if (restored != 0) backup.Keep(place.name + ".quorvel-backup");
  return ClassifyErrno(error);
}

// Writes a new file beside `path` through `produce` and renames it over `path` only after
// every byte reached the disk. Any failure removes the new file and leaves `path` alone.
FileError ReplaceWith(const std::string& path,
                      const std::function<bool(int fd, int& error)>& produce) {
  Place place;
  if (const FileError e = OpenPlace(path, place)) return e;
  const int dir = place.dir.get();
  struct stat original {};
  const bool exists = ::fstatat(dir, place.name.c_str(), &original, AT_SYMLINK_NOFOLLOW) == 0;
  if (!exists && errno != ENOENT) return ClassifyErrno(errno);
  if (exists)
    if (const FileError e = CheckReplaceable(path, original)) return e;

  NewFile made(dir);
  if (const int e = made.Create()) return ClassifyErrno(e);
  int error = 0;
  if (!produce(made.fd(), error)) return ClassifyErrno(error != 0 ? error : EIO);
  if (::fsync(made.fd()) != 0) return ClassifyErrno(errno);
  if (exists && (original.st_nlink > 1 || !KeepAttributes(made.fd(), path, original)))
    return WriteInPlace(place, made, original);
  if (!exists && ::fchmod(made.fd(), NewFileMode()) != 0) return ClassifyErrno(errno);
  if (const int e = made.Name()) return ClassifyErrno(e);
  if (const int e = made.Close()) return ClassifyErrno(e);
  // The rename replaces the name itself and follows nothing; the kernel refuses it over a
  // name another user holds in a shared folder.
  if (::renameat(dir, made.NameInFolder().c_str(), dir, place.name.c_str()) != 0)
    return ClassifyErrno(errno);
  made.Renamed();
  // Make the rename itself durable; the data is already safe, so a failure here is ignored.
  Descriptor durable(::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (durable.get() >= 0) ::fsync(durable.get());
  return {};
}

}  // namespace

FileError ClassifyErrno(int error) {
  switch (error) {
    case 0:
      return {};
    case ENAMETOOLONG:
    case EINVAL:
      return BadName();
    case ENOENT:
    case ENOTDIR:
      return {FileErrorClass::NotFound, kErrorNotFound};
    default:
      return {FileErrorClass::Other, error};
  }
}

FileError CheckMayReplace(const std::string& path) {
  if (!UsablePath(path)) return BadName();
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return {};
  return CheckReplaceable(path, info);
}

std::string JoinPath(std::string_view directory, std::string_view name) {
  if (!name.empty() && name.front() == '/') return std::string(name);
  std::string out(directory);
  if (!out.empty() && out.back() != '/') out += '/';
  out.append(name);
  return out;
}

FileContents ReadWholeFile(const std::string& path) {
  FileContents result;
  Descriptor fd(OpenForReading(path, result.error));
  if (fd.get() < 0) return result;
  struct stat info {};
  if (::fstat(fd.get(), &info) == 0 && info.st_size > 0)
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      result.error = ClassifyErrno(errno);
      result.bytes.clear();
      break;
    }
    result.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return result;
}

MappedText::MappedText(MappedText&& other) noexcept
    : mapped_(std::exchange(other.mapped_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      read_(std::move(other.read_)) {}

MappedText& MappedText::operator=(MappedText&& other) noexcept {
  if (this != &other) {
    Release();
    mapped_ = std::exchange(other.mapped_, nullptr);
    size_ = std::exchange(other.size_, 0);
    read_ = std::move(other.read_);
  }
  return *this;
}

MappedText::~MappedText() { Release(); }

void MappedText::Release() {
  if (mapped_ != nullptr) ::munmap(mapped_, size_);
  mapped_ = nullptr;
  size_ = 0;
  std::string().swap(read_);
}

void MappedText::Forget(std::size_t begin, std::size_t end) {
  if (mapped_ == nullptr) return;
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::size_t first = (std::min(begin, size_) + page - 1) / page * page;
  const std::size_t last = std::min(end, size_) / page * page;
  // The mapping is private and never written: its pages come back as the file has them.
  if (last > first) ::madvise(mapped_ + first, last - first, MADV_DONTNEED);
}

MappedText MapWholeFile(const std::string& path, FileError& error) {
  MappedText text;
  Descriptor fd(OpenForReading(path, error));
  if (fd.get() < 0) return text;
  struct stat info {};
  if (::fstat(fd.get(), &info) == 0 && info.st_size > 0) {
    const auto size = static_cast<std::size_t>(info.st_size);
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd.get(), 0);
    if (mapped != MAP_FAILED) {
      ::madvise(mapped, size, MADV_SEQUENTIAL);
      text.mapped_ = static_cast<char*>(mapped);
      text.size_ = size;
      return text;
    }
    if (errno == ENOMEM) throw std::bad_alloc();
  }
  // A file that cannot be mapped, or whose size the system does not tell, is read.
  fd.Close();
  FileContents contents = ReadWholeFile(path);
  error = contents.error;
  text.read_ = std::move(contents.bytes);
  return text;
}

FileError ProbeReadable(const std::string& path) {
  FileError error;
  Descriptor fd(OpenForReading(path, error));
  return error;
}

void LineReader::Closer::operator()(std::FILE* f) const {
  if (f) std::fclose(f);
}

FileError LineReader::Open(const std::string& path) {
  Close();
  FileError error;
  Descriptor fd(OpenForReading(path, error));
  if (error) return error;
  std::FILE* file = ::fdopen(fd.get(), "rb");
  if (file == nullptr) return ClassifyErrno(errno);
  fd.release();
  file_.reset(file);
  return {};
}

bool LineReader::ReadLine(std::string& line) {
  line.clear();
  if (!file_) return false;
  std::FILE* f = file_.get();
  int c = getc_unlocked(f);
  if (c == EOF) return false;
  while (c != EOF && c != '\n') {
    line.push_back(static_cast<char>(c));
    c = getc_unlocked(f);
  }
  if (c == '\n' && !line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool LineReader::AtEnd() {
  if (!file_) return true;
  int c = std::fgetc(file_.get());
  if (c == EOF) return true;
  std::ungetc(c, file_.get());
  return false;
}

void LineReader::Close() { file_.reset(); }

bool LineSplitter::Next(std::string_view& line) {
  if (pos_ >= text_.size()) return false;
  std::size_t end = text_.find('\n', pos_);
  if (end == std::string_view::npos) {
    line = text_.substr(pos_);
    pos_ = text_.size();
    return true;
  }
  line = text_.substr(pos_, end - pos_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  pos_ = end + 1;
  return true;
}

void TextWriter::Fail(int error) {
  if (!error_) error_ = ClassifyErrno(error != 0 ? error : EIO);
  ok_ = false;
}

FileError TextWriter::Open(const std::string& path) {
  Close();
  ok_ = false;
  error_ = {};
  if (!UsablePath(path)) {
    error_ = BadName();
    return error_;
  }
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) {
    error_ = ClassifyErrno(errno);
    return error_;
  }
  ok_ = true;
  return {};
}

void TextWriter::Write(std::string_view text) {
  if (file_ == nullptr) {
    ok_ = false;
    return;
  }
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file_) != text.size()) Fail(errno);
}

void TextWriter::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

bool TextWriter::Close() {
  if (file_ == nullptr) return ok_;
  if (std::fflush(file_) != 0) Fail(errno);
  if (std::fclose(file_) != 0) Fail(errno);
  file_ = nullptr;
  return ok_;
}

TextWriter::TextWriter(TextWriter&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      ok_(std::exchange(other.ok_, false)),
      error_(std::exchange(other.error_, {})) {}

TextWriter& TextWriter::operator=(TextWriter&& other) noexcept {
  if (this != &other) {
    Close();
    file_ = std::exchange(other.file_, nullptr);
    ok_ = std::exchange(other.ok_, false);
    error_ = std::exchange(other.error_, {});
  }
  return *this;
}

TextWriter::~TextWriter() { Close(); }

ByteReader::ByteReader(ByteReader&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      size_(std::exchange(other.size_, 0)),
      error_(std::exchange(other.error_, {})) {}

ByteReader& ByteReader::operator=(ByteReader&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    size_ = std::exchange(other.size_, 0);
    error_ = std::exchange(other.error_, {});
  }
  return *this;
}

ByteReader::~ByteReader() { Close(); }

FileError ByteReader::Open(const std::string& path) {
  Close();
  fd_ = OpenForReading(path, error_);
  struct stat info {};
  if (fd_ >= 0 && ::fstat(fd_, &info) == 0 && info.st_size > 0)
    size_ = static_cast<std::uint64_t>(info.st_size);
  return error_;
}

std::size_t ByteReader::Read(char* buffer, std::size_t size) {
  if (fd_ < 0 || error_) return 0;
  std::size_t filled = 0;
  while (filled < size) {
    ssize_t n = ::read(fd_, buffer + filled, size - filled);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error_ = ClassifyErrno(errno);
      return 0;
    }
    filled += static_cast<std::size_t>(n);
  }
  return filled;
}

void ByteReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
}

std::int64_t FirstLineLongerThan(const std::string& path, std::size_t limit) {
  ByteReader reader;
  if (reader.Open(path)) return 0;
  std::string block(std::size_t{1} << 20, '\0');
  std::int64_t line = 1;
  std::size_t length = 0;  // of the line so far, a carriage return at its end included
  while (const std::size_t n = reader.Read(block.data(), block.size())) {
    std::string_view rest(block.data(), n);
    for (;;) {
      const std::size_t lf = rest.find('\n');
      if (lf == std::string_view::npos) {
        length += rest.size();
        // One byte more may be the carriage return of the line end.
        if (length > limit + 1) return line;
        break;
      }
      length += lf;
      if (lf > 0 && rest[lf - 1] == '\r') --length;
      if (length > limit) return line;
      ++line;
      length = 0;
      rest.remove_prefix(lf + 1);
    }
  }
  return 0;
}

FileContents ReadFileStart(const std::string& path, std::size_t count) {
  FileContents result;
  ByteReader reader;
  result.error = reader.Open(path);
  if (result.error) return result;
  result.bytes.resize(count);
  result.bytes.resize(reader.Read(result.bytes.data(), count));
  result.error = reader.Error();
  if (result.error) result.bytes.clear();
  return result;
}

FileError ReplaceFileAtomically(const std::string& path, std::string_view contents) {
  return ReplaceWith(path, [contents](int fd, int& error) {
    if (WriteAll(fd, contents)) return true;
    error = errno;
    return false;
  });
}

bool FileStream::WriteOut() {
  if (error_ != 0) return false;
  if (!WriteAll(fd_, text_)) {
    error_ = errno != 0 ? errno : EIO;
    return false;
  }
  text_.clear();
  return true;
}

FileError ReplaceFileStreaming(const std::string& path,
                               const std::function<bool(FileStream&)>& write,
                               std::size_t blockBytes) {
  return ReplaceWith(path, [&write, blockBytes](int fd, int& error) {
    // Nothing may leave here by an exception: the new file would stay behind.
    try {
      FileStream stream(fd, std::max<std::size_t>(blockBytes, 1));
      if (write(stream) && stream.WriteOut()) return true;
      error = stream.Error() != 0 ? stream.Error() : EIO;
    } catch (const std::bad_alloc&) {
      error = ENOMEM;
    }
    return false;
  });
}

bool FileExists(const std::string& path) {
  if (!UsablePath(path)) return false;
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool RemoveFile(const std::string& path) {
  if (!UsablePath(path)) return false;
  return ::unlink(path.c_str()) == 0;
}

bool CopyFile(const std::string& from, const std::string& to) {
  return !CopyFileAtomically(from, to);
}

FileError CopyFileAtomically(const std::string& from, const std::string& to) {
  FileError error;
  Descriptor source(OpenForReading(from, error));
  if (error) return error;
  return ReplaceWith(to, [&source](int fd, int& code) {
    char buffer[1 << 16];
    for (;;) {
      ssize_t n = ::read(source.get(), buffer, sizeof buffer);
      if (n == 0) return true;
      if (n < 0) {
        if (errno == EINTR) continue;
        code = errno;
        return false;
      }
      if (!WriteAll(fd, std::string_view(buffer, static_cast<std::size_t>(n)))) {
        code = errno;
        return false;
      }
    }
  });
}

bool SameFile(const std::string& a, const std::string& b) {
  if (!UsablePath(a) || !UsablePath(b)) return false;
  struct stat first {
  }, second{};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string CurrentDirectory() {
  std::string buffer(256, '\0');
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
      buffer.resize(std::char_traits<char>::length(buffer.data()));
      return buffer;
    }
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
}

std::string ApplicationDirectory() {
  std::string buffer(PATH_MAX, '\0');
  ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size()) return CurrentDirectory();
  buffer.resize(static_cast<std::size_t>(n));
  return DirectoryOf(buffer);
}

bool HasExtension(std::string_view path, std::string_view extension) {
  return EndsWithIgnoringCase(path, extension);
}

}  // namespace quorvel
