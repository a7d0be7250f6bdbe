// Numbers as the player reads them, in two locales and the invariant form.
#include "engine/ui/NumberFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

namespace {

using engine::ui::formatNumber;
using engine::ui::NumberLocale;

struct FormatCase {
  double value;
  const char* format;
  const char* english; // en_US
  const char* german;  // de_DE
};

class NumberFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormat, InTwoLocales) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(formatNumber(c.value, c.format, NumberLocale::fromName("en_US.UTF-8")), c.english);
  EXPECT_EQ(formatNumber(c.value, c.format, NumberLocale::fromName("de_DE.UTF-8")), c.german);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberFormat,
    ::testing::Values(FormatCase{1234567.0, "", "1234567", "1234567"},          // whole numbers plain
                      FormatCase{1234567.4, "N0", "1,234,567", "1.234.567"},    // grouped
                      FormatCase{999.5, "N0", "1,000", "1.000"},                // rounding carries into a new group
                      FormatCase{2.5, "N0", "3", "3"},                          // halves away from zero
                      FormatCase{12.34, "N1", "12.3", "12,3"},                  // a run's distance
                      FormatCase{1234.56, "N1", "1,234.6", "1.234,6"},          // a thousand km and more
                      FormatCase{0.05, "N1", "0.1", "0,1"},
                      FormatCase{-1234.5, "N1", "-1,234.5", "-1.234,5"},
                      FormatCase{-0.04, "N1", "0.0", "0,0"},                    // no minus on a rounded zero
                      FormatCase{100.0, "N1", "100.0", "100,0"},
                      FormatCase{12345.678, "F2", "12345.68", "12345,68"}));   // fixed: no groups

TEST(NumberLocaleTest, ComesFromTheEnvironmentNotTheGlobalLocale) {
  std::setlocale(LC_ALL, "C");
  setenv("LC_ALL", "", 1);
  setenv("LC_NUMERIC", "fr_FR.UTF-8", 1);
  EXPECT_EQ(formatNumber(1234.5, "N1", NumberLocale::fromEnvironment()), "1\u202F234,5");
  setenv("LC_ALL", "de_CH.UTF-8", 1); // LC_ALL wins
  EXPECT_EQ(formatNumber(1234.5, "N1", NumberLocale::fromEnvironment()), "1\u2019234.5");
  unsetenv("LC_ALL");
  unsetenv("LC_NUMERIC");
  setenv("LANG", "C", 1);
  EXPECT_EQ(formatNumber(1234.5, "N1", NumberLocale::fromEnvironment()), "1,234.5");
  EXPECT_EQ(formatNumber(1234.5, "N1", NumberLocale::fromName("xx_YY")), "1,234.5") << "unknown: invariant";
}

TEST(NumberLocaleTest, AnUnknownFormatShowsAWholeNumber) {
  EXPECT_EQ(formatNumber(1234.7, "Q3", NumberLocale::invariant()), "1235");
}

} // namespace
