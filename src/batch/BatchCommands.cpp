#include "batch/BatchCommands.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <ostream>
#include <vector>

#include "model/LoadStructureFile.h"
#include "model/numbers.h"
#include "mopac/MopacStructures.h"
#include "platform/FileErrorText.h"
#include "platform/Files.h"

namespace quorvel {
namespace {

constexpr std::string_view kProgram = "quorvel-batch";

const BatchCommand* FindCommand(std::string_view name) {
  for (const BatchCommand& command : BatchCommands())
    if (command.name == name) return &command;
  return nullptr;
}

std::string Trimmed(std::string text) {
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

}  // namespace

void WriteUsage(std::ostream& err) {
  // Summaries line up after the command lines; a command line too long for the column
  // gets its summary on the next line instead.
  constexpr std::size_t kMaxColumn = 26;
  std::size_t width = 0;
  for (const BatchCommand& c : BatchCommands()) {
    const std::size_t head = c.name.size() + 1 + c.arguments.size();
    if (head <= kMaxColumn) width = std::max(width, head);
  }
  err << "usage: " << kProgram << " COMMAND [ARGUMENTS]\n"
      << "Runs one operation of the program without a screen. Messages go to standard error;\n"
      << "the exit status is 0 on success, 1 when the input is refused or read only in part,\n"
      << "2 on bad usage.\n"
      << "Commands:\n";
  for (const BatchCommand& c : BatchCommands()) {
    std::string head = std::string(c.name) + ' ' + std::string(c.arguments);
    if (head.size() > width) {
      err << "  " << head << '\n' << std::string(width + 4, ' ') << c.summary << '\n';
      continue;
    }
    head.resize(width, ' ');
    err << "  " << head << "  " << c.summary << '\n';
  }
  err << std::flush;
}

int RunBatch(std::span<const std::string> args, std::ostream& out, std::ostream& err,
             PlotPictures* pictures) {
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    WriteUsage(err);
    return kExitUsage;
  }
  const BatchCommand* command = FindCommand(args[0]);
  if (command == nullptr) {
    err << kProgram << ": unknown command \"" << args[0] << "\"\n";
    WriteUsage(err);
    return kExitUsage;
  }
  // "--job N" belongs to the load, whatever the command.
  std::vector<std::string> rest(args.begin(), args.end());
  std::int64_t job = 0;
  for (std::size_t i = 1; i < rest.size(); ++i) {
    if (rest[i] != "--job") continue;
    if (i + 1 >= rest.size() || !ReadWholeNumberArgument(rest[i + 1], job) || job < 1 ||
        job > 1000000) {
      err << kProgram << ": --job needs a job number from 1\n" << std::flush;
      return kExitUsage;
    }
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i),
               rest.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    break;
  }
  args = rest;
  const auto count = static_cast<int>(args.size() - 1);
  if (count < command->minArgs || count > command->maxArgs) {
    err << kProgram << ": wrong number of arguments for " << command->name << "\n"
        << "usage: " << kProgram << ' ' << command->name << ' ' << command->arguments << '\n'
        << std::flush;
    return kExitUsage;
  }
  CommandContext context(args.subspan(1), out, err);
  context.pictures = pictures;
  context.formats.SetJob(static_cast<std::int32_t>(job));
  int status = kExitRejected;
  try {
    status = command->run(context);
    if (status == kExitOk && context.readInPart) status = kExitRejected;
  } catch (const std::bad_alloc&) {
    // A file too large for the memory: a clear refusal rather than an abort.
    err << kProgram << ": not enough memory for " << command->name << '\n';
  }
  out << std::flush;
  err << std::flush;
  return status;
}

std::string BatchNumber(float value) { return Trimmed(GeneralNumber(value)); }
std::string BatchNumber(double value) { return Trimmed(GeneralNumber(value)); }
std::string BatchNumber(std::int64_t value) { return IntegerText(value); }

bool ReadWholeNumberArgument(std::string_view text, std::int64_t& value) {
  std::size_t used = 0;
  const double number = ReadLeadingNumber(text, &used);
  if (text.empty() || used != text.size()) return false;
  if (number != std::floor(number) || std::fabs(number) > 9.0e15) return false;
  value = static_cast<std::int64_t>(number);
  return true;
}

bool LoadForCommand(CommandContext& context, AppState& app, const std::string& path) {
  const FileError error = ProbeReadable(path);
  if (error.kind == FileErrorClass::NotFound) {
    context.dialogs.Inform("File does not exist");
    return false;
  }
  if (error.kind == FileErrorClass::NotAFile) {
    context.dialogs.Inform(CannotReadText("file", path, error));
    return false;
  }
  if (error) {
    context.dialogs.Inform("Error number " + BatchNumber(std::int64_t{error.number}) +
                           " has occurred");
    return false;
  }
  app.CurrentFile = path;
  app.readOtherFormats = ReadMopacStructures;
  app.formats = &context.formats;
  NoLoadHooks hooks;
  const bool loaded = LoadStructureFile(app, context.ui, hooks);
  if (loaded && app.model.ReadInPart) context.readInPart = true;
  return loaded;
}

}  // namespace quorvel
