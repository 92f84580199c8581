#include "model/ElementData.h"

#include "platform/PlainText.h"

#include <array>

namespace quorvel {
namespace {

constexpr Colour Rgb(std::uint32_t hex) {
  return MakeColour(static_cast<int>(hex >> 16), static_cast<int>((hex >> 8) & 0xFF),
                    static_cast<int>(hex & 0xFF));
}

// Covalent radii: B. Cordero et al., "Covalent radii revisited", Dalton Trans. 2008,
// 2832-2838 (C sp3; Mn, Fe and Co low spin), the table most chemistry tools use. It ends at
// Cm; the elements after it get 1.60, the value Open Babel gives them.
// Colours: the Jmol element colours (jmol.sourceforge.net/jscolors), which end at Mt; the
// elements after it keep the colour of Mt.
constexpr std::array<PublishedElement, kLastElement> kElements = {{
    {"H", 0.31F, Rgb(0xFFFFFF)},  {"He", 0.28F, Rgb(0xD9FFFF)}, {"Li", 1.28F, Rgb(0xCC80FF)},
    {"Be", 0.96F, Rgb(0xC2FF00)}, {"B", 0.84F, Rgb(0xFFB5B5)},  {"C", 0.76F, Rgb(0x909090)},
    {"N", 0.71F, Rgb(0x3050F8)},  {"O", 0.66F, Rgb(0xFF0D0D)},  {"F", 0.57F, Rgb(0x90E050)},
    {"Ne", 0.58F, Rgb(0xB3E3F5)}, {"Na", 1.66F, Rgb(0xAB5CF2)}, {"Mg", 1.41F, Rgb(0x8AFF00)},
    {"Al", 1.21F, Rgb(0xBFA6A6)}, {"Si", 1.11F, Rgb(0xF0C8A0)}, {"P", 1.07F, Rgb(0xFF8000)},
    {"S", 1.05F, Rgb(0xFFFF30)},  {"Cl", 1.02F, Rgb(0x1FF01F)}, {"Ar", 1.06F, Rgb(0x80D1E3)},
    {"K", 2.03F, Rgb(0x8F40D4)},  {"Ca", 1.76F, Rgb(0x3DFF00)}, {"Sc", 1.70F, Rgb(0xE6E6E6)},
    {"Ti", 1.60F, Rgb(0xBFC2C7)}, {"V", 1.53F, Rgb(0xA6A6AB)},  {"Cr", 1.39F, Rgb(0x8A99C7)},
    {"Mn", 1.39F, Rgb(0x9C7AC7)}, {"Fe", 1.32F, Rgb(0xE06633)}, {"Co", 1.26F, Rgb(0xF090A0)},
    {"Ni", 1.24F, Rgb(0x50D050)}, {"Cu", 1.32F, Rgb(0xC88033)}, {"Zn", 1.22F, Rgb(0x7D80B0)},
    {"Ga", 1.22F, Rgb(0xC28F8F)}, {"Ge", 1.20F, Rgb(0x668F8F)}, {"As", 1.19F, Rgb(0xBD80E3)},
    {"Se", 1.20F, Rgb(0xFFA100)}, {"Br", 1.20F, Rgb(0xA62929)}, {"Kr", 1.16F, Rgb(0x5CB8D1)},
    {"Rb", 2.20F, Rgb(0x702EB0)}, {"Sr", 1.95F, Rgb(0x00FF00)}, {"Y", 1.90F, Rgb(0x94FFFF)},
    {"Zr", 1.75F, Rgb(0x94E0E0)}, {"Nb", 1.64F, Rgb(0x73C2C9)}, {"Mo", 1.54F, Rgb(0x54B5B5)},
    {"Tc", 1.47F, Rgb(0x3B9E9E)}, {"Ru", 1.46F, Rgb(0x248F8F)}, {"Rh", 1.42F, Rgb(0x0A7D8C)},
    {"Pd", 1.39F, Rgb(0x006985)}, {"Ag", 1.45F, Rgb(0xC0C0C0)}, {"Cd", 1.44F, Rgb(0xFFD98F)},
    {"In", 1.42F, Rgb(0xA67573)}, {"Sn", 1.39F, Rgb(0x668080)}, {"Sb", 1.39F, Rgb(0x9E63B5)},
    {"Te", 1.38F, Rgb(0xD47A00)}, {"I", 1.39F, Rgb(0x940094)},  {"Xe", 1.40F, Rgb(0x429EB0)},
    {"Cs", 2.44F, Rgb(0x57178F)}, {"Ba", 2.15F, Rgb(0x00C900)}, {"La", 2.07F, Rgb(0x70D4FF)},
    {"Ce", 2.04F, Rgb(0xFFFFC7)}, {"Pr", 2.03F, Rgb(0xD9FFC7)}, {"Nd", 2.01F, Rgb(0xC7FFC7)},
    {"Pm", 1.99F, Rgb(0xA3FFC7)}, {"Sm", 1.98F, Rgb(0x8FFFC7)}, {"Eu", 1.98F, Rgb(0x61FFC7)},
    {"Gd", 1.96F, Rgb(0x45FFC7)}, {"Tb", 1.94F, Rgb(0x30FFC7)}, {"Dy", 1.92F, Rgb(0x1FFFC7)},
    {"Ho", 1.92F, Rgb(0x00FF9C)}, {"Er", 1.89F, Rgb(0x00E675)}, {"Tm", 1.90F, Rgb(0x00D452)},
    {"Yb", 1.87F, Rgb(0x00BF38)}, {"Lu", 1.87F, Rgb(0x00AB24)}, {"Hf", 1.75F, Rgb(0x4DC2FF)},
    {"Ta", 1.70F, Rgb(0x4DA6FF)}, {"W", 1.62F, Rgb(0x2194D6)},  {"Re", 1.51F, Rgb(0x267DAB)},
    {"Os", 1.44F, Rgb(0x266696)}, {"Ir", 1.41F, Rgb(0x175487)}, {"Pt", 1.36F, Rgb(0xD0D0E0)},
    {"Au", 1.36F, Rgb(0xFFD123)}, {"Hg", 1.32F, Rgb(0xB8B8D0)}, {"Tl", 1.45F, Rgb(0xA6544D)},
    {"Pb", 1.46F, Rgb(0x575961)}, {"Bi", 1.48F, Rgb(0x9E4FB5)}, {"Po", 1.40F, Rgb(0xAB5C00)},
    {"At", 1.50F, Rgb(0x754F45)}, {"Rn", 1.50F, Rgb(0x428296)}, {"Fr", 2.60F, Rgb(0x420066)},
    {"Ra", 2.21F, Rgb(0x007D00)}, {"Ac", 2.15F, Rgb(0x70ABFA)}, {"Th", 2.06F, Rgb(0x00BAFF)},
    {"Pa", 2.00F, Rgb(0x00A1FF)}, {"U", 1.96F, Rgb(0x008FFF)},  {"Np", 1.90F, Rgb(0x0080FF)},
    {"Pu", 1.87F, Rgb(0x006BFF)}, {"Am", 1.80F, Rgb(0x545CF2)}, {"Cm", 1.69F, Rgb(0x785CE3)},
    {"Bk", 1.60F, Rgb(0x8A4FE3)}, {"Cf", 1.60F, Rgb(0xA136D4)}, {"Es", 1.60F, Rgb(0xB31FD4)},
    {"Fm", 1.60F, Rgb(0xB31FBA)}, {"Md", 1.60F, Rgb(0xB30DA6)}, {"No", 1.60F, Rgb(0xBD0D87)},
    {"Lr", 1.60F, Rgb(0xC70066)}, {"Rf", 1.60F, Rgb(0xCC0059)}, {"Db", 1.60F, Rgb(0xD1004F)},
    {"Sg", 1.60F, Rgb(0xD90045)}, {"Bh", 1.60F, Rgb(0xE00038)}, {"Hs", 1.60F, Rgb(0xE6002E)},
    {"Mt", 1.60F, Rgb(0xEB0026)}, {"Ds", 1.60F, Rgb(0xEB0026)}, {"Rg", 1.60F, Rgb(0xEB0026)},
    {"Cn", 1.60F, Rgb(0xEB0026)}, {"Nh", 1.60F, Rgb(0xEB0026)}, {"Fl", 1.60F, Rgb(0xEB0026)},
    {"Mc", 1.60F, Rgb(0xEB0026)}, {"Lv", 1.60F, Rgb(0xEB0026)}, {"Ts", 1.60F, Rgb(0xEB0026)},
    {"Og", 1.60F, Rgb(0xEB0026)},
}};

}  // namespace

const PublishedElement& ElementByNumber(int atomicNumber) {
  return kElements[static_cast<std::size_t>(atomicNumber - 1)];
}

int AtomicNumberOfSymbol(std::string_view symbol) {
  if (symbol.empty() || symbol.size() > 2) return 0;
  for (int z = 1; z <= kLastElement; ++z)
    if (EqualsIgnoringCase(ElementByNumber(z).symbol, symbol)) return z;
  return 0;
}

int AtomicNumberOfDigits(std::string_view symbol) {
  if (symbol.empty() || symbol.size() > 3) return 0;
  int value = 0;
  for (const char c : symbol) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= kLastElement ? value : 0;
}

}  // namespace quorvel
