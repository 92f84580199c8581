#pragma once
// The vibrations of a MOPAC FORCE job's .aux file, read into the same VibrationData as the
// listing gives: the real vibrations (the first 3N - 6, or 3N - 5 for a linear molecule; the
// trivial ones MOPAC writes after them are dropped), each normal mode un-mass-weighted
// (component over the square root of its atom's ISOTOPIC_MASSES value) and scaled so the
// atoms' displacements add up to 1 Angstrom, as the listing prints them; the geometry of
// ORIENTATION_ATOM_X, the frame the modes belong to; the transition dipoles of
// VIB._T_DIP. A file of several jobs gives the last job that holds normal modes.

#include <optional>
#include <string>
#include <string_view>

#include "mopac/VibrationReader.h"
#include "platform/Dialogs.h"

namespace quorvel {

inline constexpr const char* kAuxNoVibrationsMessage =
    "This .aux file holds no normal modes: was it written by a FORCE run with AUX?";

// Reads the .aux text of `path`; on any fault a message is shown and nothing is returned.
std::optional<VibrationData> ReadAuxVibrations(std::string_view text, Dialogs& dialogs);

}  // namespace quorvel
