#pragma once
// Writing a drawing to a picture file: PNG from an image of the size, SVG from the same
// primitives painted as shapes, so the drawing stays sharp at any magnification.

#include <functional>
#include <optional>
#include <string>

#include "platform/PainterCanvas.h"

namespace quorvel {

// The format of a picture the viewer draws at any size, by its name's extension (".png",
// ".svg", any case); none for other names.
std::optional<PictureFormat> PictureFormatOf(const std::string& path);

// Draws with `draw` on a canvas of width x height pixels and writes the result to `path`,
// beside it first and renamed over it only when complete, so a failure leaves an existing
// file as it was. Returns the empty text, or why the file could not be written.
std::string WritePictureFile(const std::string& path, PictureFormat format, int width, int height,
                             const std::function<void(PainterCanvas&)>& draw);

}  // namespace quorvel
