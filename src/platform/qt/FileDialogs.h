#pragma once
// The standard file dialogs beside the program's own file windows: "&Open..." and
// "Sav&e As..." of the viewer. They are Qt's own dialog (not the desktop's), so they look the
// same everywhere and tests can drive them by their object names.

#include <QString>

class QFileDialog;
class QWidget;

namespace quorvel {

// Every file the viewer reads, by type, and all files.
extern const char* const kOpenFileFilters;
// What a sequence is saved as.
extern const char* const kSaveFileFilters;

enum class FileDialogKind { Open, Save };

// A window-modal dialog of `parent` named `objectName`, starting in `folder`; it deletes
// itself when closed. Show it with open() and take the path from fileSelected.
QFileDialog* MakeFileDialog(QWidget* parent, const char* objectName, FileDialogKind kind,
                            const QString& folder);

}  // namespace quorvel
