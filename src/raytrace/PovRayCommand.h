#pragma once
// How POV-Ray is asked to render one scene: its switches by quality, for a single image or a
// frame of an animation, and the whole argument list with the include directory, the scene
// and the image. The batch script and anything that runs POV-Ray directly use these, so they
// always ask for the same picture.

#include <string>
#include <string_view>
#include <vector>

#include "raytrace/PovOptions.h"

namespace quorvel {

struct ImageSize {
  int width = 0;
  int height = 0;
};

// 120 x 90, 160 x 120, 320 x 240 and 640 x 480 pixels.
ImageSize QualityImageSize(PovQuality quality);

// Width, height, "+Q4" for Low, "+A" (anti-aliasing) for Excellent, "-P" (no pause) for
// single images only, "+D +X -V", and "+FT": POV-Ray 3.7 writes PNG unless told to write the
// 24-bit Targa file the rest of the run expects.
std::vector<std::string> PovRaySwitches(PovQuality quality, bool animationFrame);

// POV-Ray reads its command line as one text, so a path with a blank or any character that
// its option syntax gives a meaning to ("[", ";", "=") is put in double quotes. A double
// quote, a control character (a line break) or a letter outside plain ASCII (a folder named
// "Übung", which POV-Ray refuses as a bad option) cannot be passed at all: PovRayCanName says
// whether a path can be.
bool PovRayCanName(std::string_view path);
std::string PovRayPath(const std::string& path);

// "+L" + include directory, the switches, "-I" + scene, "-O" + image: one argument each,
// the paths as PovRayPath gives them.
std::vector<std::string> PovRayArguments(const std::string& includeDir, PovQuality quality,
                                         bool animationFrame, const std::string& scenePath,
                                         const std::string& imagePath);

}  // namespace quorvel
