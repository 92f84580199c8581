// `info FILE` and `bonds FILE STEP`: what a load of FILE gives, as the viewer sees it.
#include <ostream>

#include "batch/BatchCommands.h"

namespace quorvel {

int RunInfo(CommandContext& context) {
  AppState app;
  if (!LoadForCommand(context, app, context.args[0])) return kExitRejected;
  const StructureModel& m = app.model;
  context.out << "atoms " << BatchNumber(std::int64_t{m.AtomCount}) << '\n'
              << "steps " << BatchNumber(std::int64_t{m.StepCount}) << '\n'
              << "bonds " << BatchNumber(m.Bonds.TotalBonds()) << '\n'
              << "range " << BatchNumber(m.ViewRange) << '\n'
              << "centre " << BatchNumber(m.CentreX) << ' ' << BatchNumber(m.CentreY) << ' '
              << BatchNumber(m.CentreZ) << '\n';
  return kExitOk;
}

int RunBonds(CommandContext& context) {
  // The step is checked for form before the (possibly long) load, and for range after it.
  std::int64_t step = 0;
  if (!ReadWholeNumberArgument(context.args[1], step)) {
    context.err << "quorvel-batch: STEP must be a whole number, not \"" << context.args[1]
                << "\"\n";
    return kExitUsage;
  }
  AppState app;
  if (!LoadForCommand(context, app, context.args[0])) return kExitRejected;
  const StructureModel& m = app.model;
  if (step < 1 || step > m.StepCount) {
    context.err << "quorvel-batch: step " << context.args[1] << " is out of range; the file has "
                << BatchNumber(std::int64_t{m.StepCount}) << (m.StepCount == 1 ? " step" : " steps")
                << " (1 to " << BatchNumber(std::int64_t{m.StepCount}) << ")\n";
    return kExitRejected;
  }
  // A step with bond orders from its file prints each bond's order after its atoms.
  const auto s = static_cast<std::int32_t>(step - 1);
  const bool orders = m.BondOrders.HasStep(s);
  for (const BondPair& bond : m.Bonds.List(s)) {
    context.out << BatchNumber(std::int64_t{bond.first} + 1) << ' '
                << BatchNumber(std::int64_t{bond.second} + 1);
    if (orders) context.out << ' ' << BatchNumber(m.BondOrders.Order(bond.first, bond.second, s));
    context.out << '\n';
  }
  return kExitOk;
}

}  // namespace quorvel
