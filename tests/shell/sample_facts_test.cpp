// What the menus' enable tests learn of samples: their nature, the kind of
// their data and their graph; and the items of "  Stat." that run.

#include <gtest/gtest.h>

#include <memory>

#include "formula/formula.h"
#include "model/sample_object.h"
#include "objects/object_fixtures.h"
#include "shell/dispatch.h"
#include "ui/headless_app.h"

namespace velk {
namespace {

// Sets the fields directly instead of reading data: HasData is simply switched on, so the object
// holds no observations to count. It suits tests of what the menus learn of a sample, not tests of
// its numbers.
std::unique_ptr<SampleObject> Sample(SampleNature nature, SampleSource source, SampleGraphType graph) {
  auto s = std::make_unique<SampleObject>(50, testing::MakeFormula("X"), 11,
                                          std::filesystem::temp_directory_path(), TimeOfDay{1, 2, 3, 4});
  s->Nature = nature;
  s->Source = source;
  s->GraphType = graph;
  s->HasData = true;
  return s;
}

// Each case has an App of its own with the sample alone in slot 1. The expected flags are written
// out by hand, so the two grouped kinds, Frequencies and RelativeFrequencies, must both give
// RawOrNone false.
TEST(SampleFacts, FollowTheSamplesNatureSourceAndGraph) {
  const struct {
    SampleNature Nature;
    SampleSource Source;
    SampleGraphType Graph;
    bool Discrete, RawOrNone, Histogram;
  } cases[] = {
      {SampleNature::Continuous, SampleSource::Observations, SampleGraphType::Histogram, false, true, true},
      {SampleNature::Continuous, SampleSource::Frequencies, SampleGraphType::ContinuousCdf, false, false, false},
      {SampleNature::Discrete, SampleSource::RelativeFrequencies, SampleGraphType::Polygon, true, false, false},
      {SampleNature::Discrete, SampleSource::Observations, SampleGraphType::DiscreteCdf, true, true, false},
  };
  for (const auto& c : cases) {
    App app = testing::MakeHeadlessApp(GraphicsMode::Vga);
    app.Slots.Put(1, Sample(c.Nature, c.Source, c.Graph));
    UpdateMarkedSet(app.Slots);
    const MenuFacts facts = MenuFactsOf(app);
    // Slots are numbered from 1 but the facts are indexed from 0, so slot 1 is element 0. The
    // ASSERT stops the test before the lines below dereference an empty optional.
    ASSERT_TRUE(facts.Slots[0].has_value());
    EXPECT_EQ(facts.Slots[0]->Kind, ObjectKind::Sample);
    EXPECT_EQ(facts.Slots[0]->DiscreteSample, c.Discrete);
    EXPECT_EQ(facts.Slots[0]->SampleFromRawOrNone, c.RawOrNone);
    EXPECT_EQ(facts.Slots[0]->HistogramGraph, c.Histogram);
    // "L-ba odc. przedz." only for continuous raw samples.
    EXPECT_EQ(IsCommandEnabled(app, MenuCommand(0, 2)), !c.Discrete && c.RawOrNone);
  }
}

TEST(SampleFacts, TheStatisticsItemsRunForASample) {
  App app = testing::MakeHeadlessApp(GraphicsMode::Vga);
  app.Slots.Put(1, Sample(SampleNature::Continuous, SampleSource::Observations, SampleGraphType::Histogram));
  UpdateMarkedSet(app.Slots);
  for (int row = 0; row <= 3; ++row) {
    const CommandRow* command = FindCommand(MenuCommand(5, row));
    // Has to be an ASSERT, since the next line reads through the pointer.
    ASSERT_NE(command, nullptr) << row;
    EXPECT_NE(command->Run, nullptr) << row;
  }
  for (int row = 0; row <= 2; ++row) EXPECT_TRUE(IsCommandEnabled(app, MenuCommand(5, row))) << row;
  EXPECT_FALSE(IsCommandEnabled(app, MenuCommand(5, 3))) << "the Pearson test needs two objects";
  testing::PutFunction(app, 2, "X", true);
  // Setting Marked on the object does not tell the slots, so UpdateMarkedSet must run again before
  // the enable test is asked.
  app.Slots.Object(1)->Marked = true;
  UpdateMarkedSet(app.Slots);
  EXPECT_TRUE(IsCommandEnabled(app, MenuCommand(5, 3)));
}

}  // namespace
}  // namespace velk
