#include "raytrace/PovFileNames.h"

#include <algorithm>

#include "model/numbers.h"
#include "platform/Files.h"
#include "raytrace/PovScene.h"

namespace quorvel {

namespace {

// Names are counted in characters, not bytes, so padding and cutting never split a
// multi-byte character.
std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (seen == count) return std::string(text.substr(0, i));
      ++seen;
    }
  }
  return std::string(text);
}

constexpr std::size_t kPaddedLength = 8;  // the name with its frame code
constexpr std::size_t kCodeLength = 2;

}  // namespace

bool HasSceneExtension(std::string_view sceneName) {
  return sceneName.size() >= 4 && sceneName.substr(sceneName.size() - 4) == kSceneExtension;
}

std::string ResolveScenePath(const std::string& sceneName, const std::string& sceneDir) {
  if (sceneName.starts_with(sceneDir) || sceneName.starts_with('/')) return sceneName;
  return JoinPath(sceneDir, sceneName);
}

SingleImageNames SingleImageNamesFor(const std::string& scenePath) {
  SingleImageNames names;
  names.scene = scenePath;
  names.base = scenePath.substr(0, scenePath.size() >= 4 ? scenePath.size() - 4 : 0);
  names.script = names.base + kScriptExtension;
  names.image = names.base + kImageExtension;
  return names;
}

std::string AnimationNames::FrameBase(std::int64_t stepNumber) const {
  return framePrefix + FrameSuffix(stepNumber);
}

AnimationNames AnimationNamesFor(const std::string& scenePath) {
  AnimationNames names;
  const std::size_t slash = scenePath.rfind('/');
  if (slash != std::string::npos) names.directory = slash == 0 ? "/" : scenePath.substr(0, slash);
  const std::string file = slash == std::string::npos ? scenePath : scenePath.substr(slash + 1);
  names.baseName = file.substr(0, file.size() >= 4 ? file.size() - 4 : 0);

  const std::size_t length = CharacterCount(names.baseName);
  if (length <= kPaddedLength) {
    const std::string padded = names.baseName + std::string(kPaddedLength - length, '0');
    names.framePrefix =
        JoinPath(names.directory, FirstCharacters(padded, kPaddedLength - kCodeLength));
  } else {
    names.framePrefix = JoinPath(names.directory, names.baseName);
  }
  names.base = JoinPath(names.directory, names.baseName);
  names.script = names.base + kScriptExtension;
  names.animation = names.base + kAnimationExtension;
  names.listFile = JoinPath(names.directory, kListFileName);
  return names;
}

std::int64_t SkipSizeFromAnswer(std::string_view answer) {
  const std::int64_t skip = BankersRound(ReadLeadingNumber(answer));
  return skip < 1 ? 1 : skip;
}

std::vector<std::int32_t> FrameSequence(std::int32_t stepCount, std::int64_t skipSize,
                                        bool includeLastStep) {
  std::vector<std::int32_t> steps;
  if (stepCount < 1) return steps;
  const std::int64_t skip = std::max<std::int64_t>(skipSize, 1);
  for (std::int64_t n = 1; n <= stepCount; n += skip)
    steps.push_back(static_cast<std::int32_t>(n - 1));
  if (includeLastStep && steps.back() != stepCount - 1) steps.push_back(stepCount - 1);
  return steps;
}

}  // namespace quorvel
