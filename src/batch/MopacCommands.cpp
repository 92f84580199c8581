// The MOPAC commands of quorvel-batch: a reaction path converted whole or as one point
// (`path`), and one vibration of a FORCE run as a 20-frame animation (`vib`).
//
// Without a screen nobody answers the program's questions: `path` answers every one Yes when
// given --yes and No otherwise, except the two at the end that offer to show the output and
// the line-ending question, whose Yes would rewrite the input listing: those are always No. Every
// message and question goes to standard error in its own text.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "batch/BatchCommands.h"
#include "model/ConvertLineEndings.h"
#include "model/numbers.h"
#include "mopac/ReactionPath.h"
#include "mopac/VibrationReader.h"
#include "platform/Files.h"

namespace quorvel {
namespace {

constexpr const char* kPathUsage = "IN OUT [--highest | --lowest | --point N] [--yes]";
constexpr const char* kVibUsage = "IN OUT [--mode K]";

// Answers the questions of a conversion as described above; messages and questions reach
// standard error through the command's dialogs.
class BatchAnswers : public Dialogs {
 public:
  BatchAnswers(CommandContext& context, bool yes) : context_(context), yes_(yes) {}

  Answer Message(const MessageRequest& request) override {
    if (request.buttons == MessageButtons::Ok) return context_.dialogs.Message(request);
    // The tool never shows the output, so it does not offer to.
    if (request.title == "View Output?" || request.title == "View Output structure?")
      return Answer::No;
    MessageRequest asked = request;
    asked.defaultButton = Choose(request);
    return context_.dialogs.Message(asked);  // no queued answers: the button chosen here
  }
  std::string Prompt(const std::string& prompt, const std::string& title,
                     const std::string& defaultText) override {
    return context_.dialogs.Prompt(prompt, title, defaultText);
  }

 private:
  Answer Choose(const MessageRequest& request) const {
    if (request.text == kLineEndingsQuestion) return Answer::No;
    return yes_ ? Answer::Yes : Answer::No;
  }

  CommandContext& context_;
  bool yes_;
};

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

struct PathArguments {
  std::vector<std::string> files;  // IN and OUT
  PathOperation op = PathOperation::All;
  std::string point;
  bool yes = false;
};

// False on a malformed command line: an unknown option, two selections, --point without a
// number, or not exactly IN and OUT.
bool ParsePathArguments(std::span<const std::string> args, PathArguments& parsed) {
  bool selected = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--yes") {
      parsed.yes = true;
    } else if (arg == "--highest" || arg == "--lowest" || arg == "--point") {
      if (selected) return false;
      selected = true;
      if (arg == "--highest") {
        parsed.op = PathOperation::Highest;
      } else if (arg == "--lowest") {
        parsed.op = PathOperation::Lowest;
      } else {
        if (i + 1 >= args.size()) return false;
        parsed.op = PathOperation::Point;
        parsed.point = args[++i];
      }
    } else if (arg.rfind("--", 0) == 0) {
      return false;
    } else {
      parsed.files.push_back(arg);
    }
  }
  return parsed.files.size() == 2;
}

}  // namespace

int RunPath(CommandContext& context) {
  PathArguments parsed;
  if (!ParsePathArguments(context.args, parsed)) return Usage(context, "path", kPathUsage);
  ConverterFields fields;
  std::tie(fields.inputDirectory, fields.inputName) = SplitPath(parsed.files[0]);
  std::tie(fields.outputDirectory, fields.outputName) = SplitPath(parsed.files[1]);
  if (parsed.op == PathOperation::Point) {
    // The number is read as the window reads it (2.5 is point 2), but it must be a number,
    // so a misplaced argument is caught before anything is read.
    std::size_t used = 0;
    ReadLeadingNumber(parsed.point, &used);
    if (parsed.point.empty() || used != parsed.point.size()) {
      context.err << "quorvel-batch: N must be a point number, not \"" << parsed.point << "\"\n";
      return kExitUsage;
    }
    fields.pointNumber = parsed.point;
  }

  BatchAnswers answers(context, parsed.yes);
  Ui ui{answers, context.progress, context.busy};
  AppState app;
  NoConverterHooks hooks;
  ConversionOutcome outcome = ConversionOutcome::Stopped;
  switch (parsed.op) {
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
  if (outcome != ConversionOutcome::Finished) return kExitRejected;
  context.err << "All finished. " << parsed.files[1] << " created.\n";
  return kExitOk;
}

int RunVib(CommandContext& context) {
  std::vector<std::string> files;
  std::optional<std::string> modeText;
  for (std::size_t i = 0; i < context.args.size(); ++i) {
    const std::string& arg = context.args[i];
    if (arg == "--mode" && i + 1 < context.args.size() && !modeText) {
      modeText = context.args[++i];
    } else if (arg.rfind("--", 0) == 0) {
      return Usage(context, "vib", kVibUsage);
    } else {
      files.push_back(arg);
    }
  }
  if (files.size() != 2) return Usage(context, "vib", kVibUsage);
  std::int64_t mode = 1;
  if (modeText && !ReadWholeNumberArgument(*modeText, mode)) {
    context.err << "quorvel-batch: K must be a whole number, not \"" << *modeText << "\"\n";
    return kExitUsage;
  }
  const std::optional<VibrationData> data = ReadVibrationFile(files[0], context.dialogs);
  if (!data) return kExitRejected;
  if (mode < 1 || mode > data->ModeCount) {
    context.err << "quorvel-batch: vibration " << IntegerText(mode)
                << " is out of range; the file has " << IntegerText(data->ModeCount)
                << " vibrations (1 to " << IntegerText(data->ModeCount) << ")\n";
    return kExitRejected;
  }
  if (!WriteVibrationAnimation(*data, static_cast<std::int32_t>(mode - 1), files[1],
                               context.dialogs))
    return kExitRejected;
  for (const std::string& item : VibrationListItems(data->tables)) context.out << item << '\n';
  return kExitOk;
}

}  // namespace quorvel
