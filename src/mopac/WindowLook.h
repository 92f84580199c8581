#pragma once
// The look the converter's windows share: positions designed in twips, and the light yellow
// background.

#include <QColor>
#include <QPalette>
#include <QWidget>

#include "platform/Colour.h"
#include "viewer/Form3Layout.h"

namespace quorvel {

inline void PlaceTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                 TwipsToPixels(height));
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
