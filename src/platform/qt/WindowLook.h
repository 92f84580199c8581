#pragma once
// Placing single controls in twips, for the windows not yet built from a table
// (WindowBuilder.h).

#include <QString>
#include <QWidget>

#include "platform/Twips.h"
#include "platform/qt/WindowBuilder.h"

namespace quorvel {

inline void PlaceTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                 TwipsToPixels(height));
}

template <class Control>
Control* PlaceControl(QWidget* parent, const char* name, const char* text, int left, int top,
                      int width, int height) {
  auto* control = new Control(QString::fromUtf8(text), parent);
  control->setObjectName(name);
  PlaceTwips(control, left, top, width, height);
  return control;
}

}  // namespace quorvel
