/*
 * Turns a JSON tree into text by appending to one string while walking the tree recursively.
 * Numbers of floating kind go through FormatNumber, which hands the middle range to FormatFixed
 * and keeps the exponent form for the rest; keys and texts share one quoting routine. Errors are
 * thrown in the middle of the walk, so the stream writer encodes the whole value before it touches
 * its stream.
 */
#include "jsonout.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "errors.h"
#include "text.h"

namespace matchloom {

// Needs a finite value: the text of an infinity or NaN has no exponent to split at. FormatNumber
// checks this before calling. A negative zero keeps its sign and gives "-0".
std::string FormatFixed(double value) {
  // The shortest scientific digits, then the point moved; fixed to_chars would print every digit of
  // a large value instead (123456789012345683968 rather than 123456789012345680000).
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  const std::string sci(buf, res.ptr);
  const auto e = sci.find('e');
  std::string mantissa = sci.substr(0, e);
  // stoi takes the signed, zero-padded exponent as it stands, so "+02" gives 2 and "-07" gives -7.
  const int exponent = std::stoi(sci.substr(e + 1));
  std::string sign;
  if (mantissa[0] == '-') {
    sign = "-";
    mantissa.erase(0, 1);
  }
  std::string digits;
  for (char c : mantissa) {
    if (c != '.') digits += c;
  }
  const int n = static_cast<int>(digits.size());
  // No fraction is left: 300 is "3e+02", so n = 1 and exponent = 2, and two zeros are added to
  // "3".
  if (exponent >= n - 1) {
    return sign + digits + std::string(static_cast<std::size_t>(exponent - (n - 1)), '0');
  }
  // The point falls inside the digits: 12.5 is "1.25e+01", so digits "125" are cut after two,
  // giving "12" and "5".
  if (exponent >= 0) return sign + digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
  // For 0.05, "5e-02", one zero goes between the point and the 5.
  return sign + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
}

std::string FormatNumber(double value) {
  if (!std::isfinite(value)) {
    // Go's names of the values, as the message has always shown them.
    const char* name = std::isnan(value) ? "NaN" : value > 0 ? "+Inf" : "-Inf";
    throw Error(std::string("json: unsupported value: ") + name);
  }
  const double magnitude = std::fabs(value);
  // Zero is tested apart because it lies below 1e-6 and would otherwise come out in exponent form.
  if (magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e21)) return FormatFixed(value);
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string text(buf, res.ptr);
  // "1e-07" is written "1e-7".
  const auto n = text.size();
  // Only a two-digit negative exponent can have a leading zero here, since positive ones start at
  // 21; "1e-10" stays as it is.
  if (n >= 4 && text[n - 4] == 'e' && text[n - 3] == '-' && text[n - 2] == '0') text.erase(n - 2, 1);
  return text;
}

namespace {

void appendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    std::int32_t cp = 0;
    // DecodeRune gives the code point and the number of bytes it took; the loop advances by that
    // number, whichever case is chosen.
    const auto n = DecodeRune(text.substr(i), cp);
    switch (cp) {
      case -1:
        out += "\\ufffd";
        break;  // one per invalid byte
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '<':
        out += "\\u003c";
        break;
      case '>':
        out += "\\u003e";
        break;
      case '&':
        out += "\\u0026";
        break;
      // These two separators are legal in JSON but were line ends inside older JavaScript string
      // literals.
      case 0x2028:
        out += "\\u2028";
        break;
      case 0x2029:
        out += "\\u2029";
        break;
      default:
        if (cp < 0x20) {
          out += fmt::format("\\u00{:02x}", cp);
        } else {
          // The original bytes are copied, so valid text outside ASCII stays UTF-8 and is not
          // escaped.
          out.append(text.substr(i, n));
        }
    }
    i += n;
  }
  out += '"';
}

// depth is the level of v itself: its members are indented by depth + 1 and its closing bracket by
// depth. The caller has already written the indentation before v.
void encode(std::string& out, const Json& v, int depth) {
  const std::string indent(2 * static_cast<std::size_t>(depth + 1), ' ');
  const std::string closing(2 * static_cast<std::size_t>(depth), ' ');
  switch (v.type()) {
    case Json::value_t::null:
      out += "null";
      break;
    case Json::value_t::boolean:
      out += v.get<bool>() ? "true" : "false";
      break;
    case Json::value_t::number_integer:
      out += std::to_string(v.get<std::int64_t>());
      break;
    case Json::value_t::number_unsigned:
      out += std::to_string(v.get<std::uint64_t>());
      break;
    case Json::value_t::number_float:
      // A whole float prints like an integer, so 3.0 and 3 give the same text.
      out += FormatNumber(v.get<double>());
      break;
    case Json::value_t::string:
      appendQuoted(out, v.get_ref<const std::string&>());
      break;
    case Json::value_t::array: {
      // Without this case an empty array would be spread over several lines.
      if (v.empty()) {
        out += "[]";
        break;
      }
      out += "[\n";
      bool first = true;
      for (const auto& item : v) {
        if (!first) out += ",\n";
        first = false;
        out += indent;
        encode(out, item, depth + 1);
      }
      out += "\n" + closing + "]";
      break;
    }
    case Json::value_t::object: {
      if (v.empty()) {
        out += "{}";
        break;
      }
      out += "{\n";
      bool first = true;
      for (const auto& [key, item] : v.items()) {
        if (!first) out += ",\n";
        first = false;
        out += indent;
        appendQuoted(out, key);
        out += ": ";
        encode(out, item, depth + 1);
      }
      out += "\n" + closing + "}";
      break;
    }
    // The library's remaining kinds, binary and discarded, have no JSON text.
    default:
      throw Error("json: unsupported value");
  }
}

}  // namespace

std::string QuoteJSON(std::string_view text) {
  std::string out;
  appendQuoted(out, text);
  return out;
}

std::string EncodeJSON(const Json& value) {
  std::string out;
  encode(out, value, 0);
  out += '\n';
  return out;
}

void WriteJSON(std::ostream& out, const Json& value) {
  // Encoding comes first so that a throw leaves the stream untouched.
  const auto text = EncodeJSON(value);
  out << text;
  // The flush pushes buffered text out, so that a failure to write shows in the stream state
  // tested next.
  out.flush();
  if (!out) throw Error("write error");
}

}  // namespace matchloom
