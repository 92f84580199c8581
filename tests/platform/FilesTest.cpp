#include "platform/Files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "common/ChildProcess.h"
#include "common/TempFiles.h"
#include "platform/FileErrorText.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

using test::FileSizeLimit;
using test::TempDir;

void WriteRaw(const std::string& path, std::string_view bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

std::string ReadRaw(const std::string& path) { return ReadWholeFile(path).bytes; }

unsigned Mode(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

TEST(ClassifyErrno, MapsErrorNumbersToClasses) {
  struct Case {
    int error;
    FileErrorClass kind;
    int number;
  };
  const Case cases[] = {
      {0, FileErrorClass::None, 0},
      {ENAMETOOLONG, FileErrorClass::BadName, 52},
      {EINVAL, FileErrorClass::BadName, 52},
      {ENOENT, FileErrorClass::NotFound, 53},
      {ENOTDIR, FileErrorClass::NotFound, 53},
      {EACCES, FileErrorClass::Other, EACCES},
      {ENOSPC, FileErrorClass::Other, ENOSPC},
      {EISDIR, FileErrorClass::Other, EISDIR},
  };
  for (const auto& c : cases) {
    FileError e = ClassifyErrno(c.error);
    EXPECT_EQ(e.kind, c.kind) << c.error;
    EXPECT_EQ(e.number, c.number) << c.error;
    EXPECT_EQ(static_cast<bool>(e), c.kind != FileErrorClass::None) << c.error;
  }
}

TEST(JoinPath, OneSeparator) {
  EXPECT_EQ(JoinPath("/home/user", "a.xyz"), "/home/user/a.xyz");
  EXPECT_EQ(JoinPath("/home/user/", "a.xyz"), "/home/user/a.xyz");
  EXPECT_EQ(JoinPath("/", "a.xyz"), "/a.xyz");
  EXPECT_EQ(JoinPath("", "a.xyz"), "a.xyz");
  EXPECT_EQ(JoinPath("povray", "povray"), "povray/povray");
  // A full path typed where a name is expected means that file.
  EXPECT_EQ(JoinPath("/home/user", "/data/b.xyz"), "/data/b.xyz");
  EXPECT_EQ(JoinPath("/home/user", "sub/b.xyz"), "/home/user/sub/b.xyz");
}

TEST(ReadWholeFile, ReadsEveryByte) {
  TempDir dir;
  std::string bytes("line 1\r\nline 2\n\0\x01\xff tail", 22);
  WriteRaw(dir.File("a.dat"), bytes);
  FileContents c = ReadWholeFile(dir.File("a.dat"));
  EXPECT_FALSE(c.error);
  EXPECT_EQ(c.bytes, bytes);

  WriteRaw(dir.File("empty"), "");
  FileContents empty = ReadWholeFile(dir.File("empty"));
  EXPECT_FALSE(empty.error);
  EXPECT_TRUE(empty.bytes.empty());

  std::string big(300000, 'x');
  for (std::size_t i = 0; i < big.size(); i += 77) big[i] = '\n';
  WriteRaw(dir.File("big"), big);
  EXPECT_EQ(ReadWholeFile(dir.File("big")).bytes, big);
}

TEST(ReadWholeFile, OpenErrorsAreClassified) {
  TempDir dir;
  WriteRaw(dir.File("plain"), "x");
  struct Case {
    std::string path;
    FileErrorClass kind;
    int number;
  };
  const Case cases[] = {
      {"", FileErrorClass::BadName, 52},
      {dir.File(std::string("pla\0in", 6)), FileErrorClass::BadName, 52},  // not "pla"
      {dir.File(std::string(300, 'n')), FileErrorClass::BadName, 52},
      {dir.File("missing.xyz"), FileErrorClass::NotFound, 53},
      {dir.File("nodir/missing.xyz"), FileErrorClass::NotFound, 53},
      {dir.File("plain/inside"), FileErrorClass::NotFound, 53},  // ENOTDIR
      {dir.Path(), FileErrorClass::NotAFile, EISDIR},
      {"/dev/zero", FileErrorClass::NotAFile, EINVAL},
  };
  WriteRaw(dir.File("pla"), "must not be read");
  for (const auto& c : cases) {
    FileContents r = ReadWholeFile(c.path);
    EXPECT_EQ(r.error.kind, c.kind) << c.path;
    EXPECT_EQ(r.error.number, c.number) << c.path;
    EXPECT_TRUE(r.bytes.empty()) << c.path;
    FileError probe = ProbeReadable(c.path);
    EXPECT_EQ(probe.number, c.number) << c.path;
  }
  EXPECT_FALSE(ProbeReadable(dir.File("plain")));
}

// A device or pipe feeds a reader without end (/dev/zero) or blocks it: every way of reading
// refuses it at once, reached directly or through a link, with a reason for the message.
TEST(ReadWholeFile, SpecialFilesAreRefusedByEveryReader) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir.File("zero.xyz"));
  const std::string device = "it is a device, a pipe or a socket, not a file";
  struct Case {
    std::string path;
    int number;
    std::string reason;
  };
  const Case cases[] = {{"/dev/zero", EINVAL, device},
                        {dir.File("zero.xyz"), EINVAL, device},
                        {dir.File("pipe"), EINVAL, device},
                        {dir.Path(), EISDIR, "it is a folder"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::vector<FileError> errors;
    errors.push_back(ProbeReadable(c.path));
    const FileContents whole = ReadWholeFile(c.path);
    EXPECT_TRUE(whole.bytes.empty());
    errors.push_back(whole.error);
    const FileContents start = ReadFileStart(c.path, 300);
    EXPECT_TRUE(start.bytes.empty());
    errors.push_back(start.error);
    LineReader lines;
    errors.push_back(lines.Open(c.path));
    EXPECT_FALSE(lines.IsOpen());
    ByteReader bytes;
    errors.push_back(bytes.Open(c.path));
    char block[16];
    EXPECT_EQ(bytes.Read(block, sizeof block), 0u);
    for (const FileError& e : errors) {
      EXPECT_EQ(e.kind, FileErrorClass::NotAFile);
      EXPECT_EQ(e.number, c.number);
    }
    EXPECT_EQ(NotAFileReason(errors[0]), c.reason);
    EXPECT_EQ(CannotReadText("file", c.path, errors[0]),
              "The file \"" + c.path + "\" cannot be read: " + c.reason + ".");
  }
}

struct SplitCase {
  std::string text;
  std::vector<std::string> lines;
};

const std::vector<SplitCase>& SplitCases() {
  static const std::vector<SplitCase> cases = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\nb\nc", {"a", "b", "c"}},  // CR LF and LF mixed, last line unended
      {"a\rb\n", {"a\rb"}},            // a lone CR stays inside its line
      {"a\r\r\n", {"a\r"}},            // only the CR right before LF goes
      {"x\r", {"x\r"}},                // a final CR without LF stays
      {"\n", {""}},
      {"\r\n\r\n", {"", ""}},
      {"a\n\nb\n", {"a", "", "b"}},
      {std::string("n\0l\n", 4), {std::string("n\0l", 3)}},
      {std::string(100000, 'q') + "\r\nz", {std::string(100000, 'q'), "z"}},
  };
  return cases;
}

