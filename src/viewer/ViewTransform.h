#pragma once
// Turning, shifting and scaling the structure. Every operation rewrites the view coordinates
// of every atom of every step in place, so the animation keeps the chosen orientation, and
// notes what it did in the model's Placement (frames rebuilt later are shown in the same
// view). File coordinates are never touched. The caller
// redraws (DrawStructure) when an operation reports that the view changed.

#include <string_view>

#include "model/StructureModel.h"
#include "platform/Dialogs.h"

namespace quorvel {

enum class Axis { X, Y, Z };
// "&CCW" turns by +angle, "C&W" by -angle.
enum class Turn { CounterClockwise, Clockwise };

// Rotates about the view origin by `degrees` (cosine and sine formed once, in double);
// results are stored in single precision, so many small turns accumulate rounding.
// A positive angle turns counter-clockwise as seen with the axis pointing at the viewer.
void RotateView(StructureModel& model, Axis axis, float degrees);

// Turns every atom of every step about the view origin by the rotation matrix `r` (rows),
// in double precision, stored in single precision: the turn of a mouse drag. "&CCW" and
// "C&W" are its turns about one axis.
void RotateView(StructureModel& model, const Matrix3& r);

// Adds (dx, dy, dz) view units to every atom; ScaleFactor is unchanged.
void TranslateView(StructureModel& model, float dx, float dy, float dz);

// Multiplies view coordinates and disc radii by f about the view origin, and ScaleFactor by f.
void ScaleView(StructureModel& model, float f);

// "&Enlarge" and "&Reduce".
constexpr float kEnlargeFactor = 1.25F;
constexpr float kReduceFactor = 1.0F / 1.25F;

// The disc radius factor of an "Atom Si&ze" item (1..4): 0.05, 0.15, 3/5, 1. 0 outside 1..4.
float AtomSizeFactor(int sizeIndex);
// DrawRadius = factor x AtomRadius for every atom of every step, ScaleFactor not applied.
// Returns false (and changes nothing) for an index outside 1..4.
bool SetAtomSize(StructureModel& model, int sizeIndex);

// The text-box rules of the buttons. Each returns true when the view changed and must be
// redrawn. Numbers are read as the leading decimal number of the text (0 when none); an
// angle or shift beyond single precision changes nothing.

// "&CCW" / "C&W" and each continuous-rotation tick, with the angle box `Text1`.
bool RotateFromText(StructureModel& model, Axis axis, std::string_view angleText, Turn turn);
// "&Translate" with the three boxes.
bool TranslateFromText(StructureModel& model, std::string_view xText, std::string_view yText,
                       std::string_view zText);
// "&Scale by" with the percentage box. Nothing at all happens for exactly "100" or an empty
// box. A percentage that is not a number greater than 0 would collapse or turn the structure
// inside out (and make ScaleFactor useless for the monitor), so it is refused with
// kScaleRefusedMessage and nothing changes.
bool ScaleFromText(StructureModel& model, std::string_view percentText, Dialogs& dialogs);

inline constexpr const char* kScaleRefusedMessage =
    "The scale must be a percentage greater than 0 (100 keeps the present size).";

}  // namespace quorvel
