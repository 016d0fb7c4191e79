// The .xni configuration format: an INI dialect with lists, dicts, multi-line
// quoted values and ${...} references, read and written back so that every
// line that was not changed comes out byte for byte as it was read.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace common3 {

// Name of the implicit section that holds the keys before the first header.
inline const std::string DEFAULT_SECTION;

// Syntax or usage error; the message starts with "ligne N : " when a line is known.
class XniError : public std::runtime_error {
 public:
  explicit XniError(const std::string& msg, std::optional<int> lineno = std::nullopt);
  std::optional<int> lineno;
};

// Absent section or key.
class XniKeyError : public XniError {
 public:
  explicit XniKeyError(const std::string& msg) : XniError(msg) {}
};

class XniValue;

// Ordered map from text to value: the dict kind of the format.
class XniDict {
 public:
  using Paire = std::pair<std::string, XniValue>;

  XniDict() = default;
  XniDict(std::initializer_list<Paire> paires);

  // A key met again replaces the value and keeps its first place.
  void insert_or_assign(const std::string& cle, XniValue valeur);
  const XniValue* find(std::string_view cle) const;
  bool contains(std::string_view cle) const { return find(cle) != nullptr; }
  const XniValue& at(std::string_view cle) const;
  std::vector<std::string> keys() const;
  std::size_t size() const;
  bool empty() const;
  std::vector<Paire>::const_iterator begin() const;
  std::vector<Paire>::const_iterator end() const;
  bool operator==(const XniDict& autre) const;

 private:
  std::vector<Paire> paires_;
};

// A value of the format's world: absent, text, boolean, integer, real, list or dict.
// "Absent" is distinct from the empty text everywhere.
class XniValue {
 public:
  using List = std::vector<XniValue>;
  using Stockage = std::variant<std::monostate, std::string, bool, std::int64_t, double, List, XniDict>;

  XniValue() = default;
  XniValue(std::nullopt_t) {}
  XniValue(std::string s) : v_(std::move(s)) {}
  XniValue(std::string_view s) : v_(std::string(s)) {}
  XniValue(const char* s) : v_(std::string(s)) {}
  XniValue(bool b) : v_(b) {}
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) XniValue(T n)
      : v_(static_cast<std::int64_t>(n)) {}
  template <std::floating_point T>
  XniValue(T d) : v_(static_cast<double>(d)) {}
  XniValue(List l) : v_(std::move(l)) {}
  XniValue(const std::vector<std::string>& textes);
  XniValue(XniDict d) : v_(std::move(d)) {}

  bool is_absent() const { return std::holds_alternative<std::monostate>(v_); }
  bool is_text() const { return std::holds_alternative<std::string>(v_); }
  bool is_bool() const { return std::holds_alternative<bool>(v_); }
  bool is_int() const { return std::holds_alternative<std::int64_t>(v_); }
  bool is_float() const { return std::holds_alternative<double>(v_); }
  bool is_list() const { return std::holds_alternative<List>(v_); }
  bool is_dict() const { return std::holds_alternative<XniDict>(v_); }

  // Each throws std::bad_variant_access when the value is of another kind.
  const std::string& text() const { return std::get<std::string>(v_); }
  bool boolean() const { return std::get<bool>(v_); }
  std::int64_t integer() const { return std::get<std::int64_t>(v_); }
  double real() const { return std::get<double>(v_); }
  const List& list() const { return std::get<List>(v_); }
  const XniDict& dict() const { return std::get<XniDict>(v_); }
  // A list of texts as plain texts (non-text items in their text form).
  std::vector<std::string> texts() const;

  const Stockage& stockage() const { return v_; }
  bool operator==(const XniValue& autre) const { return v_ == autre.v_; }

 private:
  Stockage v_;
};

inline XniDict::XniDict(std::initializer_list<Paire> paires) {
  for (const auto& p : paires) insert_or_assign(p.first, p.second);
}
inline std::size_t XniDict::size() const { return paires_.size(); }
inline bool XniDict::empty() const { return paires_.empty(); }
inline std::vector<XniDict::Paire>::const_iterator XniDict::begin() const { return paires_.begin(); }
inline std::vector<XniDict::Paire>::const_iterator XniDict::end() const { return paires_.end(); }

// Booleans of on/off options: est_faux is true only for a false word
// (0 false no off non faux, any case); est_vrai for any filled non-false value.
bool est_faux(const XniValue& texte);
bool est_vrai(const XniValue& texte);

// Text of a scalar value as the format stores it (true, 30, 30.0, 1e-05...).
std::string to_text(const XniValue& valeur);

class XniFile;

namespace xni {
struct Document;
struct Entry;
struct Section;
}  // namespace xni

// A live view of one section of a document, looked up by name at each call.
class SectionProxy {
 public:
  SectionProxy(XniFile& doc, std::string name) : _doc(&doc), name(std::move(name)) {}

  XniValue operator[](const std::string& key) const;
  XniValue get(const std::string& key, XniValue fallback = {}, bool raw = false) const;
  void set(const std::string& key, const XniValue& value);
  void erase(const std::string& key);
  bool contains(const std::string& key) const;
  std::vector<std::string> keys() const;
  std::size_t size() const;
  std::vector<std::pair<std::string, XniValue>> items(bool raw = false) const;
  std::string texte() const;

