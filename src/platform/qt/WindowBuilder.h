#pragma once
// Every window is built the same way: a table of rows, one per control, says what the control
// is (its object name, kind and caption), where it sits (a rectangle in twips, 15 to a pixel)
// and how it follows a resize of the window; WindowControls makes the controls from it.
//
//   constexpr ControlRow kRows[] = {
//       {"Label1", ControlKind::Label, "Filename:", 120, 1500, 900, 285},
//       {"Command1", ControlKind::Button, "&Go", 4680, 360, 1335, 375, Resize::MovesRight},
//       {"Frame2", ControlKind::Frame, "", 4680, 3840, 4215, 975},
//       {"Option1(0)", ControlKind::Option, "Process now", 120, 120, 1935, 255, Resize::Stays,
//        "Frame2"},  // inside Frame2, placed relative to it
//   };
//   controls_ = WindowControls(this, kRows);       // made, named, captioned and placed, in order
//   goButton_ = controls_.Get<QPushButton>("Command1");
//
// The window then sets what the table does not hold (ranges, fonts, colours, default buttons)
// and connects the signals. A window that follows resizes calls FollowResize with the change
// of its size. The rows are made in table order, which is also the tab order.

#include <QWidget>
#include <span>
#include <string_view>
#include <vector>

#include "platform/Colour.h"
#include "platform/Twips.h"

namespace quorvel {

enum class ControlKind {
  Label,      // QLabel: a caption, or a picture the window sets
  Button,     // QPushButton
  TextBox,    // QLineEdit; the caption is its text
  TextArea,   // QPlainTextEdit
  Option,     // QRadioButton
  ScrollBar,  // horizontal QScrollBar
  ComboBox,   // QComboBox
  List,       // QListWidget
  Frame,      // QGroupBox; the caption is its title, and rows can sit inside it
  Canvas,     // CanvasWidget, a drawing area whose image follows its size
  Panel,      // a plain QWidget the window fills with a widget of its own (a plot)
};

// How a control follows a resize by dW, dH.
enum class Resize {
  Stays,       // keeps its place and size
  Grows,       // grows by dW and dH
  MovesRight,  // moves right by dW
  MovesDown,   // moves down by dH
};

struct ControlRow {
  std::string_view name;  // the object name the code and the tests find the control by
  ControlKind kind;
  std::string_view caption;
  int left, top, width, height;  // twips, in the area the window gives (or in `frame`)
  Resize resize = Resize::Stays;
  std::string_view frame = {};  // the Frame row it sits in; empty: the window's area
};

PixelRect ToPixels(const ControlRow& row);
// A control's rectangle after a resize by dW, dH. Sizes are not clamped, so growing back
// after a shrink returns every control to where it was.
PixelRect MovedForResize(PixelRect rect, Resize resize, int dW, int dH);
// The row named `name`; nullptr when there is none.
const ControlRow* FindRow(std::span<const ControlRow> rows, std::string_view name);

class WindowControls {
 public:
  WindowControls() = default;
  // Makes one control for each row, as a child of `area` or of the row's frame (which must
  // come earlier in the table).
  WindowControls(QWidget* area, std::span<const ControlRow> rows);

  // The control of the row named `name`; nullptr when there is none.
  QWidget* Find(std::string_view name) const;
  // The control named `name` as the kind it was made; a name or kind the table does not
  // have is a programming error and throws std::logic_error.
  template <class Control>
  Control* Get(std::string_view name) const {
    auto* control = qobject_cast<Control*>(Find(name));
    if (control == nullptr) Missing(name);
    return control;
  }
  // Where the rule keeps the control of row `index` now.
  const PixelRect& Rect(std::size_t index) const { return rects_[index]; }

  // Moves and sizes every control by its row's rule after the area changed by dW, dH.
  void FollowResize(int dW, int dH);

 private:
  [[noreturn]] static void Missing(std::string_view name);
  static void Place(QWidget* control, ControlKind kind, const PixelRect& rect);

  std::span<const ControlRow> rows_;  // a table that lives as long as the program (constexpr)
  std::vector<QWidget*> controls_;
  std::vector<PixelRect> rects_;
};

// The window's own measures and look.
void SizeWindowTwips(QWidget* window, int width, int height);  // a fixed size
void MoveWindowTwips(QWidget* window, int left, int top);
void PaintBackground(QWidget* widget, Colour colour = kLightYellow);

}  // namespace quorvel
