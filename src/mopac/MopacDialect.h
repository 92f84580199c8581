#pragma once
// Which MOPAC wrote a listing, told from its banner. MOPAC 6 and 7 print one layout, MOPAC
// v22 and later another; each has its own reader. A banner that names another version
// (MOPAC2016, MOPAC 93, ...) is a layout the program cannot read.

#include <span>
#include <string>
#include <string_view>

namespace quorvel {

enum class MopacDialect {
  Mopac7,   // MOPAC 6 and 7, and any banner that names no version
  Mopac22,  // "MOPAC v22.0.6" and the later versions of the same layout
  Unknown,  // a version the program has no reader for
};

struct ListingDialect {
  MopacDialect dialect = MopacDialect::Mopac7;
  std::string versionLine;  // the banner line that named the version, blanks and stars cut
};

// The dialect named by the first lines of a listing (its banner, lines 1 to 3).
ListingDialect DialectOfBanner(std::span<const std::string> firstLines);

// Reads the banner of the listing at `path`; a file that cannot be read counts as MOPAC 7,
// whose reader then reports it.
ListingDialect DialectOfListing(const std::string& path);

// The refusal of a listing of an unknown dialect, naming the version line found.
std::string UnknownDialectText(const ListingDialect& found);

// The banner lines read: the version is on line 3 of a MOPAC v22 listing.
inline constexpr int kBannerLines = 3;

}  // namespace quorvel
