#include "platform/Files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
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

// The file a path finally names, following symbolic links, so replacing a linked file
// rewrites its target and keeps the link. The path itself when it does not exist yet.
std::string ResolvedTarget(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return path;  // a dangling link: replace the link itself
  std::string resolved(real);
  std::free(real);
  return resolved;
}

// Creates a new, empty, uniquely named file in `directory`; the descriptor is open for
// writing and `name` receives its path. The permission bits follow the umask, as for any
// new file.
int CreateTemporaryBeside(const std::string& directory, std::string& name, int& error) {
  static std::atomic<unsigned> counter{0};
  std::random_device seed;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[96];
    std::snprintf(suffix, sizeof suffix, ".quorvel-%ld-%u-%08x.tmp", static_cast<long>(::getpid()),
                  counter.fetch_add(1), seed());
    name = JoinPath(directory, suffix);
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) {
      error = errno;
      return -1;
    }
  }
  error = EEXIST;
  return -1;
}

// Writes a new file beside `path` through `produce` and renames it over `path` only after
// every byte reached the disk. Any failure removes the new file and leaves `path` alone.
FileError ReplaceWith(const std::string& path,
                      const std::function<bool(int fd, int& error)>& produce) {
  if (!UsablePath(path)) return BadName();
  const std::string target = ResolvedTarget(path);
  struct stat original {};
  const bool exists = ::stat(target.c_str(), &original) == 0;
  // A device or pipe is not a file to replace: renaming over it would swap it for a file.
  if (exists && !S_ISREG(original.st_mode)) return NotAFileError(original.st_mode);
  // Renaming over a read-only file would replace it although its own write would be refused.
  if (exists && !MayWrite(target, original)) return WriteProtectedError();

  const std::string directory = DirectoryOf(target);
  std::string temporary;
  int error = 0;
  Descriptor fd(CreateTemporaryBeside(directory, temporary, error));
  if (fd.get() < 0) return ClassifyErrno(error);

  auto fail = [&](int code) {
    fd.Close();
    ::unlink(temporary.c_str());
    return ClassifyErrno(code);
  };
  if (!produce(fd.get(), error)) return fail(error);
  if (exists) {
    // The new file takes the old one's permissions; the owner only where we may set it.
    if (::fchmod(fd.get(), original.st_mode & 07777) != 0) return fail(errno);
    if (::fchown(fd.get(), original.st_uid, original.st_gid) != 0) {
      // Not the owner's to give away: the file stays ours, with the same permissions.
    }
  }
  if (::fsync(fd.get()) != 0) return fail(errno);
  if (!fd.Close()) {
    error = errno;
    ::unlink(temporary.c_str());
    return ClassifyErrno(error);
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    error = errno;
    ::unlink(temporary.c_str());
    return ClassifyErrno(error);
  }
  // Make the rename itself durable; the data is already safe, so a failure here is ignored.
  Descriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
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
  const std::string target = ResolvedTarget(path);
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0) return {};
  if (!S_ISREG(info.st_mode)) return NotAFileError(info.st_mode);
  if (!MayWrite(target, info)) return WriteProtectedError();
  return {};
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

TextWriter::~TextWriter() { Close(); }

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
  if (path.size() < extension.size()) return false;
  const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  return std::equal(extension.begin(), extension.end(),
                    path.end() - static_cast<std::ptrdiff_t>(extension.size()),
                    [&](char a, char b) { return lower(a) == lower(b); });
}

}  // namespace quorvel
