// Computes the table of lower-tail chi-square quantiles that the Pearson
// test looks its critical values up in, for 1 to 30 degrees of freedom at
// the fourteen significance levels, and writes it as a C++ source file.
//
//   chi_square_table_gen OUTPUT.cpp     writes the table
//   chi_square_table_gen --check FILE   fails unless FILE holds exactly the
//                                       table this program writes
//
// Each quantile x with P(chi2_f <= x) = level is found by bisection on the
// regularized lower incomplete gamma function P(f/2, x/2). It is given as
// printed statistical tables give it: first to three decimals, the form in
// which the classic tables print every entry, then that figure shortened to
// three decimals below 2, two below 20 and one from 20 on, a figure that
// ends in exactly 5 going to its even neighbour. The shortening works on
// the three-decimal figure, as a reader of those tables would: 4.605 gives
// 4.6 and 6.635 gives 6.64, although the quantiles themselves are 4.60517
// and 6.63490.
//
// Before writing, the program compares four rows with the values printed
// in the tables everybody uses and stops with an error when one differs.

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

constexpr int kDegrees = 30;
constexpr int kLevels = 14;
constexpr std::array<long double, kLevels> kSignificanceLevels{
    0.01L, 0.02L, 0.05L, 0.1L, 0.2L, 0.3L, 0.5L, 0.7L, 0.8L, 0.9L, 0.95L, 0.98L, 0.99L, 0.999L};

// P(a, x) by its power series, which converges quickly for x < a + 1.
long double LowerGammaSeries(long double a, long double x) {
  long double term = 1 / a;
  long double sum = term;
  for (int n = 1; n < 10000; ++n) {
    term *= x / (a + n);
    sum += term;
    if (std::fabs(term) < std::fabs(sum) * 1e-21L) break;
  }
  return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// Q(a, x) = 1 - P(a, x) by its continued fraction (modified Lentz), for
// x >= a + 1.
long double UpperGammaFraction(long double a, long double x) {
  constexpr long double kTiny = 1e-300L;
  long double b = x + 1 - a;
  long double c = 1 / kTiny;
  long double d = 1 / b;
  long double h = d;
  for (int i = 1; i < 10000; ++i) {
    const long double an = -i * (i - a);
    b += 2;
    d = an * d + b;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = b + an / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1 / d;
    const long double delta = d * c;
    h *= delta;
    if (std::fabs(delta - 1) < 1e-21L) break;
  }
  return std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
}

long double ChiSquareCdf(int degrees, long double x) {
  if (x <= 0) return 0;
  const long double a = degrees / 2.0L;
  const long double half = x / 2;
  return half < a + 1 ? LowerGammaSeries(a, half) : 1 - UpperGammaFraction(a, half);
}

long double ChiSquareQuantile(int degrees, long double level) {
  long double low = 0;
  long double high = 1000;
  for (int i = 0; i < 200 && high - low > 1e-15L; ++i) {
    const long double middle = (low + high) / 2;
    (ChiSquareCdf(degrees, middle) < level ? low : high) = middle;
  }
  return (low + high) / 2;
}

// The entry as text: thousandths first, then the precision of its size,
// a remainder of exactly half going to the even neighbour.
std::string TableEntry(long double quantile) {
  long long thousandths = std::llround(quantile * 1000);
  int unit = 1;  // in thousandths
  if (thousandths >= 20000) {
    unit = 100;
  } else if (thousandths >= 2000) {
    unit = 10;
  }
  long long units = thousandths / unit;
  const long long remainder = thousandths % unit;
  if (2 * remainder > unit || (2 * remainder == unit && units % 2 != 0)) ++units;
  thousandths = units * unit;

  std::string text = std::to_string(thousandths / 1000);
  const long long fraction = thousandths % 1000;
  if (fraction != 0) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03lld", fraction);
    std::string decimals(digits);
    while (decimals.back() == '0') decimals.pop_back();
    text += "." + decimals;
  }
  return text;
}

using Table = std::array<std::array<std::string, kLevels>, kDegrees>;

Table MakeTable() {
  Table table;
  for (int f = 1; f <= kDegrees; ++f) {
    for (int j = 0; j < kLevels; ++j) table[f - 1][j] = TableEntry(ChiSquareQuantile(f, kSignificanceLevels[j]));
  }
  return table;
}

struct PrintedRow {
  int Degrees;
  std::array<const char*, kLevels> Entries;
};

// The rows as the printed tables give them.
constexpr std::array<PrintedRow, 4> kPrintedRows{{
    {1, {"0", "0.001", "0.004", "0.016", "0.064", "0.148", "0.455", "1.074", "1.642", "2.71", "3.84", "5.41",
         "6.64", "10.83"}},
    {2, {"0.02", "0.04", "0.103", "0.211", "0.446", "0.713", "1.386", "2.41", "3.22", "4.6", "5.99", "7.82",
         "9.21", "13.82"}},
    {10, {"2.56", "3.06", "3.94", "4.86", "6.18", "7.27", "9.34", "11.78", "13.44", "15.99", "18.31", "21.2",
          "23.2", "29.6"}},
    {30, {"14.95", "16.31", "18.49", "20.6", "23.4", "25.5", "29.3", "33.5", "36.2", "40.3", "43.8", "48",
          "50.9", "59.7"}},
}};

bool MatchesPrintedRows(const Table& table) {
  bool ok = true;
  for (const PrintedRow& row : kPrintedRows) {
    for (int j = 0; j < kLevels; ++j) {
      if (table[row.Degrees - 1][j] != row.Entries[j]) {
        std::fprintf(stderr, "f = %d, level %d: computed %s, printed %s\n", row.Degrees, j + 1,
                     table[row.Degrees - 1][j].c_str(), row.Entries[j]);
        ok = false;
      }
    }
  }
  return ok;
}

std::string SourceText(const Table& table) {
  std::ostringstream out;
  out << "// Generated by tools/chi_square_table_gen.cpp; do not edit. Lower-tail\n"
         "// quantiles of the chi-square distribution, one row for each number of\n"
         "// degrees of freedom 1 to 30, one column for each significance level.\n\n"
         "#include \"formula/chi_square_table.h\"\n\n"
         "namespace velk {\n\n"
         "const ChiSquareRows kChiSquareQuantiles{{\n";
  for (int f = 1; f <= kDegrees; ++f) {
    out << "    {";
    for (int j = 0; j < kLevels; ++j) {
      const std::string& entry = table[f - 1][j];
      out << (j ? ", " : "") << entry << (entry.find('.') == std::string::npos ? ".0L" : "L");
    }
    out << "},  // " << f << "\n";
  }
  out << "}};\n\n}  // namespace velk\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 3 && std::string(argv[1]) == "--check";
  if (argc != 2 && !check) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp | --check FILE\n", argv[0]);
    return 2;
  }
  const Table table = MakeTable();
  if (!MatchesPrintedRows(table)) return 1;
  const std::string text = SourceText(table);
  if (check) {
    std::ifstream file(argv[2], std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(file)), {});
    if (kept != text) {
      std::fprintf(stderr, "%s is not the table this program writes; run %s %s\n", argv[2], argv[0], argv[2]);
      return 1;
    }
    return 0;
  }
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
