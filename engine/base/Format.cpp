/*
 * Formats numbers and patterns with numbered items, and parses numbers, without consulting the
 * locale. The layout helpers work on a Decimal, a digit string with a scale, so rounding and
 * grouping act on decimal digits rather than on binary floats. FormatNumber chooses between a
 * standard letter format and a custom picture, and Format scans a pattern and calls it for each
 * valid item. Parsing rests on two templates over std::from_chars. Malformed patterns are logged
 * and copied through, while text that does not parse gives nullopt.
 */
#include "engine/base/Format.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace {

// A decimal number as the classic formatters see it: value = 0.d1d2d3... x 10^scale, no leading
// or trailing zeros in digits (empty digits mean zero).
struct Decimal {
  bool negative = false;
  std::string digits;
  // Position of the decimal point relative to the first digit: 123.45 is "12345" with scale 3,
  // 1200 is "12" with scale 4, and 0.05 is "5" with scale -1.
  int scale = 0;
};

// Restores the form described above after a change. Dropping leading zeros moves the point,
// dropping trailing ones does not: "00120" with scale 5 becomes "12" with scale 3, still 120.
void Trim(Decimal& n) {
  while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
  std::size_t lead = 0;
  while (lead < n.digits.size() && n.digits[lead] == '0') ++lead;
  n.digits.erase(0, lead);
  n.scale -= static_cast<int>(lead);
  // Zero has one form only, without a sign, so a small negative number that rounds away does not
  // print as "-0".
  if (n.digits.empty()) {
    n.scale = 0;
    n.negative = false;
  }
}

// Correctly rounded significant digits of a finite double.
Decimal FromDouble(double v, int precision) {
  Decimal n;
  n.negative = std::signbit(v);
  char buf[64];
  // One digit stands before the point, so precision - 1 decimals give `precision` digits in all.
  // 1234.5 at 7 is written "1.234500e+03", which becomes "12345" with scale 4 after Trim.
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, precision - 1);
  const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
  const std::size_t e = text.find('e');
  for (std::size_t i = 0; i < e; ++i) {
    if (text[i] != '.') n.digits.push_back(text[i]);
  }
  int exponent = 0;
  std::string_view expText = text.substr(e + 1);
  // from_chars accepts a minus sign but not a plus.
  if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
  std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
  n.scale = exponent + 1;
  Trim(n);
  return n;
}

Decimal FromInt(long long v) {
  Decimal n;
  n.negative = v < 0;
  // Negating in unsigned arithmetic also works for the smallest long long, whose magnitude does
  // not fit the signed type.
  const unsigned long long mag = v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  n.digits = std::to_string(mag);
  n.scale = static_cast<int>(n.digits.size());
  Trim(n);
  return n;
}

// Keeps pos significant digits, rounding half away from zero on the digits (the classic rule).
void Round(Decimal& n, int pos) {
  // A negative position lies wholly above the first digit, so the value is under half a unit and
  // becomes zero. For 0.0004 at two decimals, scale -3 gives position -1.
  if (pos < 0) {
    n = Decimal{};
    return;
  }
  // Digits that are missing count as zeros, so there is nothing to round.
  if (static_cast<std::size_t>(pos) >= n.digits.size()) return;
  // Only the first dropped digit decides. 0.005 at two decimals has position 0 and digit '5', so
  // it goes up to 0.01.
  const bool up = n.digits[static_cast<std::size_t>(pos)] >= '5';
  n.digits.resize(static_cast<std::size_t>(pos));
  if (up) {
    int i = pos;
    while (i > 0 && n.digits[static_cast<std::size_t>(i - 1)] == '9') --i;
    // Nines that overflow are cut off, since they would become trailing zeros. 9.96 at one decimal
    // loses both nines, so the digits become "1" and the scale grows from 1 to 2, which is 10.
    n.digits.resize(static_cast<std::size_t>(i));
    if (i > 0) {
      ++n.digits[static_cast<std::size_t>(i - 1)];
    } else {
      n.digits.assign(1, '1');
      ++n.scale;
    }
  }
  Trim(n);
}

