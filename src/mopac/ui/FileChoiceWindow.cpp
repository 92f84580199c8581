#include "mopac/ui/FileChoiceWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <utility>

#include "platform/QtConvert.h"
#include "platform/qt/WindowBuilder.h"

namespace quorvel {

namespace {

using K = ControlKind;

constexpr ControlRow kRows[] = {
    {"Label1", K::Label, "Which file do you wish to view?", 240, 180, 5400, 255},
    {"Optviewinput", K::Option, "View Input File", 480, 600, 2295, 315},
    {"Optviewoutput", K::Option, "View Output File", 480, 1020, 2295, 315},
    {"Command1", K::Button, "&View", 3480, 540, 1815, 375},
    {"Command2", K::Button, "&Cancel", 3480, 1020, 1815, 375},
};

}  // namespace

FileChoiceWindow::FileChoiceWindow(FileViewChoice choice,
                                   std::function<void(const std::string& path)> view,
                                   QWidget* parent)
    : QDialog(parent), choice_(std::move(choice)), view_(std::move(view)) {
  setObjectName("Frmfileselect");
  setWindowTitle(Q(kFileSelectCaption));
  setModal(true);
  PaintBackground(this);
  SizeWindowTwips(this, 5880, 2100);
  MoveWindowTwips(this, 1515, 2520);

  const WindowControls controls(this, kRows);
  inputOption_ = controls.Get<QRadioButton>("Optviewinput");
  outputOption_ = controls.Get<QRadioButton>("Optviewoutput");
  viewButton_ = controls.Get<QPushButton>("Command1");
  viewButton_->setDefault(true);
  cancelButton_ = controls.Get<QPushButton>("Command2");
  cancelButton_->setAutoDefault(false);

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
