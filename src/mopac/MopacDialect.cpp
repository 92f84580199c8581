#include "mopac/MopacDialect.h"

#include <cctype>

#include "platform/Files.h"
#include "platform/PlainText.h"

namespace quorvel {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The version number after "MOPAC" in `text`: "MOPAC v22.0.6" gives 22 with `tagged` set,
// "MOPAC2016" 2016, "MOPAC:  VERSION  6.00" 6; -1 when no number follows.
int VersionAfterName(std::string_view text, bool& tagged) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == ':')) ++i;
  tagged = false;
  if (i < text.size() && (text[i] == 'v' || text[i] == 'V') && i + 1 < text.size() &&
      IsDigit(text[i + 1])) {
    tagged = true;
    ++i;
  } else if (text.substr(i, 7) == "VERSION" || text.substr(i, 7) == "Version") {
    i += 7;
    while (i < text.size() && (text[i] == ' ' || text[i] == ':')) ++i;
  }
  if (i >= text.size() || !IsDigit(text[i])) return -1;
  int number = 0;
  while (i < text.size() && IsDigit(text[i]) && number < 100000)
    number = number * 10 + (text[i++] - '0');
  return number;
}

// The line without the banner's frame: blanks and stars at both ends.
std::string Unframed(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" *");
  if (first == std::string_view::npos) return {};
  const std::size_t last = line.find_last_not_of(" *");
  return std::string(line.substr(first, last - first + 1));
}

// MOPAC2016 and MOPAC v22 and later print their listings alike.
bool ReadsAsToday(int version, bool tagged) {
  return (tagged && version >= 22) || (!tagged && version == 2016);
}

}  // namespace

ListingDialect DialectOfBanner(std::span<const std::string> firstLines) {
  for (const std::string& line :
       firstLines.first(std::min<std::size_t>(firstLines.size(), kBannerLines))) {
    for (std::size_t at = line.find("MOPAC"); at != std::string::npos;
         at = line.find("MOPAC", at + 5)) {
      bool tagged = false;
      const int version = VersionAfterName(std::string_view(line).substr(at + 5), tagged);
      if (version < 0) continue;  // "MOPAC FOR LINUX", "MOPAC (PUBLIC DOMAIN)": no number
      if (ReadsAsToday(version, tagged)) return {MopacDialect::Mopac22, Unframed(line)};
      if (!tagged && (version == 6 || version == 7)) return {MopacDialect::Mopac7, Unframed(line)};
      return {MopacDialect::Unknown, Unframed(line)};
    }
  }
  // A licensed copy puts its site on line 2 and names itself further down.
  if (firstLines.size() >= 2 && firstLines[1].find("Site#") != std::string::npos) {
    for (const std::string& line :
         firstLines.first(std::min<std::size_t>(firstLines.size(), kSiteBannerLines))) {
      if (line.find("MOPAC2016") != std::string::npos)
        return {MopacDialect::Mopac22, Unframed(line)};
    }
  }
  return {};
}

ListingDialect DialectOfListing(const std::string& path) {
  LineReader reader;
  if (reader.Open(path)) return {};
  std::string lines[kSiteBannerLines];
  int read = 0;
  while (read < kSiteBannerLines && reader.ReadLine(lines[read])) ++read;
  return DialectOfBanner(std::span<const std::string>(lines, static_cast<std::size_t>(read)));
}

std::string UnknownDialectText(const ListingDialect& found) {
  return "This listing was written by a version of MOPAC that QUORVEL cannot read:\n" +
         QuotedLine(found.versionLine) +
         "\nQUORVEL reads the listings of MOPAC 6 and 7, MOPAC2016 and MOPAC v22 and later.";
}

}  // namespace quorvel
