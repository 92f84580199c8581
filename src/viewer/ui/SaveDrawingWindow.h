#pragma once
// The windows of "Save &Picture..." and "Save &Movie...": the file name, its format, the
// size in pixels and the background; for a movie also the steps (from, to, skip), the order,
// the cycles and the frame rate. "&Save" runs the window's check and asks before an existing
// file is replaced; the window closes only on a form that passes both.

#include <QDialog>
#include <functional>
#include <string>

#include "platform/Dialogs.h"
#include "viewer/ExportForms.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quorvel {

inline constexpr const char* kSavePictureCaption = "Save Picture";
inline constexpr const char* kSaveMovieCaption = "Save Movie";

class SaveDrawingWindow : public QDialog {
  Q_OBJECT

 public:
  enum class Kind { Picture, Movie };
  // `check` says what is wrong with the form as it stands (empty: nothing). The movie form's
  // fields are used only for Kind::Movie, the picture form's only for Kind::Picture.
  SaveDrawingWindow(Kind kind, const PictureForm& picture, const MovieForm& movie, Dialogs& dialogs,
                    QWidget* parent = nullptr);

  void SetCheck(std::function<std::string()> check) { check_ = std::move(check); }

  PictureForm PictureFormNow() const;
  MovieForm MovieFormNow() const;
  // The file the form names, with its extension.
  std::string PathNow() const;

  QLineEdit* Box(const char* name) const;
  QRadioButton* Option(const char* name) const;
  QPushButton* SaveButton() const { return saveButton_; }
  QPushButton* CancelButton() const { return cancelButton_; }

 private:
  void OnSave();
  void OnFormatChosen();

  Kind kind_;
  Dialogs& dialogs_;
  std::function<std::string()> check_;
  QPushButton *saveButton_ = nullptr, *cancelButton_ = nullptr;
};

}  // namespace quorvel
