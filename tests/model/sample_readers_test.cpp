// The three sample data readers: what each accepts, what it refuses with
// which message, and how it reads awkward files.

#include "model/sample_readers.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/cp852.h"

namespace velk {
namespace {

SampleReadResult Observations(const std::string& text) {
  std::istringstream in(text);
  return ReadObservations(in);
}
SampleReadResult Frequencies(const std::string& text, bool continuous = false) {
  std::istringstream in(text);
  return ReadFrequencies(in, continuous);
}
SampleReadResult Relative(const std::string& text, int n, bool continuous = false) {
  std::istringstream in(text);
  return ReadRelativeFrequencies(in, n, continuous);
}

std::vector<Real> Values(const std::vector<VariantEntry>& variants) {
  std::vector<Real> v;
  for (const auto& e : variants) v.push_back(e.Value);
  return v;
}
std::vector<Real> Counts(const std::vector<VariantEntry>& variants) {
  std::vector<Real> v;
  for (const auto& e : variants) v.push_back(e.Frequency);
  return v;
}

// The refusals and their messages.
struct RefusalCase {
  const char* Name;
  SampleReadResult (*Read)();
  ReadVerdict Verdict;
  const char* Message1;  // UTF-8
  const char* Message2;
};

class ReaderRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ReaderRefusals, GiveTheirVerdictAndMessage) {
  const RefusalCase& c = GetParam();
  const SampleReadResult result = c.Read();
  EXPECT_EQ(result.Verdict, c.Verdict) << c.Name;
  EXPECT_EQ(result.Message1, ToCp852(c.Message1)) << c.Name;
  EXPECT_EQ(result.Message2, ToCp852(c.Message2)) << c.Name;
  EXPECT_TRUE(result.Data.Observations.empty()) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReaderRefusals,
    ::testing::Values(
        RefusalCase{"four observations", [] { return Observations("1 2 3 4"); }, ReadVerdict::RefusedWithMessage,
                    "Próba niedopuszczalna", "(min. 5 obserwacji)"},
        RefusalCase{"empty file", [] { return Observations(""); }, ReadVerdict::RefusedWithMessage,
                    "Próba niedopuszczalna", "(min. 5 obserwacji)"},
        RefusalCase{"five equal observations", [] { return Observations("7\n7\n7\n7\n7\n"); },
                    ReadVerdict::RefusedWithMessage, "Próba niedopuszczalna", ""},
        RefusalCase{"three frequency observations", [] { return Frequencies("1 2\n2 1\n"); },
                    ReadVerdict::RefusedWithMessage, "Próba niedopuszczalna", "(min. 4 obserwacji)"},
        RefusalCase{"one value with frequencies", [] { return Frequencies("5 3\n5 2\n"); },
                    ReadVerdict::RefusedWithMessage, "Próba niedopuszczalna", ""},
        RefusalCase{"more variants than observations plus one", [] { return Frequencies("1 0\n2 0\n3 2\n4 1\n5 1\n6 0\n"); },
                    ReadVerdict::RefusedWithMessage, "Próba niedopuszczalna", ""},
        RefusalCase{"relative, more variants than observations plus one",
                    [] { return Relative("1 0.5\n2 0\n3 0.5\n4 0\n5 0\n6 0\n", 4); },
                    ReadVerdict::RefusedWithMessage, "Próba niedopuszczalna", ""},
        RefusalCase{"unequal midpoints, continuous", [] { return Frequencies("1 2\n2 2\n4 2\n", true); },
                    ReadVerdict::RefusedWithMessage, "Nierównoodległe środki przedziałów!", ""},
        RefusalCase{"relative sum 0.998", [] { return Relative("1 0.5\n2 0.498\n", 10); },
                    ReadVerdict::RefusedWithMessage, "Suma częstości względnych <>1", "(=0.998)"},
        RefusalCase{"relative sum of an empty file", [] { return Relative("", 10); },
                    ReadVerdict::RefusedWithMessage, "Suma częstości względnych <>1", "(=0)"},
        RefusalCase{"relative, three observations", [] { return Relative("1 0.1\n2 0.9\n", 3); },
                    ReadVerdict::RefusedWithMessage, "Próba niedopuszczalna", "(min. 4 obserwacji)"},
        RefusalCase{"relative midpoints not exactly equal", [] { return Relative("1 0.25\n2 0.25\n3.0001 0.5\n", 8, true); },
                    ReadVerdict::RefusedWithMessage, "Nierównoodległe środki przedziałów!", ""}),
    [](const auto& info) {
      std::string name = info.param.Name;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST(ReadObservations, SortsAndCountsTheDistinctValues) {
  const SampleReadResult r = Observations("3 1 2 2 10");
  ASSERT_EQ(r.Verdict, ReadVerdict::Accepted);
  EXPECT_EQ(r.Data.Observations, (std::vector<Real>{1, 2, 2, 3, 10}));
  EXPECT_EQ(Values(r.Data.Variants), (std::vector<Real>{1, 2, 3, 10}));
  EXPECT_EQ(Counts(r.Data.Variants), (std::vector<Real>{1, 2, 1, 1}));
}

TEST(ReadObservations, SkipsWhatIsNoNumberAndReadsExpressions) {
  // Text separates numbers, "1..2", "1E2" (an exponent needs its sign) and
  // "1/0" are no value, 1e100 and more are skipped, "2*3" and "1E+2" are
  // numbers; CR LF and LF lines read alike.
  const SampleReadResult r =
      Observations("x=1; 1..2 1/0 1E2\r\n2*3 abc 1E+2\n1e+100 -1e+100 9e+99\r\n4,5\n");
  ASSERT_EQ(r.Verdict, ReadVerdict::Accepted);
  EXPECT_EQ(r.Data.Observations, (std::vector<Real>{1, 4, 5, 6, 100, 9e99L}));
}

TEST(ReadObservations, StopsAtTheThousandthValue) {
  std::string text;
  for (int i = 1; i <= 1200; ++i) text += std::to_string(i) + "\n";
  const SampleReadResult r = Observations(text);
  ASSERT_EQ(r.Verdict, ReadVerdict::Accepted);
  ASSERT_EQ(r.Data.Observations.size(), 1000u);
  EXPECT_EQ(r.Data.Observations.back(), 1000);
}

// The cap is said only when it left something of the file out.
TEST(SampleReaders, TellWhenTheThousandObservationCapLeftValuesOut) {
  auto numbers = [](int count, const char* after) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += std::to_string(i) + "\n";
    return text + after;
  };
  const struct {
    const char* Name;
    SampleReadResult Result;
    bool Cut;
  } cases[] = {
      {"exactly 1000 observations", Observations(numbers(1000, "")), false},
      {"1000 observations and words after them", Observations(numbers(1000, "koniec\n")), false},
      {"1001 observations", Observations(numbers(1000, "abc 1001\n")), true},
      {"frequencies up to the 1000th", Frequencies("1 600\n2 400\n"), false},
      {"a frequency passing the 1000th", Frequencies("1 600\n2 401\n"), true},
      {"a pair after the 1000th", Frequencies("1 600\n2 400\n3 1\n"), true},
      {"relative frequencies cut", Relative("1 0.5\n2 0.5\n", 1000), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_EQ(c.Result.Verdict, ReadVerdict::Accepted);
    EXPECT_EQ(c.Result.Cut, c.Cut);
  }
}

TEST(ReadFrequencies, PairsGiveObservationsAndVariants) {
  const SampleReadResult r = Frequencies("1 2\n2 1\n3 1\n");
  ASSERT_EQ(r.Verdict, ReadVerdict::Accepted);
  EXPECT_EQ(r.Data.Observations, (std::vector<Real>{1, 1, 2, 3}));
  EXPECT_EQ(Values(r.Data.Variants), (std::vector<Real>{1, 2, 3}));
  EXPECT_EQ(Counts(r.Data.Variants), (std::vector<Real>{2, 1, 1}));
}

TEST(ReadFrequencies, CountsAreRoundedToEvenAndTakenWithoutSign) {
  // -2 counts 2, 2.5 rounds to 2, 0.4 to 0 (a variant without
  // observations), 3.5 to 4; the pairs are sorted by value.
  const SampleReadResult r = Frequencies("5 -2\n1 2.5\n3 0.4\n2 3.5\n");
  ASSERT_EQ(r.Verdict, ReadVerdict::Accepted);
  EXPECT_EQ(Values(r.Data.Variants), (std::vector<Real>{1, 2, 3, 5}));
  EXPECT_EQ(Counts(r.Data.Variants), (std::vector<Real>{2, 4, 0, 2}));
  EXPECT_EQ(r.Data.Observations, (std::vector<Real>{1, 1, 2, 2, 2, 2, 5, 5}));
}

TEST(ReadFrequencies, UnequalMidpointsAreAcceptedForADiscreteSample) {
  EXPECT_EQ(Frequencies("1 2\n2 2\n4 2\n", false).Verdict, ReadVerdict::Accepted);
  // Within the tolerance they count as equal for a continuous one.
  EXPECT_EQ(Frequencies("1 2\n2 2\n3.00000001 2\n", true).Verdict, ReadVerdict::Accepted);
}

TEST(ReadFrequencies, TheThousandthObservationCutsTheCountOfItsLine) {
  // The second line passes the 1000th observation: its variant counts only
  // the observations it got, so that the variants add up to n; the third
  // line is not read.
  const SampleReadResult r = Frequencies("1 600\n2 600\n3 5\n");
  ASSERT_EQ(r.Verdict, ReadVerdict::Accepted);
  EXPECT_EQ(r.Data.Observations.size(), 1000u);
  EXPECT_EQ(Counts(r.Data.Variants), (std::vector<Real>{600, 400}));
  // A count near the largest number a frequency may have is cut the same way.
  const SampleReadResult huge = Frequencies("2 1\n1 9e+99\n");
  ASSERT_EQ(huge.Verdict, ReadVerdict::Accepted);
  EXPECT_EQ(Counts(huge.Data.Variants), (std::vector<Real>{999, 1}));
}

TEST(ReadFrequencies, MoreThanAThousandLinesStopAtAThousandVariants) {
  // Lines with the count 0 do not advance the observations; the variants
  // stop at the thousandth, which with 999 observations is as many as a
  // sample may have.
  std::string text;
  for (int i = 1; i <= 999; ++i) text += std::to_string(i) + " 1\n";
  for (int i = 0; i < 1500; ++i) text += std::to_string(2000 + i) + " 0\n";
  const SampleReadResult r = Frequencies(text);
  ASSERT_EQ(r.Verdict, ReadVerdict::Accepted);
  EXPECT_EQ(r.Data.Variants.size(), 1000u);
  EXPECT_EQ(r.Data.Observations.size(), 999u);
}

TEST(ReadFrequencies, AsManyVariantsAsObservationsPlusOneAreAccepted) {
  // Four observations and five variants, one of them without observations:
  // the stored block beside the observations still holds them all.
  const SampleReadResult r = Frequencies("1 0\n2 2\n3 1\n4 1\n5 0\n");
  ASSERT_EQ(r.Verdict, ReadVerdict::Accepted);
  EXPECT_EQ(r.Data.Variants.size(), 5u);
  EXPECT_EQ(r.Data.Observations.size(), 4u);
}

TEST(ReadRelativeFrequencies, CountsAreTheRoundedShareOfN) {
  // 2.5 and 7.5 go to the even neighbours 2 and 8.
  const SampleReadResult r = Relative("1 0.25\n2 0.75\n", 10);
  ASSERT_EQ(r.Verdict, ReadVerdict::Accepted);
  EXPECT_EQ(Counts(r.Data.Variants), (std::vector<Real>{2, 8}));
  EXPECT_EQ(r.Data.Observations.size(), 10u);
}

TEST(ReadRelativeFrequencies, ASumWithinTheToleranceIsAccepted) {
  EXPECT_EQ(Relative("1 0.5\n2 0.5005\n", 10).Verdict, ReadVerdict::Accepted);
  EXPECT_EQ(Relative("1 0.25\n2 0.25\n3 0.5\n", 8, true).Verdict, ReadVerdict::Accepted);
}

}  // namespace
}  // namespace velk
