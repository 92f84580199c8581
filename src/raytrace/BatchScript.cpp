/*
 * Builds, as plain strings, the shell script that renders scenes with POV-Ray and the list from
 * which ffmpeg joins the frames. Nothing is written or run here: GoCommand saves the strings and
 * starts the script. Command lines are quoted word by word through ShellCommand and ShellQuote,
 * while the frame list follows ffmpeg's own quoting. Script and list both derive names from
 * FrameBase(step + 1), so they must be given the same frames.
 */
#include "raytrace/BatchScript.h"

#include "platform/Files.h"
#include "platform/MovieEncoder.h"
#include "raytrace/PovRayCommand.h"

namespace quorvel {

namespace {

constexpr const char* kScriptStart = "#!/bin/sh\n";

std::string FileNamePart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string PovRayLine(const PovJob& job, PovQuality quality, bool frame, const std::string& base) {
  return ShellCommand(JoinPath(job.PovDir, job.Programs.PovRay),
                      PovRayArguments(job.IncludeDir, quality, frame, base + kSceneExtension,
                                      base + kImageExtension)) +
         "\n";
}

// With -f a file that is already gone is no error, and -- keeps a name starting with a dash from
// being read as an option.
std::string RemoveLine(const std::string& path) {
  return ShellCommand("rm", {"-f", "--", path}) + "\n";
}

}  // namespace

std::string ShellQuote(std::string_view word) {
  constexpr std::string_view kPlain =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_@%+=:,./-";
  // An empty word must not leave here bare: it would vanish from the command line and shift the
  // arguments after it. The code below turns it into ''.
  if (!word.empty() && word.find_first_not_of(kPlain) == std::string_view::npos)
    return std::string(word);
  std::string out = "'";
  // Nothing but the single quote is special inside single quotes, so it closes the quoting, adds
  // an escaped quote and opens it again: it's becomes 'it'\''s'.
  for (char c : word) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  out += '\'';
  return out;
}

std::string ShellCommand(const std::string& program, const std::vector<std::string>& arguments) {
  std::string line = ShellQuote(program);
  for (const std::string& a : arguments) line += " " + ShellQuote(a);
  return line;
}

std::string SingleImageScript(const PovJob& job, PovQuality quality,
                              const SingleImageNames& names) {
  return kScriptStart + PovRayLine(job, quality, false, names.base);
}

std::vector<std::string> AnimationArguments(const std::string& listFile,
                                            const std::string& animation) {
  // -safe 0 lets the list name absolute paths, -r 10 stands before -i so that it sets the rate of
  // the input, and -f gif fixes the format whatever the file's extension.
  return {"-hide_banner", "-y", "-f", "concat", "-safe", "0", "-r", "10", "-i",
          FfmpegFileName(listFile),
          // One palette made from all frames keeps the shading of 256 colours smooth.
          "-vf", "split[a][b];[a]palettegen[p];[b][p]paletteuse", "-loop", "0", "-f", "gif",
          FfmpegFileName(animation)};
}

std::string AnimationMadeText(const AnimationNames& names) {
  return "An animation file named " + names.animation +
         " has been created and can be viewed using aawin/aaplay.";
}

std::string AnimationFailedText(const AnimationNames& names) {
  return "The animation file " + names.animation + " could not be made. The frame images and " +
         names.listFile + " have been kept; check the messages above, then run this script again.";
}

std::string AnimationScript(const PovJob& job, PovQuality quality, const AnimationNames& names,
                            const std::vector<std::int32_t>& frames) {
  std::string script = kScriptStart;
  // Steps count from 0 but FrameBase is given the number from 1, so step 0 renders FrameBase(1).
  for (std::int32_t step : frames)
    script += PovRayLine(job, quality, true, names.FrameBase(step + 1));
  // When the builder fails (a frame missing, a full disk) the run stops there: saying the
  // animation was made and deleting the rendered frames would lose the user's work.
  script += ShellCommand(JoinPath(job.DtaDir, job.Programs.Animator),
                         AnimationArguments(names.listFile, names.animation)) +
            " || { " + ShellCommand("printf", {"%s\\n", AnimationFailedText(names)}) +
            " >&2; exit 1; }\n";
  // printf rather than echo: echo would read backslashes in a path as escapes.
  script += ShellCommand("printf", {"%s\\n", AnimationMadeText(names)}) + "\n";
  // Reached only when the animator succeeded, since the branch for its failure exits.
  for (std::int32_t step : frames)
    script += RemoveLine(names.FrameBase(step + 1) + kImageExtension);
  for (std::int32_t step : frames)
    script += RemoveLine(names.FrameBase(step + 1) + kSceneExtension);
  script += RemoveLine(names.listFile);
  return script;
}

std::string FrameListText(const AnimationNames& names, const std::vector<std::int32_t>& frames) {
  std::string text;
  for (std::int32_t step : frames) {
    // An absolute /d/m.tga is listed whole, while out/m.tga becomes ./m.tga.
    const std::string image = names.FrameBase(step + 1) + kImageExtension;
    // The builder reads a relative entry from the list's own directory, where the frames are.
    const std::string entry = image.starts_with('/') ? image : "./" + FileNamePart(image);
    text += "file '";
    for (char c : entry) {
      if (c == '\'')
        text += "'\\''";
      else
        text += c;
    }
    text += "'\r\n";
  }
  return text;
}

}  // namespace quorvel
