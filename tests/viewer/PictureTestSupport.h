#pragma once
// What the picture and movie tests share: a structure loaded from XYZ text as the viewer
// loads it, the screen's drawing of it, the centre of the pixels of one colour, and running
// ffmpeg's tools with an argument list.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <cmath>
#include <string>
#include <vector>

#include "common/SessionUnderTest.h"
#include "common/TempFiles.h"
#include "model/LoadHooks.h"
#include "model/LoadStructureFile.h"
#include "platform/ImageCanvas.h"
#include "viewer/Picture.h"

namespace quorvel::test {

struct LoadedSession : test::SessionUnderTest<> {
  test::TempDir dir;

  // Loads `xyz` as the viewer loads a file; fails the test when the load fails.
  void Load(const std::string& xyz) {
    app.CurrentFile = dir.Write("molecule.xyz", xyz);
    NoLoadHooks hooks;
    ASSERT_TRUE(LoadStructureFile(app, ui, hooks));
  }
};

// The screen's drawing of the current step: the drawing area at its design size.
inline QImage ScreenDrawing(StructureModel& model, const DisplaySettings& settings) {
  const LogicalFrame screen = DesignScreenFrame(model);
  ImageCanvas canvas(screen.pixelWidth, screen.pixelHeight);
  canvas.SetCoordinates(screen.left, screen.top, screen.width, screen.height);
  DrawStructure(model, settings, canvas);
  return canvas.Image().copy();
}

struct Blob {
  double x = NAN, y = NAN;  // centre of the pixels
  int pixels = 0;
};

// The pixels close to `colour` (each component within `tolerance`).
inline Blob FindColour(const QImage& image, Colour colour, int tolerance = 40) {
  Blob b;
  double sx = 0, sy = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (std::abs(qRed(p) - RedOf(colour)) <= tolerance &&
          std::abs(qGreen(p) - GreenOf(colour)) <= tolerance &&
          std::abs(qBlue(p) - BlueOf(colour)) <= tolerance) {
        sx += x + 0.5;
        sy += y + 0.5;
        ++b.pixels;
      }
    }
  }
  if (b.pixels > 0) {
    b.x = sx / b.pixels;
    b.y = sy / b.pixels;
  }
  return b;
}

struct ProgramRun {
  int status = -1;
  QByteArray out, err;
};

// Runs a program with arguments, never through a shell.
inline ProgramRun RunTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  ProgramRun run;
  if (!p.waitForStarted(-1)) return run;
  p.closeWriteChannel();
  p.waitForFinished(-1);
  run.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  run.out = p.readAllStandardOutput();
  run.err = p.readAllStandardError();
  return run;
}

struct Probe {
  std::string codec, pixelFormat;
  int width = 0, height = 0, frames = 0;
};

// What ffprobe reads from the first video stream of a movie, counting its frames by decoding.
inline Probe ProbeMovie(const std::string& path) {
  const ProgramRun run =
      RunTool("ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                          "stream=codec_name,pix_fmt,width,height,nb_read_frames", "-of",
                          "default=noprint_wrappers=1", QString::fromStdString(path)});
  EXPECT_EQ(run.status, 0) << "ffprobe: " << run.err.toStdString();
  Probe probe;
  for (const QByteArray& line : run.out.split('\n')) {
    const qsizetype eq = line.indexOf('=');
    if (eq < 0) continue;
    const QByteArray key = line.left(eq), value = line.mid(eq + 1).trimmed();
    if (key == "codec_name") probe.codec = value.toStdString();
    if (key == "pix_fmt") probe.pixelFormat = value.toStdString();
    if (key == "width") probe.width = value.toInt();
    if (key == "height") probe.height = value.toInt();
    if (key == "nb_read_frames") probe.frames = value.toInt();
  }
  return probe;
}

// Every frame of a movie, decoded by ffmpeg to RGB.
inline std::vector<QImage> DecodeFrames(const std::string& path, int width, int height) {
  const ProgramRun run = RunTool("ffmpeg", {"-v", "error", "-i", QString::fromStdString(path), "-f",
                                            "rawvideo", "-pix_fmt", "rgb24", "pipe:1"});
  EXPECT_EQ(run.status, 0) << "ffmpeg: " << run.err.toStdString();
  std::vector<QImage> frames;
  const qsizetype frameBytes = static_cast<qsizetype>(width) * height * 3;
  for (qsizetype at = 0; at + frameBytes <= run.out.size(); at += frameBytes) {
    QImage frame(reinterpret_cast<const uchar*>(run.out.constData() + at), width, height, width * 3,
                 QImage::Format_RGB888);
    frames.push_back(frame.copy());
  }
  return frames;
}

}  // namespace quorvel::test
