#pragma once
// Movies made by ffmpeg from frames piped to it as raw pixels: H.264 in MP4 (yuv420p, which
// every player and slide program plays) or an animated GIF with generated palettes that
// loops. No frame file is written anywhere. The movie is written beside its target under a
// temporary name only the user may read, and put in the target's place by the one safe
// replace only when ffmpeg has finished it and it is not empty, so a cancelled or failed
// movie leaves no partial file, and an existing file of that name stays as it was.

#include <QImage>
#include <QProcess>
#include <chrono>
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

class MovieEncoder {
 public:
  explicit MovieEncoder(MovieEncoding encoding);
  ~MovieEncoder();  // a movie not finished is abandoned
  MovieEncoder(const MovieEncoder&) = delete;
  MovieEncoder& operator=(const MovieEncoder&) = delete;

  // Reserves the temporary file and starts ffmpeg; false with Error() set.
  bool Start();
  // Hands one frame (Format_RGB32 of the encoding's size) to ffmpeg; false with Error() set
  // when ffmpeg has stopped. Returns once ffmpeg has taken the whole frame.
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

 private:
  bool Fail(const std::string& reason);
  std::string WriteFailed(const FileError& error) const;
  std::string FfmpegFailure();
  void CollectErrors();
  void RemoveTemporary();

  MovieEncoding encoding_;
  QProcess process_;
  std::string temporary_;
  std::string errors_;  // what ffmpeg wrote on its error output
  std::string error_;
  bool running_ = false;
  std::chrono::duration<double> wait_{0};
};

}  // namespace quorvel