TEST(LineSplitter, SplitsAtLineFeeds) {
  for (const auto& c : SplitCases()) {
    LineSplitter splitter(c.text);
    std::vector<std::string> got;
    std::string_view line;
    while (splitter.Next(line)) got.emplace_back(line);
    EXPECT_EQ(got, c.lines) << c.text.substr(0, 20);
    EXPECT_TRUE(splitter.AtEnd());
    EXPECT_EQ(splitter.Position(), c.text.size());
    EXPECT_FALSE(splitter.Next(line));
  }
}

TEST(LineReader, ReadsTheSameLinesFromAFile) {
  TempDir dir;
  for (const auto& c : SplitCases()) {
    WriteRaw(dir.File("t.txt"), c.text);
    LineReader reader;
    ASSERT_FALSE(reader.Open(dir.File("t.txt")));
    EXPECT_TRUE(reader.IsOpen());
    EXPECT_EQ(reader.AtEnd(), c.text.empty());
    std::vector<std::string> got;
    std::string line;
    while (reader.ReadLine(line)) got.push_back(line);
    EXPECT_EQ(got, c.lines) << c.text.substr(0, 20);
    EXPECT_TRUE(reader.AtEnd());
    reader.Close();
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_FALSE(reader.ReadLine(line));
  }
}

TEST(LineReader, OpenErrors) {
  TempDir dir;
  LineReader reader;
  EXPECT_EQ(reader.Open(dir.File("missing")).number, 53);
  EXPECT_FALSE(reader.IsOpen());
  EXPECT_EQ(reader.Open(dir.Path()).kind, FileErrorClass::NotAFile);
  EXPECT_EQ(reader.Open("").number, 52);
  EXPECT_TRUE(reader.AtEnd());
  // A second Open on a working reader starts the new file.
  WriteRaw(dir.File("one"), "first\n");
  WriteRaw(dir.File("two"), "second\n");
  std::string line;
  ASSERT_FALSE(reader.Open(dir.File("one")));
  ASSERT_FALSE(reader.Open(dir.File("two")));
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "second");
}

