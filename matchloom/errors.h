#pragma once
// Engine errors: exceptions that carry the message shown after "error: ", with an optional cause
// kept attached so that callers can look through a chain of wrapped errors (As<T>).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace matchloom {

class Error : public std::exception {
 public:
  explicit Error(std::string message);
  // The message already contains the cause's text where it should appear ("trf: <cause>").
  Error(std::string message, const Error& cause);
  Error(std::string message, std::shared_ptr<const Error> cause);
  ~Error() override = default;

  const char* what() const noexcept override;
  // The text printed after "error: ".
  virtual std::string Message() const;
  // The cause, or null.
  virtual const Error* Unwrap() const { return cause_.get(); }
  // A copy with the same dynamic type, to be kept as the cause of another error.
  virtual std::shared_ptr<const Error> Clone() const;

 protected:
  Error() = default;

 private:
  std::string message_;
  std::shared_ptr<const Error> cause_;
  mutable std::string what_;
};

// The error of a cancelled context.
class Canceled : public Error {
 public:
  Canceled() : Error("context canceled") {}
  std::shared_ptr<const Error> Clone() const override;
};

// A text usable as a template argument: the message of a FixedError.
template <std::size_t N>
struct FixedText {
  char text[N]{};
  constexpr FixedText(const char (&s)[N]) {  // NOLINT: built from a literal
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
  std::string_view view() const { return {text, N - 1}; }
};

// An error of fixed text, recognised by its type (catch, Is<T>). Package is a tag of the declaring
// package, so that kinds of equal text in two packages stay apart:
//   struct errorTag;
//   using NoPairingPossible = FixedError<errorTag, "no valid pairing exists for the remaining players">;
template <class Package, FixedText Text>
class FixedError : public Error {
 public:
  FixedError() : Error(std::string(Text.view())) {}
  std::shared_ptr<const Error> Clone() const override { return std::make_shared<FixedError>(*this); }
};

// The first error of type T in the chain that starts at e (e itself included), or null.
template <class T>
const T* As(const std::exception& e) {
  if (auto* t = dynamic_cast<const T*>(&e)) return t;
  auto* err = dynamic_cast<const Error*>(&e);
  for (const Error* c = err ? err->Unwrap() : nullptr; c != nullptr; c = c->Unwrap()) {
    if (auto* t = dynamic_cast<const T*>(c)) return t;
  }
  return nullptr;
}

// Whether the chain that starts at e holds an error of type T.
template <class T>
bool Is(const std::exception& e) {
  return As<T>(e) != nullptr;
}

// %q of a text: between double quotes, with the double quote, the backslash, non-printable characters
// and invalid UTF-8 escaped by a backslash.
std::string Quote(std::string_view text);
// %q of one character (a code point; a byte stands for its Latin-1 character), between single quotes
// and escaped the same way.
std::string QuoteChar(std::int32_t c);

}  // namespace matchloom
