#include "platform/qt/WindowBuilder.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <stdexcept>
#include <string>

#include "platform/QtConvert.h"
#include "platform/qt/CanvasWidget.h"

namespace quorvel {

namespace {

QWidget* Make(const ControlRow& row, QWidget* parent) {
  const QString caption = Q(row.caption);
  switch (row.kind) {
    case ControlKind::Label:
      return new QLabel(caption, parent);
    case ControlKind::Button:
      return new QPushButton(caption, parent);
    case ControlKind::TextBox:
      return new QLineEdit(caption, parent);
    case ControlKind::TextArea:
      return new QPlainTextEdit(caption, parent);
    case ControlKind::Option:
      return new QRadioButton(caption, parent);
    case ControlKind::ScrollBar:
      return new QScrollBar(Qt::Horizontal, parent);
    case ControlKind::ComboBox:
      return new QComboBox(parent);
    case ControlKind::List:
      return new QListWidget(parent);
    case ControlKind::Frame:
      return new QGroupBox(caption, parent);
    case ControlKind::Canvas:
      return new CanvasWidget(parent);
    case ControlKind::Panel:
      return new QWidget(parent);
  }
  throw std::logic_error("control of an unknown kind: " + std::string(row.name));
}

}  // namespace

PixelRect ToPixels(const ControlRow& row) {
  return {TwipsToPixels(row.left), TwipsToPixels(row.top), TwipsToPixels(row.width),
          TwipsToPixels(row.height)};
}

PixelRect MovedForResize(PixelRect rect, Resize resize, int dW, int dH) {
  switch (resize) {
    case Resize::Stays:
      break;
    case Resize::Grows:
      rect.width += dW;
      rect.height += dH;
      break;
    case Resize::MovesRight:
      rect.left += dW;
      break;
    case Resize::MovesDown:
      rect.top += dH;
      break;
  }
  return rect;
}

const ControlRow* FindRow(std::span<const ControlRow> rows, std::string_view name) {
  for (const ControlRow& row : rows)
    if (row.name == name) return &row;
  return nullptr;
}

WindowControls::WindowControls(QWidget* area, std::span<const ControlRow> rows) : rows_(rows) {
  controls_.reserve(rows.size());
  rects_.reserve(rows.size());
  for (const ControlRow& row : rows) {
    QWidget* parent = area;
    if (!row.frame.empty()) {
      parent = Find(row.frame);
      if (parent == nullptr)
        throw std::logic_error("control " + std::string(row.name) +
                               " in a frame not made before it: " + std::string(row.frame));
    }
    QWidget* control = Make(row, parent);
    control->setObjectName(Q(row.name));
    controls_.push_back(control);
    rects_.push_back(ToPixels(row));
    Place(control, row.kind, rects_.back());
  }
}

QWidget* WindowControls::Find(std::string_view name) const {
  // While the table is being made, only the rows made so far have a control.
  for (std::size_t i = 0; i < controls_.size(); ++i)
    if (rows_[i].name == name) return controls_[i];
  return nullptr;
}

void WindowControls::Missing(std::string_view name) {
  throw std::logic_error("no control of that kind in the window's table: " + std::string(name));
}

void WindowControls::Place(QWidget* control, ControlKind kind, const PixelRect& rect) {
  if (kind == ControlKind::Canvas) {
    // The drawing's image takes the new size at once, even while the window is hidden.
    control->move(rect.left, rect.top);
    static_cast<CanvasWidget*>(control)->ResizeArea(std::max(1, rect.width),
                                                    std::max(1, rect.height));
  } else {
    control->setGeometry(rect.left, rect.top, rect.width, rect.height);
  }
}

void WindowControls::FollowResize(int dW, int dH) {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    rects_[i] = MovedForResize(rects_[i], rows_[i].resize, dW, dH);
    Place(controls_[i], rows_[i].kind, rects_[i]);
  }
}

void SizeWindowTwips(QWidget* window, int width, int height) {
  window->setFixedSize(TwipsToPixels(width), TwipsToPixels(height));
}

void MoveWindowTwips(QWidget* window, int left, int top) {
  window->move(TwipsToPixels(left), TwipsToPixels(top));
}

void PaintBackground(QWidget* widget, Colour colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, ToQColor(colour));
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

}  // namespace quorvel
