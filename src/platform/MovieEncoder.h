#pragma once
// Movies made by ffmpeg from frames piped to it as raw pixels: H.264 in MP4 (yuv420p, which
// every player and slide program plays) or an animated GIF with generated palettes that
// loops. No frame file is written anywhere. The movie is written beside its target under a
// temporary name only the user may read, and put in the target's place by the one safe
// replace only when ffmpeg has finished it and it is not empty, so a cancelled or failed
// movie leaves no partial file, and an existing file of that name stays as it was.

#include <QImage>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/Files.h"

namespace quorvel {

enum class MovieFormat { Mp4, Gif };

// The format a file name asks for by its extension (".mp4", ".gif", any case); none for others.
std::optional<MovieFormat> MovieFormatOf(const std::string& path);

struct MovieEncoding {
  std::string target;  // the movie file
  MovieFormat format = MovieFormat::Mp4;
  int width = 2, height = 2;  // even for MP4, whose colour planes are half size
  int fps = 25;
  std::string program = "ffmpeg";  // a name looked up on the PATH, or a path
};

// A file name as ffmpeg must be given it: a relative one gets "./" before it, so that neither
// a leading "-" nor a first folder with a colon ("pipe:x/old.gif") is read as an option or a
// protocol.
std::string FfmpegFileName(const std::string& path);

// The arguments that make `program` read width x height frames of 32-bit pixels
// (Format_RGB32) on its standard input and write the movie to `output`.
std::vector<std::string> EncoderArguments(const MovieEncoding& encoding, const std::string& output);

// ffmpeg is fed by a thread of its own from a small queue of finished frames, so the next
// frame is drawn while ffmpeg encodes the last; the frames reach it whole and in order.
class MovieEncoder {
 public:
  explicit MovieEncoder(MovieEncoding encoding);
  ~MovieEncoder();  // a movie not finished is abandoned
  MovieEncoder(const MovieEncoder&) = delete;
  MovieEncoder& operator=(const MovieEncoder&) = delete;

  // Reserves the temporary file and starts ffmpeg; false with Error() set.
  bool Start();
  // Queues a copy of one frame (Format_RGB32 of the encoding's size) for ffmpeg, waiting while
  // the queue is full; false with Error() set once ffmpeg has stopped.
  bool AddFrame(const QImage& frame);
  // Ends the input, waits for ffmpeg and renames the movie over the target; false with
  // Error() set, and then nothing is left of the movie.
  bool Finish();
  // Stops ffmpeg and removes what it wrote.
  void Abandon();

  // Why the movie could not be made; for ffmpeg's own failures its last error line.
  const std::string& Error() const { return error_; }
  // Time spent waiting for ffmpeg to take frames and to finish.
  std::chrono::duration<double> WaitTime() const { return wait_; }

  // Frames waiting for ffmpeg besides the one it is taking: the next is drawn meanwhile.
  static constexpr std::size_t kQueuedFrames = 1;

 private:
  using Frame = std::vector<char>;
  enum class Feeding { Starting, Running, Finished, Failed };

  bool Fail(const std::string& reason);
  std::string WriteFailed(const FileError& error) const;
  void Feed(std::vector<std::string> args);  // the writer thread: all of ffmpeg's process
  void Stop();                               // waits for the writer thread to end
  void RemoveTemporary();

  MovieEncoding encoding_;
  std::string temporary_;
  std::string error_;
  std::chrono::duration<double> wait_{0};
  std::unique_ptr<QThread> writer_;
  std::atomic<bool> abandoned_{false};  // read by the writer between its writes

  // Shared with the writer thread, under mutex_.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Frame> queued_;
  std::vector<Frame> spare_;  // written frames, reused for the next ones
  bool ended_ = false;        // no more frames will come
  Feeding feeding_ = Feeding::Starting;
  std::string failure_;  // why the writer stopped, for Failed
};

}  // namespace quorvel
