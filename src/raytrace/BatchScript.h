#pragma once
// The batch script of a run (a POSIX shell script, run with sh) and the frame list of an
// animation. Both are data the program writes: every path in the script is quoted for the
// shell, so blanks, quotes and "$" in a name mean nothing to it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "raytrace/PovFileNames.h"
#include "raytrace/PovJob.h"
#include "raytrace/PovOptions.h"

namespace quorvel {

// One word for the shell: left bare when it holds only characters the shell gives no
// meaning to, else in single quotes (a single quote inside written as '\'').
std::string ShellQuote(std::string_view word);
// A command line of quoted words.
std::string ShellCommand(const std::string& program, const std::vector<std::string>& arguments);

// The script of a single image: one POV-Ray command that renders the scene into B + ".tga".
std::string SingleImageScript(const PovJob& job, PovQuality quality, const SingleImageNames& names);

// The script of an animation, in this order: a POV-Ray command per frame, the command that
// joins the frame images into the animation, a line that says it was made, then the removal
// of every frame image, every frame scene (each in frame order) and the frame list. When the
// joining fails the script says so on standard error and ends there, keeping every file.
// `frames` holds the 0-based steps of the frames.
std::string AnimationScript(const PovJob& job, PovQuality quality, const AnimationNames& names,
                            const std::vector<std::int32_t>& frames);

// The arguments for ffmpeg that join the images named in the frame list into a looping
// animation at 10 frames a second, overwriting an earlier one.
std::vector<std::string> AnimationArguments(const std::string& listFile,
                                            const std::string& animation);

// The frame list: one line per frame naming its image, in frame order, in the form the
// animation builder reads ("file '/dir/mol000aa.tga'"), each line ending in CR LF.
std::string FrameListText(const AnimationNames& names, const std::vector<std::int32_t>& frames);

// The text the script prints when the animation has been made.
std::string AnimationMadeText(const AnimationNames& names);
// The text it prints instead when the animation could not be made.
std::string AnimationFailedText(const AnimationNames& names);

}  // namespace quorvel