// Digit at decimal place p (p >= 0: 10^p, p < 0: fraction), '0' outside the digits.
char DigitAt(const Decimal& n, int place) {
  // For 123.45 with scale 3, place 0 gives index 2, the '3', and place -1 gives index 3, the '4'.
  const int index = n.scale - 1 - place;
  if (index < 0 || index >= static_cast<int>(n.digits.size())) return '0';
  return n.digits[static_cast<std::size_t>(index)];
}

std::string Grouped(const Decimal& n, bool group) {
  std::string out;
  // At least one integer digit is shown, so 0.5 starts with "0". Commas follow places that are
  // multiples of 3, except place 0.
  const int intDigits = n.scale > 0 ? n.scale : 1;
  for (int p = intDigits - 1; p >= 0; --p) {
    out.push_back(DigitAt(n, p));
    if (group && p > 0 && p % 3 == 0) out.push_back(',');
  }
  return out;
}

std::string Fixed(Decimal n, int decimals, bool group) {
  // Scale plus decimals is the number of significant digits to keep. Rounding must come before the
  // sign is read: -0.001 at two decimals becomes zero, loses its sign and prints "0.00".
  Round(n, n.scale + decimals);
  std::string out = n.negative ? "-" : "";
  out += Grouped(n, group);
  if (decimals > 0) {
    out.push_back('.');
    for (int k = 1; k <= decimals; ++k) out.push_back(DigitAt(n, -k));
  }
  return out;
}

std::string General(Decimal n, int precision) {
  Round(n, precision);
  if (n.digits.empty()) return "0";
  std::string out = n.negative ? "-" : "";
  // Plain notation is used from 0.0001 up to `precision` integer digits. At precision 7, 12345678
  // gives "1.234568E+07", and 0.00001 gives "1E-05".
  if (n.scale > precision || n.scale < -3) {
    out.push_back(n.digits[0]);
    if (n.digits.size() > 1) {
      out.push_back('.');
      out.append(n.digits, 1, std::string::npos);
    }
    const int e = n.scale - 1;
    out += e < 0 ? "E-" : "E+";
    const std::string ed = std::to_string(e < 0 ? -e : e);
    if (ed.size() < 2) out.push_back('0');
    out += ed;
    return out;
  }
  out += Grouped(n, false);
  // A negative scale adds the zeros after the point: 0.05 has one digit and scale -1, so two
  // decimals are printed.
  const int fraction = static_cast<int>(n.digits.size()) - n.scale;
  if (fraction > 0) {
    out.push_back('.');
    for (int k = 1; k <= fraction; ++k) out.push_back(DigitAt(n, -k));
  }
  return out;
}

// "E": one digit, the point, `decimals` digits, then E+ddd (three exponent digits at least).
std::string Scientific(Decimal n, int decimals, bool lower) {
  // The extra digit is the one before the point. 1234.5 with two decimals gives "1.23E+003".
  Round(n, decimals + 1);
  std::string out = n.negative ? "-" : "";
  out.push_back(n.digits.empty() ? '0' : n.digits[0]);
  if (decimals > 0) {
    out.push_back('.');
    for (int k = 1; k <= decimals; ++k) {
      out.push_back(k < static_cast<int>(n.digits.size()) ? n.digits[static_cast<std::size_t>(k)] : '0');
    }
  }
  const int e = n.digits.empty() ? 0 : n.scale - 1;
  out += lower ? "e" : "E";
  out += e < 0 ? "-" : "+";
  std::string ed = std::to_string(e < 0 ? -e : e);
  if (ed.size() < 3) ed.insert(0, 3 - ed.size(), '0');
  return out + ed;
}

// "X": hexadecimal; negative values as 32-bit two's complement when they fit an int, else 64-bit.
std::string Hex(long long v, int minDigits, bool lower) {
  // The width of the caller's type is not known here, so the value decides: -1 gives "FFFFFFFF",
  // while -2147483649 needs 64 bits and gives "FFFFFFFF7FFFFFFF".
  const unsigned long long bits = (v >= INT32_MIN && v <= INT32_MAX) ? static_cast<std::uint32_t>(static_cast<std::int32_t>(v))
                                                                    : static_cast<unsigned long long>(v);
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, bits, 16);
  std::string out(buf, res.ptr);
  if (!lower) {
    for (char& c : out) c = static_cast<char>(c >= 'a' && c <= 'f' ? c - 'a' + 'A' : c);
  }
  if (minDigits > 0 && static_cast<int>(out.size()) < minDigits) out.insert(0, static_cast<std::size_t>(minDigits) - out.size(), '0');
  return out;
}

