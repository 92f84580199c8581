// The editing commands of quorvel-batch: `align`, `insert` and `remove`. Each loads FILE as
// the viewer does, makes the edit the menu item makes, and writes the sequence the viewer
// would write to its temporary file to OUT instead (replacing OUT only once it is complete,
// as "Save XYZ &As" does). The number of steps written is printed.
#include <ostream>
#include <string>

#include "analysis/Alignment.h"
#include "analysis/SaveXyz.h"
#include "analysis/StepEditing.h"
#include "analysis/XyzOutput.h"
#include "batch/BatchCommands.h"
#include "model/numbers.h"
#include "platform/Files.h"

namespace quorvel {
namespace {

// Reads a whole-number argument; complains on `err` and returns false when it is none.
bool WholeArgument(CommandContext& context, const std::string& text, const char* what,
                   std::int64_t& value) {
  if (ReadWholeNumberArgument(text, value)) return true;
  context.err << "quorvel-batch: " << what << " must be a whole number, not \"" << text << "\"\n";
  return false;
}

// `what` is "step" or "atom"; the count of them in the file gets its plural when not 1.
bool InRange(CommandContext& context, std::int64_t value, std::int64_t count, const char* what) {
  if (value >= 1 && value <= count) return true;
  context.err << "quorvel-batch: " << what << ' ' << IntegerText(value)
              << " is out of range; the file has " << IntegerText(count) << ' ' << what
              << (count == 1 ? "" : "s") << " (1 to " << IntegerText(count) << ")\n";
  return false;
}

int Write(CommandContext& context, const std::string& text, std::int64_t steps,
          const std::string& path) {
  const FileError error = ReplaceFileAtomically(path, text);
  if (error) {
    context.dialogs.Inform(SaveFailedMessage(path, error));
    return kExitRejected;
  }
  context.out << "steps " << IntegerText(steps) << '\n';
  return kExitOk;
}

enum class StepEdit { Insert, Remove };

int RunStepEdit(CommandContext& context, StepEdit edit) {
  std::int64_t step = 0, n = 0;
  if (!WholeArgument(context, context.args[1], "STEP", step) ||
      !WholeArgument(context, context.args[2], "N", n))
    return kExitUsage;
  if (n < 1) {
    context.err << "quorvel-batch: N must be 1 or more, not " << context.args[2] << '\n';
    return kExitUsage;
  }
  AppState app;
  if (!LoadForCommand(context, app, context.args[0])) return kExitRejected;
  const StructureModel& m = app.model;
  if (!InRange(context, step, m.StepCount, "step")) return kExitRejected;
  const auto cur = static_cast<std::int32_t>(step - 1);

  if (edit == StepEdit::Insert) {
    if (n > MaxInsertedSteps(m)) {
      context.dialogs.Inform(StepCountTooLargeMessage(MaxInsertedSteps(m)));
      return kExitRejected;
    }
    if (const std::string refusal = InsertionRefusal(m, cur); !refusal.empty()) {
      context.dialogs.Inform(refusal);
      return kExitRejected;
    }
    return Write(context, InsertedSequenceText(m, cur, n), std::int64_t{m.StepCount} + n,
                 context.args[3]);
  }
  if (const std::string refusal = RemovalRefusal(m, cur, n); !refusal.empty()) {
    context.dialogs.Inform(refusal);
    return kExitRejected;
  }
  return Write(context, RemovedSequenceText(m, cur, n), std::int64_t{m.StepCount} - n,
               context.args[3]);
}

}  // namespace

int RunInsert(CommandContext& context) { return RunStepEdit(context, StepEdit::Insert); }
int RunRemove(CommandContext& context) { return RunStepEdit(context, StepEdit::Remove); }

int RunReverse(CommandContext& context) {
  AppState app;
  if (!LoadForCommand(context, app, context.args[0])) return kExitRejected;
  const StructureModel& m = app.model;
  return Write(context, ReversedSequenceText(m), m.StepCount, context.args[1]);
}

int RunAlign(CommandContext& context) {
  const std::size_t atoms = context.args.size() - 2;  // A B or A B C
  std::int64_t picked[3] = {0, 0, 0};
  const char* names[] = {"A", "B", "C"};
  for (std::size_t i = 0; i < atoms; ++i)
    if (!WholeArgument(context, context.args[i + 1], names[i], picked[i])) return kExitUsage;
  AppState app;
  if (!LoadForCommand(context, app, context.args[0])) return kExitRejected;
  StructureModel& m = app.model;
  for (std::size_t i = 0; i < atoms; ++i)
    if (!InRange(context, picked[i], m.AtomCount, "atom")) return kExitRejected;

  const auto a = static_cast<std::int32_t>(picked[0] - 1);
  const auto b = static_cast<std::int32_t>(picked[1] - 1);
  const auto c = atoms == 3 ? static_cast<std::int32_t>(picked[2] - 1) : -1;
  const AlignOutcome outcome = AlignSteps(m, a, b, c, context.progress);
  context.progress.Hide();
  if (outcome != AlignOutcome::Done) {
    context.dialogs.Inform(outcome == AlignOutcome::DivideByZero ? kAlignDivideByZeroMessage
                                                                 : kAlignSuperimposedMessage);
    return kExitRejected;
  }
  return Write(context, SequenceText(m), m.StepCount, context.args.back());
}

}  // namespace quorvel
