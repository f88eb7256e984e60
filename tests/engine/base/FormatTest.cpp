/*
 * Pins down the exact text that number formatting produces and the exact text that number parsing
 * accepts. Most tests walk a table of inputs and expected strings, so a changed digit, sign or
 * separator fails on its row. The formatter tests build up from default float text through
 * standard and custom formats to composite patterns, which combine an index, a width and one of
 * those formats. Malformed input is checked through a LogCapture as well as through the returned
 * text, because formatting reports an error and still returns something readable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace {

using namespace engine;

struct TextCase {
  float value;
  const char* text;
};

// Seven significant digits decide between plain and exponent form: 1234567 still fits, while
// 10000000 needs eight and becomes 1E+07. On the small side 0.0001 stays plain and 1e-05 does not.
// Rounding to seven digits also hides binary noise, so 0.3f + 0.6f reads 0.9, and negative zero
// loses its sign.
TEST(Format, DefaultFloatTextHasUpToSevenSignificantDigits) {
  const float inf = std::numeric_limits<float>::infinity();
  const TextCase cases[] = {
      {1.4f, "1.4"},        {0.1f, "0.1"},           {1e-05f, "1E-05"},          {100000000.0f, "1E+08"},
      {10000000.0f, "1E+07"}, {1234567.0f, "1234567"}, {12345678.0f, "1.234568E+07"}, {0.0001f, "0.0001"},
      {0.00012345f, "0.00012345"}, {-2.5f, "-2.5"},  {0.0f, "0"},                {-0.0f, "0"},
      {3.14159265f, "3.141593"}, {100.0f, "100"},    {1.0f / 3.0f, "0.3333333"},  {0.3f + 0.6f, "0.9"},
      {123.456f, "123.456"},  {-1.5e-10f, "-1.5E-10"}, {inf, "Infinity"},        {-inf, "-Infinity"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(FormatFloat(c.value), c.text);
  EXPECT_EQ(FormatDouble(0.1), "0.1");
  // Doubles get fifteen significant digits, hence fifteen threes here; the fifteen-digit integer
  // below still prints in full.
  EXPECT_EQ(FormatDouble(1.0 / 3.0), "0.333333333333333");
  EXPECT_EQ(FormatDouble(123456789012345.0), "123456789012345");
  EXPECT_EQ(FormatDouble(1e16), "1E+16");
}

// FormatArg keeps the kind of the value, so one table can mix floats, doubles, integers, text and
// booleans. The kind matters: a format such as D accepts integers but not floats.
struct FormatCase {
  FormatArg value;
  const char* format;
  const char* text;
};

TEST(Format, StandardFormatsRoundHalfAwayFromZeroOnTheDecimalValue) {
  // Rounding works on the decimal digits rather than the stored binary value, and a tie moves away
  // from zero: 2.5 gives 3 and -2.5 gives -3. A carry may add a digit and a group, as 999.995
  // becomes 1,000.00. A negative that rounds to zero drops its sign. X shows -1 as its 32-bit
  // two's complement pattern.
  const FormatCase cases[] = {
      // N: grouped with ",", n decimals.
      {2.5f, "N0", "3"},
      {-2.5f, "N0", "-3"},
      {0.5f, "N0", "1"},
      {1234.5f, "N0", "1,235"},
      {0.25f, "N1", "0.3"},
      {0.35f, "N1", "0.4"},  // binary 0.3499999940..., decimal 0.35
      {-0.04f, "N1", "0.0"},  // no "-0.0"
      {-180, "N1", "-180.0"},
      {99.95f, "N1", "100.0"},
      {1000000, "N0", "1,000,000"},
      {1234567.891, "N2", "1,234,567.89"},
      {999.995, "N2", "1,000.00"},
      {0.125, "N2", "0.13"},
      {5.5f, "N", "5.50"},
      {-1234.5f, "n1", "-1,234.5"},
      // F: fixed, no grouping.
      {1.005f, "F2", "1.01"},
      {1234.5f, "F0", "1235"},
      // C: "$", "," groups, "-$" for negatives.
      {1000, "C0", "$1,000"},
      {-1000, "C0", "-$1,000"},
      {0, "C0", "$0"},
      {1234.5f, "C0", "$1,235"},
      {999999.5, "C0", "$1,000,000"},
      {-0.4f, "C0", "$0"},
      {3.14159, "C2", "$3.14"},
      {5, "C", "$5.00"},
      // G, D, P.
      {1.5, "G", "1.5"},
      {12345, "G3", "1.23E+04"},
      {42, "D5", "00042"},
      {-42, "D5", "-00042"},
      {0.125, "P1", "12.5 %"},
      {1234.5678f, "E", "1.234568E+003"},
      {-0.00012, "e2", "-1.20e-004"},
      {0, "E1", "0.0E+000"},
      {255, "X", "FF"},
      {255, "x4", "00ff"},
      {-1, "X", "FFFFFFFF"},
  };
  // The rows share this one assertion line, so the streamed format and expected text are what
  // identify a failing row.
  for (const FormatCase& c : cases) EXPECT_EQ(FormatNumber(c.value, c.format), c.text) << c.format << " -> " << c.text;
}

TEST(Format, CustomFormats) {
  // A 0 forces a digit and a # shows one only if significant, so 0.5 under #.# is ".5" and 0 is
  // empty. Each comma after the last digit divides by 1000: 1500000 under "0,," is 1.5, which
  // rounds to 2. A % multiplies by 100 first. Semicolons separate positive, negative and zero
  // sections, and a negative section gets the magnitude without a minus sign.
  const FormatCase cases[] = {
      {3.25f, "0.0", "3.3"},
      {0.05f, "0.0", "0.1"},
      {-0.04f, "0.0", "0.0"},
      {12, "0.0", "12.0"},
      {0, "0.0", "0.0"},
      {2.449f, "0.0", "2.4"},
      {1234.56f, "0.0", "1234.6"},
      {-1.25f, "0.0", "-1.3"},
      {1.005f, "0.00", "1.01"},
      {7, "0.00", "7.00"},
      {5, "00", "05"},
      {12, "00", "12"},
      {123, "00", "123"},
      {4.5f, "00", "05"},
      {-3, "00", "-03"},
      {0.5f, "#.#", ".5"},
      {0, "#.#", ""},
      {1.25f, "#.#", "1.3"},
      {12, "#.#", "12"},
      {0.04f, "#.#", ""},
      {0.96f, "#.#", "1"},
      {2.5f, "0", "3"},
      {3.5f, "0", "4"},
      {-0.4f, "0", "0"},
      {1234567, "0", "1234567"},
      {1234567, "#,##0", "1,234,567"},
      {1234.5, "#,##0.00", "1,234.50"},
      {12, "#,##0", "12"},
      {1500000, "0,,", "2"},
      {0.256f, "0%", "26%"},
      {-1.25f, "0.0;(0.0)", "(1.3)"},
      {0, "0.0;-0.0;zero", "zero"},
      {5, "0 'pts'", "5 pts"},
      {5, "\\#0", "#5"},
      {"text", "0.0", "text"},
      {true, "0", "True"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(FormatNumber(c.value, c.format), c.text) << c.format << " -> " << c.text;
}

TEST(Format, CompositePatterns) {
  // The timer text: minutes, seconds and hundredths already floored by the caller (75.5 s).
  EXPECT_EQ(Format("{0:0}:{1:00}.{2:00}", {1.0f, 15.0f, 50.0f}), "1:15.50");
  EXPECT_EQ(Format("{0:0}:{1:00}.{2:00}", {0, 5, 3}), "0:05.03");
  // The digits in a custom format are a minimum width, so 100 minutes are not cut to fit the
  // single 0.
  EXPECT_EQ(Format("{0:0}:{1:00}.{2:00}", {100, 0, 0}), "100:00.00");
  EXPECT_EQ(Format("{0:C0}", {12500}), "$12,500");
  EXPECT_EQ(Format("Hue: {0:N1}", {-12.25f}), "Hue: -12.3");
  EXPECT_EQ(Format("{0} and {1} {2}", {"a", 3, 1.5f}), "a and 3 1.5");
  EXPECT_EQ(Format("{1}{0}{1}", {"x", "-"}), "-x-");
  EXPECT_EQ(Format("{{0}} {0}", {7}), "{0} 7");
  // The number after the comma is a field width: 42 gets three spaces in front for 5 and three
  // behind for -5.
  EXPECT_EQ(Format("[{0,5}][{0,-5}]", {42}), "[   42][42   ]");
  EXPECT_EQ(Format("{0}", {false}), "False");
  EXPECT_EQ(Format("no items", {}), "no items");
}

// A faulty item stays in the output as written. The four causes are an index past the arguments, a
// non-numeric index, a missing closing brace and an excessive width; each call logs one error,
// which gives the count of 4.
TEST(Format, BadItemsAreLoggedAndKept) {
  LogCapture capture;
  EXPECT_EQ(Format("a {2} b", {1}), "a {2} b");
  EXPECT_EQ(Format("a {x} b", {1}), "a {x} b");
  EXPECT_EQ(Format("a {0", {1}), "a {0");
  EXPECT_EQ(Format("{0,99999}", {1}), "{0,99999}");
  EXPECT_EQ(capture.CountAtLeast(LogLevel::Error), 4);
  // Clearing separates the two groups; without it the next count would include the four errors
  // above.
  capture.Clear();
  EXPECT_EQ(FormatNumber(1.5f, "Q2"), "1.5");
  EXPECT_EQ(FormatNumber(1.5f, "D2"), "1.5");  // D is for integers only
  EXPECT_EQ(capture.CountAtLeast(LogLevel::Error), 2);
}

TEST(Format, ParseIsInvariantAndStrict) {
  struct FloatCase {
    const char* text;
    std::optional<float> value;
  };
  // Overflow and underflow differ: 1e40 is too large for a float and is refused, but 1e-50 is
  // accepted as 0. Surrounding spaces are allowed, while a comma, trailing text or hexadecimal is
  // not. Infinity must be spelled out in full.
  const FloatCase floats[] = {
      {"1.5", 1.5f},   {" -2e3 ", -2000.0f}, {".5", 0.5f},          {"+3", 3.0f},        {"0", 0.0f},
      {"1e-50", 0.0f}, {"1,5", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt}, {"1.5x", std::nullopt},
      {"1e40", std::nullopt}, {"inf", std::nullopt}, {"0x10", std::nullopt}, {"+-1", std::nullopt},
      {"Infinity", std::numeric_limits<float>::infinity()},
  };
  for (const FloatCase& c : floats) EXPECT_EQ(ParseFloat(c.text), c.value) << '"' << c.text << '"';
  // NaN never compares equal to itself, so it can't be a row in the table. The ASSERT stops the
  // test before an empty optional would be dereferenced.
  ASSERT_TRUE(ParseFloat("NaN").has_value());
  EXPECT_TRUE(std::isnan(*ParseFloat("NaN")));
  EXPECT_EQ(ParseDouble("0.1"), 0.1);
  EXPECT_EQ(ParseDouble("1e400"), std::nullopt);

  struct IntCase {
    const char* text;
    std::optional<int> value;
  };
  // 2147483647 is the largest 32-bit int; one more is refused rather than wrapped or clamped.
  const IntCase ints[] = {{"42", 42},           {" -7 ", -7},          {"+5", 5},           {"2147483647", 2147483647},
                          {"2147483648", std::nullopt}, {"4.0", std::nullopt}, {"", std::nullopt}, {"+-1", std::nullopt},
                          {"-", std::nullopt},  {"12a", std::nullopt}};
  for (const IntCase& c : ints) EXPECT_EQ(ParseInt(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(ParseInt64("-9000000000"), -9000000000LL);
}

}  // namespace