// Section of a custom format, split at unquoted ';'.
std::vector<std::string_view> Sections(std::string_view f) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  char quote = 0;
  for (std::size_t i = 0; i < f.size(); ++i) {
    const char c = f[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '\\') {
      // Skips the escaped character, so "\;" does not split the format.
      ++i;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      out.push_back(f.substr(start, i - start));
      start = i + 1;
    }
  }
  // The last section is added even when empty, so the result has at least one element and Custom
  // may read the first without a check. The views point into `f`.
  out.push_back(f.substr(start));
  return out;
}

// Works in two passes over one section: the first counts placeholders and settles rounding and
// widths, the second prints. The sections are for positive, negative and zero values, and an empty
// second or third one falls back to the first.
std::string Custom(Decimal n, std::string_view format) {
  const std::vector<std::string_view> sections = Sections(format);
  const bool isZero = n.digits.empty();
  std::string_view section = sections[0];
  bool signFromSection = false;
  if (n.negative && sections.size() >= 2 && !sections[1].empty()) {
    section = sections[1];
    // A separate negative section brings its own marking, such as brackets, so no minus sign is
    // added later.
    signFromSection = true;
  } else if (isZero && sections.size() >= 3 && !sections[2].empty()) {
    section = sections[2];
  }

  // First pass: the shape of the placeholders.
  int intPlaceholders = 0, fracPlaceholders = 0, firstIntZero = -1, lastFracZero = -1, scaling = 0;
  bool seenPoint = false, grouping = false, percent = false;
  // Commas whose meaning is still open. A digit placeholder after them makes them grouping, as in
  // "#,##0"; the point or the end of the section makes them scaling, so "0,," shows millions.
  int pendingCommas = 0;
  char quote = 0;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
      continue;
    }
    switch (c) {
      case '\'':
      case '"': quote = c; break;
      case '\\': ++i; break;
      case '0':
      case '#':
        if (!seenPoint) {
          if (pendingCommas > 0 && intPlaceholders > 0) grouping = true;
          pendingCommas = 0;
          if (c == '0' && firstIntZero < 0) firstIntZero = intPlaceholders;
          ++intPlaceholders;
        } else {
          if (c == '0') lastFracZero = fracPlaceholders;
          ++fracPlaceholders;
        }
        break;
      case ',':
        if (!seenPoint) ++pendingCommas;
        break;
      case '.':
        if (!seenPoint) {
          seenPoint = true;
          scaling = pendingCommas;
          pendingCommas = 0;
        }
        break;
      case '%': percent = true; break;
      default: break;
    }
  }
  if (!seenPoint) scaling = pendingCommas;  // commas right of every digit placeholder divide by 1000
  if (percent) n.scale += 2;
  if (!n.digits.empty()) n.scale -= 3 * scaling;

  // Must follow the scaling above, so that the cut falls after the last decimal that will be
  // shown.
  Round(n, n.scale + fracPlaceholders);
  // Every place from the first '0' to the point is forced: "#,##0" has four placeholders with the
  // zero at index 3, so one digit is the minimum.
  const int minInt = firstIntZero < 0 ? 0 : intPlaceholders - firstIntZero;
  const int intDigits = n.scale > 0 ? n.scale : 0;
  // A number longer than its placeholders is not cut.
  const int shownInt = intDigits > minInt ? intDigits : minInt;
  const int sigFrac = static_cast<int>(n.digits.size()) - n.scale;
  int shownFrac = sigFrac > 0 ? (sigFrac < fracPlaceholders ? sigFrac : fracPlaceholders) : 0;
  // Decimals up to the last '0' are shown even when they are zeros: with "0.0##", 1.5 gives "1.5"
  // and 2 gives "2.0".
  if (lastFracZero + 1 > shownFrac) shownFrac = lastFracZero + 1;

  std::string out;
  if (n.negative && !signFromSection && !n.digits.empty()) out.push_back('-');
  int intSeen = 0, fracSeen = 0;
  seenPoint = false;
  quote = 0;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    if (quote != 0) {
      if (c == quote) {
        quote = 0;
      } else {
        out.push_back(c);
      }
      continue;
    }
    switch (c) {
      case '\'':
      case '"': quote = c; break;
      case '\\':
        if (i + 1 < section.size()) out.push_back(section[++i]);
        break;
      case '0':
      case '#':
        if (!seenPoint) {
          // Placeholder k stands for place (intPlaceholders - 1 - k); the first one also prints every
          // integer digit beyond the placeholders.
          const int place = intPlaceholders - 1 - intSeen;
          // With "#,##0" and 1234567, the first placeholder stands for place 3 but starts at place
          // 6 and prints "1,234,"; the other three add "567".
          const int top = intSeen == 0 ? shownInt - 1 : place;
          for (int p = top; p >= place; --p) {
            // Skips places above the number along with their commas, so 7 with "#,##0" prints just
            // "7".
            if (p < shownInt) {
              out.push_back(DigitAt(n, p));
              if (grouping && p > 0 && p % 3 == 0) out.push_back(',');
            }
          }
          ++intSeen;
        } else {
          if (fracSeen < shownFrac) out.push_back(DigitAt(n, -(fracSeen + 1)));
          ++fracSeen;
        }
        break;
      case '.':
        if (!seenPoint) {
          seenPoint = true;
          // The point is dropped when no decimal will follow: 2 with "0.##" prints "2".
          if (shownFrac > 0) out.push_back('.');
        }
        break;
      // Commas in the output come from grouping above, not from where they stand in the format.
      case ',': break;
      default: out.push_back(c); break;
    }
  }
  return out;
}

