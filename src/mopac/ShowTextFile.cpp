#include "mopac/ShowTextFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "model/numbers.h"
#include "platform/FileErrorText.h"
#include "platform/Files.h"

namespace quorvel {
namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0 when there is none
// (overlong forms, surrogates and code points beyond U+10FFFF included).
std::size_t Utf8SequenceLength(std::string_view s) {
  const auto at = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b = at(0);
  if (b < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (s.size() < length || at(1) < low || at(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (!IsContinuation(at(i))) return 0;
  return length;
}

// The longest raw line part that can hold the shown characters: no character takes more
// than four bytes.
constexpr std::size_t KeptBytes(std::int32_t limit) { return static_cast<std::size_t>(limit) * 4; }

// Lines of a file read a block at a time; only the start of each line is kept.
class LineSource {
 public:
  FileError Open(const std::string& path) { return reader_.Open(path); }
  FileError Error() const { return reader_.Error(); }

  bool AtEnd() { return !Fill(); }

  // The next line without its LF (and without a CR right before the LF), cut to `keep`
  // bytes; the rest of the line is passed over.
  void ReadLine(std::string& kept, std::size_t keep) {
    kept.clear();
    std::size_t total = 0;
    bool ended = false;
    while (!ended && Fill()) {
      const char* start = buffer_.data() + pos_;
      const std::size_t available = length_ - pos_;
      const void* lf = std::memchr(start, '\n', available);
      const std::size_t piece =
          lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - start) : available;
      if (kept.size() < keep) kept.append(start, std::min(piece, keep - kept.size()));
      total += piece;
      pos_ += piece;
      if (lf) {
        ++pos_;
        ended = true;
      }
    }
    if (ended && kept.size() == total && !kept.empty() && kept.back() == '\r') kept.pop_back();
  }

 private:
  bool Fill() {
    if (pos_ < length_) return true;
    if (finished_) return false;
    length_ = reader_.Read(buffer_.data(), buffer_.size());
    pos_ = 0;
    if (length_ == 0) finished_ = true;
    return length_ > 0;
  }

  ByteReader reader_;
  std::vector<char> buffer_ = std::vector<char>(1 << 16);
  std::size_t pos_ = 0, length_ = 0;
  bool finished_ = false;
};

}  // namespace

CutLine CutDisplayLine(std::string_view line, std::int32_t limit) {
  CutLine cut;
  std::size_t i = 0;
  while (i < line.size() && cut.length < limit) {
    const std::size_t n = Utf8SequenceLength(line.substr(i));
    if (n > 0) {
      cut.text.append(line.substr(i, n));
      i += n;
    } else {
      // A stray byte is the Latin-1 character of that code.
      const auto b = static_cast<unsigned char>(line[i]);
      cut.text.push_back(static_cast<char>(0xC0 | (b >> 6)));
      cut.text.push_back(static_cast<char>(0x80 | (b & 0x3F)));
      ++i;
    }
    ++cut.length;
  }
  return cut;
}

TextViewOutcome ShowTextFile(const std::string& path, std::int32_t chunkLimit, Dialogs& dialogs,
                             TextChunkViewer& viewer) {
  const std::int32_t limit = std::max<std::int32_t>(chunkLimit, 1);
  LineSource file;
  if (const FileError error = file.Open(path)) {
    switch (error.kind) {
      case FileErrorClass::BadName:
        dialogs.Inform(kTextViewBadName);
        return TextViewOutcome::Done;
      case FileErrorClass::NotFound:
        dialogs.Inform(kTextViewNotFound);
        return TextViewOutcome::Done;
      case FileErrorClass::NotAFile:
        dialogs.Inform(CannotReadText("file", path, error));
        return TextViewOutcome::Done;
      default:
        dialogs.Inform("Error " + IntegerText(error.number) + " has occurred.");
        return TextViewOutcome::EndProgram;
    }
  }

  std::string raw, chunk;
  while (!file.AtEnd()) {
    chunk.clear();
    std::int64_t count = 0;
    while (!file.AtEnd() && count < limit) {
      file.ReadLine(raw, KeptBytes(kTextViewLineLimit));
      const CutLine cut = CutDisplayLine(raw);
      chunk += cut.text;
      chunk += "\r\n";
      count += cut.length;
    }
    const bool continueEnabled = count >= limit || !file.AtEnd();
    if (!viewer.ShowChunk(chunk, continueEnabled)) break;
  }
  if (const FileError error = file.Error())
    dialogs.Inform("Error " + IntegerText(error.number) + " has occurred.");
  return TextViewOutcome::Done;
}

}  // namespace quorvel
