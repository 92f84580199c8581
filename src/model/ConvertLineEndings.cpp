#include "model/ConvertLineEndings.h"

#include <cstdint>
#include <string_view>

#include "model/numbers.h"
#include "platform/FileErrorText.h"
#include "platform/Files.h"
#include "platform/WorkFolder.h"

namespace quorvel {
namespace {

// The first scan stops once more than 254 characters were read, the second once more than
// 256 were; a carriage return at the end of the second may pull in one more.
constexpr std::size_t kFirstScanLimit = 254;
constexpr std::size_t kSecondScanLimit = 256;

constexpr char kBinary[] = "Input file is in binary format and can't be converted";
constexpr char kAlreadyDos[] =
    "Input file already contains correct dos format, i.e. 'chr(10) chr(13)' already present.";
constexpr char kNoLineFeeds[] =
    "Input file contains no 'chr(10)'s, therefore it can't be converted.";
constexpr char kComplete[] = "Conversion complete.";

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';

bool IsBinary(unsigned char c) {
  return (c >= 1 && c <= 9) || c == 11 || c == 12 || (c >= 14 && c <= 31) || c >= 127;
}

// True when a carriage return lies within the characters the first scan reads.
bool FirstScanFindsCarriageReturn(std::string_view start) {
  std::size_t read = 0;
  for (char c : start) {
    ++read;
    if (c == kCarriageReturn) return true;
    if (read > kFirstScanLimit) break;
  }
  return false;
}

enum class SecondScan { Binary, AlreadyDos, NoLineFeed, Convertible };

SecondScan ClassifyStart(std::string_view start) {
  bool lineFeed = false;
  std::size_t i = 0;
  while (i < start.size() && i <= kSecondScanLimit) {
    unsigned char c = static_cast<unsigned char>(start[i++]);
    if (IsBinary(c)) return SecondScan::Binary;
    if (c == kCarriageReturn) {
      // The character after a carriage return is read at once and not classified itself.
      if (i < start.size() && start[i++] == kLineFeed) return SecondScan::AlreadyDos;
    } else if (c == kLineFeed) {
      lineFeed = true;
    }
  }
  return lineFeed ? SecondScan::Convertible : SecondScan::NoLineFeed;
}

// Hides the status window on every way out once the conversion has shown it.
class StatusWindowShown {
 public:
  explicit StatusWindowShown(Progress& progress) : progress_(progress) {
    progress_.Show();
    progress_.Report(progress_.Text() + "\n");
  }
  ~StatusWindowShown() { progress_.Hide(); }
  StatusWindowShown(const StatusWindowShown&) = delete;
  StatusWindowShown& operator=(const StatusWindowShown&) = delete;

