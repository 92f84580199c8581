#pragma once
// The settings of one ray-tracing run, read from the POV window when "&Go" is pressed.

#include <string>

namespace quorvel {

enum class PovProcessMode {
  PrepareOnly = 0,     // write the files and explain how to run them
  ProcessNow = 1,      // also start the batch script
  ProcessAndView = 2,  // also offer to open the result in a viewer
};

enum class PovImageViewer { LView = 0, PaintShopPro = 1 };

// The outside programs, each looked for in its directory of the run. On this platform the
// animation is assembled by ffmpeg, and the result is opened by the desktop's own viewer
// for its file type; any of them can be set to another program.
struct OutsidePrograms {
  std::string PovRay = "povray";
  std::string Animator = "ffmpeg";        // in DtaDir
  std::string LView = "xdg-open";         // in LviewDir: single images
  std::string PaintShopPro = "xdg-open";  // in PspDir: single images
  std::string AAWin = "xdg-open";         // in AawinDir: animations
  std::string Shell = "/bin/sh";          // runs the batch script
};

struct PovJob {
  bool MakeAnimation = false;
  PovProcessMode ProcessMode = PovProcessMode::PrepareOnly;
  PovImageViewer ImageViewer = PovImageViewer::LView;
  std::string PovDir, IncludeDir, DtaDir, AawinDir, LviewDir, PspDir;
  std::string SceneName;  // as typed or picked, with or without a directory
  std::string SceneDir;   // the directory shown in the directory list
  OutsidePrograms Programs;
  // Named in the messages as where POV-Ray can be had.
  std::string FtpSite = "ftp.povray.org";
};

}  // namespace quorvel