TEST(TextWriter, WritesCrLfLines) {
  TempDir dir;
  TextWriter writer;
  ASSERT_FALSE(writer.Open(dir.File("out.txt")));
  writer.WriteLine(" 3 ");
  writer.Write("C");
  writer.Write(" 1.5 ");
  writer.WriteLine("");
  writer.WriteLine("");
  EXPECT_TRUE(writer.Ok());
  EXPECT_TRUE(writer.Close());
  EXPECT_EQ(ReadRaw(dir.File("out.txt")), " 3 \r\nC 1.5 \r\n\r\n");
  // Opening again truncates.
  ASSERT_FALSE(writer.Open(dir.File("out.txt")));
  writer.WriteLine("x");
  EXPECT_TRUE(writer.Close());
  EXPECT_EQ(ReadRaw(dir.File("out.txt")), "x\r\n");
}

// The types that own a file descriptor are moved, never copied: a copy would close the file
// twice, and the second close could hit a file opened meanwhile.
static_assert(!std::is_copy_constructible_v<TextWriter> && !std::is_copy_assignable_v<TextWriter>);
static_assert(std::is_nothrow_move_constructible_v<TextWriter> &&
              std::is_nothrow_move_assignable_v<TextWriter>);
static_assert(!std::is_copy_constructible_v<ByteReader> && !std::is_copy_assignable_v<ByteReader>);
static_assert(std::is_nothrow_move_constructible_v<ByteReader> &&
              std::is_nothrow_move_assignable_v<ByteReader>);
static_assert(!std::is_copy_constructible_v<LineReader> &&
              std::is_move_constructible_v<LineReader>);

TEST(TextWriter, AMovedWriterKeepsTheFileAndClosesItOnce) {
  TempDir dir;
  std::optional<TextWriter> first(std::in_place);
  ASSERT_FALSE(first->Open(dir.File("a.txt")));
  first->WriteLine("one");
  TextWriter second = std::move(*first);
  first.reset();  // the moved-from writer has nothing left to close
  second.WriteLine("two");
  EXPECT_TRUE(second.Close());
  EXPECT_EQ(ReadRaw(dir.File("a.txt")), "one\r\ntwo\r\n");

  // An assignment closes the file the writer held before taking the other's.
  TextWriter other;
  ASSERT_FALSE(other.Open(dir.File("b.txt")));
  other.WriteLine("b");
  other = TextWriter{};
  EXPECT_EQ(ReadRaw(dir.File("b.txt")), "b\r\n");
  EXPECT_FALSE(other.Close());  // nothing was opened since
}

TEST(ByteReader, AMovedReaderKeepsReading) {
  TempDir dir;
  const std::string path = dir.Write("bytes", "abcdef");
  std::optional<ByteReader> first(std::in_place);
  ASSERT_FALSE(first->Open(path));
  char block[3];
  ASSERT_EQ(first->Read(block, 3), 3u);
  ByteReader second = std::move(*first);
  first.reset();
  EXPECT_EQ(second.Size(), 6u);
  ASSERT_EQ(second.Read(block, 3), 3u);
  EXPECT_EQ(std::string(block, 3), "def");
}

TEST(TextWriter, ReportsAFullDisk) {
  // Linux's device that is always full.
  ASSERT_TRUE(fs::is_character_file("/dev/full"));
  {
    TextWriter writer;
    ASSERT_FALSE(writer.Open("/dev/full"));
    writer.WriteLine("short");  // held in the buffer until the close
    EXPECT_FALSE(writer.Close());
    EXPECT_FALSE(writer.Ok());
    EXPECT_EQ(writer.Error().number, ENOSPC);
  }
  {
    TextWriter writer;
    ASSERT_FALSE(writer.Open("/dev/full"));
    writer.Write(std::string(1 << 20, 'x'));  // larger than any buffer: fails at once
    EXPECT_FALSE(writer.Ok());
    EXPECT_FALSE(writer.Close());
  }
}