 private:
  XniFile* _doc;

 public:
  const std::string name;
};

// The .xni document in memory.
class XniFile {
 public:
  explicit XniFile(std::optional<std::string> path = std::nullopt, std::string encoding = "utf-8");
  ~XniFile();
  XniFile(XniFile&&) noexcept;
  XniFile& operator=(XniFile&&) noexcept;
  XniFile(const XniFile&) = delete;
  XniFile& operator=(const XniFile&) = delete;

  std::optional<std::string> path;
  std::string encoding;
  std::string newline = "\n";
  bool bom = false;
  bool trailing_newline = true;

  // Reading and writing.
  void read(const std::string& path, const std::string& encoding = "");
  void read_string(std::string_view text);
  std::string dumps() const;
  // Writes through a temporary file renamed over the target. new_file_mode
  // applies only when the target does not exist yet (default: 0666 less umask).
  void save(const std::string& path = "", const std::string& encoding = "",
            std::optional<unsigned> new_file_mode = std::nullopt);
  void write(const std::string& path = "", const std::string& encoding = "") { save(path, encoding); }

  // Sections and keys.
  std::vector<std::string> sections() const;
  bool has_section(const std::string& section) const;
  bool contains(const std::string& section) const { return has_section(section); }
  SectionProxy operator[](const std::string& section);
  SectionProxy add_section(const std::string& section);
  void remove_section(const std::string& section);
  std::vector<std::string> options(const std::string& section) const;
  bool has_option(const std::string& section, const std::string& key) const;
  void remove_option(const std::string& section, const std::string& key);
  // No fallback (std::nullopt): an absent section or key throws XniKeyError.
  // An absent XniValue is a valid fallback.
  XniValue get(const std::string& section, const std::string& key,
               const std::optional<XniValue>& fallback = std::nullopt, bool raw = false) const;
  std::vector<std::pair<std::string, XniValue>> items(const std::string& section, bool raw = false) const;

  // Typed reading; a fallback serves only an absent section or key.
  std::int64_t get_int(const std::string& section, const std::string& key,
                       std::optional<std::int64_t> fallback = std::nullopt) const;
  double get_float(const std::string& section, const std::string& key,
                   std::optional<double> fallback = std::nullopt) const;
  bool get_bool(const std::string& section, const std::string& key,
                std::optional<bool> fallback = std::nullopt) const;
  std::vector<std::string> get_list(const std::string& section, const std::string& key,
                                    std::optional<std::vector<std::string>> fallback = std::nullopt) const;
  XniDict get_dict(const std::string& section, const std::string& key,
                   std::optional<XniDict> fallback = std::nullopt) const;
  XniDict vars() const;
  // Section name to an XniValue holding the section's XniDict.
  XniDict to_dict(bool raw = false) const;

  // Changing values and comments.
  void set(const std::string& section, const std::string& key, const XniValue& value,
           const std::optional<std::string>& comment = std::nullopt);
  void set_value(const std::string& section, const std::string& key, const XniValue& value) {
    set(section, key, value);
  }
  XniValue get_value(const std::string& section, const std::string& key, XniValue default_value = {}) const;
  std::string get_comment(const std::string& section, const std::string& key) const;
  void set_comment(const std::string& section, const std::string& key,
                   const std::optional<std::string>& comment);
  // Diagnostic text: <XniFile path sections=[...]>.
  std::string texte_affichage() const;

  // Resolves ${...} references of text, in the context of section when given.
  std::string interpolate(std::string_view text,
                          const std::optional<std::string>& section = std::nullopt) const;

 private:
  using Pile = std::set<std::pair<std::optional<std::string>, std::optional<std::string>>>;
  struct Trouve;
  struct Budget;

  xni::Section& _section(const std::string& section) const;
  xni::Entry& _entry(const std::string& section, const std::string& key) const;
  xni::Section* _trouver(const std::string& section) const;
  xni::Entry* _trouver(const std::string& section, const std::string& key) const;
  // One value's resolution with a fresh budget of look-ups and produced text.
  std::string _interpolate_valeur(std::string_view text, const std::optional<std::string>& section,
                                  const Pile& pile) const;
  std::string _interpolate(std::string_view text, int depth, const std::optional<std::string>& section,
                           const Pile& pile, Budget& budget) const;
  Trouve _lookup(std::string_view ref, const std::optional<std::string>& section, const Pile& pile) const;
  std::optional<std::string> _vars_section() const;
  template <class T, class Conv>
  T _typed(const std::string& section, const std::string& key, const std::optional<T>& fallback, Conv conv,
           const char* label) const;
  XniValue _container(const std::string& section, const std::string& key, bool liste,
                      const char* label) const;
  void _verifier_ecrivable(const XniValue& value) const;

  std::unique_ptr<xni::Document> _doc;
};

// Text forms: the whole file text of a document, "<SectionProxy [name]>" for a view.
std::ostream& operator<<(std::ostream& os, const XniFile& doc);
std::ostream& operator<<(std::ostream& os, const SectionProxy& vue);

XniFile load(const std::string& path, const std::string& encoding = "utf-8");
XniFile loads(std::string_view text);

}  // namespace common3
