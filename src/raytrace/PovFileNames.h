#pragma once
// The names of the files of a ray-tracing run, and the steps an animation is made of.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

inline constexpr const char* kSceneExtension = ".pov";
inline constexpr const char* kScriptExtension = ".sh";      // the batch script
inline constexpr const char* kImageExtension = ".tga";      // 24-bit Targa, as POV-Ray writes it
inline constexpr const char* kAnimationExtension = ".gif";  // looping, playable everywhere
inline constexpr const char* kListFileName = "listfile.dat";

// True when the name ends in exactly ".pov" (lower case).
bool HasSceneExtension(std::string_view sceneName);

// The scene path of a run: the name as it stands when it already begins with the scene
// directory or is an absolute path, else joined onto the scene directory.
std::string ResolveScenePath(const std::string& sceneName, const std::string& sceneDir);

// A single image: the scene S, its base B (S without ".pov"), the batch script B + ".sh" and
// the image B + ".tga".
struct SingleImageNames {
  std::string scene, base, script, image;
};
SingleImageNames SingleImageNamesFor(const std::string& scenePath);

// An animation, in the directory of the scene path. N is the scene's file name without
// ".pov". A name of at most eight characters is padded with zeros to eight and its last two
// are replaced by the frame code («mol» gives frames «mol000aa», «mol000ab», …); a longer
// name is kept whole and the code follows it. A = directory + N names the script (A + ".sh")
// and the animation (A + ".gif"); the frame list is "listfile.dat" beside them.
struct AnimationNames {
  std::string directory;
  std::string baseName;     // N
  std::string framePrefix;  // a frame's path without its code and extension
  std::string base;         // A
  std::string script, animation, listFile;

  // The path of step n's frame (1-based) without extension: framePrefix + FrameSuffix(n).
  std::string FrameBase(std::int64_t stepNumber) const;
  // The frame paths as the messages name them, the code written as "xx".
  std::string FramePattern() const { return framePrefix + "xx"; }
};
AnimationNames AnimationNamesFor(const std::string& scenePath);

// The skip size from the typed answer: its leading number rounded to the nearest whole
// number (halves to even); 0, a negative value or no number at all takes every step.
std::int64_t SkipSizeFromAnswer(std::string_view answer);

// The steps of an animation (0-based): 1, 1 + skip, 1 + 2 skip, … up to stepCount (as step
// numbers), then the last step when asked for and not already there.
std::vector<std::int32_t> FrameSequence(std::int32_t stepCount, std::int64_t skipSize,
                                        bool includeLastStep);

}  // namespace quorvel
