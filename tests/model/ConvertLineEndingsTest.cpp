#include "model/ConvertLineEndings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/ChildProcess.h"
#include "common/TempFiles.h"
#include "platform/Files.h"
#include "platform/WorkFolder.h"
#include "platform/doubles/RecordingProgress.h"
#include "platform/doubles/ScriptedDialogs.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

using test::FileSizeLimit;

constexpr char kQuestion[] =
    "This file has a line-length which is greater than expected. It may be that the file "
    "needs a Unix2dos conversion. Do you which to attempt to convert your input file (N.B. A "
    "copy of your original file will be made to a file called tempfile.tmp just in case!)?";
static_assert(std::string_view(kQuestion) == kLineEndingsQuestion);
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

// What the conversion makes of a text: every line feed not already after a carriage return
// gets one.
std::string WithCrLf(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

// Lines that the readers would take as they are, but with one carriage return inside a line
// (character 351, far beyond the first scan), which the check still flags. The length and
// the line feeds stay those of the text.
std::string Flagged(std::string text) {
  text.at(350) = '\r';
  return text;
}

// The conversion runs with the current directory in `work/` and the user's file in
// `files/`, both inside a fresh directory.
class ConvertLineEndingsTest : public testing::Test {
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

  // The backup is kept beside the converted file; nothing lands in the current directory.
  std::string Backup() const { return JoinPath(files_, "tempfile.tmp"); }
  // The work file is the program's own, never in the user's current directory.
  std::string WorkFile() const { return WorkFilePath("tempfil2.tmp"); }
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

  test::TempDir root_dir_;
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

// Every reader takes LF and CR LF line ends: such a file is read as it is, without a question,
// however long its lines and however its line ends are mixed.
TEST_F(ConvertLineEndingsTest, FilesThatReadFineAreNotQuestioned) {
  const std::string block(70000, 'b');  // longer than one block of the check
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"a listing written on Linux: LF alone", UnixText(12, 100)},
      {"a first line of 300 ended by CR LF", std::string(300, 'q') + "\r\n"},
      {"LF at the start, CR LF later", UnixText(5, 100) + "tail\r\nend\r\n"},
      {"CR LF split across the check's blocks", block.substr(0, 65535) + "\r\n" + block},
      {"last line without a line end", UnixText(3, 100) + "last"},
      {"a tab and LF alone", "a\tb\n" + UnixText(3, 100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(file_, c.text);
    EXPECT_TRUE(LineEndsReadAsTheyAre(file_));
    Convert(file_);
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_EQ(progress_.shows, 0);
    EXPECT_EQ(Read(file_), c.text);
    EXPECT_TRUE(WorkNames().empty());
  }
}

TEST_F(ConvertLineEndingsTest, TheCheckFlagsFilesWithoutUsableLineEnds) {
  const std::string block(70000, 'b');
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"empty", ""},
      {"no line feed at all", std::string(600, 'x')},
      {"a carriage return inside a line", Flagged(UnixText(12, 100))},
      {"a carriage return as the last character", UnixText(3, 100) + "\r"},
      {"a lone carriage return at the end of the check's block",
       block.substr(0, 65535) + "\rx\n" + block},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(file_, c.text);
    EXPECT_FALSE(LineEndsReadAsTheyAre(file_));
  }
  EXPECT_FALSE(LineEndsReadAsTheyAre(JoinPath(files_, "missing.xyz")));
}

TEST_F(ConvertLineEndingsTest, FirstScanLooksAt255Characters) {
  Write(file_, std::string(254, 'x') + "\ry\n");  // the carriage return is character 255
  Convert(file_);
  EXPECT_TRUE(dialogs_.messages.empty());

  Write(file_, std::string(255, 'x') + "\ry\n");  // character 256: too far for the first scan
  dialogs_.answers.push_back(Answer::No);
  Convert(file_);
  EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{kQuestion});
}