TEST(ByteReader, ReadsBlocksAsTheyAre) {
  TempDir dir;
  std::string bytes(10000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  WriteRaw(dir.File("b"), bytes);
  ByteReader reader;
  ASSERT_FALSE(reader.Open(dir.File("b")));
  EXPECT_EQ(reader.Size(), 10000u);
  std::string got;
  char block[4096];
  while (std::size_t n = reader.Read(block, sizeof block)) got.append(block, n);
  EXPECT_EQ(got, bytes);
  EXPECT_FALSE(reader.Error());

  EXPECT_EQ(ReadFileStart(dir.File("b"), 258).bytes, bytes.substr(0, 258));
  WriteRaw(dir.File("short"), "abc");
  EXPECT_EQ(ReadFileStart(dir.File("short"), 258).bytes, "abc");
  EXPECT_EQ(ReadFileStart(dir.File("missing"), 258).error.number, 53);
  EXPECT_EQ(reader.Open(dir.Path()).number, EISDIR);
  EXPECT_EQ(reader.Read(block, sizeof block), 0u);
}

TEST(TextWriter, OpenErrors) {
  TempDir dir;
  TextWriter writer;
  EXPECT_EQ(writer.Open(dir.File("nodir/out.txt")).number, 53);
  EXPECT_EQ(writer.Open(dir.Path()).number, EISDIR);
  EXPECT_EQ(writer.Open("").number, 52);
  writer.WriteLine("goes nowhere");
  EXPECT_FALSE(writer.Ok());
  EXPECT_FALSE(writer.Close());
}

TEST(TextWriter, ReadOnlyDirectory) {
  TempDir dir;
  ::chmod(dir.Path().c_str(), 0555);
  const std::optional<std::string> error = test::OutputAsUnprivileged(
      [&] {
        TextWriter writer;
        return std::to_string(writer.Open(dir.File("out.txt")).number);
      },
      {dir.Path()});
  EXPECT_EQ(error, std::to_string(EACCES));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{});
}

TEST(ReplaceFileAtomically, CreatesAndReplaces) {
  TempDir dir;
  const std::string path = dir.File("a.xyz");
  EXPECT_FALSE(ReplaceFileAtomically(path, "new\r\n"));
  EXPECT_EQ(ReadRaw(path), "new\r\n");
  mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(Mode(path), 0666u & ~mask);

  ::chmod(path.c_str(), 0640);
  EXPECT_FALSE(ReplaceFileAtomically(path, "second"));
  EXPECT_EQ(ReadRaw(path), "second");
  EXPECT_EQ(Mode(path), 0640u);
  EXPECT_FALSE(ReplaceFileAtomically(path, ""));
  EXPECT_EQ(ReadRaw(path), "");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.xyz"});
}

TEST(ReplaceFileAtomically, RelativePathInTheCurrentDirectory) {
  TempDir dir;
  std::string old = CurrentDirectory();
  ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
  FileError e = ReplaceFileAtomically("rel.txt", "here");
  ASSERT_EQ(::chdir(old.c_str()), 0);
  EXPECT_FALSE(e);
  EXPECT_EQ(ReadRaw(dir.File("rel.txt")), "here");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"rel.txt"});
}

// Every way of replacing a file, for the cases that hold for all of them.
const std::vector<std::pair<const char*, std::function<FileError(const std::string&)>>>&
EveryReplace() {
  static const std::vector<std::pair<const char*, std::function<FileError(const std::string&)>>>
      ways = {
          {"at once", [](const std::string& path) { return ReplaceFileAtomically(path, "new"); }},
          {"streaming",
           [](const std::string& path) {
             return ReplaceFileStreaming(path, [](FileStream& stream) {
               stream.Text() += "new";
               return true;
             });
           }},
          {"copy",
           [](const std::string& path) {
             const std::string source = path + ".source";
             WriteRaw(source, "new");
             const FileError e = CopyFileAtomically(source, path);
             ::unlink(source.c_str());
             return e;
           }},
      };
  return ways;
}

// Another user plants a link in a folder everyone may write, pointing at a file of the user's;
// the user's save to that name must not replace the file, whatever the kernel's own link
// protection is set to. A link of the user's own is refused the same way.
TEST(ReplaceFileAtomically, NeverWritesThroughALink) {
  ASSERT_EQ(::geteuid(), 0u) << "the tests run as root, which may hand files to other users";
  TempDir home;
  const std::string bashrc = home.File("bashrc");
  WriteRaw(bashrc, "the user's own");
  TempDir shared;
  ::chmod(shared.Path().c_str(), 01777);
  const std::string planted = shared.File("qvout.xyz");
  ASSERT_EQ(::symlink(bashrc.c_str(), planted.c_str()), 0);
  ASSERT_EQ(::lchown(planted.c_str(), 65534, 65534), 0);
  const std::string own = home.File("link.xyz");
  fs::create_symlink(bashrc, own);
  for (const auto& [way, replace] : EveryReplace()) {
    for (const std::string& link : {planted, own}) {
      SCOPED_TRACE(std::string(way) + " " + link);
      const FileError e = replace(link);
      EXPECT_EQ(e.kind, FileErrorClass::NotAFile);
      EXPECT_EQ(e.number, ELOOP);
      EXPECT_TRUE(fs::is_symlink(link));
      EXPECT_EQ(ReadRaw(bashrc), "the user's own");
    }
  }
  EXPECT_EQ(CheckMayReplace(planted).number, ELOOP);
  EXPECT_EQ(FileErrorReason(ReplaceFileAtomically(planted, "x"), FileUse::Write),
            "it is a symbolic link, which is never written through");
  EXPECT_EQ(shared.Names(), std::vector<std::string>{"qvout.xyz"});
}

