#pragma once

// The engine's JSON text: two-blank indentation, shortest numbers without exponent between 1e-6 and 1e21,
// HTML-safe escaping of texts. Non-finite numbers cannot be written.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace matchloom::standings {

class JSONWriter {
  public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The member name of the next value inside an object.
    void Key(std::string_view name);
    void String(std::string_view text);
    void Number(double value);  // throws Error "json: unsupported value: ..." when not finite
    void Integer(std::int64_t value);
    void Null();
    void StringArray(const std::vector<std::string>& texts);

    // The text, with its final line feed.
    std::string Text() const { return out_ + "\n"; }

  private:
    struct level {
        bool array;
        bool empty = true;
    };
    void beforeValue();
    void end(char close);
    void newline();

    std::string out_;
    std::vector<level> levels_;
    bool afterKey_ = false;
};

// A number in the shortest form that reads back to the same value (3 for 3.0, 2.5, 1e-7, 1e+21).
std::string FormatNumber(double value);
// The shortest digits that read back to the same finite value, never with an exponent (1e-7 gives 0.0000001).
std::string FormatFixed(double value);
// A text between double quotes, escaped as the engine's JSON writes it.
std::string QuoteJSON(std::string_view text);

}  // namespace matchloom::standings
