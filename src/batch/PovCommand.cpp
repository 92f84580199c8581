// `pov FILE STEP OUT.pov [options]`: the POV-Ray scene of one step as the viewer shows it
// right after loading FILE (centred, unrotated, unscaled), written to OUT.pov. The options
// take the item numbers of the POV window's menus; without them the scene has the window's
// first choices (Shiny, Small atoms, Medium bonds, Normal perspective, no floor, no sky).
// Like the window, it replaces an existing OUT.pov.
#include <ostream>
#include <string>

#include "batch/BatchCommands.h"
#include "platform/FileErrorText.h"
#include "platform/Files.h"
#include "raytrace/PovScene.h"

namespace quorvel {

namespace {

struct NumberedOption {
  const char* name;
  std::int64_t max;
  void (*apply)(PovOptions&, int);
};

constexpr NumberedOption kNumberedOptions[] = {
    {"--surface", 6, [](PovOptions& o, int n) { o.Surface = static_cast<PovSurface>(n); }},
    {"--atoms", 4, [](PovOptions& o, int n) { o.AtomSize = static_cast<PovAtomSize>(n); }},
    {"--bonds", 3, [](PovOptions& o, int n) { o.BondSize = static_cast<PovBondSize>(n); }},
    {"--perspective", 3,
     [](PovOptions& o, int n) { o.Perspective = static_cast<PovPerspective>(n); }},
};

// Reads the options after FILE STEP OUT.pov; false (with the reason on err) on a bad one.
bool ReadPovOptions(CommandContext& context, PovOptions& options) {
  for (std::size_t i = 3; i < context.args.size(); ++i) {
    const std::string& arg = context.args[i];
    if (arg == "--floor") {
      options.FloorVisible = true;
      continue;
    }
    if (arg == "--sky") {
      options.SkyVisible = true;
      continue;
    }
    const NumberedOption* option = nullptr;
    for (const NumberedOption& o : kNumberedOptions)
      if (arg == o.name) option = &o;
    if (option == nullptr) {
      context.err << "quorvel-batch: unknown option \"" << arg << "\" for pov\n";
      return false;
    }
    std::int64_t n = 0;
    if (i + 1 >= context.args.size() || !ReadWholeNumberArgument(context.args[i + 1], n) || n < 1 ||
        n > option->max) {
      context.err << "quorvel-batch: " << arg << " takes a number from 1 to "
                  << BatchNumber(option->max) << "\n";
      return false;
    }
    option->apply(options, static_cast<int>(n));
    ++i;
  }
  return true;
}

}  // namespace

int RunPov(CommandContext& context) {
  std::int64_t step = 0;
  if (!ReadWholeNumberArgument(context.args[1], step)) {
    context.err << "quorvel-batch: STEP must be a whole number, not \"" << context.args[1]
                << "\"\n";
    return kExitUsage;
  }
  PovOptions options;
  if (!ReadPovOptions(context, options)) return kExitUsage;

  AppState app;
  if (!LoadForCommand(context, app, context.args[0])) return kExitRejected;
  const StructureModel& model = app.model;
  if (step < 1 || step > model.StepCount) {
    context.err << "quorvel-batch: step " << context.args[1] << " is out of range; the file has "
                << BatchNumber(std::int64_t{model.StepCount})
                << (model.StepCount == 1 ? " step" : " steps") << " (1 to "
                << BatchNumber(std::int64_t{model.StepCount}) << ")\n";
    return kExitRejected;
  }

  const SceneSettings settings =
      ComputeSceneSettings(options, DrawingAreaLeftEdge(model), model.ScaleFactor);
  const std::string& out = context.args[2];
  const FileError error = ReplaceFileAtomically(
      out, WritePovScene(model, static_cast<std::int32_t>(step - 1), options, settings));
  if (error) {
    context.err << "quorvel-batch: " << CannotWriteText("scene file", out, error) << '\n';
    return kExitRejected;
  }
  return kExitOk;
}

}  // namespace quorvel
