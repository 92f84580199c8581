// make_xyz ATOMS STEPS OUT.xyz [SEED]: writes a generated multi-step XYZ file.
#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>

#include "XyzGenerator.h"
#include "model/numbers.h"

namespace {

// A whole number given in full on the command line, within [low, high].
bool ReadArgument(std::string_view text, double low, double high, double& value) {
  std::size_t used = 0;
  value = quorvel::ReadLeadingNumber(text, &used);
  return !text.empty() && used == text.size() && value == std::floor(value) && value >= low &&
         value <= high;
}

int Usage() {
  std::cerr << "usage: make_xyz ATOMS STEPS OUT.xyz [SEED]\n"
               "Writes STEPS steps of a box of ATOMS atoms in small C/H/N/O molecules, with a\n"
               "thermal jitter per step and CR LF line ends. The same SEED (default 1) always\n"
               "gives the same file. ATOMS and STEPS are whole numbers from 1 to 2147483647.\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5) return Usage();
  double atoms = 0, steps = 0, seed = 1;
  if (!ReadArgument(argv[1], 1, 2147483647.0, atoms) ||
      !ReadArgument(argv[2], 1, 2147483647.0, steps) ||
      (argc == 5 && !ReadArgument(argv[4], 0, 9007199254740992.0, seed)))
    return Usage();

  const quorvel::XyzGenerator generator(static_cast<std::int32_t>(atoms),
                                        static_cast<std::uint64_t>(seed));
  std::string error;
  if (!generator.WriteFile(argv[3], static_cast<std::int32_t>(steps), error)) {
    std::cerr << "make_xyz: " << error << '\n';
    return 1;
  }
  using quorvel::IntegerText;
  std::cout << "wrote " << argv[3] << ": " << IntegerText(generator.Atoms()) << " atoms in "
            << IntegerText(generator.Molecules()) << " molecules, "
            << IntegerText(static_cast<std::int64_t>(steps)) << " steps, "
            << IntegerText(static_cast<std::int64_t>(generator.Bonds().size()))
            << " bonds per step\n";
  return 0;
}
