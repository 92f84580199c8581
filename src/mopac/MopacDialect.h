#pragma once
// Which MOPAC wrote a listing, told from its banner. MOPAC 6 and 7 print one layout; MOPAC2016,
// v22 and later print another, each with its own reader. A banner that names another version
// (MOPAC 93, MOPAC2012, v21, ...) is a layout the program cannot read.

#include <span>
#include <string>
#include <string_view>

namespace quorvel {

enum class MopacDialect {
  Mopac7,   // MOPAC 6 and 7, and any banner that names no version
  Mopac22,  // "MOPAC v22.0.6", the later versions and MOPAC2016, all of one layout
  Unknown,  // a version the program has no reader for
};

struct ListingDialect {
  MopacDialect dialect = MopacDialect::Mopac7;
  std::string versionLine;  // the banner line that named the version, blanks and stars cut
};

// The dialect named by the first lines of a listing: the version named on lines 1 to 3, or,
// under a "Site#" line 2 (a licensed MOPAC2016), "MOPAC2016" on one of the lines up to
// kSiteBannerLines.
ListingDialect DialectOfBanner(std::span<const std::string> firstLines);

// Reads the banner of the listing at `path`; a file that cannot be read counts as MOPAC 7,
// whose reader then reports it.
ListingDialect DialectOfListing(const std::string& path);

// The refusal of a listing of an unknown dialect, naming the version line found.
std::string UnknownDialectText(const ListingDialect& found);

// The banner lines read: the version is on line 3 of a MOPAC v22 listing, on line 2 of most
// MOPAC2016 listings, and as far down as line 8 under a "Site#" line.
inline constexpr int kBannerLines = 3;
inline constexpr int kSiteBannerLines = 10;

}  // namespace quorvel
