#include "analysis/XyzOutput.h"

#include <algorithm>
#include <array>
#include <optional>

#include "model/StepEnergy.h"
#include "model/XyzProperties.h"
#include "model/numbers.h"
#include "platform/Files.h"
#include "platform/Progress.h"

namespace quorvel {
namespace {

constexpr std::size_t kTitleKept = 25;
constexpr std::size_t kEnergyField = 16;
constexpr std::int32_t kProgressEvery = 20;

float Unscaled(double view, double scale) { return static_cast<float>(view / scale); }

void AppendCountAndTitle(std::string& out, std::int32_t atoms, std::string_view title) {
  out += PrintNumber(static_cast<double>(atoms));
  out += "\r\n";
  out += title;
  out += "\r\n";
}

// A rough size per step, so the text grows once rather than many times.
std::size_t StepSizeGuess(const StructureModel& model) {
  constexpr std::size_t kAtomLine = 48, kHeader = 96;
  return kHeader + kAtomLine * static_cast<std::size_t>(model.AtomCount);
}

// The atom line with its line end, laid out in place at the end of `out`; the charge in the
// fifth zone when one is given. The numbers are laid out on the stack and appended at once,
// as this runs for every atom of every step written.
// A symbol of digits is one the load did not take as an atomic number (it keeps those as
// their element's symbol); written as it is, the next load would. "X" names no element either.
std::string_view WrittenSymbol(std::string_view symbol) {
  const bool digits = !symbol.empty() && std::all_of(symbol.begin(), symbol.end(),
                                                     [](char c) { return c >= '0' && c <= '9'; });
  return digits ? std::string_view("X") : symbol;
}

void AppendAtomLine(std::string& out, std::string_view symbol, float x, float y, float z,
                    const float* charge = nullptr) {
  symbol = WrittenSymbol(symbol);
  out += symbol;
  std::array<char, 4 * (PrintZoneLine::kZoneWidth + kPrintNumberRoom) + 2> line;
  char* end = line.data();
  std::size_t column = symbol.size();
  auto zoned = [&](float value) {
    const std::size_t blanks = BlanksToNextZone(column);
    char* number = std::fill_n(end, blanks, ' ');
    end = WritePrintNumber(number, value);
    column += blanks + static_cast<std::size_t>(end - number);
  };
  zoned(x);
  zoned(y);
  zoned(z);
  if (charge != nullptr) zoned(*charge);
  *end++ = '\r';
  *end++ = '\n';
  out.append(line.data(), end);
}

}  // namespace

std::string InsertedStepTitle(std::string_view title, float energy) {
  std::string text(title.substr(0, std::min(title.size(), kTitleKept)));
  std::string field = " " + FormatPattern(static_cast<double>(energy), "##########.00000");
  if (field.size() < kEnergyField) field.insert(0, kEnergyField - field.size(), ' ');
  text += field;
  text += kInterpolatedEnergyEnd;
  return text;
}

std::string InterpolatedStepTitle(std::string_view from, std::string_view to, double fraction) {
  const std::optional<StepEnergy> e1 = ReadStepEnergy(from);
  const std::optional<StepEnergy> e2 = ReadStepEnergy(to);
  if (!e1 || !e2) return kInterpolatedTitle;
  const double a = ConvertEnergy(e1->value, e1->unit, EnergyUnit::KcalPerMol);
  const double b = ConvertEnergy(e2->value, e2->unit, EnergyUnit::KcalPerMol);
  const auto energy = static_cast<float>(a + fraction * (b - a));
  if (e1->unit == EnergyUnit::KcalPerMol) return InsertedStepTitle(from, energy);
  std::string title = kInterpolatedTitle;
  title.resize(kTitleKept, ' ');
  return InsertedStepTitle(title, energy);
}

std::string AtomLineText(std::string_view symbol, float x, float y, float z) {
  std::string line;
  AppendAtomLine(line, symbol, x, y, z);
  return line;
}

void AppendStepText(std::string& out, const StructureModel& model, std::int32_t step) {
  const bool withCharges = model.ChargeFieldsRead;
  const auto s = static_cast<std::size_t>(step);
  AppendCountAndTitle(out, model.StepAtomCount[s],
                      TitleForWrittenColumns(model.StepTitle[s], withCharges));
  const auto scale = static_cast<double>(model.ScaleFactor);
  for (std::int32_t a = 0; a < model.AtomCount; ++a) {
    const std::size_t i = model.Index(a, step);
    AppendAtomLine(out, UnpackSymbol(model.AtomSymbol[i]),
                   Unscaled(static_cast<double>(model.ViewX[i]), scale),
                   Unscaled(static_cast<double>(model.ViewY[i]), scale),
                   Unscaled(static_cast<double>(model.ViewZ[i]), scale),
                   withCharges ? &model.AtomCharge[i] : nullptr);
  }
}

void AppendInterpolatedStepText(std::string& out, const StructureModel& model, std::int32_t from,
                                std::int64_t k, std::int64_t n) {
  const auto s = static_cast<std::size_t>(from);
  const auto fraction = static_cast<double>(k) / static_cast<double>(n + 1);
  auto between = [fraction](float a, float b) {
    return static_cast<double>(a) + fraction * (static_cast<double>(b) - static_cast<double>(a));
  };
  AppendCountAndTitle(out, model.StepAtomCount[s],
                      InterpolatedStepTitle(model.StepTitle[s], model.StepTitle[s + 1], fraction));
  const auto scale = static_cast<double>(model.ScaleFactor);
  for (std::int32_t a = 0; a < model.AtomCount; ++a) {
    const std::size_t i = model.Index(a, from);
    const std::size_t j = model.Index(a, from + 1);
    // Charges, like the coordinates, divide the way between the two steps.
    const auto charge = static_cast<float>(between(model.AtomCharge[i], model.AtomCharge[j]));
    AppendAtomLine(out, UnpackSymbol(model.AtomSymbol[i]),
                   Unscaled(between(model.ViewX[i], model.ViewX[j]), scale),
                   Unscaled(between(model.ViewY[i], model.ViewY[j]), scale),
                   Unscaled(between(model.ViewZ[i], model.ViewZ[j]), scale),
                   model.ChargeFieldsRead ? &charge : nullptr);
  }
}

std::string SequenceText(const StructureModel& model, Progress* progress,
                         std::string_view progressText, std::string_view progressEnd) {
  std::string out;
  out.reserve(StepSizeGuess(model) * static_cast<std::size_t>(model.StepCount));
  for (std::int32_t s = 0; s < model.StepCount; ++s) {
    const std::int32_t shown = s + 1;
    if (progress != nullptr && shown % kProgressEvery == 0)
      progress->Report(std::string(progressText) + IntegerText(shown) + std::string(progressEnd));
    AppendStepText(out, model, s);
  }
  return out;
}

bool WriteSequence(const StructureModel& model, FileStream& stream) {
  for (std::int32_t s = 0; s < model.StepCount; ++s) {
    AppendStepText(stream.Text(), model, s);
    if (!stream.Drain()) return false;
  }
  return true;
}

std::string InsertedSequenceText(const StructureModel& model, std::int32_t from, std::int64_t n) {
  std::string out;
  out.reserve(StepSizeGuess(model) *
              (static_cast<std::size_t>(model.StepCount) + static_cast<std::size_t>(n)));
  for (std::int32_t s = 0; s <= from; ++s) AppendStepText(out, model, s);
  for (std::int64_t k = 1; k <= n; ++k) AppendInterpolatedStepText(out, model, from, k, n);
  for (std::int32_t s = from + 1; s < model.StepCount; ++s) AppendStepText(out, model, s);
  return out;
}

std::string ReversedSequenceText(const StructureModel& model) {
  std::string out;
  out.reserve(StepSizeGuess(model) * static_cast<std::size_t>(model.StepCount));
  for (std::int32_t s = model.StepCount - 1; s >= 0; --s) AppendStepText(out, model, s);
  return out;
}

std::string RemovedSequenceText(const StructureModel& model, std::int32_t first, std::int64_t n) {
  std::string out;
  out.reserve(StepSizeGuess(model) * static_cast<std::size_t>(model.StepCount));
  for (std::int32_t s = 0; s < model.StepCount; ++s) {
    if (s >= first && static_cast<std::int64_t>(s) < first + n) continue;
    AppendStepText(out, model, s);
  }
  return out;
}

}  // namespace quorvel
