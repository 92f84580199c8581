#include "model/ConvertLineEndings.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/TempFiles.h"
#include "platform/Files.h"
#include "platform/doubles/RecordingProgress.h"
#include "platform/doubles/ScriptedDialogs.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

using test_files::FileSizeLimit;

constexpr char kQuestion[] =
    "This file has a line-length which is greater than expected. It may be that the file "
    "needs a Unix2dos conversion. Do you which to attempt to convert your input file (N.B. A "
    "copy of your original file will be made to a file called tempfile.tmp just in case!)?";
constexpr char kBinary[] = "Input file is in binary format and can't be converted";
constexpr char kAlreadyDos[] =
    "Input file already contains correct dos format, i.e. 'chr(10) chr(13)' already present.";
constexpr char kNoLineFeeds[] =
    "Input file contains no 'chr(10)'s, therefore it can't be converted.";
constexpr char kComplete[] = "Conversion complete.";

std::string Read(const std::string& path) { return ReadWholeFile(path).bytes; }

void Write(const std::string& path, std::string_view bytes) {
  ASSERT_FALSE(ReplaceFileAtomically(path, bytes)) << path;
}

// `count` lines of text, each `width` characters with its line feed, so the first line
// alone is longer than the first scan and holds no carriage return.
std::string UnixText(int count, int width) {
  std::string text;
  for (int line = 0; line < count; ++line) {
    for (int i = 0; i < width - 1; ++i) text += static_cast<char>('a' + (line + i) % 26);
    text += '\n';
  }
  return text;
}

std::string WithCrLf(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The conversion runs with the current directory in `work/` and the user's file in
// `files/`, both inside a fresh directory.
class ConvertLineEndingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = root_dir_.Path();
    work_ = JoinPath(root_, "work");
    files_ = JoinPath(root_, "files");
    fs::create_directory(work_);
    fs::create_directory(files_);
    old_ = CurrentDirectory();
    ASSERT_EQ(::chdir(work_.c_str()), 0);
    file_ = JoinPath(files_, "input.xyz");
  }
  void TearDown() override {
    EXPECT_EQ(::chdir(old_.c_str()), 0);
    for (const auto& dir : {root_, work_, files_}) ::chmod(dir.c_str(), 0700);
  }

  void Convert(const std::string& path) {
    Ui ui{dialogs_, progress_, busy_};
    ConvertLineEndings(path, ui);
    EXPECT_EQ(busy_.depth, 0);
    EXPECT_FALSE(progress_.Visible());
  }

  std::string Backup() const { return JoinPath(work_, "tempfile.tmp"); }
  std::string WorkFile() const { return JoinPath(work_, "tempfil2.tmp"); }
  std::vector<std::string> WorkNames() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(work_)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The last two lines of the status text.
  std::string StatusTail() const {
    const std::string& text = progress_.Text();
    std::size_t last = text.rfind('\n');
    std::size_t before = last == std::string::npos ? last : text.rfind('\n', last - 1);
    return before == std::string::npos ? text : text.substr(before + 1);
  }

  test_files::TempDir root_dir_;
  std::string root_, work_, files_, old_, file_;
  ScriptedDialogs dialogs_;
  RecordingProgress progress_;
  CountingBusy busy_;
};

TEST_F(ConvertLineEndingsTest, DosFilePassesSilently) {
  const std::string text = WithCrLf(UnixText(20, 60));
  Write(file_, text);
  Convert(file_);
  EXPECT_TRUE(dialogs_.messages.empty());
  EXPECT_EQ(progress_.shows, 0);
  EXPECT_EQ(busy_.begins, 0);
  EXPECT_EQ(Read(file_), text);
  EXPECT_TRUE(WorkNames().empty());
}

TEST_F(ConvertLineEndingsTest, FirstScanLooksAt255Characters) {
  Write(file_, std::string(254, 'x') + "\r\n");  // the carriage return is character 255
  Convert(file_);
  EXPECT_TRUE(dialogs_.messages.empty());

  Write(file_, std::string(255, 'x') + "\r\n");  // character 256: too far for the first scan
  dialogs_.answers.push_back(Answer::No);
  Convert(file_);
  EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{kQuestion});
}

