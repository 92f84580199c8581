#include "mopac/ui/ConverterAboutWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QString>

#include "platform/qt/WindowLook.h"

namespace quorvel {

ConverterAboutWindow::ConverterAboutWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("Frmabout");
  setWindowTitle(QString::fromUtf8(kAboutCaption));
  PaintBackground(this);
  SizeWindowTwips(this, 6195, 4455);

  auto* text = new QLabel(QString::fromUtf8(kAboutText), this);
  text->setObjectName("Label1");
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  PlaceTwips(text, 240, 240, 5715, 2280);

  auto* note = new QLabel(QString::fromUtf8(kAboutNote), this);
  note->setObjectName("Label2");
  note->setWordWrap(true);
  note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  PlaceTwips(note, 240, 2640, 5715, 735);

  okButton_ = new QPushButton(QStringLiteral("&OK"), this);
  okButton_->setObjectName("Cmdexit");
  okButton_->setDefault(true);
  PlaceTwips(okButton_, 2430, 3600, 1335, 375);
  // Enter clicks the default button, Esc rejects the dialog: both only hide it.
  connect(okButton_, &QPushButton::clicked, this, &QWidget::hide);
}

}  // namespace quorvel
