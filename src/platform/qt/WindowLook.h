#pragma once
// The look the converter's windows share: positions designed in twips, and the light yellow
// background.

#include <QColor>
#include <QPalette>
#include <QString>
#include <QWidget>

#include "platform/Colour.h"
#include "platform/Twips.h"

namespace quorvel {

inline void PlaceTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                 TwipsToPixels(height));
}

// A control with its text, named so that the code and the tests can find it, at its place in
// twips.
template <class Control>
Control* PlaceControl(QWidget* parent, const char* name, const char* text, int left, int top,
                      int width, int height) {
  auto* control = new Control(QString::fromUtf8(text), parent);
  control->setObjectName(name);
  PlaceTwips(control, left, top, width, height);
  return control;
}

inline void PaintBackground(QWidget* w, Colour colour = kLightYellow) {
  QPalette palette = w->palette();
  palette.setColor(QPalette::Window, QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)));
  w->setPalette(palette);
  w->setAutoFillBackground(true);
}

// A window of the given design size in twips at a place on the screen.
inline void SizeWindowTwips(QWidget* w, int width, int height) {
  w->setFixedSize(TwipsToPixels(width), TwipsToPixels(height));
}
inline void MoveWindowTwips(QWidget* w, int left, int top) {
  w->move(TwipsToPixels(left), TwipsToPixels(top));
}

}  // namespace quorvel
