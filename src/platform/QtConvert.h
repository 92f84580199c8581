#pragma once
// The program's text is UTF-8 in std::string and its colours are packed RGB; Qt wants QString
// and QColor. One spelling of each conversion for every file that talks to Qt.

#include <QColor>
#include <QString>
#include <string_view>

#include "platform/Colour.h"

namespace quorvel {

inline QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QColor ToQColor(Colour c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

}  // namespace quorvel
