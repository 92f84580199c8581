// Where the POV window looks for the outside programs at first.
#include "raytrace/PovDirectories.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace quorvel {
namespace {

PovDirectories With(const std::set<std::string>& files) {
  return DefaultPovDirectories("/opt/quorvel", OutsidePrograms{},
                               [&](const std::string& path) { return files.count(path) > 0; });
}

TEST(PovDirectories, BundledProgramsComeFirst) {
  const PovDirectories d =
      With({"/opt/quorvel/povray/povray", "/opt/quorvel/povray/include/textures.inc",
            "/opt/quorvel/dta/ffmpeg", "/usr/bin/povray", "/usr/bin/ffmpeg",
            "/usr/share/povray-3.7/include/textures.inc"});
  EXPECT_EQ(d.PovDir, "/opt/quorvel/povray");
  EXPECT_EQ(d.IncludeDir, "/opt/quorvel/povray/include");
  EXPECT_EQ(d.DtaDir, "/opt/quorvel/dta");
}

TEST(PovDirectories, InstalledProgramsAreFoundOtherwise) {
  const PovDirectories d = With({"/usr/bin/povray", "/usr/share/povray-3.7/include/textures.inc",
                                 "/usr/local/bin/ffmpeg", "/usr/bin/xdg-open"});
  EXPECT_EQ(d.PovDir, "/usr/bin");
  EXPECT_EQ(d.IncludeDir, "/usr/share/povray-3.7/include");
  EXPECT_EQ(d.DtaDir, "/usr/local/bin");
  EXPECT_EQ(d.AawinDir, "/usr/bin");
  EXPECT_EQ(d.LviewDir, "/usr/bin");
  EXPECT_EQ(d.PspDir, "/usr/bin");
}

TEST(PovDirectories, NothingInstalledShowsTheBundledPlaces) {
  const PovDirectories d = With({});
  EXPECT_EQ(d.PovDir, "/opt/quorvel/povray");
  EXPECT_EQ(d.IncludeDir, "/opt/quorvel/povray/include");
  EXPECT_EQ(d.DtaDir, "/opt/quorvel/dta");
  EXPECT_EQ(d.AawinDir, "/opt/quorvel/aawin");
  EXPECT_EQ(d.LviewDir, "/opt/quorvel/lview");
  EXPECT_EQ(d.PspDir, "/opt/quorvel/psp");
}

}  // namespace
}  // namespace quorvel
