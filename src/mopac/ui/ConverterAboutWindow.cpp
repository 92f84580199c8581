#include "mopac/ui/ConverterAboutWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QString>

#include "platform/QtConvert.h"
#include "platform/qt/WindowBuilder.h"

namespace quorvel {

namespace {

using K = ControlKind;

constexpr ControlRow kRows[] = {
    {"Label1", K::Label, kAboutText, 240, 240, 5715, 2280},
    {"Label2", K::Label, kAboutNote, 240, 2640, 5715, 735},
    {"Cmdexit", K::Button, "&OK", 2430, 3600, 1335, 375},
};

}  // namespace

ConverterAboutWindow::ConverterAboutWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("Frmabout");
  setWindowTitle(Q(kAboutCaption));
  PaintBackground(this);
  SizeWindowTwips(this, 6195, 4455);

  const WindowControls controls(this, kRows);
  for (const char* name : {"Label1", "Label2"}) {
    auto* label = controls.Get<QLabel>(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  okButton_ = controls.Get<QPushButton>("Cmdexit");
  okButton_->setDefault(true);
  // Enter clicks the default button, Esc rejects the dialog: both only hide it.
  connect(okButton_, &QPushButton::clicked, this, &QWidget::hide);
}

}  // namespace quorvel
