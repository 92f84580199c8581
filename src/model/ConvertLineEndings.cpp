#include "model/ConvertLineEndings.h"

#include <cstdint>
#include <string_view>

#include "model/numbers.h"
#include "platform/Files.h"

namespace quorvel {
namespace {

// The first scan stops once more than 254 characters were read, the second once more than
// 256 were; a carriage return at the end of the second may pull in one more.
constexpr std::size_t kFirstScanLimit = 254;
constexpr std::size_t kSecondScanLimit = 256;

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

std::string NotConverted(std::string_view reason, const FileError& error) {
  std::string text = "The file was not converted and is unchanged: ";
  text += reason;
  if (error) text += " (error " + IntegerText(error.number) + ")";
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
    failure = NotConverted("its copy tempfile.tmp could not be read", e);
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
  while (std::size_t n = in.Read(block.data(), block.size())) {
    converted.clear();
    std::string_view rest(block.data(), n);
    while (!rest.empty()) {
      std::size_t lf = rest.find(kLineFeed);
      converted.append(rest.substr(0, lf));
      if (lf == std::string_view::npos) break;
      converted += "\r\n";
      ++counts.replaced;
      rest.remove_prefix(lf + 1);
    }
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
    failure = NotConverted("its copy tempfile.tmp could not be read", e);
    return false;
  }
  if (!out.Close()) {
    failure = NotConverted("the work file tempfil2.tmp could not be written", out.Error());
    return false;
  }
  return true;
}

}  // namespace

void ConvertLineEndings(const std::string& path, Ui& ui) {
  FileContents start = ReadFileStart(path, kFirstScanLimit + 1);
  if (start.error || FirstScanFindsCarriageReturn(start.bytes)) return;

  if (!ui.dialogs.AskYesNo(kQuestion)) return;
  StatusWindowShown status(ui.progress);

  start = ReadFileStart(path, kSecondScanLimit + 2);
  if (start.error) {
    ui.dialogs.Warn(NotConverted("it could not be read", start.error));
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

  const std::string directory = CurrentDirectory();
  const std::string backup = JoinPath(directory, kLineEndingsBackupName);
  const std::string work = JoinPath(directory, kLineEndingsWorkName);
  // Converting one of the work files in place would overwrite or delete the user's file.
  if (SameFile(path, backup) || SameFile(path, work)) {
    ui.dialogs.Warn(NotConverted(
        "tempfile.tmp and tempfil2.tmp in the current directory are the conversion's own work "
        "files",
        {}));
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