// A name for the log standard output is appended to, or a device, is not a file to replace:
// renaming over /dev/stdout would swap the log for a new file.
TEST(ReplaceFileAtomically, RefusesStandardOutputAndDevices) {
  TempDir dir;
  const std::string log = dir.File("run.log");
  WriteRaw(log, "earlier lines\n");
  const auto outcome = test::OutputOfChild([&]() -> std::optional<std::string> {
    const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND);
    if (fd < 0 || ::dup2(fd, STDOUT_FILENO) < 0) return std::nullopt;
    std::string kinds;
    for (const char* path : {"/dev/stdout", "/proc/self/fd/1", "/dev/null"})
      kinds += std::to_string(static_cast<int>(ReplaceFileAtomically(path, "x").kind)) + " ";
    return kinds;
  });
  const std::string refused = std::to_string(static_cast<int>(FileErrorClass::NotAFile)) + " ";
  EXPECT_EQ(outcome, refused + refused + refused);
  EXPECT_EQ(ReadRaw(log), "earlier lines\n");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// Nobody else can read a file while it is being written: it has no name in the folder until
// it is whole, and has the user's mode alone (0600) until then.
TEST(ReplaceFileStreaming, TheNewFileHasNoNameWhileItIsWritten) {
  TempDir dir;
  const std::string path = dir.File("secret.xyz");
  WriteRaw(path, "old");
  ::chmod(path.c_str(), 0600);
  std::vector<std::string> seen;
  unsigned mode = 0;
  EXPECT_FALSE(ReplaceFileStreaming(path, [&](FileStream& stream) {
    stream.Text() += std::string(100000, 's');
    if (!stream.WriteOut()) return false;
    seen = dir.Names();
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
      std::error_code failed;
      const fs::path target = fs::read_symlink(entry.path(), failed);
      if (!failed && target.string().starts_with(dir.Path()) &&
          target.string().find("(deleted)") != std::string::npos)
        mode = Mode(entry.path().string());
    }
    return true;
  }));
  EXPECT_EQ(seen, std::vector<std::string>{"secret.xyz"});
  EXPECT_EQ(mode, 0600u) << "the unnamed file while it is written";
  EXPECT_EQ(Mode(path), 0600u);
  EXPECT_EQ(ReadRaw(path).size(), 100000u);
}

// A file with several names keeps them all: the new contents are written over the file
// itself, and a failed write leaves every name with the old contents.
TEST(ReplaceFileAtomically, KeepsHardLinksAndRestoresThemOnFailure) {
  TempDir dir;
  const std::string path = dir.File("a.xyz");
  WriteRaw(path, "old contents");
  ASSERT_EQ(::link(path.c_str(), dir.File("b.xyz").c_str()), 0);
  for (const auto& [way, replace] : EveryReplace()) {
    SCOPED_TRACE(way);
    WriteRaw(path, "old contents");
    EXPECT_FALSE(replace(path));
    EXPECT_EQ(ReadRaw(dir.File("b.xyz")), "new");
  }
  WriteRaw(path, "old contents");
  FileError e;
  {
    FileSizeLimit limit(1000);
    e = ReplaceFileAtomically(path, std::string(5000, 'z'));
  }
  EXPECT_EQ(e.number, EFBIG);
  EXPECT_EQ(ReadRaw(path), "old contents");
  EXPECT_EQ(ReadRaw(dir.File("b.xyz")), "old contents");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"a.xyz", "b.xyz"}));
}

// A set-id bit never passes to the new file; the extended attributes (where the access list
// lives) do.
TEST(ReplaceFileAtomically, DropsSetIdBitsAndKeepsExtendedAttributes) {
  TempDir dir;
  const std::string path = dir.File("run.sh");
  WriteRaw(path, "old");
  ASSERT_EQ(::chmod(path.c_str(), 06755), 0);
  ASSERT_EQ(::setxattr(path.c_str(), "user.quorvel", "kept", 4, 0), 0);
  EXPECT_FALSE(ReplaceFileAtomically(path, "new"));
  EXPECT_EQ(Mode(path), 0755u);
  char value[16] = {};
  EXPECT_EQ(::getxattr(path.c_str(), "user.quorvel", value, sizeof value), 4);
  EXPECT_STREQ(value, "kept");
  EXPECT_EQ(ReadRaw(path), "new");
}

