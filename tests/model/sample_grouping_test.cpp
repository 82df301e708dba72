// The grouping of a sample into classes, its plot range, its summary
// statistics and the value of its graphs at a point.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/sample_object.h"
#include "model/sample_fixtures.h"

namespace velk::testing {
namespace {

std::vector<int> Cumulative(const SampleObject& s) {
  std::vector<int> c;
  for (int i = 0; i <= s.ClassCount; ++i) c.push_back(s.ClassCounts[static_cast<std::size_t>(i)]);
  return c;
}

class SampleGrouping : public ::testing::Test {
 protected:
  ScratchDirectory Dir{"grouping"};
};

TEST_F(SampleGrouping, RawContinuousClassesTakeTheLastBoundaryIntoTheLastClass) {
  auto s = MakeSample(Dir.Path(), {.Text = "1 2 2 3 10", .Classes = 3, .A = 1, .B = 10});
  EXPECT_EQ(s->ClassWidth, 3);
  EXPECT_EQ(Cumulative(*s), (std::vector<int>{0, 4, 4, 5}));
  EXPECT_EQ(s->IntervalStart.Value, 1);
  EXPECT_EQ(s->IntervalEnd.Value, 10);
  EXPECT_EQ(s->MinX, -0.5L);
  EXPECT_EQ(s->MaxX, 11.5L);
  EXPECT_EQ(s->DistinctCount, 4);
  EXPECT_EQ(s->MinValue, 1);
  EXPECT_EQ(s->MaxValue, 10);
  // The runs of equal observations: 1, then 2 2, then 3, then 10.
  EXPECT_EQ(s->Runs[2], (RunEntry{2, 3}));
  EXPECT_EQ(s->Runs[4], (RunEntry{1, 5}));
  // The entries beside the data are 0 after the grouping.
  EXPECT_EQ(s->Observations[0], 0);
  EXPECT_EQ(s->Observations[6], 0);
  EXPECT_EQ(s->Observations[7], kUnusedObservation);
}

TEST_F(SampleGrouping, FrequencyMidpointsGiveClassesAroundThem) {
  auto s = MakeSample(Dir.Path(), {.Source = SampleSource::Frequencies, .Text = "10 2\n20 3\n30 1\n"});
  EXPECT_EQ(s->ClassWidth, 10);
  EXPECT_EQ(s->IntervalStart.Value, 5);
  EXPECT_EQ(s->IntervalEnd.Value, 35);
  EXPECT_EQ(Cumulative(*s), (std::vector<int>{0, 2, 5, 6}));
}

TEST_F(SampleGrouping, AnIntervalStartAboveTheSmallestObservationIsLowered) {
  // The dialog gave [3, 10] in 7 classes: h = 1 stays, A goes down to 1, and
  // the last class takes everything from 1 + 6 on.
  auto s = MakeSample(Dir.Path(), {.Text = "1 2 3 4 5 6 7 8 9 10", .Classes = 7, .A = 3, .B = 10});
  EXPECT_EQ(s->ClassWidth, 1);
  EXPECT_EQ(s->IntervalStart.Value, 1);
  EXPECT_EQ(Cumulative(*s), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 10}));
}

TEST_F(SampleGrouping, TheWidthComesFromTheTypedRangeHoweverOftenTheGroupingRuns) {
  // Observations 0.3 .. 9.6 in 4 classes over a typed [2, 10]: h = 2 from
  // the typed range, A lowered to 0.3, so the classes start at 0.3, 2.3,
  // 4.3 and 6.3. The grouping runs after the input and again after the
  // command that made or changed the sample; every run gives the same.
  auto s = MakeSample(Dir.Path(), {.Text = "0.3 1.1 2.2 2.4 4.0 4.4 6.2 6.4 8.1 9.6", .Classes = 4, .A = 2, .B = 10});
  for (int run = 1; run <= 3; ++run) {
    if (run > 1) s->ComputeSampleExtent();
    EXPECT_EQ(s->ClassWidth, 2) << run;
    EXPECT_EQ(s->IntervalStart.Value, 0.3L) << run;
    EXPECT_EQ(s->IntervalEnd.Value, 10) << run;
    // Below 2.3: 0.3, 1.1, 2.2; below 4.3: and 2.4, 4.0; below 6.3: and
    // 4.4, 6.2; the rest in the last class.
    EXPECT_EQ(Cumulative(*s), (std::vector<int>{0, 3, 5, 7, 10})) << run;
  }
}

