/*
 * Produces JSON text by hand: number and string formatting, plus a writer that places commas, line
 * breaks and indentation. Each value written goes through beforeValue, which separates it from
 * what came before, and a stack of open containers sets the indentation by its depth. Callers
 * therefore pair each Begin with its End and give a Key before each member value of an object.
 */
#include "standings/json.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "errors.h"

namespace matchloom::standings {

// Takes the shortest scientific form and moves the decimal point by hand. The value must be
// finite, since the text for NaN or infinity has no exponent to parse.
std::string FormatFixed(double value) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string sci(buf, res.ptr);
    const auto e = sci.find('e');
    std::string mantissa = sci.substr(0, e);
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
    // With n digits, an exponent of n - 1 or more means an integer: 120 is 1.2e+02, digits 12, and
    // gets one zero. 2.25 has exponent 0 and is cut after its first digit. 1e-7 gets six zeros
    // between the point and its 1.
    if (exponent >= n - 1)
        return sign + digits + std::string(static_cast<std::size_t>(exponent - (n - 1)), '0');
    if (exponent >= 0) return sign + digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    return sign + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
}

std::string FormatNumber(double value) {
    if (!std::isfinite(value)) {
        throw Error(std::string("json: unsupported value: ") + (std::isnan(value) ? "NaN"
                                                                : value > 0       ? "+Inf"
                                                                                  : "-Inf"));
    }
    const double magnitude = std::fabs(value);
    // Zero is tested apart, as it lies below 1e-6 but must not get an exponent.
    if (magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e21)) return FormatFixed(value);
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string text(buf, res.ptr);
    // "1e-07" is written "1e-7".
    const auto n = text.size();
    // Only negative exponents can have a leading zero here, as positive ones start at 21; 1e-10 is
    // left alone.
    if (n >= 4 && text[n - 4] == 'e' && text[n - 3] == '-' && text[n - 2] == '0') text.erase(n - 2, 1);
    return text;
}

namespace {

// Length of the valid UTF-8 sequence at s[i], or 0 when the byte does not start one.
std::size_t utf8Length(std::string_view s, std::size_t i, char32_t& cp) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    struct lead {
        unsigned char mask, bits;
        std::size_t len;
        char32_t min;
    };
    // Each entry ends with the smallest code point that needs its length. The bit patterns exclude
    // each other, so at most one matches, and a stray continuation byte matches none.
    static constexpr lead leads[] = {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
    const lead* found = nullptr;
    for (const auto& l : leads) {
        if ((c & l.mask) == l.bits) found = &l;
    }
    if (!found) return 0;
    const std::size_t len = found->len;
    const char32_t min = found->min;
    // The bits outside the mask are payload: for the bytes C3 89 the lead gives 3 and the next
    // byte 9, so cp becomes 3 * 64 + 9 = 0xC9.
    cp = c & static_cast<unsigned char>(~found->mask);
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Rejects overlong forms such as C0 80, values past the Unicode range and UTF-16 surrogates.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

}  // namespace

std::string QuoteJSON(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        switch (c) {
            case '"':
                out += "\\\"";
                ++i;
                continue;
            case '\\':
                out += "\\\\";
                ++i;
                continue;
            case '\b':
                out += "\\b";
                ++i;
                continue;
            case '\f':
                out += "\\f";
                ++i;
                continue;
            case '\n':
                out += "\\n";
                ++i;
                continue;
            case '\r':
                out += "\\r";
                ++i;
                continue;
            case '\t':
                out += "\\t";
                ++i;
                continue;
            case '<':
                out += "\\u003c";
                ++i;
                continue;
            case '>':
                out += "\\u003e";
                ++i;
                continue;
            case '&':
                out += "\\u0026";
                ++i;
                continue;
            default:
                break;
        }
        char32_t cp = 0;
        const std::size_t len = utf8Length(text, i, cp);
        if (len == 0) {
            out += "\\ufffd";
            // Moves on by a single byte, so a valid character right after a bad byte is still
            // read; each bad byte gives its own replacement.
            ++i;
        } else if (cp < 0x20) {
            out += fmt::format("\\u{:04x}", static_cast<unsigned>(cp));
            ++i;
        } else if (cp == 0x2028 || cp == 0x2029) {
            out += fmt::format("\\u{:04x}", static_cast<unsigned>(cp));
            i += len;
        } else {
            out.append(text.substr(i, len));
            i += len;
        }
    }
    out += '"';
    return out;
}

void JSONWriter::newline() {
    out_ += '\n';
    out_.append(levels_.size() * 2, ' ');
}

// A value after a key stays on the key's line, and a top-level value needs no separator. Elsewhere
// a comma precedes each element but the first of its container.
void JSONWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty()) return;
    if (!levels_.back().empty) out_ += ',';
    levels_.back().empty = false;
    newline();
}

void JSONWriter::BeginObject() {
    beforeValue();
    out_ += '{';
    levels_.push_back({false});
}

void JSONWriter::BeginArray() {
    beforeValue();
    out_ += '[';
    levels_.push_back({true});
}

// Needs an open container. The level is popped before the line break so that the bracket is
// indented like the line that opened it; an empty container closes at once as {} or [].
void JSONWriter::end(char close) {
    const bool empty = levels_.back().empty;
    levels_.pop_back();
    if (!empty) newline();
    out_ += close;
}

void JSONWriter::EndObject() { end('}'); }

void JSONWriter::EndArray() { end(']'); }

void JSONWriter::Key(std::string_view name) {
    // The separator belongs before the name; the flag set below then tells the value to skip its
    // own.
    beforeValue();
    out_ += QuoteJSON(name);
    out_ += ": ";
    afterKey_ = true;
}

void JSONWriter::String(std::string_view text) {
    beforeValue();
    out_ += QuoteJSON(text);
}

void JSONWriter::Number(double value) {
    // Formatted before anything is appended, so a throw leaves the text and the comma state
    // unchanged.
    const std::string text = FormatNumber(value);
    beforeValue();
    out_ += text;
}

void JSONWriter::Integer(std::int64_t value) {
    beforeValue();
    out_ += std::to_string(value);
}

void JSONWriter::Null() {
    beforeValue();
    out_ += "null";
}

void JSONWriter::StringArray(const std::vector<std::string>& texts) {
    BeginArray();
    for (const auto& t : texts) String(t);
    EndArray();
}

}  // namespace matchloom::standings
