#include "viewer/ExportForms.h"

#include <cmath>
#include <limits>

#include "model/numbers.h"
#include "platform/Files.h"

namespace quorvel {

std::int32_t BoxWholeNumber(const std::string& text) {
  const double value = ReadLeadingNumber(text);
  if (!std::isfinite(value)) return 0;
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  if (value >= kMax) return std::numeric_limits<std::int32_t>::max();
  if (value <= -kMax) return -std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::trunc(value));
}

std::string NameWithExtension(const std::string& name, std::string_view chosen,
                              std::string_view other) {
  if (HasExtension(name, chosen) || HasExtension(name, other)) return name;
  return name + std::string(chosen);
}

std::string ReplaceExtension(const std::string& name, std::string_view extension) {
  const std::size_t slash = name.find_last_of('/');
  const std::size_t dot = name.find_last_of('.');
  const bool hasExtension =
      dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  return (hasExtension ? name.substr(0, dot) : name) + std::string(extension);
}

std::string ReplaceQuestion(const std::string& path) {
  return "The file " + path + " already exists. Do you want to replace it?";
}

void ResolvePictureName(const PictureForm& form, std::string& path, PictureFormat& format) {
  const bool png = form.format == PictureFormat::Png;
  path = NameWithExtension(form.fileName, png ? ".png" : ".svg", png ? ".svg" : ".png");
  format = PictureFormatOf(path).value_or(form.format);
}

void ResolveMovieName(const MovieForm& form, std::string& path, MovieFormat& format) {
  const bool mp4 = form.format == MovieFormat::Mp4;
  path = NameWithExtension(form.fileName, mp4 ? ".mp4" : ".gif", mp4 ? ".gif" : ".mp4");
  format = MovieFormatOf(path).value_or(form.format);
}

MovieFrameChoice MovieFramesOf(const MovieForm& form) {
  MovieFrameChoice c;
  c.from = BoxWholeNumber(form.from);
  c.to = BoxWholeNumber(form.to);
  c.skip = BoxWholeNumber(form.skip);
  c.cycles = BoxWholeNumber(form.cycles);
  c.order = form.order;
  return c;
}

}  // namespace quorvel