TEST_F(SampleGrouping, ADiscreteSampleHasUnitClassesFromItsFirstVariant) {
  auto s = MakeSample(Dir.Path(), {.Nature = SampleNature::Discrete, .Text = "3 5 5 8 8 8",
                                   .GraphType = SampleGraphType::Polygon});
  EXPECT_EQ(s->ClassWidth, 1);
  EXPECT_EQ(s->IntervalStart.Value, 3);
  EXPECT_EQ(s->IntervalEnd.Value, 8);
  EXPECT_EQ(s->PeakDensity, 1);
  EXPECT_EQ(s->PeakRelFrequency, 0.5L);
  // The polygon's range: 5 % above the largest relative frequency.
  EXPECT_EQ(s->MaxY, 1.05L * 0.5L);
  EXPECT_EQ(s->MinY, -0.02L * s->MaxY);
  EXPECT_EQ(s->PlotBottom, s->MinY);
  EXPECT_EQ(s->PlotTop, s->MaxY);
}

TEST_F(SampleGrouping, TheHistogramRangeIsTheLargestDensityWithAMargin) {
  auto s = MakeSample(Dir.Path(), {.Text = "1 2 2 3 10", .Classes = 3, .A = 1, .B = 10});
  EXPECT_EQ(s->PeakDensity, 4 / 5.0L / 3);
  EXPECT_EQ(s->MaxY, 1.05L * s->PeakDensity);
  EXPECT_EQ(s->CdfTop, 1);
}

TEST_F(SampleGrouping, MeanStandardDeviationAndMedian) {
  auto even = MakeSample(Dir.Path(), {.Text = "2 4 4 4 5 5 7 9", .Classes = 3, .A = 2, .B = 9});
  EXPECT_EQ(even->Mean, 5);
  EXPECT_NEAR(even->StdDev, std::sqrt(32.0L / 7), 1e-15L);
  EXPECT_EQ(even->Median, 4.5L);
  auto odd = MakeSample(Dir.Path(), {.Text = "5 1 4 2 3", .Classes = 2, .A = 1, .B = 5});
  EXPECT_EQ(odd->Median, 3);
}

TEST_F(SampleGrouping, AStandardDeviationOfZeroIsShownAsAThousandth) {
  auto s = NewSample(Dir.Path());
  s->SampleSize = 5;
  s->ComputeMoments(10, 20);  // five observations of 2
  EXPECT_EQ(s->Mean, 2);
  EXPECT_EQ(s->StdDev, 0.001L);
}

TEST_F(SampleGrouping, TheModeInterpolatesInTheModalClass) {
  // Counts 4, 0, 1 over classes of width 3 from 1: (4 - 0) * 3 / (8 - 0 - 0).
  auto s = MakeSample(Dir.Path(), {.Text = "1 2 2 3 10", .Classes = 3, .A = 1, .B = 10});
  EXPECT_EQ(s->Mode, 2.5L);
}

TEST_F(SampleGrouping, TiedModalClassesGiveTheLaterOne) {
  // Counts 2, 1, 2 over [0, 6] in classes of 2: the third class, with the
  // neighbour 1 before it and none after: 4 + (2 - 1) * 2 / (4 - 1 - 0).
  auto s = MakeSample(Dir.Path(), {.Text = "0.5 1.5 2.5 4.5 5.5", .Classes = 3, .A = 0, .B = 6});
  EXPECT_EQ(Cumulative(*s), (std::vector<int>{0, 2, 3, 5}));
  EXPECT_NEAR(s->Mode, 4 + 2.0L / 3, 1e-15L);
}

TEST_F(SampleGrouping, AsManyDistinctValuesAsClassesPutTheModeAtTheMidpoint) {
  auto s = MakeSample(Dir.Path(), {.Text = "1 1 2 3 3 3", .Classes = 3, .A = 1, .B = 4});
  ASSERT_EQ(s->DistinctCount, 3);
  EXPECT_EQ(s->Mode, 3.5L);
}