// Accepts one letter and up to two digits; anything else is left to Custom. A precision of -1
// means none was given, which differs from the 0 in "N0". Unknown letters pass here and are
// rejected by FormatNumber.
bool IsStandard(std::string_view f, char& letter, int& precision) {
  if (f.empty() || f.size() > 3) return false;
  const char c = f[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  precision = -1;
  if (f.size() > 1) {
    precision = 0;
    for (std::size_t i = 1; i < f.size(); ++i) {
      if (f[i] < '0' || f[i] > '9') return false;
      precision = precision * 10 + (f[i] - '0');
    }
  }
  letter = static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
  return true;
}

std::string NonFinite(double v) {
  if (std::isnan(v)) return "NaN";
  return v < 0 ? "-Infinity" : "Infinity";
}

std::string Default(const FormatArg& v) {
  switch (v.kind()) {
    case FormatArg::Kind::Int: return std::to_string(v.intValue());
    // Narrowing back to float selects the 7-digit form: 0.1f prints "0.1", where 15 digits would
    // show 0.100000001490116.
    case FormatArg::Kind::Float: return FormatFloat(static_cast<float>(v.floatValue()));
    case FormatArg::Kind::Double: return FormatDouble(v.floatValue());
    case FormatArg::Kind::Bool: return v.intValue() != 0 ? "True" : "False";
    case FormatArg::Kind::String: return v.stringValue();
  }
  return {};
}

std::string_view Trimmed(std::string_view t) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!t.empty() && space(t.front())) t.remove_prefix(1);
  while (!t.empty() && space(t.back())) t.remove_suffix(1);
  return t;
}

