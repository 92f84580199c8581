#pragma once
// The baseline of the plot benchmarks: the same points drawn as one bare QPainter polyline,
// spread over the image's width, with nothing else a plot draws.

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <vector>

namespace quorvel::bench {

// Draws y[i] × scale about the image's middle height, x spread evenly over its width.
inline void DrawBarePolyline(QImage& image, const std::vector<double>& y, double scale) {
  const auto n = static_cast<int>(y.size());
  std::vector<QPointF> points(y.size());
  for (int i = 0; i < n; ++i)
    points[static_cast<std::size_t>(i)] =
        QPointF(static_cast<double>(i) * image.width() / n,
                image.height() / 2.0 - y[static_cast<std::size_t>(i)] * scale);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.drawPolyline(points.data(), n);
}

}  // namespace quorvel::bench
