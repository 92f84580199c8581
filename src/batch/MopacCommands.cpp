// The MOPAC commands of quorvel-batch: the four reaction-path conversions (`path`,
// `highest`, `lowest`, `point`), one vibration as a 20-frame animation (`vib`) and the list
// of vibrations (`modes`).
//
// Without a screen nobody answers the program's questions, so each takes the answer that
// changes nothing the user did not name: an existing OUT.xyz is kept unless --overwrite is
// given, the input's line ends are not converted (the readers take LF line ends as they
// are), nothing is shown at the end, and every other question takes its default button.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "batch/BatchCommands.h"
#include "model/numbers.h"
#include "mopac/ReactionPath.h"
#include "mopac/VibrationReader.h"
#include "platform/Files.h"

namespace quorvel {
namespace {

constexpr std::string_view kOverwriteFlag = "--overwrite";

// Answers the questions of an operation as described above, and shows each question and
// its answer on standard error.
class BatchAnswers : public Dialogs {
 public:
  BatchAnswers(CommandContext& context, bool overwrite)
      : context_(context), overwrite_(overwrite) {}

  Answer Message(const MessageRequest& request) override {
    if (request.buttons == MessageButtons::Ok) return context_.dialogs.Message(request);
    MessageRequest asked = request;
    asked.defaultButton = Choose(request);
    const Answer answer = context_.dialogs.Message(asked);  // no queued answers: the default
    context_.err << "(answered " << (answer == Answer::Yes ? "Yes" : "No") << ")\n";
    return answer;
  }
  std::string Prompt(const std::string& prompt, const std::string& title,
                     const std::string& defaultText) override {
    return context_.dialogs.Prompt(prompt, title, defaultText);
  }

 private:
  Answer Choose(const MessageRequest& request) const {
    if (request.title == "Overwrite File") return overwrite_ ? Answer::Yes : Answer::No;
    if (request.title == "View Output?" || request.title == "View Output structure?")
      return Answer::No;
    if (request.text.rfind("This file has a line-length", 0) == 0) return Answer::No;
    return request.defaultButton;
  }

  CommandContext& context_;
  bool overwrite_;
};

// The arguments without --overwrite; `overwrite` tells whether it was given.
std::vector<std::string> Positional(const CommandContext& context, bool& overwrite) {
  std::vector<std::string> args;
  overwrite = false;
  for (const std::string& arg : context.args) {
    if (arg == kOverwriteFlag)
      overwrite = true;
    else
      args.push_back(arg);
  }
  return args;
}

int Usage(CommandContext& context, std::string_view command, std::string_view arguments) {
  context.err << "quorvel-batch: wrong arguments for " << command << "\nusage: quorvel-batch "
              << command << ' ' << arguments << '\n';
  return kExitUsage;
}

// The directory and name of a path, as the window's file list and name box hold them.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
  const std::filesystem::path p(path);
  return {p.parent_path().string(), p.filename().string()};
}

enum class PathOperation { All, Highest, Lowest, Point };

int RunReactionPath(CommandContext& context, PathOperation op) {
  bool overwrite = false;
  const std::vector<std::string> args = Positional(context, overwrite);
  const bool point = op == PathOperation::Point;
  const std::size_t wanted = point ? 3 : 2;
  const char* names[] = {"path", "highest", "lowest", "point"};
  const std::string_view name = names[static_cast<int>(op)];
  const std::string_view usage =
      point ? "FILE.out N OUT.xyz [--overwrite]" : "FILE.out OUT.xyz [--overwrite]";
  if (args.size() != wanted) return Usage(context, name, usage);

  ConverterFields fields;
  std::tie(fields.inputDirectory, fields.inputName) = SplitPath(args.front());
  std::tie(fields.outputDirectory, fields.outputName) = SplitPath(args.back());
  if (point) {
    // The number is read as the window reads it (2.5 is point 2), but it must be a number,
    // so swapped arguments are caught before anything is read.
    std::size_t used = 0;
    ReadLeadingNumber(args[1], &used);
    if (args[1].empty() || used != args[1].size()) {
      context.err << "quorvel-batch: N must be a point number, not \"" << args[1] << "\"\n";
      return kExitUsage;
    }
    fields.pointNumber = args[1];
  }

  BatchAnswers answers(context, overwrite);
  Ui ui{answers, context.progress, context.busy};
  AppState app;
  NoConverterHooks hooks;
  ConversionOutcome outcome = ConversionOutcome::Stopped;
  switch (op) {
    case PathOperation::All:
      outcome = ConvertAllPoints(fields, app, ui, hooks);
      break;
    case PathOperation::Highest:
      outcome = ExtractHighestEnergy(fields, app, ui, hooks);
      break;
    case PathOperation::Lowest:
      outcome = ExtractLowestEnergy(fields, app, ui, hooks);
      break;
    case PathOperation::Point:
      outcome = ExtractPointNumber(fields, app, ui, hooks);
      break;
  }
  return outcome == ConversionOutcome::Finished ? kExitOk : kExitRejected;
}

}  // namespace

int RunPath(CommandContext& context) { return RunReactionPath(context, PathOperation::All); }
int RunHighest(CommandContext& context) { return RunReactionPath(context, PathOperation::Highest); }
int RunLowest(CommandContext& context) { return RunReactionPath(context, PathOperation::Lowest); }
int RunPoint(CommandContext& context) { return RunReactionPath(context, PathOperation::Point); }

int RunVib(CommandContext& context) {
  bool overwrite = false;
  const std::vector<std::string> args = Positional(context, overwrite);
  if (args.size() < 2 || args.size() > 3)
    return Usage(context, "vib", "FILE.out [MODE] OUT.xyz [--overwrite]");
  std::int64_t mode = 1;
  if (args.size() == 3 && !ReadWholeNumberArgument(args[1], mode)) {
    context.err << "quorvel-batch: MODE must be a whole number, not \"" << args[1] << "\"\n";
    return kExitUsage;
  }
  const std::string& output = args.back();
  if (!overwrite && FileExists(output)) {
    context.err << "quorvel-batch: " << output
                << " already exists; give --overwrite to replace it\n";
    return kExitRejected;
  }
  const std::optional<VibrationData> data = ReadVibrationFile(args.front(), context.dialogs);
  if (!data) return kExitRejected;
  if (mode < 1 || mode > data->ModeCount) {
    context.err << "quorvel-batch: vibration " << args[1] << " is out of range; the file has "
                << IntegerText(data->ModeCount) << " vibrations (1 to "
                << IntegerText(data->ModeCount) << ")\n";
    return kExitRejected;
  }
  if (!WriteVibrationAnimation(*data, static_cast<std::int32_t>(mode - 1), output, context.dialogs))
    return kExitRejected;
  context.out << VibrationListItem(static_cast<std::int32_t>(mode - 1),
                                   data->tables.ModeFrequency[static_cast<std::size_t>(mode - 1)])
              << '\n';
  return kExitOk;
}

int RunModes(CommandContext& context) {
  const std::optional<VibrationData> data = ReadVibrationFile(context.args[0], context.dialogs);
  if (!data) return kExitRejected;
  for (const std::string& item : VibrationListItems(data->tables)) context.out << item << '\n';
  return kExitOk;
}

}  // namespace quorvel
