// The IR spectrum of the shared FORCE listings: bands from the frequencies and transition
// dipoles, the Lorentzian curve and the table.
#include <gtest/gtest.h>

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
  data->tables.ModeDipole = ModeDipoles(ReadTransitionDipoles(path), data->tables.ModeFrequency);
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
  // HCN: the listing describes one of the two bends; both get its dipole.
  const std::vector<SpectrumBand> hcn =
      SpectrumBands(ListingTables("force_hcn.out", QUORVEL_MOPAC22_DIR));
  ASSERT_EQ(hcn.size(), 4U);
  EXPECT_NEAR(hcn[0].dipole, 0.6264, 1e-6);
  EXPECT_NEAR(hcn[1].dipole, 0.6264, 1e-6);
  EXPECT_NEAR(hcn[2].dipole, 0.9567, 1e-6);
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
}

TEST(Spectrum, NearestBandAndTable) {
  const std::vector<SpectrumBand> bands = SpectrumBands(ListingTables("force_water.out"));
  EXPECT_EQ(NearestBand(bands, 1700), 0);
  EXPECT_EQ(NearestBand(bands, 3950), 2);
  EXPECT_EQ(NearestBand({}, 3950), -1);
  EXPECT_EQ(SpectrumCsv(bands),
            "vibration,wavenumber (1/cm),transition dipole,dipole squared,intensity\n"
            "1,1742.643,.299,.089401,100\n"
            "2,3869.773,.2037,4.149369E-02,46.413008621104\n"
            "3,3990.221,.1952,3.810304E-02,42.6203731562708\n");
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
