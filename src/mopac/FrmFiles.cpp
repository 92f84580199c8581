#include "mopac/FrmFiles.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <utility>

#include "mopac/WindowLook.h"

namespace quorvel {

Frmfileselect::Frmfileselect(FileViewChoice choice,
                             std::function<void(const std::string& path)> view, QWidget* parent)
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

  Optviewinput = new QRadioButton(QStringLiteral("View Input File"), this);
  Optviewinput->setObjectName("Optviewinput");
  PlaceTwips(Optviewinput, 480, 600, 2295, 315);
  Optviewoutput = new QRadioButton(QStringLiteral("View Output File"), this);
  Optviewoutput->setObjectName("Optviewoutput");
  PlaceTwips(Optviewoutput, 480, 1020, 2295, 315);

  Command1 = new QPushButton(QStringLiteral("&View"), this);
  Command1->setObjectName("Command1");
  Command1->setDefault(true);
  PlaceTwips(Command1, 3480, 540, 1815, 375);
  Command2 = new QPushButton(QStringLiteral("&Cancel"), this);
  Command2->setObjectName("Command2");
  Command2->setAutoDefault(false);
  PlaceTwips(Command2, 3480, 1020, 1815, 375);

  const bool inputNamed = !choice_.inputName.empty();
  const bool outputNamed = !choice_.outputName.empty();
  Optviewinput->setEnabled(inputNamed);
  Optviewoutput->setEnabled(outputNamed);
  // The input file is the design's choice; the output one only when the input has no name.
  if (!inputNamed && outputNamed)
    Optviewoutput->setChecked(true);
  else
    Optviewinput->setChecked(true);

  connect(Command1, &QPushButton::clicked, this, [this] {
    if (view_) view_(ChosenPath());
  });
  // Esc rejects the dialog as "&Cancel" does.
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

std::string Frmfileselect::ChosenPath() const {
  return Optviewinput->isChecked() ? choice_.inputPath : choice_.outputPath;
}

}  // namespace quorvel