TEST_F(ConvertLineEndingsTest, QuestionAndNo) {
  const std::string text = UnixText(12, 100);
  Write(file_, text);
  dialogs_.answers.push_back(Answer::No);
  Convert(file_);
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  const MessageRequest& q = dialogs_.messages[0];
  EXPECT_EQ(q.text, kQuestion);
  EXPECT_EQ(q.buttons, MessageButtons::YesNo);
  EXPECT_EQ(q.icon, MessageIcon::Question);
  EXPECT_EQ(progress_.shows, 0);
  EXPECT_EQ(Read(file_), text);
  EXPECT_TRUE(WorkNames().empty());
}

TEST_F(ConvertLineEndingsTest, ConvertsLineFeedsOnly) {
  const std::string text = UnixText(12, 100);  // 1200 characters, 12 line feeds
  ASSERT_EQ(text.size(), 1200u);
  Write(file_, text);
  ::chmod(file_.c_str(), 0640);
  progress_.SetText("Loading");
  dialogs_.answers.push_back(Answer::Yes);
  Convert(file_);

  const std::string converted = Read(file_);
  EXPECT_EQ(converted.size(), 1212u);
  EXPECT_EQ(converted, WithCrLf(text));
  EXPECT_EQ(Read(Backup()), text);
  EXPECT_EQ(WorkNames(), std::vector<std::string>{"tempfile.tmp"});
  struct stat info {};
  ::stat(file_.c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0640u);

  EXPECT_EQ(dialogs_.Texts(), (std::vector<std::string>{kQuestion, kComplete}));
  EXPECT_EQ(progress_.Text(),
            "Loading\n\nDone - a total of 1200 processed\nA total of 12 EOLs replaced");
  EXPECT_EQ(progress_.shows, 1);
  EXPECT_EQ(progress_.hides, 1);
  EXPECT_EQ(busy_.begins, 1);
}

TEST_F(ConvertLineEndingsTest, ProgressEveryFiveThousandCharacters) {
  const std::string text = UnixText(120, 100);  // 12000 characters
  Write(file_, text);
  Convert(file_);  // an empty answer queue answers the question with its default, Yes
  EXPECT_EQ(progress_.texts, (std::vector<std::string>{
                                 "\n", "percentage processed = 41", "percentage processed = 83",
                                 "percentage processed = 83\nDone - a total of 12000 "
                                 "processed\nA total of 120 EOLs replaced"}));
  EXPECT_EQ(progress_.repaints, 4);
  EXPECT_EQ(Read(file_), WithCrLf(text));
}

TEST_F(ConvertLineEndingsTest, LargeFile) {
  const std::string text = UnixText(2000, 100);  // 200000 characters, read in several blocks
  Write(file_, text);
  Convert(file_);
  EXPECT_EQ(Read(file_), WithCrLf(text));
  std::vector<std::string> percentages;
  for (int mark = 5000; mark <= 200000; mark += 5000)
    percentages.push_back("percentage processed = " + std::to_string(mark / 2000));
  ASSERT_EQ(progress_.texts.size(), percentages.size() + 2);
  EXPECT_EQ(std::vector<std::string>(progress_.texts.begin() + 1, progress_.texts.end() - 1),
            percentages);
  EXPECT_EQ(StatusTail(), "Done - a total of 200000 processed\nA total of 2000 EOLs replaced");
}

TEST_F(ConvertLineEndingsTest, LaterCrLfPairsGainACarriageReturn) {
  const std::string text = UnixText(5, 100) + "tail\r\nend\r\n";
  Write(file_, text);
  Convert(file_);
  EXPECT_EQ(Read(file_), WithCrLf(UnixText(5, 100)) + "tail\r\r\nend\r\r\n");
  EXPECT_EQ(StatusTail(), "Done - a total of 511 processed\nA total of 7 EOLs replaced");
}

