#pragma once
// The converter window: the user names a MOPAC reaction-path listing and the XYZ file to
// write, and starts one of the four conversions of ReactionPath.h. Beside it stand the help
// and about windows (ConverterHelpWindow.h, ConverterAboutWindow.h) and the file choice
// (FileChoiceWindow.h), which shows the input or the output file in the text viewer.
//
// The window is thin: its buttons read the controls into ConverterFields and call the
// conversions; what happens around it (the startup window, the viewer, ending the program)
// goes through ConverterWindowHooks, which the opener fills.

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "model/AppState.h"
#include "mopac/ReactionPath.h"
#include "mopac/ShowTextFile.h"
#include "mopac/ui/ConverterAboutWindow.h"
#include "mopac/ui/ConverterHelpWindow.h"
#include "platform/Ui.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace quorvel {

class FileLists;

inline constexpr const char* kConverterCaption = "MOPAC reaction >>> Multi xyz file converter";
inline constexpr const char* kConverterAboutCaption = "About Converter";
// The filter boxes' texts; the input file list starts with its own spelling of the same types.
inline constexpr const char* kConverterInputFilter = "FOR006.; *.out; *.qlp";
inline constexpr const char* kConverterInputListPattern = "for006.;*.out;*.qlp";
inline constexpr const char* kConverterOutputFilter = "*.xyz";

struct ConverterWindowHooks {
  // "Close &Window" (also Esc and the window frame): the startup window shows and enables
  // itself again. The window has hidden itself; the opener deletes it (deleteLater), so the
  // next opening starts from the initial values.
  std::function<void()> closed;
  // "View Output structure?" answered Yes: the converter has hidden and disabled itself and
  // CurrentFile names the output; the opener shows the viewer, and when the viewer closes it
  // calls RestoreAfterViewer().
  std::function<void()> showViewer;
  // "&Quit Program": the program ends at once.
  std::function<void()> quitProgram;
  // An unexpected file error was reported: the program ends.
  std::function<void()> endProgram;
};

class ConverterWindow : public QDialog {
  Q_OBJECT

 public:
  // Both file lists start in the current directory.
  ConverterWindow(AppState& app, Ui ui, QWidget* parent = nullptr);
  ~ConverterWindow() override;

  ConverterWindowHooks& Hooks() { return hooks_; }
  // Where the text viewer shows its chunks: TextViewerWindow unless a test puts its own in place.
  void SetTextViewer(TextChunkViewer* viewer);

  // What the controls hold, as the conversions read them.
  ConverterFields Fields() const;
  // Moves the input or output side's lists to a directory; false when it is none.
  bool SetInputDirectory(const std::string& directory);
  bool SetOutputDirectory(const std::string& directory);
  FileLists& InputLists() const { return *inputLists_; }
  FileLists& OutputLists() const { return *outputLists_; }

  // The viewer has closed: the converter shows and enables itself again if the viewer hid
  // and disabled it.
  void RestoreAfterViewer();

  // The button actions, as the clicks run them.
  void ConvertAll();
  void ExtractHighest();
  void ExtractLowest();
  void ExtractNumber();
  void ViewFiles();
  void CloseWindow();
  // Esc and the window frame close the converter as "Close &Window" does.
  void reject() override;

  ConverterHelpWindow* HelpWindow() const { return helpWindow_; }
  ConverterAboutWindow* AboutWindow() const { return aboutWindow_; }

 private:
  class ConversionHooks;
  void BuildControls();
  void ConnectControls();
  void ApplyEnablingRules();
  void RunConversion(ConversionOutcome (*operation)(const ConverterFields&, AppState&, Ui&,
                                                    ConverterHooks&));
  void ShowOutputText(const std::string& path, std::int32_t chunkLimit);
  void OpenViewer();
  void EndProgram();

  AppState& app_;
  Ui ui_;
  ConverterWindowHooks hooks_;
  std::unique_ptr<TextChunkViewer> ownViewer_;
  TextChunkViewer* textViewer_ = nullptr;
  bool ending_ = false;  // an unexpected error was reported; nothing more is shown

  std::unique_ptr<FileLists> inputLists_, outputLists_;
  QPointer<ConverterHelpWindow> helpWindow_;
  QPointer<ConverterAboutWindow> aboutWindow_;

  QLineEdit *inputFileBox_ = nullptr, *outputFileBox_ = nullptr, *inputFilterBox_ = nullptr,
            *outputFilterBox_ = nullptr, *stepNumberBox_ = nullptr;
  QPushButton *aboutButton_ = nullptr, *convertButton_ = nullptr, *highestButton_ = nullptr,
              *lowestButton_ = nullptr, *stepButton_ = nullptr, *viewFilesButton_ = nullptr,
              *helpButton_ = nullptr, *closeButton_ = nullptr, *quitButton_ = nullptr;
};

}  // namespace quorvel
