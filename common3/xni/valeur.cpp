// XniValue, XniDict, to_text and the on/off predicates.
#include "xni/texte.h"
#include "xni/unicode.h"
#include "xni_document.h"

namespace common3 {

// A line number of 0 adds no prefix to the message, though the field still keeps it.
XniError::XniError(const std::string& msg, std::optional<int> lineno)
    : std::runtime_error(lineno && *lineno != 0 ? "ligne " + std::to_string(*lineno) + " : " + msg : msg),
      lineno(lineno) {}

// Replacing a value keeps the key at its first position, so the dict stays in insertion order.
void XniDict::insert_or_assign(const std::string& cle, XniValue valeur) {
  for (auto& p : paires_) {
    if (p.first == cle) {
      p.second = std::move(valeur);
      return;
    }
  }
  paires_.emplace_back(cle, std::move(valeur));
}

// The pointer leads into the dict's own storage: do not keep it across a change. Null means
// absent.
const XniValue* XniDict::find(std::string_view cle) const {
  for (const auto& p : paires_) {
    if (p.first == cle) return &p.second;
  }
  return nullptr;
}

const XniValue& XniDict::at(std::string_view cle) const {
  if (const XniValue* v = find(cle)) return *v;
  throw XniKeyError("clé '" + std::string(cle) + "' absente");
}

std::vector<std::string> XniDict::keys() const {
  std::vector<std::string> r;
  for (const auto& p : paires_) r.push_back(p.first);
  return r;
}

// Pairs are compared in order, so the same keys inserted in another order make an unequal dict.
bool XniDict::operator==(const XniDict& autre) const { return paires_ == autre.paires_; }

XniValue::XniValue(const std::vector<std::string>& textes) {
  List l;
  l.reserve(textes.size());
  for (const auto& t : textes) l.emplace_back(t);
  v_ = std::move(l);
}

std::vector<std::string> XniValue::texts() const {
  std::vector<std::string> r;
  for (const auto& v : list()) r.push_back(to_text(v));
  return r;
}

namespace {

// Text form of a list or dict inside a scalar context: Python-like, never a false word.
std::string texte_conteneur(const XniValue& v) {
  // Only texts are quoted, which tells the text '1' from the number 1: such a list reads ['1', 1].
  // Nested containers come back here through to_text.
  auto element = [](const XniValue& e) { return e.is_text() ? xni::forme_citee(e.text()) : to_text(e); };
  std::string r;
  if (v.is_list()) {
    r = "[";
    for (std::size_t i = 0; i < v.list().size(); ++i) r += (i ? ", " : "") + element(v.list()[i]);
    return r + "]";
  }
  r = "{";
  bool premier = true;
  for (const auto& [k, e] : v.dict()) {
    r += (premier ? "" : ", ") + xni::forme_citee(k) + ": " + element(e);
    premier = false;
  }
  return r + "}";
}

// False, zero and empty containers become the empty text, unlike in to_text, which gives "false"
// or "0" for the first two. Empty text is not a false word, so for these est_vrai and est_faux
// both answer false.
std::string texte_predicat(const XniValue& v) {
  if (v.is_absent()) return "";
  if (v.is_bool()) return v.boolean() ? "true" : "";
  if (v.is_int()) return v.integer() == 0 ? "" : to_text(v);
  if (v.is_float()) return v.real() == 0.0 ? "" : to_text(v);
  if (v.is_list()) return v.list().empty() ? "" : texte_conteneur(v);
  if (v.is_dict()) return v.dict().empty() ? "" : texte_conteneur(v);
  return v.text();
}

}  // namespace

std::string to_text(const XniValue& valeur) {
  struct Visiteur {
    // The containers' form needs the whole XniValue, not just the alternative visited.
    const XniValue& v;
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(std::int64_t n) const { return std::to_string(n); }
    std::string operator()(double d) const { return xni::texte_reel(d); }
    std::string operator()(const XniValue::List&) const { return texte_conteneur(v); }
    std::string operator()(const XniDict&) const { return texte_conteneur(v); }
  };
  return std::visit(Visiteur{valeur}, valeur.stockage());
}

bool est_faux(const XniValue& texte) {
  return xni::est_mot_faux(xni::minuscules(xni::trim(texte_predicat(texte))));
}

// Whatever is neither blank nor a false word counts as true: "abc" is true, " Off " is not.
bool est_vrai(const XniValue& texte) {
  if (xni::trim(texte_predicat(texte)).empty()) return false;
  return !est_faux(texte);
}

}  // namespace common3
