/*
 * Renders a Json tree as indented text by recursion and writes it to a stream. The helpers append
 * to one string that EncodeJSON owns, so an Error thrown midway discards the partial text.
 * WriteJSON encodes everything before it touches the stream.
 */
#include "jsonout.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>
#include <utf8proc.h>

#include "errors.h"

namespace matchloom::cmd {

namespace {

// Plain digits serve zero and magnitudes from 1e-6 up to but not including 1e21; the rest take an
// exponent. Without a precision argument to_chars gives the shortest digits that read back as the
// same double, and these bounds keep the fixed form well within the buffer.
std::string formatNumber(double v) {
  if (!std::isfinite(v)) throw Error(fmt::format("json: unsupported value: {}", v));
  char buf[64];
  double a = std::fabs(v);
  bool exponent = a != 0 && (a < 1e-6 || a >= 1e21);
  auto res = std::to_chars(buf, buf + sizeof buf, v, exponent ? std::chars_format::scientific : std::chars_format::fixed);
  std::string s(buf, res.ptr);
  if (exponent) {
    // e-07 -> e-7, as the shortest form reads.
    auto e = s.find('e');
    // to_chars writes at least two exponent digits, so there is at most one zero to drop; 1e+21 is
    // left as it is.
    if (e != std::string::npos && e + 2 < s.size() && s[e + 2] == '0') s.erase(e + 2, 1);
  }
  return s;
}

void appendString(std::string& out, const std::string& s) {
  out += '"';
  auto* p = reinterpret_cast<const utf8proc_uint8_t*>(s.data());
  auto left = static_cast<utf8proc_ssize_t>(s.size());
  while (left > 0) {
    utf8proc_int32_t cp = 0;
    auto n = utf8proc_iterate(p, left, &cp);
    // An invalid byte becomes one escaped replacement character and the scan moves on by a single
    // byte, so the loop ends on any input and picks up the next valid sequence.
    if (n <= 0) {
      out += "\\ufffd";
      n = 1;
    } else {
      switch (cp) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '<': out += "\\u003c"; break;
        case '>': out += "\\u003e"; break;
        case '&': out += "\\u0026"; break;
        case 0x2028: out += "\\u2028"; break;
        case 0x2029: out += "\\u2029"; break;
        default:
          if (cp < 0x20) {
            out += fmt::format("\\u00{:02x}", cp);
          } else {
            out.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
          }
      }
    }
    p += n;
    left -= n;
  }
  out += '"';
}

// The caller has already indented the first line of v, so only inner and closing lines are
// indented here. For {"a": [1]} the key stands after 2 blanks, the 1 after 4 and the closing
// bracket after 2.
void encode(std::string& out, const Json& v, int depth) {
  const std::string indent(2 * static_cast<std::size_t>(depth + 1), ' ');
  const std::string closing(2 * static_cast<std::size_t>(depth), ' ');
  switch (v.type()) {
    case Json::value_t::null: out += "null"; break;
    case Json::value_t::boolean: out += v.get<bool>() ? "true" : "false"; break;
    case Json::value_t::number_integer: out += std::to_string(v.get<std::int64_t>()); break;
    case Json::value_t::number_unsigned: out += std::to_string(v.get<std::uint64_t>()); break;
    case Json::value_t::number_float: out += formatNumber(v.get<double>()); break;
    case Json::value_t::string: appendString(out, v.get_ref<const std::string&>()); break;
    case Json::value_t::array: {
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
      // Json is an ordered_json, so keys come out in the order they were inserted.
      for (const auto& [key, item] : v.items()) {
        if (!first) out += ",\n";
        first = false;
        out += indent;
        appendString(out, key);
        out += ": ";
        encode(out, item, depth + 1);
      }
      out += "\n" + closing + "}";
      break;
    }
    default: throw Error("json: unsupported value");
  }
}

}  // namespace

std::string EncodeJSON(const Json& value) {
  std::string out;
  encode(out, value, 0);
  out += '\n';
  return out;
}

void WriteJSON(std::ostream& out, const Json& value) {
  auto text = EncodeJSON(value);
  out << text;
  // Flushing first lets a failure of the buffered write show in the stream state tested next.
  out.flush();
  if (!out) throw Error("write error");
}

}  // namespace matchloom::cmd