// The whole text must be one number, apart from white space around it: " 12.5 " is read, "12.5f"
// and "1,000" are not. The sign is taken off by hand because from_chars refuses a plus.
template <typename T>
std::optional<T> ParseReal(std::string_view text) {
  std::string_view t = Trimmed(text);
  bool negative = false;
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  if (t == "Infinity") return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
  if (t == "NaN" && !negative) return std::numeric_limits<T>::quiet_NaN();
  // Only digits or a point may start the number: from_chars would also take "inf", "nan", hex...
  if (t.empty() || !((t.front() >= '0' && t.front() <= '9') || t.front() == '.')) return std::nullopt;
  T value{};
  const auto res = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
  // Checked before the range error, since from_chars also reports where the number ended in that
  // case. "1e999x" is refused here as malformed.
  if (res.ptr != t.data() + t.size()) return std::nullopt;
  if (res.ec == std::errc::result_out_of_range) {
    // Too small reads as 0, too large is rejected. With an exponent its sign tells which; without
    // one only a number with no non-zero integer digit can be too small.
    const std::size_t e = t.find_first_of("eE");
    // "1e-999" counts as too small and "1e999" as too large. Without an exponent, the part before
    // the point must be empty or all zeros to count as too small.
    bool tooSmall = false;
    if (e != std::string_view::npos) {
      tooSmall = e + 1 < t.size() && t[e + 1] == '-';
    } else {
      tooSmall = t.substr(0, t.find('.')).find_first_not_of('0') == std::string_view::npos;
    }
    if (tooSmall) return negative ? -T(0) : T(0);
    return std::nullopt;
  }
  if (res.ec != std::errc{}) return std::nullopt;
  return negative ? -value : value;
}

