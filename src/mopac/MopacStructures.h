#pragma once
// The MOPAC files the viewer opens as structures beside XYZ files: listings (.out, .log,
// FOR006 and any file with MOPAC's banner), archives (.arc) and decks (.mop, .dat). The
// programs hand ReadMopacStructures to the load (AppState::readOtherFormats).

#include <string>
#include <string_view>

#include "model/StructureText.h"

namespace quorvel {

StructureText ReadMopacStructures(const std::string& path, std::string_view bytes);

}  // namespace quorvel
