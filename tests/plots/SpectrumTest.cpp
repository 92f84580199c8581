// The IR spectrum of the shared FORCE listings: bands from the frequencies and transition
// dipoles, the Lorentzian curve and the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "mopac/TransitionDipoles.h"
#include "mopac/VibrationReader.h"
#include "platform/doubles/ScriptedDialogs.h"
#include "plots/Spectrum.h"

namespace quorvel {
namespace {

VibrationTables ListingTables(const std::string& name, const char* dir = QUORVEL_MOPAC_DIR) {
  ScriptedDialogs dialogs;
  const std::string path = std::string(dir) + "/" + name;
  std::optional<VibrationData> data = ReadVibrationFile(path, dialogs);
  EXPECT_TRUE(data.has_value()) << name;
  if (!data) return {};
  dialogs.messages.clear();  // a linear molecule's vibration count is told
  TakeTransitionDipoles(path, data->tables, dialogs);
  EXPECT_TRUE(dialogs.messages.empty()) << name;
  return data->tables;
}

TEST(Spectrum, WaterHasThreeBandsScaledToTheStrongest) {
  const std::vector<SpectrumBand> bands = SpectrumBands(ListingTables("force_water.out"));
  // The trivial mode the listing also describes (its vibration 7) is not one of the three.
  ASSERT_EQ(bands.size(), 3U);
  const double d[] = {0.2990, 0.2037, 0.1952};
  const double f[] = {1742.643, 3869.773, 3990.221};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(bands[i].mode, static_cast<std::int32_t>(i));
    EXPECT_NEAR(bands[i].wavenumber, f[i], 1e-3);
    EXPECT_NEAR(bands[i].dipole, d[i], 1e-6);
    EXPECT_NEAR(bands[i].intensity, 100.0 * d[i] * d[i] / (d[0] * d[0]), 1e-4);
  }
}

TEST(Spectrum, EveryVibrationOfButaneAndHcnHasItsBand) {
  const std::vector<SpectrumBand> butane = SpectrumBands(ListingTables("force_butane.out"));
  ASSERT_EQ(butane.size(), 36U);
  EXPECT_NEAR(butane.front().wavenumber, 92.12, 0.01);
  EXPECT_NEAR(butane.back().wavenumber, 3182.58, 0.01);
  double strongest = 0;
  for (const SpectrumBand& b : butane) strongest = std::max(strongest, b.intensity);
  EXPECT_DOUBLE_EQ(strongest, 100.0);

  // MOPAC 7 prints both bends of HCN, a hundredth apart: two bands.
  const std::vector<SpectrumBand> hcn = SpectrumBands(ListingTables("force_hcn.out"));
  ASSERT_EQ(hcn.size(), 4U);
  EXPECT_NEAR(hcn[2].dipole, 0.9566, 1e-6);
  EXPECT_DOUBLE_EQ(hcn[2].intensity, 100.0);
}

TEST(Spectrum, MopacTwentyTwoListingsGiveEveryVibrationABand) {
  const std::vector<SpectrumBand> formaldehyde =
      SpectrumBands(ListingTables("force_formaldehyde.out", QUORVEL_MOPAC22_DIR));
  ASSERT_EQ(formaldehyde.size(), 6U);
  EXPECT_NEAR(formaldehyde[3].wavenumber, 1986.7, 0.01);
  EXPECT_NEAR(formaldehyde[3].dipole, 2.7642, 1e-6);
  EXPECT_DOUBLE_EQ(formaldehyde[3].intensity, 100.0);
  EXPECT_NEAR(formaldehyde[0].intensity, 100.0 * 0.615 * 0.615 / (2.7642 * 2.7642), 1e-4);
  EXPECT_EQ(SpectrumBands(ListingTables("force_butane.out", QUORVEL_MOPAC22_DIR)).size(), 36U);
  // HCN: the listing describes one of the two bends; both carry its dipole, in one band.
  const std::vector<SpectrumBand> hcn =
      SpectrumBands(ListingTables("force_hcn.out", QUORVEL_MOPAC22_DIR));
  ASSERT_EQ(hcn.size(), 3U);
  EXPECT_EQ(hcn[0].mode, 0);
  EXPECT_EQ(hcn[0].degeneracy, 2);
  EXPECT_NEAR(hcn[0].dipole, 0.6264, 1e-6);
  EXPECT_EQ(hcn[1].mode, 2);
  EXPECT_NEAR(hcn[1].dipole, 0.9567, 1e-6);
  EXPECT_NEAR(hcn[0].intensity, 100.0 * 2 * 0.6264 * 0.6264 / (0.9567 * 0.9567), 1e-3);
}

TEST(Spectrum, LorentzianIsAsHighAsTheBandAndHalfAtOneHalfWidth) {
  const std::vector<SpectrumBand> bands = {{0, 1000, 1, 100}, {1, 3000, 0.5, 25}};
  const SpectrumCurve curve = LorentzianCurve(bands, 10);
  ASSERT_FALSE(curve.wavenumber.empty());
  EXPECT_DOUBLE_EQ(curve.wavenumber.front(), 900);
  EXPECT_NEAR(curve.wavenumber.back(), 3100, 2);
  auto at = [&](double v) {
    for (std::size_t i = 0; i < curve.wavenumber.size(); ++i)
      if (std::abs(curve.wavenumber[i] - v) < 1e-9) return curve.intensity[i];
    ADD_FAILURE() << "no sample at " << v;
    return 0.0;
  };
  EXPECT_NEAR(at(1000), 100, 0.01);
  EXPECT_NEAR(at(1010), 50, 0.01);
  EXPECT_NEAR(at(990), 50, 0.01);
  EXPECT_NEAR(at(3000), 25, 0.01);
  // Far from both: the tails alone, 100 w^2 / 1000^2 + 25 w^2 / 1000^2.
  EXPECT_NEAR(at(2000), 0.0125, 1e-4);
  // A wider half-width spreads the same band.
  const SpectrumCurve wide = LorentzianCurve({bands[0]}, 40);
  EXPECT_DOUBLE_EQ(wide.wavenumber.front(), 600);
  EXPECT_TRUE(LorentzianCurve({}, 10).wavenumber.empty());
  EXPECT_TRUE(LorentzianCurve(bands, 0).wavenumber.empty());
  EXPECT_TRUE(LorentzianCurve(bands, 1e-300).wavenumber.empty());
}

// [ZnCl4]2- of MOPAC v22 (PM7 FORCE): a triply degenerate T2 band is printed once, as
// 2.1232 at 107.65; with every atom moved by up to 0.004 A its three members are printed
// each, as 2.1270, 2.1274 and 2.1269. So each member carries the printed dipole, and the
// set's band is three times one member's: a single band of degeneracy 3, as strong as the
// three split ones together, whose curve peaks at its own height, not three times it.
TEST(Spectrum, ADegenerateSetIsOneBandOfTheMembersTogether) {
  const char* dir = QUORVEL_TEST_DATA;
  const std::vector<SpectrumBand> sym = SpectrumBands(ListingTables("force22_zncl4_sym.out", dir));
  const std::vector<SpectrumBand> broken =
      SpectrumBands(ListingTables("force22_zncl4_broken.out", dir));
  ASSERT_EQ(sym.size(), 4U);  // E, T2, A1, T2
  ASSERT_EQ(broken.size(), 9U);
  const std::int32_t degeneracy[] = {2, 3, 1, 3};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(sym[i].degeneracy, degeneracy[i]) << i;
  auto strength = [](const SpectrumBand& b) { return b.degeneracy * b.dipole * b.dipole; };
  const double split[] = {strength(broken[2]) + strength(broken[3]) + strength(broken[4]),
                          strength(broken[6]) + strength(broken[7]) + strength(broken[8])};
  EXPECT_NEAR(strength(sym[1]) / split[0], 1.0, 0.01);
  EXPECT_NEAR(strength(sym[3]) / split[1], 1.0, 0.015);
  EXPECT_DOUBLE_EQ(sym[3].intensity, 100.0);
  EXPECT_NEAR(sym[1].intensity, 100.0 * 2.1232 * 2.1232 / (5.9364 * 5.9364), 1e-3);

  const SpectrumCurve curve = LorentzianCurve(sym, kDefaultHalfWidth);
  const double peak = *std::max_element(curve.intensity.begin(), curve.intensity.end());
  EXPECT_NEAR(peak, 100.0, 2.0);  // the strong band plus the tail of the A1 band beside it
}

TEST(Spectrum, TheCurveIsBoundedAndKeepsEveryPeakWhateverTheBands) {
  struct Case {
    const char* what;
    std::vector<SpectrumBand> bands;
    double halfWidth;
  } cases[] = {
      {"a band far up", {{0, 1742.2, 1, 100}, {1, 1.0e30, 1, 100}}, 10},
      {"the narrowest half-width", {{0, 1742.2, 1, 100}, {1, 3990.6, 1, 50}}, kMinHalfWidth},
      {"every band below 0", {{0, -3990.6, 1, 100}, {1, -1742.2, 1, 40}}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SpectrumCurve curve = LorentzianCurve(c.bands, c.halfWidth);
    ASSERT_GE(curve.wavenumber.size(), 2U);
    EXPECT_LE(curve.wavenumber.size(), kMostCurveSamples + c.bands.size());
    EXPECT_TRUE(std::is_sorted(curve.wavenumber.begin(), curve.wavenumber.end()));
    for (const SpectrumBand& b : c.bands) {
      const auto at = std::find(curve.wavenumber.begin(), curve.wavenumber.end(), b.wavenumber);
      ASSERT_NE(at, curve.wavenumber.end()) << b.wavenumber;
      EXPECT_NEAR(curve.intensity[static_cast<std::size_t>(at - curve.wavenumber.begin())],
                  b.intensity, 1e-4 * b.intensity + 1e-3);  // the others' tails
    }
    for (const double v : curve.intensity) ASSERT_TRUE(std::isfinite(v));
  }
  // The listings behind the cases: water with its first frequency 1E+30, and with all three
  // printed negative (as MOPAC prints imaginary ones).
  for (const char* listing : {"force22_freq_1e30.out", "force22_negative_freqs.out"}) {
    SCOPED_TRACE(listing);
    const std::vector<SpectrumBand> bands =
        SpectrumBands(ListingTables(listing, QUORVEL_TEST_DATA));
    ASSERT_EQ(bands.size(), 3U);
    const SpectrumCurve curve = LorentzianCurve(bands, kDefaultHalfWidth);
    EXPECT_GE(curve.wavenumber.size(), 2U);
    EXPECT_LE(curve.wavenumber.size(), kMostCurveSamples + bands.size());
  }
}

TEST(Spectrum, ADipoleBeyondSinglePrecisionIsRefusedAndTheSquareIsDouble) {
  ScriptedDialogs dialogs;
  struct Case {
    const char* listing;
    std::size_t bands;
    const char* message;
  } cases[] = {
      {"force22_dipole_1e20.out", 3, nullptr},
      {"force22_dipole_1e39.out", 2,
       "The transition dipole of vibration 1, 1.0E+39, is beyond the numbers QUORVEL can hold; "
       "the spectrum leaves that vibration out.\nCheck the file for errors."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listing);
    dialogs.messages.clear();
    const std::string path = std::string(QUORVEL_TEST_DATA) + "/" + c.listing;
    std::optional<VibrationData> data = ReadVibrationFile(path, dialogs);
    ASSERT_TRUE(data.has_value());
    TakeTransitionDipoles(path, data->tables, dialogs);
    const std::vector<SpectrumBand> bands = SpectrumBands(data->tables);
    EXPECT_EQ(bands.size(), c.bands);
    if (c.message == nullptr) {
      EXPECT_TRUE(dialogs.messages.empty());
    } else {
      ASSERT_EQ(dialogs.messages.size(), 1U);
      EXPECT_EQ(dialogs.messages[0].text, c.message);
    }
    const std::string table = SpectrumCsv(bands);
    EXPECT_EQ(table.find("Inf"), std::string::npos) << table;
    EXPECT_EQ(table.find("NaN"), std::string::npos) << table;
    for (const SpectrumBand& b : bands) EXPECT_TRUE(std::isfinite(b.intensity));
  }
}

TEST(Spectrum, NearestBandAndTable) {
  const std::vector<SpectrumBand> bands = SpectrumBands(ListingTables("force_water.out"));
  EXPECT_EQ(NearestBand(bands, 1700), 0);
  EXPECT_EQ(NearestBand(bands, 3950), 2);
  EXPECT_EQ(NearestBand({}, 3950), -1);
  EXPECT_EQ(SpectrumCsv(bands),
            "vibration,wavenumber (1/cm),transition dipole,dipole squared,intensity,degeneracy\n"
            "1,1742.643,0.299,0.089401,100,1\n"
            "2,3869.7727,0.2037,0.04149369,46.41300862110398,1\n"
            "3,3990.2214,0.1952,0.03810304,42.62037315627082,1\n");
}

TEST(TransitionDipoles, BothListingForms) {
  const std::string mopac7 =
      " VIBRATION   1            ATOM PAIR      ENERGY CONTRIBUTION              RADIAL\n"
      " FREQ.     1742.64       O 1 --  H 2           50.0% ( 54.5%)               4.4%\n"
      " T-DIPOLE   0.2990       O 1 --  H 3           50.0%                        4.4%\n"
      " VIBRATION   7            ATOM PAIR      ENERGY CONTRIBUTION              RADIAL\n"
      " T-DIPOLE   1.2285       O 1 --  H 2           32.2%                        0.0%\n";
  EXPECT_EQ(TransitionDipolesOfText(mopac7),
            (std::map<std::int32_t, double>{{1, 0.299}, {7, 1.2285}}));
  const std::string mopac22 =
      " VIBRATION          4    2A1         ATOM PAIR     ENERGY CONTRIBUTION    RADIAL\n"
      " FREQUENCY          1986.66         C 1 -- O 2         +59.2% (100.2%)    100.0%\n"
      " TRANSITION DIPOLE   2.7642         C 1 -- H 3         +20.4% ( 58.8%)     10.9%\n";
  EXPECT_EQ(TransitionDipolesOfText(mopac22), (std::map<std::int32_t, double>{{4, 2.7642}}));
  // A dipole line outside a vibration's description is not taken.
  EXPECT_TRUE(TransitionDipolesOfText(" T-DIPOLE   0.5\n").empty());
  const std::vector<float> modes =
      ModeDipoles({{1, 0.299}, {7, 1.2285}}, {1742.6F, 3869.8F, 3990.2F});
  ASSERT_EQ(modes.size(), 3U);
  EXPECT_FLOAT_EQ(modes[0], 0.299F);
  EXPECT_TRUE(std::isnan(modes[1]));
  // A degenerate partner the listing leaves out has its described partner's dipole.
  const std::vector<float> bend = ModeDipoles({{2, 0.6264}}, {856.9F, 856.9F, 2285.2F});
  ASSERT_EQ(bend.size(), 3U);
  EXPECT_FLOAT_EQ(bend[0], 0.6264F);
  EXPECT_FLOAT_EQ(bend[1], 0.6264F);
  EXPECT_TRUE(std::isnan(bend[2]));
  EXPECT_TRUE(ReadTransitionDipoles("/no/such/listing.out").empty());
}

}  // namespace
}  // namespace quorvel
