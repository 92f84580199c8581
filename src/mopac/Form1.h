#pragma once
// The converter window: the user names a MOPAC reaction-path listing and the XYZ file to
// write, and starts one of the four conversions of ReactionPath.h. Beside it stand the help
// and about windows (ConvHelp.h, ConvAbout.h) and the file choice (FrmFiles.h), which shows
// the input or the output file in the text viewer.
//
// The window is thin: its buttons read the controls into ConverterFields and call the
// conversions; what happens around it (the startup window, the viewer, ending the program)
// goes through Form1Hooks, which the opener fills.

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "model/AppState.h"
#include "mopac/ConvAbout.h"
#include "mopac/ConvHelp.h"
#include "mopac/ReactionPath.h"
#include "mopac/ShowTextFile.h"
#include "platform/Ui.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace quorvel {

class FileLists;

inline constexpr const char* kForm1Caption = "MOPAC reaction >>> Multi xyz file converter";
inline constexpr const char* kForm1AboutCaption = "About Converter";
// The filter boxes' texts; the input file list starts with its own spelling of the same types.
inline constexpr const char* kForm1InputFilter = "FOR006.; *.out; *.qlp";
inline constexpr const char* kForm1InputListPattern = "for006.;*.out;*.qlp";
inline constexpr const char* kForm1OutputFilter = "*.xyz";

struct Form1Hooks {
  // "Close &Window" (also Esc and the window frame): the startup window shows and enables
  // itself again. The window has hidden itself; the opener deletes it (deleteLater), so the
  // next opening starts from the design values.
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

class Form1 : public QDialog {
  Q_OBJECT

 public:
  // Both file lists start in the current directory.
  Form1(AppState& app, Ui ui, QWidget* parent = nullptr);
  ~Form1() override;

  Form1Hooks& Hooks() { return hooks_; }
  // Where the text viewer shows its chunks: Form2 unless a test puts its own in place.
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

  Frmhelp* HelpWindow() const { return helpWindow_; }
  Frmabout* AboutWindow() const { return aboutWindow_; }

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
  Form1Hooks hooks_;
  std::unique_ptr<TextChunkViewer> ownViewer_;
  TextChunkViewer* textViewer_ = nullptr;
  bool ending_ = false;  // an unexpected error was reported; nothing more is shown

  std::unique_ptr<FileLists> inputLists_, outputLists_;
  QPointer<Frmhelp> helpWindow_;
  QPointer<Frmabout> aboutWindow_;

  QLabel *Label3 = nullptr, *Picture1 = nullptr, *Label1 = nullptr, *Label2 = nullptr,
         *Label5 = nullptr, *Label6 = nullptr;
  QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr,
            *Txtstepnum = nullptr;
  QPushButton *Cmdabout = nullptr, *Cmdconvert = nullptr, *Cmdhighest = nullptr,
              *Cmdlowest = nullptr, *Cmdnumber = nullptr, *Cmdfileview = nullptr,
              *Cmdhelp = nullptr, *Command1 = nullptr, *Quit = nullptr;
};

}  // namespace quorvel
