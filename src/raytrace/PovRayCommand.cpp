#include "raytrace/PovRayCommand.h"

#include "model/numbers.h"

namespace quorvel {

ImageSize QualityImageSize(PovQuality quality) {
  switch (quality) {
    case PovQuality::Low:
      return {120, 90};
    case PovQuality::Medium:
      return {160, 120};
    case PovQuality::High:
      return {320, 240};
    case PovQuality::Excellent:
      return {640, 480};
  }
  return {160, 120};
}

std::vector<std::string> PovRaySwitches(PovQuality quality, bool animationFrame) {
  const ImageSize size = QualityImageSize(quality);
  std::vector<std::string> switches = {"+W" + IntegerText(size.width),
                                       "+H" + IntegerText(size.height)};
  if (quality == PovQuality::Low) switches.push_back("+Q4");
  if (quality == PovQuality::Excellent) switches.push_back("+A");
  if (!animationFrame) switches.push_back("-P");
  for (const char* s : {"+D", "+X", "-V", "+FT"}) switches.push_back(s);
  return switches;
}

bool PovRayCanName(std::string_view path) {
  for (char c : path)
    if (c == '"' || static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
      return false;
  return true;
}

std::string PovRayPath(const std::string& path) {
  const bool plain = !path.empty() && path.find_first_not_of(
                                          "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                          "0123456789/._-+~") == std::string::npos;
  return plain ? path : '"' + path + '"';
}

std::vector<std::string> PovRayArguments(const std::string& includeDir, PovQuality quality,
                                         bool animationFrame, const std::string& scenePath,
                                         const std::string& imagePath) {
  std::vector<std::string> args = {"+L" + PovRayPath(includeDir)};
  for (std::string& s : PovRaySwitches(quality, animationFrame)) args.push_back(std::move(s));
  args.push_back("-I" + PovRayPath(scenePath));
  args.push_back("-O" + PovRayPath(imagePath));
  return args;
}

}  // namespace quorvel
