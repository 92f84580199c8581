#pragma once
// A ray-tracing run in a temporary directory: a scene directory, a directory of stand-in
// programs, scripted dialogs and launcher, and helpers to read what the run wrote.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Files.h"
#include "platform/doubles/RecordingProgress.h"
#include "platform/doubles/ScriptedDialogs.h"
#include "platform/doubles/ScriptedLauncher.h"
#include "raytrace/GoCommand.h"
#include "raytrace/SceneFixture.h"

namespace quorvel::test {

inline std::string ReadText(const std::string& path) { return ReadWholeFile(path).bytes; }

inline void WriteText(const std::string& path, const std::string& text, bool executable = false) {
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path;
  file.write(text.data(), static_cast<qint64>(text.size()));
  file.close();
  if (executable)
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                        QFile::ExeGroup);
}

inline void MakeDirectory(const std::string& path) {
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path))) << path;
}

// The names of the files in a directory, sorted.
inline std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const QString& n :
       QDir(QString::fromStdString(dir))
           .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
    names.push_back(n.toStdString());
  return names;
}

class GoFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp.isValid());
    root = temp.path().toStdString();
    sceneDir = JoinPath(root, "scenes");
    programs = JoinPath(root, "programs");
    MakeDirectory(sceneDir);
    MakeDirectory(programs);
    job.SceneDir = sceneDir;
    job.SceneName = "mol.pov";
    job.PovDir = job.IncludeDir = job.DtaDir = job.AawinDir = job.LviewDir = job.PspDir = programs;
    model = MakeModel({{{"O", 0, 0, 0}, {"H", 1, 0, 0}}, {{"O", 0, 0, 0}, {"H", 0, 2, 0}}},
                      {{{0, 1}}, {{0, 1}}});
  }

  // Puts every outside program and include file the checks look for in place.
  void InstallPrograms() {
    for (const char* name : {"povray", "textures.inc", "ffmpeg", "xdg-open"})
      WriteText(JoinPath(programs, name), "");
  }

  GoOutcome Run() {
    Ui ui{dialogs, progress, busy};
    return GoCommand(options, job, GoContext{model, -2.5, ui, launcher});
  }

  std::string Scene(const std::string& name) const { return JoinPath(sceneDir, name); }

  QTemporaryDir temp;
  std::string root, sceneDir, programs;
  StructureModel model;
  PovOptions options;
  PovJob job;
  ScriptedDialogs dialogs;
  RecordingProgress progress;
  CountingBusy busy;
  ScriptedLauncher launcher;
};

}  // namespace quorvel::test
