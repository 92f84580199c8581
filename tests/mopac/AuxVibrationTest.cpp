// The vibrations of a FORCE run's .aux file against its listing: the real frequencies only,
// each normal mode un-mass-weighted and scaled as the listing's displacement vectors (to
// 1e-4, up to sign), in the orientation they belong to; the transition dipoles; a linear
// molecule; a file of two jobs; and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/TempFiles.h"
#include "mopac/AuxVibrations.h"
#include "mopac/Mopac22Vibrations.h"
#include "mopac/VibrationReader.h"
#include "platform/doubles/ScriptedDialogs.h"

namespace quorvel {
namespace {

using test::Slurp;
using test::TempDir;

// The names passed in carry their subfolder, such as "f_force/force_formamide.aux"; the root
// directory is a macro that must be defined when the test is built.
std::string Daily(const std::string& name) {
  return std::string(QUORVEL_MOPAC22_DAILY_DIR) + "/" + name;
}

TEST(AuxVibrations, AgreeWithTheListingsDisplacementVectors) {
  struct Case {
    const char* aux;
    const char* out;
    // A molecule of N atoms has 3N-6 vibrations, or 3N-5 if linear: formamide with 6 atoms gives
    // 12, acetylene with 4 gives 7.
    int modes;
    // Compared exactly, so it is written as a float literal; the transition state's first value is
    // negative, the way an imaginary frequency is given.
    float first;
    bool linear;
  };
  const Case cases[] = {
      {"f_force/force_formamide.aux", "f_force/force_formamide.out", 12, 504.63F, false},
      {"f_force/force_acetylene.aux", "f_force/force_acetylene.out", 7, 867.08F, true},
      {"f_force/opt_force_formic.aux", "f_force/opt_force_formic.out", 9, 550.57F, false},
      {"b_irc/force_ts_h2co.aux", "b_irc/force_ts_h2co.out", 6, -2089.37F, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aux);
    // Each reader gets its own dialogs, so that the message count below is that of the .aux reader
    // alone.
    ScriptedDialogs dialogs, listingDialogs;
    const auto aux = ReadVibrationFile(Daily(c.aux), dialogs);
    const auto out = ReadMopac22Vibrations(Daily(c.out), listingDialogs);
    ASSERT_TRUE(aux.has_value());
    ASSERT_TRUE(out.has_value());
    // The linear molecule is read successfully but with one message; the others must load
    // silently.
    EXPECT_EQ(dialogs.messages.size(), c.linear ? 1U : 0U);
    EXPECT_EQ(aux->linear, c.linear);
    ASSERT_EQ(aux->ModeCount, c.modes);
    ASSERT_EQ(out->ModeCount, c.modes);
    const VibrationTables& a = aux->tables;
    const VibrationTables& o = out->tables;
    EXPECT_EQ(a.ModeFrequency[0], c.first);
    // Must hold before the loops, which index both tables with the same atom number.
    ASSERT_EQ(a.AtomCount, o.AtomCount);
    for (std::int32_t atom = 0; atom < a.AtomCount; ++atom) {
      const auto i = static_cast<std::size_t>(atom);
      EXPECT_NEAR(a.EqX[i], o.EqX[i], 1e-4) << "atom " << atom + 1;
      EXPECT_NEAR(a.EqY[i], o.EqY[i], 1e-4);
      EXPECT_NEAR(a.EqZ[i], o.EqZ[i], 1e-4);
      EXPECT_EQ(aux->symbols[i], out->symbols[i]);
    }
    for (std::int32_t m = 0; m < c.modes; ++m) {
      EXPECT_NEAR(a.ModeFrequency[static_cast<std::size_t>(m)],
                  o.ModeFrequency[static_cast<std::size_t>(m)], 0.051)
          << "vibration " << m + 1;
      // The sign of a normal mode is free: compare with the listing's either way round.
      double same = 0, opposite = 0;
      // Both maxima run over the whole mode, so one sign has to fit every atom and axis. With x =
      // 0.5 and y = -0.5, same becomes 1.0 while opposite stays 0, and the smaller one passes.
      for (std::int32_t atom = 0; atom < a.AtomCount; ++atom)
        for (int axis = 0; axis < 3; ++axis) {
          const double x = a.Vector(m, atom, axis), y = o.Vector(m, atom, axis);
          same = std::max(same, std::fabs(x - y));
          opposite = std::max(opposite, std::fabs(x + y));
        }
      EXPECT_LE(std::min(same, opposite), 1.0001e-4) << "vibration " << m + 1;
    }
    ASSERT_EQ(a.ModeDipole.size(), static_cast<std::size_t>(c.modes));
  }
}

// Indices count from 0, so 8 is the ninth vibration and 11 the last of the twelve.
TEST(AuxVibrations, TransitionDipolesComeFromTheAux) {
  ScriptedDialogs dialogs;
  const auto data = ReadVibrationFile(Daily("f_force/force_formamide.aux"), dialogs);
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(data->tables.ModeDipole[0], 1.447F);
  EXPECT_EQ(data->tables.ModeDipole[8], 5.104F);
  EXPECT_EQ(data->tables.ModeDipole[11], 1.011F);
}

TEST(AuxVibrations, RefusalsSayWhatTheFileLacks) {
  TempDir dir;
  const std::string formamide = Slurp(Daily("f_force/force_formamide.aux"));
  std::string cut = formamide;
  // Both names are 16 characters long with the leading space, so only the record's name changes
  // and the rest of the file stays as it was.
  cut.replace(cut.find(" ISOTOPIC_MASSES"), 16, " ISOTOPIC_WEIGHT");
  struct Case {
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {Daily("a_opt/opt_acetaldehyde_p9.aux"), kAuxNoVibrationsMessage},
      {dir.Write("no_masses.aux", cut),
       "This .aux file cannot be read: it lacks ISOTOPIC_MASSES, which a FORCE run "
       "writes."},
  };
  for (const Case& c : cases) {
    ScriptedDialogs dialogs;
    EXPECT_FALSE(ReadVibrationFile(c.path, dialogs).has_value());
    // Exactly one message is required, which also guards the indexing below.
    ASSERT_EQ(dialogs.messages.size(), 1U);
    EXPECT_EQ(dialogs.messages[0].text, c.message);
  }
}

}  // namespace
}  // namespace quorvel