TEST_F(ConvertLineEndingsTest, QuestionAndNo) {
  const std::string text = Flagged(UnixText(12, 100));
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

TEST_F(ConvertLineEndingsTest, ConvertsAFlaggedFile) {
  const std::string text = Flagged(UnixText(12, 100));  // 1200 characters, 12 line feeds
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
  EXPECT_TRUE(WorkNames().empty());
  EXPECT_FALSE(FileExists(WorkFile()));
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
  const std::string text = Flagged(UnixText(120, 100));  // 12000 characters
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
  const std::string text =
      Flagged(UnixText(2000, 100));  // 200000 characters, read in several blocks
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

// Mixed line ends: a line that already ends in CR LF keeps it (it once became CR CR LF), also
// where the pair is split between two blocks of the conversion.
TEST_F(ConvertLineEndingsTest, LinesAlreadyEndedByCrLfAreLeftAlone) {
  const std::string text = Flagged(UnixText(5, 100)) + "tail\r\nend\r\n";
  Write(file_, text);
  Convert(file_);
  EXPECT_EQ(Read(file_), WithCrLf(Flagged(UnixText(5, 100))) + "tail\r\nend\r\n");
  EXPECT_EQ(StatusTail(), "Done - a total of 511 processed\nA total of 5 EOLs replaced");

  const std::string split = Flagged(UnixText(4, 100)) + std::string(65535 - 400, 'y') + "\r\n" +
                            "next\n";  // the CR closes the first block of 65536
  ASSERT_EQ(split[65535], '\r');
  Write(file_, split);
  RemoveFile(Backup());
  Convert(file_);
  EXPECT_EQ(Read(file_), WithCrLf(split));
  EXPECT_EQ(StatusTail(), "Done - a total of 65542 processed\nA total of 5 EOLs replaced");
}

// What the second scan makes of the start of a file that passed the first scan. Each text
// holds a carriage return within a line (or no line feed), so the check flags it.
TEST_F(ConvertLineEndingsTest, SecondScanCases) {
  const std::string pad(255, 'x');  // the first scan reads exactly these
  struct Case {
    const char* name;
    std::string text;
    const char* message;  // nullptr: converted
  };
  const Case cases[] = {
      {"empty file", "", kNoLineFeeds},
      {"first line of 300 ended by CR LF", std::string(300, 'q') + "\r\nx\r", kNoLineFeeds},
      {"tab", Flagged("a\tb\n" + UnixText(4, 100)), kBinary},
      {"byte 127", Flagged("a\x7f\n" + UnixText(4, 100)), kBinary},
      {"byte 233", Flagged("caf\xe9\n" + UnixText(4, 100)), kBinary},
      {"form feed", Flagged("a\n\x0c" + UnixText(4, 100)), kBinary},
      {"NUL is text", Flagged(std::string("a\0b\n", 4) + UnixText(4, 100)), nullptr},
      {"binary as character 257", "\n" + std::string(255, 'x') + "\x01\r", kBinary},
      {"binary as character 258 unseen", "\n" + std::string(256, 'x') + "\x01\r", nullptr},
      {"CR LF as characters 256 and 257", "\n" + std::string(254, 'x') + "\r\nx\r", kAlreadyDos},
      {"CR LF as characters 257 and 258", "\n" + pad + "\r\nx\r", kAlreadyDos},
      {"CR LF as characters 258 and 259", "\n" + pad + "x\r\nx\r", nullptr},
      {"tab after CR passed over", "\n" + std::string(254, 'x') + "\r\tmore\n", nullptr},
      {"CR as the last character", "\n" + std::string(254, 'x') + "\r", nullptr},
      {"no line feed at all", pad + pad, kNoLineFeeds},
      {"line feed only after 257", pad + "xx\nx\r", kNoLineFeeds},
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
  const std::string text = Flagged(UnixText(12, 100));
  Write(file_, text);
  fs::create_directory(Backup());  // fails for root too
  Convert(file_);
  EXPECT_EQ(dialogs_.Texts(),
            (std::vector<std::string>{kQuestion,
                                      "The file was not converted and is unchanged: the copy "
                                      "tempfile.tmp could not be made: it is a folder."}));
  EXPECT_EQ(dialogs_.messages.back().icon, MessageIcon::Exclamation);
  EXPECT_EQ(Read(file_), text);
  EXPECT_TRUE(fs::is_directory(Backup()));
  EXPECT_TRUE(WorkNames().empty());
  EXPECT_EQ(busy_.begins, 1);
}

TEST_F(ConvertLineEndingsTest, DiskFullWhileWritingTheWorkFile) {
  const std::string text = Flagged(UnixText(120, 100));  // 12000 bytes become 12120
  Write(file_, text);
  {
    FileSizeLimit limit(12050);
    Convert(file_);
  }
  ASSERT_EQ(dialogs_.messages.size(), 2u);
  EXPECT_EQ(dialogs_.messages[1].text,
            "The file was not converted and is unchanged: the work file tempfil2.tmp could not "
            "be written: File too large (error 27).");
  EXPECT_EQ(Read(file_), text);
  EXPECT_EQ(Read(Backup()), text);
  EXPECT_FALSE(FileExists(WorkFile()));
}

TEST_F(ConvertLineEndingsTest, RefusesToConvertItsOwnWorkFiles) {
  const std::string text = Flagged(UnixText(12, 100));
  const std::string refusal =
      "The file was not converted and is unchanged: tempfile.tmp beside it is the conversion's "
      "own copy.";
  const std::string workRefusal =
      "The file was not converted and is unchanged: tempfil2.tmp is the conversion's own work "
      "file.";
  for (const auto& [path, message] : {std::pair{Backup(), refusal}, {WorkFile(), workRefusal}}) {
    SCOPED_TRACE(path);
    Write(path, text);
    dialogs_.messages.clear();
    Convert(path);
    EXPECT_EQ(dialogs_.Texts(), (std::vector<std::string>{kQuestion, message}));
    EXPECT_EQ(Read(path), text);
    RemoveFile(path);
  }
  // Reached by a relative name too.
  Write("tempfile.tmp", text);
  dialogs_.messages.clear();
  Convert("tempfile.tmp");
  EXPECT_EQ(dialogs_.Texts(), (std::vector<std::string>{kQuestion, refusal}));
  EXPECT_EQ(Read("tempfile.tmp"), text);
}

// Links another user planted where the backup goes, in the current directory or beside the
// file, are never followed: the file they point at stays as it was. One in the current
// directory is not even looked at, since the backup goes beside the file.
TEST_F(ConvertLineEndingsTest, APlantedLinkForTheBackupIsNeverFollowed) {
  const std::string text = Flagged(UnixText(12, 100));
  const std::string victim = JoinPath(root_, "bashrc");
  Write(victim, "the user's own");
  ASSERT_EQ(::symlink(victim.c_str(), "tempfile.tmp"), 0);
  Write(file_, text);
  dialogs_.answers.push_back(Answer::Yes);
  Convert(file_);
  EXPECT_EQ(dialogs_.Texts(), (std::vector<std::string>{kQuestion, kComplete}));
  EXPECT_EQ(Read(file_), WithCrLf(text));
  EXPECT_EQ(Read(Backup()), text);

  RemoveFile(Backup());
  ASSERT_EQ(::symlink(victim.c_str(), Backup().c_str()), 0);
  Write(file_, text);
  dialogs_.messages.clear();
  dialogs_.answers.push_back(Answer::Yes);
  Convert(file_);
  EXPECT_EQ(dialogs_.Texts(),
            (std::vector<std::string>{kQuestion,
                                      "The file was not converted and is unchanged: the copy "
                                      "tempfile.tmp could not be made: it is a symbolic link, "
                                      "which is never written through."}));
  EXPECT_EQ(Read(file_), text);
  EXPECT_EQ(Read(victim), "the user's own");
}

// A file the user made read-only is never replaced (the rename beside it would have done so),
// and no copy is made for nothing.
TEST_F(ConvertLineEndingsTest, WriteProtectedFileIsNotConverted) {
  const std::string text = Flagged(UnixText(12, 100));
  Write(file_, text);
  ::chmod(file_.c_str(), 0444);
  dialogs_.answers.push_back(Answer::Yes);
  Convert(file_);
  EXPECT_EQ(dialogs_.Texts(),
            (std::vector<std::string>{kQuestion,
                                      "The file was not converted and is unchanged: it is "
                                      "write-protected, or you may not write it."}));
  EXPECT_EQ(Read(file_), text);
  struct stat info {};
  ::stat(file_.c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0444u);
  EXPECT_TRUE(WorkNames().empty());
  EXPECT_FALSE(FileExists(WorkFile()));
}

// Runs the conversion where read-only directories stop it and returns the texts of the
// messages it showed.
std::vector<std::string> ConvertAsUnprivileged(const std::string& path) {
  const std::optional<std::string> received = test::OutputAsUnprivileged([&] {
    ScriptedDialogs dialogs;
    RecordingProgress progress;
    CountingBusy busy;
    Ui ui{dialogs, progress, busy};
    ConvertLineEndings(path, ui);
    std::string out;
    for (const auto& text : dialogs.Texts()) out += text + '\0';
    if (busy.depth != 0 || progress.Visible()) out += std::string("state left behind") + '\0';
    return out;
  });
  if (!received) return {"child failed"};
  std::vector<std::string> texts;
  for (std::size_t start = 0, end; (end = received->find('\0', start)) != std::string::npos;
       start = end + 1)
    texts.push_back(received->substr(start, end - start));
  return texts;
}

TEST_F(ConvertLineEndingsTest, FileInAReadOnlyDirectoryStaysIntact) {
  const std::string text = Flagged(UnixText(12, 100));
  Write(file_, text);
  ::chmod(file_.c_str(), 0644);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(file_.c_str(), 65534, 65534), 0);  // the child's
  }
  ::chmod(root_.c_str(), 0755);
  ::chmod(work_.c_str(), 0777);
  ::chmod(files_.c_str(), 0555);
  EXPECT_EQ(ConvertAsUnprivileged(file_),
            (std::vector<std::string>{
                kQuestion,
                "The file was not converted and is unchanged: the copy tempfile.tmp could not be "
                "made: Permission denied (error 13)."}));
  EXPECT_EQ(Read(file_), text);
  EXPECT_FALSE(FileExists(Backup()));
  EXPECT_FALSE(FileExists(WorkFile()));
  EXPECT_EQ(fs::directory_iterator(files_)->path().filename(), "input.xyz");
}

// The current directory plays no part: one the user may not write does not stop the
// conversion, and nothing is written there.
TEST_F(ConvertLineEndingsTest, AReadOnlyCurrentDirectoryDoesNotMatter) {
  const std::string text = Flagged(UnixText(12, 100));
  Write(file_, text);
  ::chmod(file_.c_str(), 0644);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(file_.c_str(), 65534, 65534), 0);  // the child's
    ASSERT_EQ(::chown(files_.c_str(), 65534, 65534), 0);
  }
  ::chmod(root_.c_str(), 0755);
  ::chmod(files_.c_str(), 0755);
  ::chmod(work_.c_str(), 0555);
  EXPECT_EQ(ConvertAsUnprivileged(file_), (std::vector<std::string>{kQuestion, kComplete}));
  EXPECT_EQ(Read(file_), WithCrLf(text));
  EXPECT_EQ(Read(Backup()), text);
  EXPECT_TRUE(WorkNames().empty());
}

}  // namespace
}  // namespace quorvel
