// The desktop entry, the file type and the icon must name each other, or file managers will
// not offer the program for XYZ files.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QString>

namespace {

QString Packaging(const char* name) { return QStringLiteral(PACKAGING_DIR "/") + name; }

QString ReadText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// The value of `key` in the [Desktop Entry] group.
QString DesktopValue(const QString& text, const QString& key) {
  bool inEntry = false;
  for (const QString& line : text.split('\n')) {
    if (line.startsWith('[')) inEntry = line == "[Desktop Entry]";
    if (inEntry && line.startsWith(key + "=")) return line.mid(key.size() + 1);
  }
  return {};
}

TEST(Packaging, DesktopEntryFileTypeAndIconNameEachOther) {
  const QString entry = ReadText(Packaging("quorvel.desktop"));
  const QString types = ReadText(Packaging("quorvel-xyz.xml"));
  ASSERT_FALSE(entry.isEmpty());
  ASSERT_FALSE(types.isEmpty());
  EXPECT_EQ(DesktopValue(entry, "Type"), "Application");
  EXPECT_EQ(DesktopValue(entry, "Exec"), "quorvel %f");  // the installed program, one file
  EXPECT_EQ(DesktopValue(entry, "Terminal"), "false");
  EXPECT_TRUE(QFile::exists(Packaging(qPrintable(DesktopValue(entry, "Icon") + ".svg"))));

  // The one type the entry claims is the one the file-type declaration defines, for *.xyz.
  const QRegularExpression declared("<mime-type type=\"([^\"]+)\">");
  const QRegularExpressionMatch match = declared.match(types);
  ASSERT_TRUE(match.hasMatch());
  EXPECT_EQ(DesktopValue(entry, "MimeType"), match.captured(1) + ";");
  EXPECT_TRUE(types.contains("<glob pattern=\"*.xyz\"/>"));
}

}  // namespace
