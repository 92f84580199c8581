#pragma once
// The playback window for tests of the capture: loads what it is given and looks at the state
// of things while it "plays".

#include <QImage>
#include <QString>
#include <string>
#include <vector>

#include "analysis/Quickview.h"
#include "common/doubles/RecordingViewerAccess.h"
#include "platform/BusyPointer.h"
#include "platform/Files.h"
#include "platform/Progress.h"
#include "platform/doubles/RecordingProgress.h"

namespace quorvel {

class RecordingQuickviewPlayer : public QuickviewPlayer {
 public:
  struct Record {
    std::vector<std::string> paths;
    std::vector<QImage> images;
    bool played = false;
    bool allFilesThereWhilePlaying = false;
    PixelSize pictureWhilePlaying;
    bool progressVisibleWhilePlaying = true;
    int busyWhilePlaying = -1;
    bool timersHeldWhilePlaying = false;
    std::size_t failAt = 0;  // AddFrame fails for this frame number (from 1); 0: never
  };
  RecordingQuickviewPlayer(Record& record, RecordingViewerAccess& viewer, const Progress& progress,
                           const CountingBusy& busy)
      : r_(record), viewer_(viewer), progress_(progress), busy_(busy) {}

  bool AddFrame(const std::string& path) override {
    r_.paths.push_back(path);
    if (r_.paths.size() == r_.failAt) return false;
    QImage image;
    if (!image.load(QString::fromStdString(path))) return false;
    r_.images.push_back(image.convertToFormat(QImage::Format_RGB32));
    return true;
  }
  void Play() override {
    r_.played = true;
    r_.allFilesThereWhilePlaying = true;
    for (const std::string& p : r_.paths) r_.allFilesThereWhilePlaying &= FileExists(p);
    r_.pictureWhilePlaying = viewer_.PictureSize();
    r_.progressVisibleWhilePlaying = progress_.Visible();
    r_.busyWhilePlaying = busy_.depth;
    r_.timersHeldWhilePlaying = viewer_.timersHeld;
  }

 private:
  Record& r_;
  RecordingViewerAccess& viewer_;
  const Progress& progress_;
  const CountingBusy& busy_;
};

}  // namespace quorvel
