/*
 * Chooses a reader by extension first and by content second. Archives and decks are recognised by
 * extension alone, whatever they hold; other names must look like a listing, and .out or .log
 * files that don't are refused with an explanation.
 */
#include "mopac/MopacStructures.h"

#include <algorithm>
#include <cctype>

#include "mopac/ListingStructures.h"

namespace quorvel {

namespace {

// The extension of the file's name, lower case, without the point; empty when none.
std::string Extension(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a directory, so "run.1/FOR006" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = path.substr(dot + 1);
  // The unsigned char parameter matters: tolower is undefined for negative char values.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

}  // namespace

StructureText ReadMopacStructures(const std::string& path, std::string_view bytes) {
  const std::string ext = Extension(path);
  if (ext == "arc") return ReadArchiveStructure(bytes);
  if (ext == "mop" || ext == "dat") return ReadDeckStructure(bytes);
  if (LooksLikeListing(bytes)) return ReadListingStructures(path, bytes);
  if (ext == "out" || ext == "log")
    return {StructureText::Outcome::Refused,
            "This file is neither an XYZ file nor a MOPAC listing: its first line holds no atom "
            "count, and it has no MOPAC banner, no CALCULATION RESULTS heading and no "
            "\"== MOPAC DONE ==\" line.",
            {}};
  return {};
}

}  // namespace quorvel