TEST_F(SampleGrouping, OtherMeans) {
  auto s = MakeSample(Dir.Path(), {.Text = "1 2 4 8 16", .Classes = 2, .A = 1, .B = 16});
  s->ComputeOtherMeans();
  EXPECT_NEAR(s->GeometricMean, 4, 1e-15L);
  EXPECT_NEAR(s->HarmonicMean, 5 / (1 + 0.5L + 0.25L + 0.125L + 0.0625L), 1e-15L);
  EXPECT_NEAR(s->QuadraticMean, std::sqrt(341.0L / 5), 1e-15L);
}

TEST_F(SampleGrouping, AZeroObservationLeavesTheHarmonicMeanAndZeroesTheGeometricOne) {
  auto s = MakeSample(Dir.Path(), {.Text = "0 1 2 4 4", .Classes = 2, .A = 0, .B = 4});
  s->ComputeOtherMeans();
  EXPECT_EQ(s->GeometricMean, 0);
  EXPECT_NEAR(s->HarmonicMean, 5 / (1 + 0.5L + 0.25L + 0.25L), 1e-15L);
}

TEST_F(SampleGrouping, NegativeObservationsSignTheGeometricMeanAndMayCancelTheHarmonicOne) {
  auto s = MakeSample(Dir.Path(), {.Text = "-2 -1 1 2 4", .Classes = 2, .A = -2, .B = 4});
  s->ComputeOtherMeans();
  // The product is 16: positive; the reciprocals sum to 1/4.
  EXPECT_NEAR(s->GeometricMean, std::pow(16.0L, 0.2L), 1e-15L);
  EXPECT_NEAR(s->HarmonicMean, 20, 1e-14L);
  auto cancelling = MakeSample(Dir.Path(), {.Text = "-2 -1 1 2 -4 4", .Classes = 2, .A = -4, .B = 4});
  cancelling->ComputeOtherMeans();
  EXPECT_EQ(cancelling->HarmonicMean, 0);
  EXPECT_LT(cancelling->GeometricMean, 0);
}

TEST_F(SampleGrouping, AProductPastTheLimitTakesNoMoreObservations) {
  std::string text = "1";
  for (int i = 0; i < 600; ++i) text += " 100";
  auto s = MakeSample(Dir.Path(), {.Text = text, .Classes = 2, .A = 1, .B = 100});
  s->ComputeOtherMeans();
  // About 500 observations of 100 bring the product to 1e1000; the others
  // stay out of it, so the mean is near 10^(1000/601), not near 100.
  EXPECT_NEAR(s->GeometricMean, std::pow(10.0L, 1000.0L / 601), 1.0L);
}

// YAt by graph type.
TEST_F(SampleGrouping, YAtIsTheValueOfTheGraphShown) {
  auto s = MakeSample(Dir.Path(), {.Text = "1 2 2 3 10", .Classes = 3, .A = 1, .B = 10});
  const Real n = 5, h = 3;
  EXPECT_EQ(s->YAt(2), 4 / n / h);
  EXPECT_EQ(s->YAt(4), 4 / n / h) << "a boundary belongs to the class below it";
  EXPECT_EQ(s->YAt(5), 0);
  EXPECT_EQ(s->YAt(8), 1 / n / h);
  EXPECT_EQ(s->YAt(50), 1 / n / h) << "beyond the last boundary: the last class";
  s->GraphType = SampleGraphType::DiscreteCdf;
  EXPECT_EQ(s->YAt(5), 4 / n);
  EXPECT_EQ(s->YAt(50), 1);
  s->GraphType = SampleGraphType::ContinuousCdf;
  EXPECT_EQ(s->YAt(5), 0);
  s->GraphType = SampleGraphType::Polygon;
  EXPECT_EQ(s->YAt(2), 2 / n);
  EXPECT_EQ(s->YAt(2.5L), 0);
}

TEST_F(SampleGrouping, CountBelowIsStrict) {
  auto s = MakeSample(Dir.Path(), {.Text = "1 2 2 3 10", .Classes = 3, .A = 1, .B = 10});
  EXPECT_EQ(s->CountBelow(1), 0);
  EXPECT_EQ(s->CountBelow(2), 1);
  EXPECT_EQ(s->CountBelow(2.5L), 3);
  EXPECT_EQ(s->CountBelow(11), 5);
}

}  // namespace
}  // namespace velk::testing
