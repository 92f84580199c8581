#include "viewer/ui/MovieProgressWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "model/numbers.h"
#include "platform/QtConvert.h"
#include "platform/qt/WindowBuilder.h"

namespace quorvel {

namespace {

using K = ControlKind;

constexpr ControlRow kRows[] = {
    {"Label1", K::Label, "", 240, 240, 3600, 255},
    {"CmdCancel", K::Button, "&Cancel", 1320, 720, 1335, 375},
};

}  // namespace

std::string MovieProgressText(std::int64_t done, std::int64_t total) {
  return "Frame " + IntegerText(done) + " of " + IntegerText(total);
}

MovieProgressWindow::MovieProgressWindow(std::int64_t total, QWidget* parent) : QDialog(parent) {
  setObjectName("FrmMovieProgress");
  setWindowTitle(Q(kMovieProgressCaption));
  setModal(true);
  PaintBackground(this);
  SizeWindowTwips(this, 4080, 1395);
  const WindowControls controls(this, kRows);
  framesLabel_ = controls.Get<QLabel>("Label1");
  framesLabel_->setText(Q(MovieProgressText(0, total)));
  cancelButton_ = controls.Get<QPushButton>("CmdCancel");
  connect(cancelButton_, &QPushButton::clicked, this, [this] { cancelled_ = true; });
}

bool MovieProgressWindow::FrameDone(std::int64_t done, std::int64_t total) {
  framesLabel_->setText(Q(MovieProgressText(done, total)));
  QApplication::processEvents();
  return !cancelled_;
}

}  // namespace quorvel