// What the second scan makes of the start of a file that passed the first scan.
TEST_F(ConvertLineEndingsTest, SecondScanCases) {
  const std::string pad(255, 'x');  // the first scan reads exactly these
  struct Case {
    const char* name;
    std::string text;
    const char* message;  // nullptr: converted
  };
  const Case cases[] = {
      {"empty file", "", kNoLineFeeds},
      {"first line of 300 ended by CR LF", std::string(300, 'q') + "\r\n", kNoLineFeeds},
      {"tab", "a\tb\n" + UnixText(3, 100), kBinary},
      {"byte 127", "a\x7f\n" + UnixText(3, 100), kBinary},
      {"byte 233", "caf\xe9\n" + UnixText(3, 100), kBinary},
      {"form feed", "a\n\x0c" + UnixText(3, 100), kBinary},
      {"NUL is text", std::string("a\0b\n", 4) + UnixText(3, 100), nullptr},
      {"binary as character 257", "\n" + std::string(255, 'x') + "\x01", kBinary},
      {"binary as character 258 unseen", "\n" + std::string(256, 'x') + "\x01", nullptr},
      {"CR LF as characters 256 and 257", "\n" + std::string(254, 'x') + "\r\n", kAlreadyDos},
      {"CR LF as characters 257 and 258", "\n" + pad + "\r\n", kAlreadyDos},
      {"CR LF as characters 258 and 259", "\n" + pad + "x\r\n", nullptr},
      {"tab after CR passed over", "\n" + std::string(254, 'x') + "\r\tmore\n", nullptr},
      {"CR as the last character", "\n" + std::string(254, 'x') + "\r", nullptr},
      {"no line feed at all", pad + pad, kNoLineFeeds},
      {"line feed only after 257", pad + "xx\n", kNoLineFeeds},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(file_, c.text);
    RemoveFile(Backup());
    dialogs_.messages.clear();
    progress_.SetText("");
    Convert(file_);
    ASSERT_GE(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].text, kQuestion);
    if (c.message) {
      EXPECT_EQ(dialogs_.Texts(), (std::vector<std::string>{kQuestion, c.message}));
      EXPECT_EQ(Read(file_), c.text);
      EXPECT_FALSE(FileExists(Backup()));
    } else {
      EXPECT_EQ(dialogs_.Texts(), (std::vector<std::string>{kQuestion, kComplete}));
      EXPECT_EQ(Read(file_), WithCrLf(c.text));
      EXPECT_EQ(Read(Backup()), c.text);
    }
    EXPECT_FALSE(FileExists(WorkFile()));
  }
}

TEST_F(ConvertLineEndingsTest, UnreadableFileIsLeftToTheCaller) {
  Convert(JoinPath(files_, "missing.xyz"));
  Convert(files_);
  EXPECT_TRUE(dialogs_.messages.empty());
  EXPECT_TRUE(WorkNames().empty());
}

TEST_F(ConvertLineEndingsTest, BackupThatCannotBeWritten) {
  const std::string text = UnixText(12, 100);
  Write(file_, text);
  fs::create_directory(Backup());  // fails for root too
  Convert(file_);
  EXPECT_EQ(dialogs_.Texts(),
            (std::vector<std::string>{kQuestion,
                                      "The file was not converted and is unchanged: the copy "
                                      "tempfile.tmp could not be made (error 21)."}));
  EXPECT_EQ(dialogs_.messages.back().icon, MessageIcon::Exclamation);
  EXPECT_EQ(Read(file_), text);
  EXPECT_EQ(WorkNames(), std::vector<std::string>{"tempfile.tmp"});
  EXPECT_EQ(busy_.begins, 1);
}

TEST_F(ConvertLineEndingsTest, DiskFullWhileWritingTheWorkFile) {
  const std::string text = UnixText(120, 100);  // 12000 bytes become 12120
  Write(file_, text);
  {
    FileSizeLimit limit(12050);
    Convert(file_);
  }
  ASSERT_EQ(dialogs_.messages.size(), 2u);
  EXPECT_EQ(dialogs_.messages[1].text,
            "The file was not converted and is unchanged: the work file tempfil2.tmp could not "
            "be written (error 27).");
  EXPECT_EQ(Read(file_), text);
  EXPECT_EQ(Read(Backup()), text);
  EXPECT_FALSE(FileExists(WorkFile()));
}