TEST(ReplaceFileAtomically, FailedWriteLeavesTheOldFile) {
  TempDir dir;
  const std::string path = dir.File("keep.xyz");
  WriteRaw(path, "original contents");
  ::chmod(path.c_str(), 0604);
  FileError e;
  {
    FileSizeLimit limit(1000);
    e = ReplaceFileAtomically(path, std::string(5000, 'z'));
  }
  EXPECT_EQ(e.kind, FileErrorClass::Other);
  EXPECT_EQ(e.number, EFBIG);
  EXPECT_EQ(ReadRaw(path), "original contents");
  EXPECT_EQ(Mode(path), 0604u);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"keep.xyz"});
}

TEST(ReplaceFileAtomically, RefusesWhatIsNotAFile) {
  TempDir dir;
  fs::create_directory(dir.File("sub"));
  WriteRaw(dir.File("sub/inner"), "inner");
  EXPECT_EQ(ReplaceFileAtomically(dir.File("sub"), "x").kind, FileErrorClass::NotAFile);
  EXPECT_EQ(ReplaceFileAtomically(dir.File("sub"), "x").number, EISDIR);
  EXPECT_EQ(ReadRaw(dir.File("sub/inner")), "inner");

  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
  EXPECT_EQ(ReplaceFileAtomically(dir.File("pipe"), "x").kind, FileErrorClass::NotAFile);
  EXPECT_TRUE(fs::is_fifo(dir.File("pipe")));

  EXPECT_EQ(ReplaceFileAtomically(dir.File("nodir/a.xyz"), "x").number, 53);
  EXPECT_EQ(ReplaceFileAtomically("", "x").number, 52);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"pipe", "sub"}));
}

// Replacing goes by a rename in the directory, which the file's own permissions do not stop:
// a file the user made read-only, or may not write, must be refused before that.
TEST(ReplaceFileAtomically, RespectsWriteProtection) {
  TempDir dir;
  const std::string path = dir.File("kept.xyz");
  WriteRaw(path, "the user's own");
  ::chmod(path.c_str(), 0444);
  EXPECT_EQ(CheckMayReplace(path).kind, FileErrorClass::WriteProtected);
  const FileError e = ReplaceFileAtomically(path, "new");
  EXPECT_EQ(e.kind, FileErrorClass::WriteProtected);
  EXPECT_EQ(e.number, EACCES);
  WriteRaw(dir.File("other"), "copied");
  EXPECT_EQ(CopyFileAtomically(dir.File("other"), path).kind, FileErrorClass::WriteProtected);
  EXPECT_EQ(ReadRaw(path), "the user's own");
  EXPECT_EQ(Mode(path), 0444u);
  // Writable again, it is replaced and keeps its mode; a new name may always be created.
  ::chmod(path.c_str(), 0640);
  EXPECT_FALSE(CheckMayReplace(path));
  EXPECT_FALSE(ReplaceFileAtomically(path, "new"));
  EXPECT_EQ(ReadRaw(path), "new");
  EXPECT_EQ(Mode(path), 0640u);
  EXPECT_FALSE(CheckMayReplace(dir.File("fresh.xyz")));
  EXPECT_EQ(CheckMayReplace(dir.Path()).kind, FileErrorClass::NotAFile);
}

