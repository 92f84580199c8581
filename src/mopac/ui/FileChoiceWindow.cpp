#include "mopac/ui/FileChoiceWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <utility>

#include "platform/qt/WindowLook.h"

namespace quorvel {

FileChoiceWindow::FileChoiceWindow(FileViewChoice choice,
                                   std::function<void(const std::string& path)> view,
                                   QWidget* parent)
    : QDialog(parent), choice_(std::move(choice)), view_(std::move(view)) {
  setObjectName("Frmfileselect");
  setWindowTitle(QString::fromUtf8(kFileSelectCaption));
  setModal(true);
  PaintBackground(this);
  SizeWindowTwips(this, 5880, 2100);
  MoveWindowTwips(this, 1515, 2520);

  auto* label = new QLabel(QStringLiteral("Which file do you wish to view?"), this);
  label->setObjectName("Label1");
  PlaceTwips(label, 240, 180, 5400, 255);

  inputOption_ = new QRadioButton(QStringLiteral("View Input File"), this);
  inputOption_->setObjectName("Optviewinput");
  PlaceTwips(inputOption_, 480, 600, 2295, 315);
  outputOption_ = new QRadioButton(QStringLiteral("View Output File"), this);
  outputOption_->setObjectName("Optviewoutput");
  PlaceTwips(outputOption_, 480, 1020, 2295, 315);

  viewButton_ = new QPushButton(QStringLiteral("&View"), this);
  viewButton_->setObjectName("Command1");
  viewButton_->setDefault(true);
  PlaceTwips(viewButton_, 3480, 540, 1815, 375);
  cancelButton_ = new QPushButton(QStringLiteral("&Cancel"), this);
  cancelButton_->setObjectName("Command2");
  cancelButton_->setAutoDefault(false);
  PlaceTwips(cancelButton_, 3480, 1020, 1815, 375);

  const bool inputNamed = !choice_.inputName.empty();
  const bool outputNamed = !choice_.outputName.empty();
  inputOption_->setEnabled(inputNamed);
  outputOption_->setEnabled(outputNamed);
  // The input file is chosen at first; the output one only when the input has no name.
  if (!inputNamed && outputNamed)
    outputOption_->setChecked(true);
  else
    inputOption_->setChecked(true);

  connect(viewButton_, &QPushButton::clicked, this, [this] {
    if (view_) view_(ChosenPath());
  });
  // Esc rejects the dialog as "&Cancel" does.
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

std::string FileChoiceWindow::ChosenPath() const {
  return inputOption_->isChecked() ? choice_.inputPath : choice_.outputPath;
}

}  // namespace quorvel
