#include "raytrace/PovDirectories.h"

#include <initializer_list>

#include "platform/Files.h"

namespace quorvel {

namespace {

constexpr std::initializer_list<const char*> kProgramDirs = {"/usr/bin", "/usr/local/bin"};
constexpr std::initializer_list<const char*> kIncludeDirs = {"/usr/share/povray-3.7/include",
                                                             "/usr/local/share/povray-3.7/include"};

// The bundled directory when it holds `file`, else the first installed one that does, else
// the bundled one (so the path text box shows where the program was expected).
std::string Choose(const std::string& bundled, const std::string& file,
                   std::initializer_list<const char*> installed,
                   const std::function<bool(const std::string&)>& exists) {
  if (exists(JoinPath(bundled, file))) return bundled;
  for (const char* dir : installed)
    if (exists(JoinPath(dir, file))) return dir;
  return bundled;
}

}  // namespace

PovDirectories DefaultPovDirectories(const std::string& applicationDir,
                                     const OutsidePrograms& programs,
                                     const std::function<bool(const std::string&)>& exists) {
  const auto bundled = [&](const char* sub) { return JoinPath(applicationDir, sub); };
  PovDirectories d;
  d.PovDir = Choose(bundled("povray"), programs.PovRay, kProgramDirs, exists);
  d.IncludeDir = Choose(bundled("povray/include"), "textures.inc", kIncludeDirs, exists);
  d.DtaDir = Choose(bundled("dta"), programs.Animator, kProgramDirs, exists);
  d.AawinDir = Choose(bundled("aawin"), programs.AAWin, kProgramDirs, exists);
  d.LviewDir = Choose(bundled("lview"), programs.LView, kProgramDirs, exists);
  d.PspDir = Choose(bundled("psp"), programs.PaintShopPro, kProgramDirs, exists);
  return d;
}

PovDirectories DefaultPovDirectories(const std::string& applicationDir,
                                     const OutsidePrograms& programs) {
  return DefaultPovDirectories(applicationDir, programs,
                               [](const std::string& path) { return FileExists(path); });
}

}  // namespace quorvel
