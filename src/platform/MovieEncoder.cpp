#include "platform/MovieEncoder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// What ffmpeg wrote on its error output so far, added to `errors`.
void CollectErrors(QProcess& process, std::string& errors) {
  const QByteArray bytes = process.readAllStandardError();
  errors.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string FfmpegFailure(QProcess& process, std::string& errors) {
  CollectErrors(process, errors);
  const std::string line = LastLine(errors);
  if (!line.empty()) return "ffmpeg could not make the movie: " + line;
  if (process.exitStatus() == QProcess::CrashExit) return "ffmpeg stopped unexpectedly.";
  return "ffmpeg could not make the movie (it ended with status " +
         std::to_string(process.exitCode()) + ").";
}

// How long the writer waits on the pipe before it looks whether the movie was abandoned.
constexpr int kPollMs = 50;

// Writes the whole frame into ffmpeg's input; false when ffmpeg stopped or the movie was
// abandoned.
bool WriteFrame(QProcess& process, const std::vector<char>& frame, const std::atomic<bool>& stop) {
  process.write(frame.data(), static_cast<qint64>(frame.size()));
  while (process.bytesToWrite() > 0) {
    if (stop.load()) return false;
    if (!process.waitForBytesWritten(kPollMs) && process.state() != QProcess::Running) return false;
  }
  return process.state() == QProcess::Running;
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

void MovieEncoder::RemoveTemporary() {
  if (!temporary_.empty()) RemoveFile(temporary_);
  temporary_.clear();
}

void MovieEncoder::Feed(std::vector<std::string> args) {
  // The process lives and dies in this thread: a QProcess is used by one thread only.
  QProcess process;
  QStringList arguments;
  for (const std::string& a : args) arguments << QFile::decodeName(a.c_str());
  process.setProcessChannelMode(QProcess::SeparateChannels);
  process.setStandardOutputFile(QProcess::nullDevice());
  process.start(QFile::decodeName(encoding_.program.c_str()), arguments);
  const bool started = process.waitForStarted(-1);
  {
    const std::lock_guard lock(mutex_);
    feeding_ = started ? Feeding::Running : Feeding::Failed;
  }
  changed_.notify_all();
  if (!started) return;

  std::string errors;
  bool ok = true;
  for (;;) {
    Frame frame;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return !queued_.empty() || ended_ || abandoned_.load(); });
      if (abandoned_.load() || queued_.empty()) break;
      frame = std::move(queued_.front());
      queued_.pop_front();
    }
    ok = WriteFrame(process, frame, abandoned_);
    {
      const std::lock_guard lock(mutex_);
      spare_.push_back(std::move(frame));
    }
    changed_.notify_all();
    if (!ok) break;
  }

  Feeding outcome = Feeding::Failed;
  std::string failure;
  if (abandoned_.load()) {
    process.kill();
    process.waitForFinished(-1);
  } else {
    if (ok) process.closeWriteChannel();
    process.waitForFinished(-1);
    if (ok && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
      outcome = Feeding::Finished;
    else
      failure = FfmpegFailure(process, errors);
  }
  {
    const std::lock_guard lock(mutex_);
    feeding_ = outcome;
    failure_ = std::move(failure);
  }
  changed_.notify_all();
}

bool MovieEncoder::Start() {
  error_.clear();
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
  abandoned_ = false;
  ended_ = false;
  feeding_ = Feeding::Starting;
  queued_.clear();
  // A QThread rather than a bare thread: the process's notifiers need its event dispatcher.
  writer_.reset(
      QThread::create(&MovieEncoder::Feed, this, EncoderArguments(encoding_, temporary_)));
  writer_->start();
  bool started = false;
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return feeding_ != Feeding::Starting; });
    started = feeding_ == Feeding::Running;
  }
  if (!started) {
    const std::string program = encoding_.program;
    return Fail("The movie needs ffmpeg, which could not be started (" + program +
                " was not found or cannot run). Install ffmpeg and try again.");
  }
  return true;
}

bool MovieEncoder::AddFrame(const QImage& frame) {
  if (!writer_ || ended_) return false;
  const QImage pixels =
      frame.format() == QImage::Format_RGB32 ? frame : frame.convertToFormat(QImage::Format_RGB32);
  if (pixels.width() != encoding_.width || pixels.height() != encoding_.height)
    return Fail("A frame of the movie has the wrong size.");
  const auto rowBytes = static_cast<std::size_t>(encoding_.width) * 4;
  const auto t0 = Clock::now();
  Frame copy;
  bool running = true;
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock,
                  [&] { return feeding_ != Feeding::Running || queued_.size() < kQueuedFrames; });
    running = feeding_ == Feeding::Running;
    if (running && !spare_.empty()) {
      copy = std::move(spare_.back());
      spare_.pop_back();
    }
  }
  wait_ += Clock::now() - t0;
  if (!running) {
    Stop();
    const std::string failure = failure_;
    return Fail(failure);
  }
  copy.resize(rowBytes * static_cast<std::size_t>(pixels.height()));
  for (int y = 0; y < pixels.height(); ++y) {
    std::memcpy(copy.data() + rowBytes * static_cast<std::size_t>(y), pixels.constScanLine(y),
                rowBytes);
  }
  {
    const std::lock_guard lock(mutex_);
    queued_.push_back(std::move(copy));
  }
  changed_.notify_all();
  return true;
}

void MovieEncoder::Stop() {
  if (!writer_) return;
  writer_->wait();
  writer_.reset();
}

bool MovieEncoder::Finish() {
  if (!writer_ || ended_) return false;
  const auto t0 = Clock::now();
  {
    const std::lock_guard lock(mutex_);
    ended_ = true;
  }
  changed_.notify_all();
  Stop();
  wait_ += Clock::now() - t0;
  if (feeding_ != Feeding::Finished) {
    const std::string failure = failure_;
    return Fail(failure);
  }
  struct stat made {};
  if (::stat(temporary_.c_str(), &made) != 0 || made.st_size == 0)
    return Fail("ffmpeg ended without writing the movie " + encoding_.target + ".");
  if (const FileError error = CopyFileAtomically(temporary_, encoding_.target))
    return Fail(WriteFailed(error));
  RemoveTemporary();
  return true;
}

void MovieEncoder::Abandon() {
  {
    const std::lock_guard lock(mutex_);
    abandoned_ = true;
  }
  changed_.notify_all();
  Stop();
  {
    const std::lock_guard lock(mutex_);
    queued_.clear();
    ended_ = true;
  }
  RemoveTemporary();
}

}  // namespace quorvel
