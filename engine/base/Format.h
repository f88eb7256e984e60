#pragma once
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// One value for the number formatters: an integer, a float, a double, a bool or a string. Floats
/// format from 7 significant digits and doubles from 15, as the classic runtime's formatters do, so
/// 0.25f with "N1" rounds the decimal 0.25 (to "0.3") rather than the binary value.
class FormatArg {
 public:
  enum class Kind { Int, Float, Double, Bool, String };

  /// Implicit from the value, so Format("{0}", {3, 1.5f, "x"}) reads naturally.
  FormatArg(int v) : kind_(Kind::Int), i_(v) {}
  FormatArg(long v) : kind_(Kind::Int), i_(v) {}
  FormatArg(long long v) : kind_(Kind::Int), i_(v) {}
  FormatArg(unsigned v) : kind_(Kind::Int), i_(v) {}
  FormatArg(unsigned long v) : kind_(Kind::Int), i_(static_cast<long long>(v)) {}
  FormatArg(unsigned long long v) : kind_(Kind::Int), i_(static_cast<long long>(v)) {}
  FormatArg(float v) : kind_(Kind::Float), d_(v) {}
  FormatArg(double v) : kind_(Kind::Double), d_(v) {}
  FormatArg(bool v) : kind_(Kind::Bool), i_(v ? 1 : 0) {}
  FormatArg(const char* s) : kind_(Kind::String), s_(s != nullptr ? s : "") {}
  FormatArg(std::string_view s) : kind_(Kind::String), s_(s) {}
  FormatArg(const std::string& s) : kind_(Kind::String), s_(s) {}

  /// Which of the values this holds.
  [[nodiscard]] Kind kind() const { return kind_; }
  /// The integer (or bool as 0/1).
  [[nodiscard]] long long intValue() const { return i_; }
  /// The float or double.
  [[nodiscard]] double floatValue() const { return d_; }
  /// The string.
  [[nodiscard]] const std::string& stringValue() const { return s_; }

 private:
  Kind kind_;
  long long i_ = 0;
  double d_ = 0.0;
  std::string s_;
};

/// Default float-to-text: up to 7 significant digits, "." as decimal point, scientific notation
/// from 1E+08 up and below 0.0001 ("1E-05"); "NaN", "Infinity", "-Infinity"; -0 gives "0".
[[nodiscard]] std::string FormatFloat(float value);
/// Default double-to-text: as FormatFloat with up to 15 significant digits (scientific from 1E+16).
[[nodiscard]] std::string FormatDouble(double value);

/// A number in a .NET-style format string, culture-invariant ("." decimals, "," groups) but for
/// currency, whose fixed culture is "$" in front, "," groups, "-$1,000" for negatives. Midpoints round
/// half away from zero on the decimal value.
///  Standard: "N"/"Nd" (grouped, d decimals, default 2), "F"/"Fd" (fixed), "C"/"Cd" (currency),
///  "G"/"Gd" (general, as the defaults above), "D"/"Dd" (integers, zero-padded to d digits),
///  "P"/"Pd" (percent, "12.50 %"), "E"/"Ed" (scientific, "1.234568E+004"), "X"/"Xd" (hex, integers).
///  Empty format: the default text.
///  Custom: "0" (digit or zero), "#" (digit if any), "." (decimal point), "," (grouping between
///  digit placeholders; trailing before the point divides by 1000), "%" (times 100), 'quoted' and
///  \escaped literals, ";" sections (positive;negative;zero). So "0.0", "0.00", "00", "#.#" (0.5 -> ".5",
///  0 -> ""), "0". Strings and bools ignore the format. An unknown standard letter logs an error and
///  falls back to the default text.
[[nodiscard]] std::string FormatNumber(const FormatArg& value, std::string_view format);

/// Composite formatting: "{index[,alignment][:format]}" items replaced by the arguments formatted with
/// FormatNumber; "{{" and "}}" are literal braces. A bad item (unknown index, unclosed brace) logs an
/// error and is copied as it stands. Example: Format("{0:0}:{1:00}.{2:00}", {1, 15, 50}) is "1:15.50".
[[nodiscard]] std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args);

/// Culture-invariant float parse ("1.5", "-2e3", ".5", "Infinity", "NaN"); surrounding white space is
/// allowed. Anything else, trailing text or a value beyond the float range gives nullopt; values too
/// small for a float give 0.
[[nodiscard]] std::optional<float> ParseFloat(std::string_view text);
/// ParseFloat for doubles.
[[nodiscard]] std::optional<double> ParseDouble(std::string_view text);
/// Invariant int parse (optional sign, decimal digits, surrounding white space); nullopt when not an
/// int or out of range.
[[nodiscard]] std::optional<int> ParseInt(std::string_view text);
/// ParseInt for 64-bit values.
[[nodiscard]] std::optional<long long> ParseInt64(std::string_view text);

}  // namespace engine
