#pragma once
// The transition dipole of each vibration, from the description of the vibrations that a
// FORCE listing prints after the normal coordinates: a "VIBRATION k" line, then the dipole
// on a " T-DIPOLE" line (MOPAC 6 and 7) or a " TRANSITION DIPOLE" line (MOPAC 22).

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/VibrationTables.h"
#include "platform/Dialogs.h"

namespace quorvel {

// A dipole the listing prints that no single-precision number holds ("1.0E+39"), as printed.
struct RefusedDipole {
  std::int32_t vibration = 0;
  std::string text;
};
struct ListingDipoles {
  std::map<std::int32_t, double> dipoles;
  std::vector<RefusedDipole> refused;
};

// The dipoles by vibration number (from 1) of the listing text. A listing describes some
// vibrations only (MOPAC 22 one of each degenerate set; MOPAC 7 also low trivial modes).
std::map<std::int32_t, double> TransitionDipolesOfText(std::string_view listing);

// The same read from a file; empty when it cannot be read. Dipoles beyond single precision
// are left out (the first form) or kept apart (the second).
std::map<std::int32_t, double> ReadTransitionDipoles(const std::string& path);
ListingDipoles ReadListingDipoles(const std::string& path);

// Fills vib.ModeDipole from the listing at `path` (ModeDipoles); a dipole beyond single
// precision is refused with one message that names it, and its vibration has none.
void TakeTransitionDipoles(const std::string& path, VibrationTables& vib, Dialogs& dialogs);

// The dipole of each vibration of `frequencies` (1/cm, one per vibration). MOPAC 22 describes
// one vibration of each degenerate set only: a vibration it leaves out takes the dipole of a
// described one of the same frequency (to 0.05 1/cm, the listing's last digit). NaN for any
// other vibration not described.
std::vector<float> ModeDipoles(const std::map<std::int32_t, double>& dipoles,
                               const std::vector<float>& frequencies);

}  // namespace quorvel