TEST_F(ConvertLineEndingsTest, RefusesToConvertItsOwnWorkFiles) {
  const std::string text = UnixText(12, 100);
  const std::string refusal =
      "The file was not converted and is unchanged: tempfile.tmp and tempfil2.tmp in the "
      "current directory are the conversion's own work files.";
  for (const std::string& path : {Backup(), WorkFile()}) {
    SCOPED_TRACE(path);
    Write(path, text);
    dialogs_.messages.clear();
    Convert(path);
    EXPECT_EQ(dialogs_.Texts(), (std::vector<std::string>{kQuestion, refusal}));
    EXPECT_EQ(Read(path), text);
    RemoveFile(path);
  }
  // Reached by a relative name too.
  Write("tempfile.tmp", text);
  dialogs_.messages.clear();
  Convert("tempfile.tmp");
  EXPECT_EQ(dialogs_.Texts(), (std::vector<std::string>{kQuestion, refusal}));
  EXPECT_EQ(Read(Backup()), text);
}

// Runs the conversion in a child process without the power to write into read-only
// directories: root ignores permission bits, so a child of root first becomes "nobody".
// Returns the texts of the messages it showed.
std::vector<std::string> ConvertAsUnprivileged(const std::string& path) {
  int channel[2];
  if (::pipe(channel) != 0) return {"pipe failed"};
  pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
      ::_exit(2);
    ScriptedDialogs dialogs;
    RecordingProgress progress;
    CountingBusy busy;
    Ui ui{dialogs, progress, busy};
    ConvertLineEndings(path, ui);
    std::string out;
    for (const auto& text : dialogs.Texts()) out += text + '\0';
    if (busy.depth != 0 || progress.Visible()) out += std::string("state left behind") + '\0';
    ssize_t ignored = ::write(channel[1], out.data(), out.size());
    (void)ignored;
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string received;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(channel[0], buffer, sizeof buffer)) > 0)
    received.append(buffer, static_cast<std::size_t>(n));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {"child failed"};
  std::vector<std::string> texts;
  for (std::size_t start = 0, end; (end = received.find('\0', start)) != std::string::npos;
       start = end + 1)
    texts.push_back(received.substr(start, end - start));
  return texts;
}

TEST_F(ConvertLineEndingsTest, FileInAReadOnlyDirectoryStaysIntact) {
  const std::string text = UnixText(12, 100);
  Write(file_, text);
  ::chmod(file_.c_str(), 0644);
  ::chmod(root_.c_str(), 0755);
  ::chmod(work_.c_str(), 0777);
  ::chmod(files_.c_str(), 0555);
  EXPECT_EQ(ConvertAsUnprivileged(file_),
            (std::vector<std::string>{kQuestion,
                                      "The file was not converted and is unchanged: the "
                                      "converted text could not replace it (error 13)."}));
  EXPECT_EQ(Read(file_), text);
  EXPECT_EQ(Read(Backup()), text);
  EXPECT_FALSE(FileExists(WorkFile()));
  EXPECT_EQ(fs::directory_iterator(files_)->path().filename(), "input.xyz");
}

TEST_F(ConvertLineEndingsTest, ReadOnlyCurrentDirectory) {
  const std::string text = UnixText(12, 100);
  Write(file_, text);
  ::chmod(file_.c_str(), 0644);
  ::chmod(root_.c_str(), 0755);
  ::chmod(files_.c_str(), 0777);
  ::chmod(work_.c_str(), 0555);
  EXPECT_EQ(ConvertAsUnprivileged(file_),
            (std::vector<std::string>{kQuestion,
                                      "The file was not converted and is unchanged: the copy "
                                      "tempfile.tmp could not be made (error 13)."}));
  EXPECT_EQ(Read(file_), text);
  EXPECT_TRUE(WorkNames().empty());
}

}  // namespace
}  // namespace quorvel
