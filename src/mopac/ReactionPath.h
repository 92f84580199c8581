#pragma once
// The four reaction-path conversions of the converter window: every point of a MOPAC
// reaction path, or only the point of highest energy, of lowest energy or of a given number,
// written as a multi-step XYZ file. Each asks its questions and reports through `ui`; the
// window supplies the names from its controls and shows the text viewer and the structure
// viewer through ConverterHooks when the user asks for them at the end.
//
// The output is written to a temporary file beside it and moved over the output path only
// when the conversion produced steps, so a conversion that stops early leaves an existing
// output file exactly as it was.

#include <cstdint>
#include <string>

#include "model/AppState.h"
#include "platform/Ui.h"

namespace quorvel {

// What the converter window's controls hold.
struct ConverterFields {
  std::string inputDirectory;     // the directory of the input file list File1
  std::string inputName;          // Text1
  std::string outputDirectory;    // the directory of the output file list File2
  std::string outputName;         // Text2
  std::string pointNumber = "1";  // Txtstepnum, for ExtractPointNumber
};

// The window actions the end of a conversion may ask for.
class ConverterHooks {
 public:
  virtual ~ConverterHooks() = default;
  // "View Output?" answered Yes: the text viewer on the output file, `chunkLimit`
  // characters at a time.
  virtual void ShowTextFile(const std::string& /*path*/, std::int32_t /*chunkLimit*/) {}
  // "View Output structure?" answered Yes: the converter hides and disables itself and the
  // viewer opens on CurrentFile.
  virtual void ShowViewer() {}
};

class NoConverterHooks final : public ConverterHooks {};

// How a conversion ended.
enum class ConversionOutcome {
  Stopped,     // stopped early after a message or a declined question; nothing was written
  Finished,    // the output was written and the finishing questions were asked
  EndProgram,  // an unexpected file error was reported; the program must end now
};

// The chunk size of the text viewer at the end of a conversion.
inline constexpr std::int32_t kConversionViewChunk = 30000;

// Every point, in file order. Runs the line-ending check on the input first.
ConversionOutcome ConvertAllPoints(const ConverterFields& fields, AppState& app, Ui& ui,
                                   ConverterHooks& hooks);
// The point with the highest heat of formation (the first of equal ones).
ConversionOutcome ExtractHighestEnergy(const ConverterFields& fields, AppState& app, Ui& ui,
                                       ConverterHooks& hooks);
// The point with the lowest heat of formation (the first of equal ones).
ConversionOutcome ExtractLowestEnergy(const ConverterFields& fields, AppState& app, Ui& ui,
                                      ConverterHooks& hooks);
// The point whose number fields.pointNumber holds, rounded halves to even.
ConversionOutcome ExtractPointNumber(const ConverterFields& fields, AppState& app, Ui& ui,
                                     ConverterHooks& hooks);

}  // namespace quorvel
