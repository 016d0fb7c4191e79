/*
 * Implements the engine's exceptions and the quoting of text inside their messages. An Error owns
 * its cause through a shared pointer, so the chain outlives the catch block that wrapped it. Quote
 * and QuoteChar both leave the choice between printing and escaping to appendEscaped.
 */
#include "errors.h"

#include <utf8proc.h>

#include <fmt/format.h>

#include "text.h"

namespace matchloom {

Error::Error(std::string message) : message_(std::move(message)) {}

// Clone is virtual, so a Canceled cause stays a Canceled and As can still find it; copying it as a
// plain Error would lose the type.
Error::Error(std::string message, const Error& cause) : message_(std::move(message)), cause_(cause.Clone()) {}

Error::Error(std::string message, std::shared_ptr<const Error> cause)
    : message_(std::move(message)), cause_(std::move(cause)) {}

const char* Error::what() const noexcept {
  try {
    // Message returns a temporary, so the text is stored in the object to keep the returned
    // pointer valid until the next call of what. Building it can throw, which must not leave a
    // noexcept function.
    what_ = Message();
  } catch (...) {
    return "error";
  }
  return what_.c_str();
}

std::string Error::Message() const { return message_; }

std::shared_ptr<const Error> Error::Clone() const { return std::make_shared<Error>(*this); }

std::shared_ptr<const Error> Canceled::Clone() const { return std::make_shared<Canceled>(*this); }

namespace {

bool isPrint(utf8proc_int32_t cp) {
  if (cp == ' ') return true;
  switch (utf8proc_category(cp)) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ME:
    case UTF8PROC_CATEGORY_ND:
    case UTF8PROC_CATEGORY_NL:
    case UTF8PROC_CATEGORY_NO:
    case UTF8PROC_CATEGORY_PC:
    case UTF8PROC_CATEGORY_PD:
    case UTF8PROC_CATEGORY_PS:
    case UTF8PROC_CATEGORY_PE:
    case UTF8PROC_CATEGORY_PI:
    case UTF8PROC_CATEGORY_PF:
    case UTF8PROC_CATEGORY_PO:
    case UTF8PROC_CATEGORY_SM:
    case UTF8PROC_CATEGORY_SC:
    case UTF8PROC_CATEGORY_SK:
    case UTF8PROC_CATEGORY_SO:
      return true;
    default:
      return false;
  }
}

// Appends one code point, escaped when needed, inside a quoted text whose quote character is `quote`.
void appendEscaped(std::string& out, utf8proc_int32_t cp, char quote) {
  // Only the enclosing quote character is escaped: an apostrophe stays bare between double quotes.
  if (cp == quote || cp == '\\') {
    out += '\\';
    out += static_cast<char>(cp);
    return;
  }
  if (isPrint(cp)) {
    utf8proc_uint8_t buf[4];
    auto n = utf8proc_encode_char(cp, buf);
    out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
    return;
  }
  switch (cp) {
    case '\a':
      out += "\\a";
      return;
    case '\b':
      out += "\\b";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\v':
      out += "\\v";
      return;
    default:
      break;
  }
  if (cp < ' ' || cp == 0x7f) {
    out += fmt::format("\\x{:02x}", cp);
  } else if (cp < 0x10000) {
    out += fmt::format("\\u{:04x}", cp);
  } else {
    out += fmt::format("\\U{:08x}", cp);
  }
}

}  // namespace

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    std::int32_t cp = 0;
    const auto n = DecodeRune(text.substr(i), cp);
    // A negative code point marks invalid UTF-8, so the raw byte is shown instead, 0xff as \xff.
    // The cast to unsigned char keeps a high byte from being sign-extended.
    if (cp < 0) {
      out += fmt::format("\\x{:02x}", static_cast<unsigned>(static_cast<unsigned char>(text[i])));
    } else {
      appendEscaped(out, cp, '"');
    }
    i += n;
  }
  out += '"';
  return out;
}

std::string QuoteChar(std::int32_t c) {
  std::string out = "'";
  appendEscaped(out, c, '\'');
  out += '\'';
  return out;
}

}  // namespace matchloom
