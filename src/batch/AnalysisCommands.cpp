// `monitor FILE A1 A2 [A3 [A4]] OUT`: the monitor file of the atoms A1..A4 (numbered from 1)
// over every step of FILE as loaded (centred, unrotated, unscaled), written to OUT as the
// monitor window writes it: the two-, three- or four-atom form for that many atoms.
// Like the window, it replaces an existing OUT.
#include <array>
#include <ostream>
#include <string>

#include "analysis/MonitorFile.h"
#include "batch/BatchCommands.h"

namespace quorvel {

int RunMonitor(CommandContext& context) {
  const std::size_t atomCount = context.args.size() - 2;
  std::array<std::int64_t, 4> atoms{};
  for (std::size_t k = 0; k < atomCount; ++k) {
    const std::string& arg = context.args[k + 1];
    if (!ReadWholeNumberArgument(arg, atoms[k])) {
      context.err << "quorvel-batch: atom numbers must be whole numbers, not \"" << arg << "\"\n";
      return kExitUsage;
    }
  }
  for (std::size_t k = 0; k < atomCount; ++k)
    for (std::size_t j = 0; j < k; ++j)
      if (atoms[k] == atoms[j]) {
        context.err << "quorvel-batch: atom " << BatchNumber(atoms[k])
                    << " is named twice; the monitor needs different atoms\n";
        return kExitUsage;
      }

  AppState app;
  if (!LoadForCommand(context, app, context.args[0])) return kExitRejected;
  const std::int32_t count = app.model.AtomCount;
  for (std::size_t k = 0; k < atomCount; ++k) {
    if (atoms[k] < 1 || atoms[k] > count) {
      context.err << "quorvel-batch: atom " << context.args[k + 1]
                  << " is out of range; the file has " << BatchNumber(std::int64_t{count})
                  << (count == 1 ? " atom" : " atoms") << " (1 to "
                  << BatchNumber(std::int64_t{count}) << ")\n";
      return kExitRejected;
    }
    app.picks.PickSlot[k] = static_cast<std::int32_t>(atoms[k]);
  }
  app.picks.MonitorLevel = static_cast<std::int32_t>(atomCount);
  const MonitorFileOutcome outcome = CreateMonitorFile(app, "", context.args.back(), context.ui);
  return outcome == MonitorFileOutcome::Written ? kExitOk : kExitRejected;
}

}  // namespace quorvel
