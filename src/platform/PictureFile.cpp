#include "platform/PictureFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QSvgGenerator>
#include <algorithm>
#include <string>

#include "platform/FileErrorText.h"
#include "platform/Files.h"
#include "platform/ImageCanvas.h"

namespace quorvel {
namespace {

std::string WriteBytes(const std::string& path, const QByteArray& bytes) {
  const FileError error = ReplaceFileAtomically(
      path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (!error) return {};
  return CannotWriteText("picture", path, error);
}

}  // namespace

std::optional<PictureFormat> PictureFormatOf(const std::string& path) {
  if (HasExtension(path, ".png")) return PictureFormat::Png;
  if (HasExtension(path, ".svg")) return PictureFormat::Svg;
  return std::nullopt;
}

std::string WritePictureFile(const std::string& path, PictureFormat format, int width, int height,
                             const std::function<void(PainterCanvas&)>& draw) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (format != PictureFormat::Svg) {
    ImageCanvas canvas(width, height);
    draw(canvas);
    const char* const name = ImageFormatName(format);
    if (!canvas.Image().save(&buffer, name))
      return std::string("The picture could not be encoded as ") + name + ".";
  } else {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(width, height));
    svg.setViewBox(QRect(0, 0, width, height));
    svg.setTitle("QUORVEL");
    {
      PainterCanvas canvas(&svg, width, height, PainterCanvas::Discs::Shapes);
      draw(canvas);
      canvas.FinishPainting();  // the generator writes the document when painting ends
    }
  }
  buffer.close();
  return WriteBytes(path, bytes);
}

}  // namespace quorvel
