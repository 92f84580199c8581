#include "platform/qt/FileDialogs.h"

#include <QFileDialog>

namespace quorvel {

const char* const kOpenFileFilters =
    "Structures and MOPAC listings (*.xyz *.XYZ *.extxyz *.vib *.qlp *.out *.arc *.aux *.mop "
    "*.log *.trj FOR006);;XYZ files (*.xyz *.XYZ *.extxyz);;MOPAC listings (*.out *.arc *.aux "
    "*.mop FOR006);;xtb files (*.log *.trj);;All files (*)";
const char* const kSaveFileFilters = "XYZ files (*.xyz);;All files (*)";

QFileDialog* MakeFileDialog(QWidget* parent, const char* objectName, FileDialogKind kind,
                            const QString& folder) {
  const bool open = kind == FileDialogKind::Open;
  auto* dialog = new QFileDialog(parent, open ? "Open" : "Save As", folder,
                                 open ? kOpenFileFilters : kSaveFileFilters);
  dialog->setObjectName(objectName);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::WindowModal);
  if (open) {
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
  } else {
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix("xyz");
  }
  return dialog;
}

}  // namespace quorvel
