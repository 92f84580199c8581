#include "raytrace/GoCommand.h"

#include <cerrno>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/numbers.h"
#include "platform/BusyPointer.h"
#include "platform/FileErrorText.h"
#include "platform/Files.h"
#include "raytrace/BatchScript.h"
#include "raytrace/PovFileNames.h"
#include "raytrace/PovRayCommand.h"
#include "raytrace/PovScene.h"

namespace quorvel {

namespace {

constexpr std::int64_t kMaxFrames = 100;

std::string WholeNumber(std::int64_t n) {
  std::string text = GeneralNumber(static_cast<double>(n));
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

std::string Paragraphs(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& p : parts) {
    if (!text.empty()) text += "\n\n";
    text += p;
  }
  return text;
}

void AddFtpParagraphs(const PovJob& job, std::vector<std::string>& parts) {
  parts.push_back("POV is freeware and is available by anonymous FTP from:\n" + job.FtpSite);
  parts.push_back("POV is in a self-extracting archive file POVIBM.exe.");
}

// Writes one file of the run; a file that cannot be written stops the run with a message.
bool WriteRunFile(const std::string& path, const std::string& text, Dialogs& dialogs) {
  const FileError error = ReplaceFileAtomically(path, text);
  if (!error) return true;
  dialogs.Warn(CannotWriteText("file", path, error));
  return false;
}

bool Start(Launcher& launcher, Dialogs& dialogs, const LaunchRequest& request,
           std::int64_t* processId = nullptr) {
  if (launcher.StartDetached(request, processId)) return true;
  dialogs.Warn("The program " + request.program + " could not be started.");
  return false;
}

// A viewer started for a picture or an animation: it fails only once it runs, after the
// script that renders its file, so its failure is told when it is known.
// `failed` is set once the failure was told, so the run does not also claim the viewer runs.
LaunchRequest ViewerRequest(const std::string& program, const std::string& file,
                            std::int64_t afterScript, Dialogs& dialogs,
                            const std::shared_ptr<bool>& failed) {
  LaunchRequest request{program, {file}, WindowMode::Normal, {}, afterScript};
  Dialogs* shown = &dialogs;  // the program's own dialogs, which outlive the run
  request.onFailure = [shown, program, file, failed](int status) {
    *failed = true;
    shown->Warn(ViewerFailedMessage(program, file, status));
  };
  return request;
}

// The checks of the process modes, in the order the files are needed.
std::vector<std::string> NeededFiles(const PovJob& job) {
  std::vector<std::string> files;
  if (job.ProcessMode == PovProcessMode::PrepareOnly) return files;
  files.push_back(JoinPath(job.PovDir, job.Programs.PovRay));
  files.push_back(JoinPath(job.IncludeDir, "textures.inc"));
  if (job.MakeAnimation) {
    files.push_back(JoinPath(job.DtaDir, job.Programs.Animator));
    if (job.ProcessMode == PovProcessMode::ProcessAndView)
      files.push_back(JoinPath(job.AawinDir, job.Programs.AAWin));
  } else if (job.ProcessMode == PovProcessMode::ProcessAndView) {
    files.push_back(job.ImageViewer == PovImageViewer::LView
                        ? JoinPath(job.LviewDir, job.Programs.LView)
                        : JoinPath(job.PspDir, job.Programs.PaintShopPro));
  }
  return files;
}

LaunchRequest ScriptRequest(const PovJob& job, const std::string& script) {
  return {job.Programs.Shell, {script}, WindowMode::NormalNoFocus, {}};
}

// The script of a process mode that reports its result: once it has ended, `created` is told
// if `output` is there and not empty; otherwise the user learns that it is not, and how to
// see POV-Ray's own messages.
LaunchRequest ReportingScriptRequest(const PovJob& job, const std::string& script,
                                     const std::string& output, const std::string& created,
                                     Dialogs& dialogs) {
  LaunchRequest request = ScriptRequest(job, script);
  Dialogs* shown = &dialogs;  // the program's own dialogs, which outlive the run
  request.onEnded = [shown, script, output, created](int status) {
    const FileContents start = ReadFileStart(output, 1);
    if (!start.error && !start.bytes.empty()) {
      shown->Inform(created);
      return;
    }
    shown->Warn(NotCreatedMessage(output, script, status));
  };
  return request;
}

// Opens the result in a viewer: the file is its argument; keystrokes go to the viewer only
// when its window is positively identified.
void OpenViewer(Launcher& launcher, const std::string& title, const std::string& keys) {
  if (launcher.BringToFront(title)) launcher.SendKeys(title, keys);
  launcher.BringToFront(kPovWindowTitle);
}

GoOutcome SingleImage(const PovOptions& options, const PovJob& job, const GoContext& context,
                      const std::string& scenePath) {
  Dialogs& dialogs = context.ui.dialogs;
  const SingleImageNames names = SingleImageNamesFor(scenePath);
  {
    BusyPointer busy(context.ui.busy);
    const SceneSettings settings =
        ComputeSceneSettings(options, context.leftEdge, context.model.ScaleFactor);
    if (!WriteRunFile(names.scene,
                      WritePovScene(context.model, context.model.CurrentStep, options, settings),
                      dialogs) ||
        !WriteRunFile(names.script, SingleImageScript(job, options.Quality, names), dialogs))
      return GoOutcome::Stopped;
  }

  switch (job.ProcessMode) {
    case PovProcessMode::PrepareOnly: {
      std::vector<std::string> parts = {
          "All finished.",
          "Two files have been created named:\n" + names.base + ".pov and " + names.script + ".",
          "To view your creation open a terminal window and type:\nsh " + ShellQuote(names.script),
          "This will generate a 24 bit colour targa formatted file called " + names.image +
              ". This file can be viewed/converted/printed using appropriate software (e.g. "
              "photoshop, PSP, LVIEW).",
          "N.B. This .sh file assumes that the program 'Persistence of Vision (V2.0)' has been "
          "installed into the directory " +
              job.PovDir + " and the include files are in the subdirectory" + job.IncludeDir +
              ". If they are not, alter the .sh file accordingly, before attempting to run the .sh "
              "file."};
      AddFtpParagraphs(job, parts);
      dialogs.Inform(Paragraphs(parts));
      return GoOutcome::Done;
    }
    case PovProcessMode::ProcessNow:
      // Told once the script has ended and the picture is there.
      if (!Start(context.launcher, dialogs,
                 ReportingScriptRequest(
                     job, names.script, names.image,
                     "A targa file named " + names.image +
                         " has been created, use a viewing program such as 'Lview' or 'Paint "
                         "Shop Pro' to view the diagram.",
                     dialogs)))
        return GoOutcome::Stopped;
      return GoOutcome::Done;
    case PovProcessMode::ProcessAndView: {
      std::int64_t script = 0;
      if (!Start(context.launcher, dialogs, ScriptRequest(job, names.script), &script))
        return GoOutcome::Stopped;
      if (!dialogs.AskYesNo("View your image?", "Continue?")) return GoOutcome::Done;
      const bool lview = job.ImageViewer == PovImageViewer::LView;
      const std::string program = lview ? JoinPath(job.LviewDir, job.Programs.LView)
                                        : JoinPath(job.PspDir, job.Programs.PaintShopPro);
      // The viewer is given the picture once the script that renders it has ended.
      const auto failed = std::make_shared<bool>(false);
      if (!Start(context.launcher, dialogs,
                 ViewerRequest(program, names.image, script, dialogs, failed)))
        return GoOutcome::Stopped;
      if (lview)
        OpenViewer(context.launcher, "LView 3.1", "%(F)o" + names.image + "{enter}");
      else
        OpenViewer(context.launcher, "Paint Shop Pro", "%(f)o" + names.image + "{enter}");
      if (*failed) return GoOutcome::Done;
      dialogs.Inform(lview ? "LVIEW has been launched and your file loaded. The user is required "
                             "to terminate LView. "
                           : "PSP has been launched and your file loaded. The user is required "
                             "to terminate PSP. ");
      return GoOutcome::Done;
    }
  }
  return GoOutcome::Done;
}

GoOutcome Animation(const PovOptions& options, const PovJob& job, const GoContext& context,
                    const std::string& scenePath) {
  Dialogs& dialogs = context.ui.dialogs;
  const AnimationNames names = AnimationNamesFor(scenePath);

  const std::string answer =
      dialogs.Prompt("If you want to skip steps please enter the skip size", "Skip Size?", "1");
  if (answer.empty()) return GoOutcome::Stopped;
  bool lastFrame = false;
  if (ReadLeadingNumber(answer) > 1)
    lastFrame = dialogs.AskYesNo("Should the last frame be included?", "Final Step?");
  const std::int64_t skip = SkipSizeFromAnswer(answer);

  {
    BusyPointer busy(context.ui.busy);
    const SceneSettings settings =
        ComputeSceneSettings(options, context.leftEdge, context.model.ScaleFactor);
    if (static_cast<double>(context.model.StepCount) / static_cast<double>(skip) >
        static_cast<double>(kMaxFrames)) {
      dialogs.Inform("Max. number of steps is 99");
      return GoOutcome::Stopped;
    }

    const std::vector<std::int32_t> frames =
        FrameSequence(context.model.StepCount, skip, lastFrame);
    Progress& progress = context.ui.progress;
    progress.Show();
    const std::string total = WholeNumber(static_cast<std::int64_t>(frames.size()));
    for (std::size_t i = 0; i < frames.size(); ++i) {
      progress.Report("Writing frame " + WholeNumber(static_cast<std::int64_t>(i) + 1) + " of " +
                      total);
      const std::string scene = names.FrameBase(frames[i] + 1) + kSceneExtension;
      if (!WriteRunFile(scene, WritePovScene(context.model, frames[i], options, settings),
                        dialogs)) {
        progress.Hide();
        return GoOutcome::Stopped;
      }
    }
    progress.Hide();
    if (!WriteRunFile(names.listFile, FrameListText(names, frames), dialogs) ||
        !WriteRunFile(names.script, AnimationScript(job, options.Quality, names, frames), dialogs))
      return GoOutcome::Stopped;
  }

  const std::string animator = job.Programs.Animator;
  switch (job.ProcessMode) {
    case PovProcessMode::PrepareOnly: {
      const std::string list = names.listFile.substr(0, names.listFile.size() - 4);
      std::vector<std::string> parts = {
          "A number of files have been created:\n" + names.FramePattern() +
              ".pov (xx is an index), " + names.script + ", and " + list,
          "To prepare the animation file, open a terminal window and type:\nsh " +
              ShellQuote(names.script),
          "This will generate a number of targa files, called " + names.FramePattern() +
              ".tga. These files will be used to prepare a .gif file using '" + animator +
              "', then deleted. The animation file may then be played with aaplay/aawin.",
          "N.B. The .sh file requires 'Persistence of Vision (V2.0)' to installed into the "
          "directory " +
              job.PovDir + " and the include files are located in " + job.IncludeDir + ". Also " +
              animator + " must be in the directory " + job.DtaDir};
      AddFtpParagraphs(job, parts);
      parts.push_back("Dta is shareware, and aawin/aaplay freeware.");
      dialogs.Inform(Paragraphs(parts));
      return GoOutcome::Done;
    }
    case PovProcessMode::ProcessNow:
      // Told once every frame is rendered and joined, not when the rendering starts.
      if (!Start(context.launcher, dialogs,
                 ReportingScriptRequest(job, names.script, names.animation,
                                        "An animation file named " + names.animation +
                                            " has been created, use 'AAwin' to view the "
                                            "animation.",
                                        dialogs)))
        return GoOutcome::Stopped;
      return GoOutcome::Done;
    case PovProcessMode::ProcessAndView: {
      std::int64_t script = 0;
      if (!Start(context.launcher, dialogs, ScriptRequest(job, names.script), &script))
        return GoOutcome::Stopped;
      if (!dialogs.AskYesNo("View your animation?", "Continue?")) return GoOutcome::Done;
      const auto failed = std::make_shared<bool>(false);
      // The animation exists only once every frame is rendered and joined: the viewer waits
      // for the script.
      if (!Start(context.launcher, dialogs,
                 ViewerRequest(JoinPath(job.AawinDir, job.Programs.AAWin), names.animation, script,
                               dialogs, failed)))
        return GoOutcome::Stopped;
      OpenViewer(context.launcher, "AAPlay - Untitled", "%(f)o" + names.animation + "{enter}");
      if (*failed) return GoOutcome::Done;
      dialogs.Inform(
          "AAWin has been launched and your animation loaded. Activate AAWin (by pressing "
          "ALT-TAB) and click on '>>' to start the animation. You may also want to alter the "
          "'Animation Settings' to slow the rate of the animation. It is up to the user to "
          "terminate AAWin.");
      return GoOutcome::Done;
    }
  }
  return GoOutcome::Done;
}

}  // namespace

std::string NotCreatedMessage(const std::string& output, const std::string& script, int status) {
  const std::string ended =
      status > 0 ? " (it ended with status " + WholeNumber(status) + ")" : std::string();
  return "The file " + output + " has not been created: the script " + script + " did not make it" +
         ended +
         ". To see POV-Ray's own messages, open a terminal window "
         "and type:\nsh " +
         ShellQuote(script);
}

std::string ViewerFailedMessage(const std::string& program, const std::string& file, int status) {
  if (status == 127)
    return "The viewer " + program + " could not be started to show " + file +
           ": the program was not found. The file itself has been kept.";
  return "The viewer " + program + " could not show " + file + " (it ended with status " +
         WholeNumber(status) + "). The file itself has been kept.";
}

FileCheck CheckFileExists(const std::string& path, Dialogs& dialogs) {
  const FileError error = ProbeReadable(path);
  if (!error) return FileCheck::Exists;
  // "Cannot be accessed" covers a file we may not read and a directory in the file's place.
  const bool missing =
      error.kind == FileErrorClass::NotFound || error.kind == FileErrorClass::NotAFile ||
      (error.kind == FileErrorClass::Other && (error.number == EACCES || error.number == EPERM));
  if (missing) {
    dialogs.Inform("The file " + path +
                   " could not be found. Please check the path text boxes and/or installation of "
                   "this program on your computer.");
    return FileCheck::Missing;
  }
  dialogs.Inform("Error " + WholeNumber(error.number) + " has occurred");
  return FileCheck::Fatal;
}

GoOutcome GoCommand(const PovOptions& options, const PovJob& job, const GoContext& context) {
  Dialogs& dialogs = context.ui.dialogs;
  for (const std::string& file : NeededFiles(job)) {
    switch (CheckFileExists(file, dialogs)) {
      case FileCheck::Exists:
        break;
      case FileCheck::Missing:
        return GoOutcome::Stopped;
      case FileCheck::Fatal:
        return GoOutcome::EndApplication;
    }
  }

  if (!HasSceneExtension(job.SceneName)) {
    dialogs.Inform("The file extension must be .pov, please try again.");
    return GoOutcome::Stopped;
  }
  const std::string scenePath = ResolveScenePath(job.SceneName, job.SceneDir);
  for (const std::string& path : {scenePath, job.IncludeDir}) {
    if (PovRayCanName(path)) continue;
    dialogs.Warn("POV-Ray cannot be given the name " + path +
                 ", because it holds a double quote, a control character or a letter outside plain "
                 "ASCII (such as ü), which POV-Ray cannot read. Please choose "
                 "another name or directory.");
    return GoOutcome::Stopped;
  }
  if (context.model.StepCount < 1) {
    dialogs.Warn("There is no structure to ray-trace.");
    return GoOutcome::Stopped;
  }

  return job.MakeAnimation ? Animation(options, job, context, scenePath)
                           : SingleImage(options, job, context, scenePath);
}

}  // namespace quorvel