 private:
  Progress& progress_;
};

// `step` says what failed; the error, read or written, says why.
std::string NotConverted(std::string_view step, const FileError& error,
                         FileUse use = FileUse::Write) {
  std::string text = "The file was not converted and is unchanged: ";
  text += step;
  if (error) text += ": " + FileErrorReason(error, use);
  return text + ".";
}

struct Counts {
  std::uint64_t processed = 0;
  std::uint64_t replaced = 0;
};

// Writes the converted text of `backup` to `work`; the reason for the warning on failure.
bool WriteConverted(const std::string& backup, const std::string& work, Progress& progress,
                    Counts& counts, std::string& failure) {
  ByteReader in;
  if (FileError e = in.Open(backup)) {
    failure = NotConverted("its copy tempfile.tmp could not be read", e, FileUse::Read);
    return false;
  }
  const std::uint64_t total = in.Size();
  TextWriter out;
  if (FileError e = out.Open(work)) {
    failure = NotConverted("the work file tempfil2.tmp could not be written", e);
    return false;
  }
  std::string block(1 << 16, '\0');
  std::string converted;
  converted.reserve(block.size() * 2);
  constexpr std::uint64_t kInterval = kLineEndingsProgressInterval;
  // The character before the block, so a CR LF split between two blocks stays as it is.
  char previous = '\0';
  while (std::size_t n = in.Read(block.data(), block.size())) {
    converted.clear();
    std::string_view rest(block.data(), n);
    while (!rest.empty()) {
      std::size_t lf = rest.find(kLineFeed);
      converted.append(rest.substr(0, lf));
      if (lf == std::string_view::npos) break;
      const char before = lf > 0 ? rest[lf - 1] : previous;
      if (before == kCarriageReturn) {
        converted += kLineFeed;  // a line that already ends in CR LF is left alone
      } else {
        converted += "\r\n";
        ++counts.replaced;
      }
      previous = kLineFeed;
      rest.remove_prefix(lf + 1);
    }
    previous = block[n - 1];
    // Every multiple of the interval passed within this block shows its own percentage.
    const std::uint64_t before = counts.processed;
    counts.processed += n;
    for (std::uint64_t mark = (before / kInterval + 1) * kInterval; mark <= counts.processed;
         mark += kInterval)
      progress.Report("percentage processed = " +
                      IntegerText(static_cast<std::int64_t>(total > 0 ? mark * 100 / total : 0)));
    out.Write(converted);
    if (!out.Ok()) break;
  }
  if (FileError e = in.Error()) {
    failure = NotConverted("its copy tempfile.tmp could not be read", e, FileUse::Read);
    return false;
  }
  if (!out.Close()) {
    failure = NotConverted("the work file tempfil2.tmp could not be written", out.Error());
    return false;
  }
  return true;
}

}  // namespace

bool LineEndsReadAsTheyAre(const std::string& path) {
  ByteReader in;
  if (in.Open(path)) return false;
  std::string block(1 << 16, '\0');
  bool lineFeed = false;
  bool pendingCarriageReturn = false;  // the block before ended in a carriage return
  while (std::size_t n = in.Read(block.data(), block.size())) {
    const std::string_view text(block.data(), n);
    if (pendingCarriageReturn && text.front() != kLineFeed) return false;
    if (!lineFeed) lineFeed = text.find(kLineFeed) != std::string_view::npos;
    for (std::size_t cr = text.find(kCarriageReturn); cr != std::string_view::npos;
         cr = text.find(kCarriageReturn, cr + 1)) {
      if (cr + 1 < n && text[cr + 1] != kLineFeed) return false;
    }
    pendingCarriageReturn = text.back() == kCarriageReturn;
  }
  return !in.Error() && lineFeed && !pendingCarriageReturn;
}

void ConvertLineEndings(const std::string& path, Ui& ui) {
  FileContents start = ReadFileStart(path, kFirstScanLimit + 1);
  if (start.error || FirstScanFindsCarriageReturn(start.bytes)) return;
  if (LineEndsReadAsTheyAre(path)) return;

  if (!ui.dialogs.AskYesNo(kLineEndingsQuestion)) return;
  StatusWindowShown status(ui.progress);

  start = ReadFileStart(path, kSecondScanLimit + 2);
  if (start.error) {
    ui.dialogs.Warn(NotConverted("it could not be read", start.error, FileUse::Read));
    return;
  }
  switch (ClassifyStart(start.bytes)) {
    case SecondScan::Binary:
      ui.dialogs.Inform(kBinary);
      return;
    case SecondScan::AlreadyDos:
      ui.dialogs.Inform(kAlreadyDos);
      return;
    case SecondScan::NoLineFeed:
      ui.dialogs.Inform(kNoLineFeeds);
      return;
    case SecondScan::Convertible:
      break;
  }

  // The backup is the user's, kept beside the file it is a copy of; the work file is the
  // program's own. The backup is made by the one safe replace, so a link planted in its place
  // is refused, never followed.
  const std::size_t slash = path.rfind('/');
  const std::string backup =
      JoinPath(slash == std::string::npos ? std::string() : path.substr(0, slash + 1),
               kLineEndingsBackupName);
  const std::string work = WorkFilePath(kLineEndingsWorkName);
  // Converting one of the work files in place would overwrite or delete the user's file.
  if (SameFile(path, backup)) {
    ui.dialogs.Warn(NotConverted("tempfile.tmp beside it is the conversion's own copy", {}));
    return;
  }
  if (SameFile(path, work)) {
    ui.dialogs.Warn(NotConverted("tempfil2.tmp is the conversion's own work file", {}));
    return;
  }
  // A file the user may not write is never replaced, nor is a copy made for nothing.
  if (const FileError e = CheckMayReplace(path)) {
    ui.dialogs.Warn(NotConverted(FileErrorReason(e, FileUse::Write), {}));
    return;
  }

  Counts counts;
  std::string failure;
  {
    // The hourglass goes before any message is shown.
    BusyPointer busy(ui.busy);
    if (FileError e = CopyFileAtomically(path, backup))
      failure = NotConverted("the copy tempfile.tmp could not be made", e);
    else if (!WriteConverted(backup, work, ui.progress, counts, failure))
      RemoveFile(work);
  }
  if (!failure.empty()) {
    ui.dialogs.Warn(failure);
    return;
  }
  // The converted text replaces the file in one rename, so the file is either wholly old or
  // wholly new.
  if (FileError e = CopyFileAtomically(work, path)) {
    RemoveFile(work);
    ui.dialogs.Warn(NotConverted("the converted text could not replace it", e));
    return;
  }
  RemoveFile(work);

  ui.progress.Report(ui.progress.Text() + "\nDone - a total of " +
                     IntegerText(static_cast<std::int64_t>(counts.processed)) + " processed\n" +
                     "A total of " + IntegerText(static_cast<std::int64_t>(counts.replaced)) +
                     " EOLs replaced");
  ui.dialogs.Inform(kComplete);
}

}  // namespace quorvel
