// The example files: CR LF line ends throughout, and the reaction path keeps MOPAC's heats
// of formation as its step titles.
#include <string>

#include <gtest/gtest.h>

#include "model/LoadStructureFile.h"
#include "platform/Files.h"
#include "platform/doubles/RecordingProgress.h"
#include "platform/doubles/ScriptedDialogs.h"

namespace quorvel {
namespace {

TEST(Examples, EveryLineEndsInCrLf) {
  for (const char* name : {"ethane_rotation.xyz", "caffeine.xyz"}) {
    SCOPED_TRACE(name);
    const FileContents file = ReadWholeFile(JoinPath(QUORVEL_EXAMPLES_DIR, name));
    ASSERT_FALSE(file.error);
    ASSERT_FALSE(file.bytes.empty());
    EXPECT_EQ(file.bytes.substr(file.bytes.size() - 2), "\r\n");
    for (std::size_t i = 0; i < file.bytes.size(); ++i) {
      if (file.bytes[i] == '\n') {
        ASSERT_TRUE(i > 0 && file.bytes[i - 1] == '\r') << "byte " << i;
      }
    }
  }
}

TEST(Examples, EthaneRotationCarriesHeatsAndChargesOfTheMopacPath) {
  AppState app;
  ScriptedDialogs dialogs;
  RecordingProgress progress;
  CountingBusy busy;
  Ui ui{dialogs, progress, busy};
  NoLoadHooks hooks;
  app.CurrentFile = JoinPath(QUORVEL_EXAMPLES_DIR, "ethane_rotation.xyz");
  ASSERT_TRUE(LoadStructureFile(app, ui, hooks));
  EXPECT_TRUE(dialogs.messages.empty());
  const StructureModel& m = app.model;
  ASSERT_EQ(m.StepCount, 12);
  // First, middle (eclipsed, highest) and last points of the path, as MOPAC printed them.
  EXPECT_EQ(m.StepTitle[0], "FINAL HEAT OF FORMATION =        -18.13348 KCAL");
  EXPECT_EQ(m.StepTitle[6], "FINAL HEAT OF FORMATION =        -16.70115 KCAL");
  EXPECT_EQ(m.StepTitle[11], "FINAL HEAT OF FORMATION =        -18.03913 KCAL");
  // Net atomic charges of the first point: carbons -0.1052, a hydrogen 0.0349.
  EXPECT_FLOAT_EQ(m.AtomCharge[m.Index(0, 0)], -0.1052F);
  EXPECT_FLOAT_EQ(m.AtomCharge[m.Index(2, 0)], 0.0349F);
}

}  // namespace
}  // namespace quorvel