// Someone else's file in a folder everyone may write: the rename would be allowed, the write
// is not. A child of root becomes "nobody" to be that someone else.
TEST(ReplaceFileAtomically, RefusesAnotherUsersFileAndKeepsTheOwner) {
  ASSERT_EQ(::geteuid(), 0u) << "the tests run as root, which may hand files to other users";
  TempDir dir;
  ::chmod(dir.Path().c_str(), 0777);
  const std::string theirs = dir.File("theirs.xyz");
  WriteRaw(theirs, "root's");
  ::chmod(theirs.c_str(), 0644);
  const std::string nobodys = dir.File("nobodys.xyz");
  WriteRaw(nobodys, "nobody's");
  ASSERT_EQ(::chown(nobodys.c_str(), 65534, 65534), 0);
  ::chmod(nobodys.c_str(), 0604);

  const auto outcome = test::OutputOfChild([&]() -> std::optional<std::string> {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) return std::nullopt;
    const FileError e = ReplaceFileAtomically(theirs, "replaced");
    return e.kind == FileErrorClass::WriteProtected ? "refused" : "not refused";
  });
  EXPECT_EQ(outcome, "refused");
  EXPECT_EQ(ReadRaw(theirs), "root's");

  // Root replacing another user's file leaves it theirs, with its mode.
  EXPECT_FALSE(ReplaceFileAtomically(nobodys, "new"));
  struct stat info {};
  ASSERT_EQ(::stat(nobodys.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
  EXPECT_EQ(info.st_mode & 07777, 0604u);
  EXPECT_EQ(ReadRaw(nobodys), "new");
}

// Another user's file the user may write, in a folder both may write: replacing it by a
// rename would make it the user's, so it is written in place and stays its owner's, with
// its group and mode.
TEST(ReplaceFileAtomically, AnotherUsersWritableFileKeepsItsOwner) {
  ASSERT_EQ(::geteuid(), 0u) << "the tests run as root, which may hand files to other users";
  TempDir dir;
  ::chmod(dir.Path().c_str(), 0777);
  const std::string theirs = dir.File("shared.xyz");
  WriteRaw(theirs, "root's old contents");
  ::chmod(theirs.c_str(), 0666);
  const auto outcome = test::OutputOfChild([&]() -> std::optional<std::string> {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) return std::nullopt;
    return std::to_string(ReplaceFileAtomically(theirs, "nobody's new").number);
  });
  EXPECT_EQ(outcome, "0");
  struct stat info {};
  ASSERT_EQ(::stat(theirs.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 0u);
  EXPECT_EQ(info.st_gid, 0u);
  EXPECT_EQ(info.st_mode & 07777, 0666u);
  EXPECT_EQ(ReadRaw(theirs), "nobody's new");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"shared.xyz"});
}

TEST(ReplaceFileAtomically, ReadOnlyDirectory) {
  TempDir dir;
  WriteRaw(dir.File("a.xyz"), "old");
  ::chmod(dir.Path().c_str(), 0555);
  const std::optional<std::string> error = test::OutputAsUnprivileged(
      [&] { return std::to_string(ReplaceFileAtomically(dir.File("a.xyz"), "new").number); },
      {dir.Path(), dir.File("a.xyz")});
  EXPECT_EQ(error, std::to_string(EACCES));
  EXPECT_EQ(ReadRaw(dir.File("a.xyz")), "old");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.xyz"});
}

// Writes `lines` numbered lines through the stream, draining after each; `held` receives the
// most text the stream ever held after a drain.
bool WriteNumberedLines(FileStream& stream, int lines, std::size_t& held) {
  held = 0;
  for (int k = 0; k < lines; ++k) {
    stream.Text() += "line " + std::to_string(k) + "\r\n";
    if (!stream.Drain()) return false;
    held = std::max(held, stream.Text().size());
  }
  return true;
}

std::string NumberedLines(int lines) {
  std::string text;
  for (int k = 0; k < lines; ++k) text += "line " + std::to_string(k) + "\r\n";
  return text;
}

TEST(ReplaceFileStreaming, WritesTheTextABlockAtATime) {
  TempDir dir;
  const std::string path = dir.File("a.xyz");
  WriteRaw(path, "old");
  ::chmod(path.c_str(), 0640);
  std::size_t held = 0;
  EXPECT_FALSE(ReplaceFileStreaming(
      path, [&](FileStream& stream) { return WriteNumberedLines(stream, 500, held); }, 64));
  EXPECT_EQ(ReadRaw(path), NumberedLines(500));
  EXPECT_LT(held, 64U);  // never more than a block in memory
  EXPECT_EQ(Mode(path), 0640u);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.xyz"});
}

TEST(ReplaceFileStreaming, AFailureAfterSomeBlocksLeavesTheOldFile) {
  TempDir dir;
  const std::string path = dir.File("keep.xyz");
  WriteRaw(path, "original contents");
  FileError e;
  bool drained = true;
  {
    // Several blocks reach the new file before the limit stops it.
    FileSizeLimit limit(1000);
    std::size_t held = 0;
    e = ReplaceFileStreaming(
        path,
        [&](FileStream& stream) {
          drained = WriteNumberedLines(stream, 500, held);
          return drained;
        },
        64);
  }
  EXPECT_FALSE(drained);
  EXPECT_EQ(e.number, EFBIG);
  EXPECT_EQ(ReadRaw(path), "original contents");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"keep.xyz"});
}

