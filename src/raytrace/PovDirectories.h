#pragma once
// The directories the POV window starts with. Each is the program's own directory followed
// by "/povray", "/povray/include", "/dta", "/aawin", "/lview" or "/psp", as a bundled
// installation has them; where that directory lacks the program but the system has it
// installed (POV-Ray in /usr/bin with its include files in /usr/share/povray-3.7/include,
// ffmpeg and the desktop's viewer in /usr/bin), the installed one is found instead.

#include <functional>
#include <string>

#include "raytrace/PovJob.h"

namespace quorvel {

struct PovDirectories {
  std::string PovDir, IncludeDir, DtaDir, AawinDir, LviewDir, PspDir;
};

// `exists` tells whether a file is there (FileExists; tests give their own).
PovDirectories DefaultPovDirectories(const std::string& applicationDir,
                                     const OutsidePrograms& programs,
                                     const std::function<bool(const std::string&)>& exists);
PovDirectories DefaultPovDirectories(const std::string& applicationDir,
                                     const OutsidePrograms& programs = {});

}  // namespace quorvel
