// The two plotting libraries the plot window could use, on the same 100,000 points, against
// drawing those points as a bare polyline with QPainter, all measured in the same run.
//
//   polyline_baseline:  QPainter::drawPolyline of the points into an 800 x 500 image
//   qcustomplot_draw:   a QCustomPlot graph of the points, full replot
//   qcustomplot_image:  the same drawn into a new image, as an export does
//   qtcharts_draw:      a Qt Charts line series of the points, the chart rendered into the image
//   qcustomplot_marker: one marker point moved and its own buffered layer redrawn
//   qtcharts_marker:    one scatter point moved and the chart rendered again
//
// Built only when both libraries are installed (Qt Charts is not a dependency of the program);
// run as `QT_QPA_PLATFORM=offscreen taskset -c 0 compare_plot_libraries`.
#include <benchmark/benchmark.h>

#include <qcustomplot.h>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>
#include <cmath>
#include <memory>
#include <vector>

#include "BarePolyline.h"
#include "BenchTiming.h"

namespace {

using quorvel::bench::Measure;

constexpr int kPoints = 100000;
constexpr int kWidth = 800;
constexpr int kHeight = 500;

// An energy profile with some structure: a slow wave, a faster one and a little noise.
std::vector<double> Profile() {
  std::vector<double> y(kPoints);
  for (int i = 0; i < kPoints; ++i) {
    const double t = static_cast<double>(i) / kPoints;
    y[static_cast<std::size_t>(i)] =
        10 * std::sin(6.2832 * t) + 2 * std::sin(150 * t) + 0.3 * std::sin(7919.0 * i);
  }
  return y;
}

void PolylineBaseline(benchmark::State& state) {
  const std::vector<double> y = Profile();
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  Measure(state, "polyline_baseline", "", [&] { quorvel::bench::DrawBarePolyline(image, y, 15); });
}

struct CustomPlot {
  QCustomPlot plot;
  QCPGraph* marker = nullptr;
  CustomPlot() {
    plot.resize(kWidth, kHeight);
    const std::vector<double> y = Profile();
    QVector<double> xs(kPoints), ys(kPoints);
    for (int i = 0; i < kPoints; ++i) {
      xs[i] = i + 1;
      ys[i] = y[static_cast<std::size_t>(i)];
    }
    plot.addGraph()->setData(xs, ys, true);
    plot.addLayer("marker", nullptr, QCustomPlot::limAbove);
    plot.layer("marker")->setMode(QCPLayer::lmBuffered);
    marker = plot.addGraph();
    marker->setLayer("marker");
    marker->setLineStyle(QCPGraph::lsNone);
    marker->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, 9));
    plot.rescaleAxes();
  }
};

void QCustomPlotDraw(benchmark::State& state) {
  CustomPlot p;
  Measure(state, "qcustomplot_draw", "polyline_baseline",
          [&] { p.plot.replot(QCustomPlot::rpImmediateRefresh); });
}

void QCustomPlotMarker(benchmark::State& state) {
  CustomPlot p;
  p.plot.replot();
  int step = 0;
  Measure(state, "qcustomplot_marker", "polyline_baseline", [&] {
    step = (step + 997) % kPoints;
    p.marker->data()->clear();
    p.marker->addData(step + 1, 0.0);
    p.plot.layer("marker")->replot();
  });
}

struct ChartsPlot {
  QChartView view;
  QChart* chart = new QChart;
  QScatterSeries* marker = new QScatterSeries;
  ChartsPlot() {
    view.setChart(chart);
    view.resize(kWidth, kHeight);
    auto* line = new QLineSeries;
    const std::vector<double> y = Profile();
    QList<QPointF> points;
    points.reserve(kPoints);
    for (int i = 0; i < kPoints; ++i) points.append(QPointF(i + 1, y[static_cast<std::size_t>(i)]));
    line->replace(points);
    chart->addSeries(line);
    marker->append(1, 0);
    chart->addSeries(marker);
    chart->createDefaultAxes();
    chart->legend()->hide();
  }
  void Render(QImage& image) {
    image.fill(Qt::white);
    QPainter painter(&image);
    view.render(&painter);
  }
};

// The same plot drawn into a new image, as an export draws it: nothing kept from before.
void QCustomPlotImage(benchmark::State& state) {
  CustomPlot p;
  Measure(state, "qcustomplot_image", "polyline_baseline", [&] {
    const QPixmap pixmap = p.plot.toPixmap(kWidth, kHeight);
    benchmark::DoNotOptimize(pixmap.width());
  });
  if (qEnvironmentVariableIsSet("QUORVEL_BENCH_PICTURES")) {
    p.plot.savePng("qcustomplot.png", kWidth, kHeight);
    ChartsPlot c;
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    c.Render(image);
    image.save("qtcharts.png");
  }
}

void QtChartsDraw(benchmark::State& state) {
  ChartsPlot p;
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  Measure(state, "qtcharts_draw", "polyline_baseline", [&] { p.Render(image); });
}

void QtChartsMarker(benchmark::State& state) {
  ChartsPlot p;
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  p.Render(image);
  int step = 0;
  Measure(state, "qtcharts_marker", "polyline_baseline", [&] {
    step = (step + 997) % kPoints;
    p.marker->replace(0, QPointF(step + 1, 0));
    p.Render(image);
  });
}

}  // namespace

BENCHMARK(PolylineBaseline)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(QCustomPlotDraw)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(QCustomPlotImage)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(QtChartsDraw)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(QCustomPlotMarker)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(QtChartsMarker)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