TEST(ReplaceFileStreaming, AWriterThatGivesUpOrRunsOutOfMemoryLeavesTheOldFile) {
  TempDir dir;
  const std::string path = dir.File("keep.xyz");
  WriteRaw(path, "original contents");
  const FileError gaveUp = ReplaceFileStreaming(path, [](FileStream& stream) {
    stream.Text() = std::string(3 << 20, 'x');
    return stream.Drain() && false;
  });
  EXPECT_EQ(gaveUp.number, EIO);
  const FileError noMemory = ReplaceFileStreaming(path, [](FileStream& stream) -> bool {
    stream.Text() = "partial";
    throw std::bad_alloc();
  });
  EXPECT_EQ(noMemory.number, ENOMEM);
  EXPECT_EQ(ReadRaw(path), "original contents");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"keep.xyz"});
}

TEST(FileOperations, ExistsRemoveCopy) {
  TempDir dir;
  WriteRaw(dir.File("a"), std::string("bytes\0\r\n", 8));
  EXPECT_TRUE(FileExists(dir.File("a")));
  EXPECT_FALSE(FileExists(dir.File("b")));
  EXPECT_FALSE(FileExists(dir.Path()));
  EXPECT_FALSE(FileExists(""));

  ASSERT_TRUE(CopyFile(dir.File("a"), dir.File("b")));
  EXPECT_EQ(ReadRaw(dir.File("b")), std::string("bytes\0\r\n", 8));
  WriteRaw(dir.File("c"), "replaced");
  ASSERT_TRUE(CopyFile(dir.File("a"), dir.File("c")));
  EXPECT_EQ(ReadRaw(dir.File("c")), ReadRaw(dir.File("a")));

  EXPECT_TRUE(RemoveFile(dir.File("b")));
  EXPECT_FALSE(FileExists(dir.File("b")));
  EXPECT_FALSE(RemoveFile(dir.File("b")));
  EXPECT_FALSE(RemoveFile(dir.Path()));
  EXPECT_TRUE(fs::is_directory(dir.Path()));
}

TEST(FileOperations, CopyFailsCleanly) {
  TempDir dir;
  WriteRaw(dir.File("target"), "keep me");
  EXPECT_FALSE(CopyFile(dir.File("missing"), dir.File("target")));
  EXPECT_FALSE(CopyFile(dir.Path(), dir.File("target")));
  EXPECT_FALSE(CopyFile(dir.File("target"), dir.File("nodir/x")));
  EXPECT_EQ(ReadRaw(dir.File("target")), "keep me");

  WriteRaw(dir.File("big"), std::string(200000, 'b'));
  bool copied = true;
  {
    FileSizeLimit limit(4096);
    copied = CopyFile(dir.File("big"), dir.File("target"));
  }
  EXPECT_FALSE(copied);
  EXPECT_EQ(ReadRaw(dir.File("target")), "keep me");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"big", "target"}));
}

TEST(FileOperations, CopyErrorsAndSameFile) {
  TempDir dir;
  WriteRaw(dir.File("a"), "a");
  WriteRaw(dir.File("b"), "b");
  fs::create_directory(dir.File("sub"));
  EXPECT_FALSE(CopyFileAtomically(dir.File("a"), dir.File("b")));
  EXPECT_EQ(CopyFileAtomically(dir.File("missing"), dir.File("b")).number, 53);
  EXPECT_EQ(CopyFileAtomically(dir.File("a"), dir.File("sub")).number, EISDIR);
  EXPECT_EQ(CopyFileAtomically(dir.File("a"), dir.File("nodir/b")).number, 53);
  // A file copied onto itself stays whole.
  EXPECT_FALSE(CopyFileAtomically(dir.File("a"), dir.File("a")));
  EXPECT_EQ(ReadRaw(dir.File("a")), "a");

  fs::create_hard_link(dir.File("a"), dir.File("hard"));
  fs::create_symlink("a", dir.File("soft"));
  EXPECT_TRUE(SameFile(dir.File("a"), dir.File("hard")));
  EXPECT_TRUE(SameFile(dir.File("soft"), dir.File("a")));
  EXPECT_TRUE(SameFile(dir.File("a"), dir.Path() + "/sub/../a"));
  EXPECT_FALSE(SameFile(dir.File("a"), dir.File("b")));
  EXPECT_FALSE(SameFile(dir.File("missing"), dir.File("missing")));
}

TEST(FileOperations, Directories) {
  TempDir dir;
  std::string old = CurrentDirectory();
  ASSERT_FALSE(old.empty());
  ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
  std::string now = CurrentDirectory();
  ASSERT_EQ(::chdir(old.c_str()), 0);
  EXPECT_EQ(fs::canonical(now), fs::canonical(dir.Path()));

  EXPECT_EQ(fs::canonical(ApplicationDirectory()),
            fs::canonical(fs::path(QUORVEL_BINARY_DIR) / "tests" / "platform"));
}

}  // namespace
}  // namespace quorvel
