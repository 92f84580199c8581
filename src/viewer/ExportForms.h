#pragma once
// What the Save Picture and Save Movie windows hold, read as the program reads every box:
// numbers by the leading-number rule, file names that take the chosen format's extension.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Colour.h"
#include "platform/MovieEncoder.h"
#include "platform/PictureFile.h"
#include "viewer/MovieFrames.h"

namespace quorvel {

// The number a box holds, cut to a whole number; 0 for none, so the range checks refuse it.
std::int32_t BoxWholeNumber(const std::string& text);

// `name` with the extension its format gives: a name that already ends in one of the two
// extensions keeps it (and that decides the format), any other gets `chosen` added.
std::string NameWithExtension(const std::string& name, std::string_view chosen,
                              std::string_view other);
// `name` with its extension, if any, replaced by `extension`: what a change of the format
// option does to the name box.
std::string ReplaceExtension(const std::string& name, std::string_view extension);

// "The file NAME already exists. Do you want to replace it?"
std::string ReplaceQuestion(const std::string& path);

struct PictureForm {
  std::string fileName = "quorvel.png";
  std::string width, height;
  PictureFormat format = PictureFormat::Png;  // the option; the name's extension wins
  Colour background = kBlack;
};

struct MovieForm {
  std::string fileName = "quorvel.mp4";
  std::string width, height;
  MovieFormat format = MovieFormat::Mp4;
  Colour background = kBlack;
  std::string from = "1", to, skip = "1", cycles = "1", fps = "25";
  MovieOrder order = MovieOrder::Once;
};

// The picture's file name and format as the form gives them.
void ResolvePictureName(const PictureForm& form, std::string& path, PictureFormat& format);
void ResolveMovieName(const MovieForm& form, std::string& path, MovieFormat& format);

// The frame choice the form's boxes give.
MovieFrameChoice MovieFramesOf(const MovieForm& form);

}  // namespace quorvel
