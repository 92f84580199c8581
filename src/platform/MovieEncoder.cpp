#include "platform/MovieEncoder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/FileErrorText.h"
#include "platform/Files.h"

namespace quorvel {
namespace {

using Clock = std::chrono::steady_clock;

// The bytes of a Format_RGB32 pixel in memory, as ffmpeg names such a layout.
const char* RawPixelFormat() {
  return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "bgr0" : "0rgb";
}

std::string Dimensions(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

// The last line of text that holds more than blanks.
std::string LastLine(const std::string& text) {
  std::size_t end = text.size();
  while (end > 0) {
    const std::size_t start = text.find_last_of("\r\n", end - 1);
    const std::size_t from = start == std::string::npos ? 0 : start + 1;
    std::string line = text.substr(from, end - from);
    if (line.find_first_not_of(" \t") != std::string::npos) return line;
    if (start == std::string::npos) break;
    end = start;
  }
  return {};
}

// A new file beside `target`, named after it, that only this movie uses.
std::string ReserveTemporary(const std::string& target, FileError& error) {
  const std::filesystem::path path(target);
  std::string name = path.filename().string();
  std::string pattern = JoinPath(path.parent_path().string(), "." + name + ".XXXXXX.part");
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = ::mkstemps(buffer.data(), 5);
  if (fd < 0) {
    error = ClassifyErrno(errno);
    return {};
  }
  // It stays the user's alone (0600) while ffmpeg writes it; the finished movie is put in the
  // target's place by the one safe replace, which gives it the target's permissions.
  ::close(fd);
  return buffer.data();
}

}  // namespace

std::string FfmpegFileName(const std::string& path) {
  return path.starts_with('/') || path.starts_with("./") ? path : "./" + path;
}

std::optional<MovieFormat> MovieFormatOf(const std::string& path) {
  if (HasExtension(path, ".mp4")) return MovieFormat::Mp4;
  if (HasExtension(path, ".gif")) return MovieFormat::Gif;
  return std::nullopt;
}

std::vector<std::string> EncoderArguments(const MovieEncoding& e, const std::string& output) {
  std::vector<std::string> args = {"-hide_banner",
                                   "-nostats",
                                   "-loglevel",
                                   "error",
                                   "-y",
                                   "-f",
                                   "rawvideo",
                                   "-pix_fmt",
                                   RawPixelFormat(),
                                   "-s",
                                   Dimensions(e.width, e.height),
                                   "-framerate",
                                   std::to_string(e.fps),
                                   "-i",
                                   "pipe:0",
                                   "-an"};
  if (e.format == MovieFormat::Mp4) {
    args.insert(args.end(), {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-crf", "18", "-movflags",
                             "+faststart", "-f", "mp4"});
  } else {
    // One palette per frame keeps the colours true without holding the whole movie in memory.
    args.insert(args.end(),
                {"-filter_complex",
                 "[0:v]split[a][b];[a]palettegen=stats_mode=single[p];[b][p]paletteuse=new=1",
                 "-loop", "0", "-f", "gif"});
  }
  args.push_back(FfmpegFileName(output));
  return args;
}

MovieEncoder::MovieEncoder(MovieEncoding encoding) : encoding_(std::move(encoding)) {}

MovieEncoder::~MovieEncoder() { Abandon(); }

std::string MovieEncoder::WriteFailed(const FileError& error) const {
  return CannotWriteText("movie", encoding_.target, error);
}

bool MovieEncoder::Fail(const std::string& reason) {
  error_ = reason;
  Abandon();
  return false;
}

void MovieEncoder::CollectErrors() {
  const QByteArray bytes = process_.readAllStandardError();
  errors_.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string MovieEncoder::FfmpegFailure() {
  CollectErrors();
  const std::string line = LastLine(errors_);
  if (!line.empty()) return "ffmpeg could not make the movie: " + line;
  if (process_.exitStatus() == QProcess::CrashExit) return "ffmpeg stopped unexpectedly.";
  return "ffmpeg could not make the movie (it ended with status " +
         std::to_string(process_.exitCode()) + ").";
}

void MovieEncoder::RemoveTemporary() {
  if (!temporary_.empty()) RemoveFile(temporary_);
  temporary_.clear();
}

bool MovieEncoder::Start() {
  error_.clear();
  errors_.clear();
  FileError reason;
  // A write-protected movie is never replaced, as no file of the program's is.
  if (const FileError refused = CheckMayReplace(encoding_.target)) {
    error_ = WriteFailed(refused);
    return false;
  }
  temporary_ = ReserveTemporary(encoding_.target, reason);
  if (temporary_.empty()) {
    error_ = WriteFailed(reason);
    return false;
  }
  QStringList args;
  for (const std::string& a : EncoderArguments(encoding_, temporary_))
    args << QFile::decodeName(a.c_str());
  process_.setProcessChannelMode(QProcess::SeparateChannels);
  process_.setStandardOutputFile(QProcess::nullDevice());
  process_.start(QFile::decodeName(encoding_.program.c_str()), args);
  if (!process_.waitForStarted(-1)) {
    const std::string program = encoding_.program;
    return Fail("The movie needs ffmpeg, which could not be started (" + program +
                " was not found or cannot run). Install ffmpeg and try again.");
  }
  running_ = true;
  return true;
}

bool MovieEncoder::AddFrame(const QImage& frame) {
  if (!running_) return false;
  const QImage pixels =
      frame.format() == QImage::Format_RGB32 ? frame : frame.convertToFormat(QImage::Format_RGB32);
  if (pixels.width() != encoding_.width || pixels.height() != encoding_.height)
    return Fail("A frame of the movie has the wrong size.");
  const qint64 rowBytes = static_cast<qint64>(encoding_.width) * 4;
  const auto t0 = Clock::now();
  if (pixels.bytesPerLine() == rowBytes) {
    process_.write(reinterpret_cast<const char*>(pixels.constBits()), rowBytes * pixels.height());
  } else {
    for (int y = 0; y < pixels.height(); ++y)
      process_.write(reinterpret_cast<const char*>(pixels.constScanLine(y)), rowBytes);
  }
  // The whole frame goes into the pipe before the next is drawn: bytes left in the queue are
  // only written while this waits, so ffmpeg would sit idle through the next drawing.
  bool ok = true;
  while (process_.bytesToWrite() > 0) {
    if (!process_.waitForBytesWritten(-1)) {
      ok = false;
      break;
    }
  }
  if (ok && process_.state() != QProcess::Running) ok = false;
  wait_ += Clock::now() - t0;
  if (!ok) {
    process_.waitForFinished(-1);
    return Fail(FfmpegFailure());
  }
  return true;
}

bool MovieEncoder::Finish() {
  if (!running_) return false;
  const auto t0 = Clock::now();
  while (process_.bytesToWrite() > 0 && process_.waitForBytesWritten(-1)) {
  }
  process_.closeWriteChannel();
  process_.waitForFinished(-1);
  wait_ += Clock::now() - t0;
  running_ = false;
  if (process_.exitStatus() != QProcess::NormalExit || process_.exitCode() != 0)
    return Fail(FfmpegFailure());
  struct stat made {};
  if (::stat(temporary_.c_str(), &made) != 0 || made.st_size == 0)
    return Fail("ffmpeg ended without writing the movie " + encoding_.target + ".");
  if (const FileError error = CopyFileAtomically(temporary_, encoding_.target))
    return Fail(WriteFailed(error));
  RemoveTemporary();
  return true;
}

void MovieEncoder::Abandon() {
  if (process_.state() != QProcess::NotRunning) {
    process_.kill();
    process_.waitForFinished(-1);
  }
  running_ = false;
  RemoveTemporary();
}

}  // namespace quorvel