template <typename T>
std::optional<T> ParseInteger(std::string_view text) {
  std::string_view t = Trimmed(text);
  if (!t.empty() && t.front() == '+') {
    t.remove_prefix(1);
    // from_chars would accept the minus left over from "+-5".
    if (!t.empty() && t.front() == '-') return std::nullopt;
  }
  if (t.empty()) return std::nullopt;
  T value{};
  const auto res = std::from_chars(t.data(), t.data() + t.size(), value, 10);
  // Refuses overflow as well as trailing text: 2147483648 does not fit an int, and "12.0" stops at
  // the point.
  if (res.ec != std::errc{} || res.ptr != t.data() + t.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string FormatFloat(float value) {
  if (!std::isfinite(value)) return NonFinite(value);
  return General(FromDouble(value, 7), 7);
}

// Fifteen digits hide the noise of binary fractions, so 0.1 + 0.2 prints "0.3".
std::string FormatDouble(double value) {
  if (!std::isfinite(value)) return NonFinite(value);
  return General(FromDouble(value, 15), 15);
}

std::string FormatNumber(const FormatArg& value, std::string_view format) {
  const FormatArg::Kind kind = value.kind();
  if (kind == FormatArg::Kind::String || kind == FormatArg::Kind::Bool || format.empty()) return Default(value);
  const bool isInt = kind == FormatArg::Kind::Int;
  if (!isInt && !std::isfinite(value.floatValue())) return NonFinite(value.floatValue());
  const int digitsOfType = kind == FormatArg::Kind::Float ? 7 : 15;
  // Floating values are first cut to the digits their type can hold, and later rounding starts
  // from those. The double nearest 2.675 lies slightly below it, but becomes "2675" here, so "F2"
  // gives "2.68".
  const Decimal n = isInt ? FromInt(value.intValue()) : FromDouble(value.floatValue(), digitsOfType);

  char letter = 0;
  int precision = -1;
  if (!IsStandard(format, letter, precision)) return Custom(n, format);
  switch (letter) {
    case 'N': return Fixed(n, precision < 0 ? 2 : precision, true);
    case 'F': return Fixed(n, precision < 0 ? 2 : precision, false);
    case 'C': {
      Decimal m = n;
      const bool negative = m.negative;
      m.negative = false;
      // Rounded here as well as in Fixed because the sign goes before the dollar: only after
      // rounding is it known whether -0.001 still needs one. It prints "$0.00", and -1234.5 prints
      // "-$1,234.50".
      Round(m, m.scale + (precision < 0 ? 2 : precision));
      const std::string body = Fixed(m, precision < 0 ? 2 : precision, true);
      std::string out(negative && !m.digits.empty() ? "-$" : "$");
      out += body;
      return out;
    }
    case 'P': {
      Decimal m = n;
      // Moving the point two places multiplies by 100: 0.256 gives "25.60 %". Zero must keep scale
      // 0, or it would print two integer digits.
      if (!m.digits.empty()) m.scale += 2;
      return Fixed(m, precision < 0 ? 2 : precision, true) + " %";
    }
    case 'G': {
      // Nineteen digits hold any long long, so a plain "G" does not switch an integer to exponent
      // form. "G0" is treated like "G".
      int p = precision > 0 ? precision : (isInt ? 19 : digitsOfType);
      if (!isInt && p > digitsOfType) p = digitsOfType;
      return General(n, p);
    }
    case 'D':
      if (isInt) {
        std::string digits = std::to_string(value.intValue() < 0 ? 0ull - static_cast<unsigned long long>(value.intValue())
                                                                 : static_cast<unsigned long long>(value.intValue()));
        // The precision counts digits without the sign: -5 with "D3" gives "-005".
        if (precision > 0 && static_cast<int>(digits.size()) < precision) {
          digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
        }
        std::string out(value.intValue() < 0 ? "-" : "");
        out += digits;
        return out;
      }
      break;
    case 'E': return Scientific(n, precision < 0 ? 6 : precision, format[0] == 'e');
    case 'X':
      if (isInt) return Hex(value.intValue(), precision, format[0] == 'x');
      break;
    default: break;
  }
  // Reached by unknown letters, and by D or X on a value that is not an integer.
  Log::Errorf("FormatNumber: unsupported format \"{}\"", format);
  return Default(value);
}

std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args) {
  std::string out;
  const FormatArg* argv = args.begin();
  const std::size_t argc = args.size();
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    if (c == '}') {
      out.push_back('}');
      // "}}" gives one brace; a single one outside an item is copied as it is.
      i += (i + 1 < pattern.size() && pattern[i + 1] == '}') ? 2 : 1;
      continue;
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    const std::size_t close = pattern.find('}', i);
    if (close == std::string_view::npos) {
      Log::Errorf("Format: unclosed item in \"{}\"", pattern);
      out.append(pattern.substr(i));
      break;
    }
    const std::string_view item = pattern.substr(i + 1, close - i - 1);
    // The colon is split off before the comma is looked for, so the comma in "{0:#,##0}" stays in
    // the format and is not read as an alignment.
    const std::size_t colon = item.find(':');
    const std::string_view head = item.substr(0, colon);
    const std::string_view spec = colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
    const std::size_t comma = head.find(',');
    const auto index = ParseInteger<int>(head.substr(0, comma));
    std::optional<int> align = 0;
    if (comma != std::string_view::npos) {
      std::string_view a = Trimmed(head.substr(comma + 1));
      align = ParseInteger<int>(a);
    }
    // The index is known to be present and not negative before it is cast. The limit on the
    // alignment bounds the padding and makes the negation below unable to overflow.
    if (!index || *index < 0 || static_cast<std::size_t>(*index) >= argc || !align || *align > 1000 || *align < -1000) {
      Log::Errorf("Format: bad item \"{{{}}}\" in \"{}\" ({} arguments)", item, pattern, argc);
      out.append(pattern.substr(i, close - i + 1));
      i = close + 1;
      continue;
    }
    std::string text = FormatNumber(argv[*index], spec);
    // The sign only chooses the side: with 2.5, "{0,6:F1}" puts three spaces before "2.5" and
    // "{0,-6:F1}" puts them after. Width counts bytes, so UTF-8 text outside ASCII gets fewer
    // spaces.
    const std::size_t width = static_cast<std::size_t>(*align < 0 ? -*align : *align);
    if (text.size() < width) {
      if (*align > 0) {
        text.insert(0, width - text.size(), ' ');
      } else {
        text.append(width - text.size(), ' ');
      }
    }
    out += text;
    i = close + 1;
  }
  return out;
}

// Reads straight into a float rather than through a double, so the value is rounded only once.
std::optional<float> ParseFloat(std::string_view text) { return ParseReal<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseReal<double>(text); }
std::optional<int> ParseInt(std::string_view text) { return ParseInteger<int>(text); }
std::optional<long long> ParseInt64(std::string_view text) { return ParseInteger<long long>(text); }

}  // namespace engine
