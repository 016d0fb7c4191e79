/*
 * Keeps a parsed file as a tree of sections and entries that can be queried, changed and written
 * back. Reading goes from bytes through decoder to read_string, which builds a new tree and notes
 * the byte-order mark, newline style and final newline; dumps joins the rendered lines and applies
 * those three again, and save encodes the result. set refuses names, texts and comments holding
 * characters that the written line could not carry. SectionProxy holds a document pointer and a
 * section name and forwards its calls, so the XniFile must outlive it.
 */
#include "xni_document.h"

#include "xni/fichier.h"
#include "xni/lecteur.h"
#include "xni/noeuds.h"
#include "xni/texte.h"
#include "xni/unicode.h"

namespace common3 {

using xni::forme_citee;

namespace {

std::string absente(const std::string& section) { return "section [" + section + "] absente"; }

std::string cle_absente(const std::string& section, const std::string& key) {
  return "clé '" + key + "' absente de [" + section + "]";
}

// A line break that the reader would take for the end of a line but that a
// value cannot carry through a write (only LF can, in a quoted value).
bool a_fin_de_ligne_non_lf(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    xni::CodePoint c = xni::suivant(s, i);
    if (c != '\n' && xni::est_fin_de_ligne(c)) return true;
  }
  return false;
}

void verifier_texte(const std::string& texte) {
  if (a_fin_de_ligne_non_lf(texte)) {
    throw XniError("fin de ligne autre que LF interdite dans une valeur : " + forme_citee(texte));
  }
}

// A dict key comes back from its item line only when nothing in it can cut
// the line, start a comment or open a quoted stretch.
bool cle_de_dict_relisible(const std::string& cle) {
  if (cle.find_first_of("=#") != std::string::npos || xni::contient_fin_de_ligne(cle)) return false;
  if (xni::trim(cle).size() != cle.size()) return false;
  for (std::size_t i = 0; i < cle.size(); ++i) {
    // The same rule as in balayer: d'après passes, 'a' between quotes does not. The case of a
    // quote after '=' is already excluded by the first test.
    if (xni::est_quote(cle[i]) && (i == 0 || xni::est_blanc(cle[i - 1]))) return false;
  }
  return true;
}

bool cle_valide(const std::string& key) {
  if (key.empty() || key.find('=') != std::string::npos || xni::contient_fin_de_ligne(key)) return false;
  if (xni::trim(key).size() != key.size()) return false;
  // On the first line of a file the reader takes a leading U+FEFF for the byte-order mark.
  if (key.starts_with("\xEF\xBB\xBF")) return false;
  return key.front() != '#' && key.front() != ';' && key.front() != '[';
}

// A comment is written after its value on the same line: a line break in it
// would write further lines, even keys or sections, into the file.
void verifier_commentaire(const std::optional<std::string>& comment) {
  if (comment && xni::contient_fin_de_ligne(*comment)) {
    throw XniError("commentaire invalide : " + forme_citee(*comment));
  }
}

bool nom_de_section_valide(const std::string& name) {
  // A ']' inside the name would look like the end of the header. Outer white space is refused, not
  // trimmed off, so the name stored is the one asked for.
  if (name.find(']') != std::string::npos || xni::contient_fin_de_ligne(name)) return false;
  return !xni::trim(name).empty() && xni::trim(name).size() == name.size();
}

// First entry in file order other than sauf, or null; set passes the entry it has just created,
// which must not serve as its own model.
const xni::Entry* premiere_cle(const xni::Document& doc, const xni::Entry* sauf) {
  for (const auto& section : doc.ordre) {
    for (const xni::Entry* e : section->entries()) {
      if (e != sauf) return e;
    }
  }
  return nullptr;
}

}  // namespace

// ---- construction, reading, writing ----

XniFile::XniFile(std::optional<std::string> path_, std::string encoding_)
    : encoding(std::move(encoding_)), _doc(std::make_unique<xni::Document>()) {
  if (path_) read(*path_, encoding);
}

// Defaulted here, where xni::Document is a complete type, as deleting through _doc needs. A
// moved-from XniFile has a null _doc and can be used again only after a read or an assignment.
XniFile::~XniFile() = default;
XniFile::XniFile(XniFile&&) noexcept = default;
XniFile& XniFile::operator=(XniFile&&) noexcept = default;

void XniFile::read(const std::string& path_, const std::string& encoding_) {
  const std::string enc = encoding_.empty() ? encoding : encoding_;
  const std::string texte = xni::decoder(xni::lire_octets(path_), enc);
  read_string(texte);
  // Set only after reading, decoding and parsing succeed, so a failed read leaves path and
  // encoding as they were.
  path = path_;
  encoding = enc;
}

void XniFile::read_string(std::string_view text) {
  // The old tree goes before parsing starts, so nothing of it mixes with the new text and nothing
  // of it returns if parse throws. Entry pointers obtained earlier die with it.
  _doc = std::make_unique<xni::Document>();
  static constexpr std::string_view BOM = "\xEF\xBB\xBF";
  bom = text.starts_with(BOM);
  if (bom) text.remove_prefix(BOM.size());
  // One CRLF anywhere selects CRLF for the whole output: "a\r\nb\n" is written back with two CRLF.
  // A file using lone CR is written with LF.
  newline = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
  // Empty text counts as ending with a newline, so lines added later get a final one.
  trailing_newline = text.empty() || text.back() == '\n' || text.back() == '\r';
  xni::parse(*_doc, xni::decouper_lignes(text));
}

std::string XniFile::dumps() const {
  std::string texte;
  // Tells whether a line was written at all; texte.empty() would not do, since a first line that
  // is itself empty must still be followed by a newline.
  bool une_ligne = false;
  for (const auto& s : _doc->ordre) {
    for (const auto& l : s->render()) {
      if (une_ligne) texte += '\n';
      texte += l;
      une_ligne = true;
    }
  }
  if (trailing_newline && une_ligne) texte += '\n';
  if (newline != "\n") {
    std::string r;
    for (char c : texte) {
      if (c == '\n')
        r += newline;
      else
        r += c;
    }
    texte = std::move(r);
  }
  return bom ? "\xEF\xBB\xBF" + texte : texte;
}

void XniFile::save(const std::string& path_, const std::string& encoding_,
                   std::optional<unsigned> new_file_mode) {
  const std::string cible = path_.empty() ? path.value_or("") : path_;
  if (cible.empty()) throw XniError("aucun chemin de fichier");
  // Rendering and encoding finish before the target is touched, so a value that cannot be written
  // or encoded leaves the existing file alone. An encoding given here serves this call only,
  // whereas the path is remembered for the next save.
  const std::string octets = xni::encoder(dumps(), encoding_.empty() ? encoding : encoding_);
  xni::remplacer_fichier(cible, octets, new_file_mode);
  path = cible;
}

std::ostream& operator<<(std::ostream& os, const XniFile& doc) { return os << doc.dumps(); }

std::ostream& operator<<(std::ostream& os, const SectionProxy& vue) { return os << vue.texte(); }

XniFile load(const std::string& path, const std::string& encoding) { return XniFile(path, encoding); }

XniFile loads(std::string_view text) {
  XniFile f;
  f.read_string(text);
  return f;
}

// ---- sections and keys ----

xni::Section* XniFile::_trouver(const std::string& section) const { return _doc->find(section); }

xni::Entry* XniFile::_trouver(const std::string& section, const std::string& key) const {
  xni::Section* s = _trouver(section);
  return s ? s->find(key) : nullptr;
}

xni::Section& XniFile::_section(const std::string& section) const {
  if (xni::Section* s = _trouver(section)) return *s;
  throw XniKeyError(absente(section));
}

xni::Entry& XniFile::_entry(const std::string& section, const std::string& key) const {
  if (xni::Entry* e = _trouver(section, key)) return *e;
  throw XniKeyError(cle_absente(section, key));
}

std::vector<std::string> XniFile::sections() const {
  std::vector<std::string> r;
  for (const auto& s : _doc->ordre) {
    // The default section is listed only once it has keys; named sections are listed even when
    // empty.
    if (s->name != DEFAULT_SECTION || !s->entries().empty()) r.push_back(s->name);
  }
  return r;
}

bool XniFile::has_section(const std::string& section) const { return _trouver(section) != nullptr; }

SectionProxy XniFile::operator[](const std::string& section) {
  _section(section);
  return SectionProxy(*this, section);
}

SectionProxy XniFile::add_section(const std::string& section) {
  if (has_section(section)) throw XniError("section [" + section + "] déjà présente");
  if (!nom_de_section_valide(section)) throw XniError("nom de section invalide : " + forme_citee(section));
  // Relies on ordre holding at least one section. A blank line is to separate the new header from
  // what precedes it, unless the document is still empty or already ends with a blank line.
  xni::Section& derniere = *_doc->ordre.back();
  const bool document_vide = derniere.name == DEFAULT_SECTION && derniere.body.empty();
  bool finit_par_blanc = false;
  if (!derniere.body.empty()) {
    const auto* r = std::get_if<xni::Raw>(&derniere.body.back());
    finit_par_blanc = r && xni::est_vide_ou_espaces(r->raw);
  }
  if (!document_vide && !finit_par_blanc) derniere.body.emplace_back(xni::Raw{""});
  _doc->add(std::make_unique<xni::Section>(section));
  return SectionProxy(*this, section);
}

void XniFile::remove_section(const std::string& section) {
  xni::Section& s = _section(section);
  if (section == DEFAULT_SECTION) {
    // The default section loses its keys but stays in the tree.
    s.remove_entries();
  } else {
    _doc->remove(section);
  }
}

std::vector<std::string> XniFile::options(const std::string& section) const {
  std::vector<std::string> r;
  for (const xni::Entry* e : _section(section).entries()) r.push_back(e->key);
  return r;
}

bool XniFile::has_option(const std::string& section, const std::string& key) const {
  return _trouver(section, key) != nullptr;
}

void XniFile::remove_option(const std::string& section, const std::string& key) {
  // Reports an absent section or key by throwing before anything is removed.
  _entry(section, key);
  _section(section).remove(key);
}

XniValue XniFile::get(const std::string& section, const std::string& key,
                      const std::optional<XniValue>& fallback, bool raw) const {
  const xni::Entry* e = _trouver(section, key);
  if (!e) {
    // The fallback covers a missing section as well as a missing key and is returned as it is,
    // without interpolation.
    if (fallback) return *fallback;
    throw XniKeyError(cle_absente(section, key));
  }
  XniValue v = e->plain_value();
  if (raw) return v;
  // Begins with the key being read; each item starts from this same stack. Dict keys are not
  // interpolated, only their values.
  const Pile pile{{section, key}};
  if (v.is_list()) {
    XniValue::List l;
    for (const auto& t : v.list()) l.emplace_back(_interpolate_valeur(t.text(), section, pile));
    return l;
  }
  if (v.is_dict()) {
    XniDict d;
    for (const auto& [k, t] : v.dict()) d.insert_or_assign(k, _interpolate_valeur(t.text(), section, pile));
    return d;
  }
  return _interpolate_valeur(v.text(), section, pile);
}

std::vector<std::pair<std::string, XniValue>> XniFile::items(const std::string& section, bool raw) const {
  std::vector<std::pair<std::string, XniValue>> r;
  for (const auto& k : options(section)) r.emplace_back(k, get(section, k, std::nullopt, raw));
  return r;
}

// ---- typed reading ----

template <class T, class Conv>
T XniFile::_typed(const std::string& section, const std::string& key, const std::optional<T>& fallback,
                  Conv conv, const char* label) const {
  // The fallback answers only for a missing key; a key whose text does not convert still throws.
  if (fallback && !has_option(section, key)) return *fallback;
  const XniValue v = get(section, key);
  if (!v.is_text()) throw XniError("[" + section + "] " + key + " n'est pas une valeur simple");
  // The condition tests that the optional holds something, so a converted 0 or false is returned
  // and not taken for a failure. The trim is needed because the converters refuse outer white
  // space.
  if (auto r = conv(xni::trim(v.text()))) return *r;
  throw XniError("[" + section + "] " + key + " : " + forme_citee(v.text()) + " n'est pas un " + label);
}

XniValue XniFile::_container(const std::string& section, const std::string& key, bool liste,
                             const char* label) const {
  XniValue v = get(section, key);
  if (liste ? !v.is_list() : !v.is_dict())
    throw XniError("[" + section + "] " + key + " n'est pas un " + label);
  return v;
}

std::int64_t XniFile::get_int(const std::string& section, const std::string& key,
                              std::optional<std::int64_t> fallback) const {
  return _typed(section, key, fallback, xni::en_entier, "entier");
}

double XniFile::get_float(const std::string& section, const std::string& key,
                          std::optional<double> fallback) const {
  return _typed(section, key, fallback, xni::en_nombre, "nombre");
}

bool XniFile::get_bool(const std::string& section, const std::string& key,
                       std::optional<bool> fallback) const {
  return _typed(section, key, fallback, xni::en_booleen, "booléen");
}

std::vector<std::string> XniFile::get_list(const std::string& section, const std::string& key,
                                           std::optional<std::vector<std::string>> fallback) const {
  if (fallback && !has_option(section, key)) return *fallback;
  return _container(section, key, true, "liste").texts();
}

XniDict XniFile::get_dict(const std::string& section, const std::string& key,
                          std::optional<XniDict> fallback) const {
  if (fallback && !has_option(section, key)) return *fallback;
  return _container(section, key, false, "dict").dict();
}

XniDict XniFile::vars() const {
  XniDict d;
  // When _vars_section gives nothing the result is an empty dict; otherwise the values come
  // interpolated from items.
  if (auto s = _vars_section()) {
    for (auto& [k, v] : items(*s)) d.insert_or_assign(k, std::move(v));
  }
  return d;
}

XniDict XniFile::to_dict(bool raw) const {
  XniDict r;
  for (const auto& s : sections()) {
    XniDict d;
    for (auto& [k, v] : items(s, raw)) d.insert_or_assign(k, std::move(v));
    r.insert_or_assign(s, std::move(d));
  }
  return r;
}

// ---- changing values and comments ----

void XniFile::_verifier_ecrivable(const XniValue& value) const {
  // Tests the text form, since that is what set stores. An LF passes, even in a list item.
  if (value.is_dict()) {
    for (const auto& [k, v] : value.dict()) {
      if (!cle_de_dict_relisible(k)) throw XniError("clé de dict invalide : " + forme_citee(k));
      verifier_texte(to_text(v));
    }
  } else if (value.is_list()) {
    for (const auto& v : value.list()) verifier_texte(to_text(v));
  } else {
    verifier_texte(to_text(value));
  }
}

void XniFile::set(const std::string& section, const std::string& key, const XniValue& value,
                  const std::optional<std::string>& comment) {
  // Both checks come before the section is created, so a refused value or comment changes nothing.
  _verifier_ecrivable(value);
  verifier_commentaire(comment);
  if (!has_section(section)) add_section(section);
  if (!cle_valide(key)) throw XniError("nom de clé invalide : " + forme_citee(key));
  xni::Section& s = _section(section);
  xni::Entry* e = s.find(key);
  if (!e) {
    // Must be read before new_entry, after which the section is no longer empty.
    const bool avait_des_cles = !s.entries().empty();
    e = &s.new_entry(key);
    // A file written "x=1" keeps that style in new or empty sections.
    if (!avait_des_cles) {
      if (const xni::Entry* modele = premiere_cle(*_doc, e)) e->sep = modele->sep;
    }
  }
  // Values are stored as text, so an integer 5 reads back as the text "5".
  if (value.is_dict()) {
    std::vector<std::pair<std::optional<std::string>, std::string>> paires;
    for (const auto& [k, v] : value.dict()) paires.emplace_back(k, to_text(v));
    e->set_container(xni::Kind::dict, paires);
  } else if (value.is_list()) {
    std::vector<std::pair<std::optional<std::string>, std::string>> elements;
    for (const auto& v : value.list()) elements.emplace_back(std::nullopt, to_text(v));
    e->set_container(xni::Kind::list, elements);
  } else {
    e->set_scalar(to_text(value));
  }
  // Without a comment argument this call is skipped; XniFile::set_comment, in contrast, hands
  // nullopt on to the entry.
  if (comment) e->set_comment(*comment);
}

XniValue XniFile::get_value(const std::string& section, const std::string& key,
                            XniValue default_value) const {
  // A fallback is always passed, so a missing key does not throw here.
  return get(section, key, std::move(default_value));
}

std::string XniFile::get_comment(const std::string& section, const std::string& key) const {
  std::string_view c = xni::trim(_entry(section, key).comment);
  while (!c.empty() && c.front() == '#') c.remove_prefix(1);
  // The second trim drops the blank left after the '#': "  ## note" gives "note".
  return std::string(xni::trim(c));
}

void XniFile::set_comment(const std::string& section, const std::string& key,
                          const std::optional<std::string>& comment) {
  xni::Entry& e = _entry(section, key);
  verifier_commentaire(comment);
  e.set_comment(comment);
}

std::string XniFile::texte_affichage() const {
  std::string noms;
  for (const auto& s : sections()) noms += (noms.empty() ? "" : ", ") + forme_citee(s);
  return "<XniFile " + path.value_or("") + " sections=[" + noms + "]>";
}

// ---- section view ----

XniValue SectionProxy::operator[](const std::string& key) const { return _doc->get(name, key); }

XniValue SectionProxy::get(const std::string& key, XniValue fallback, bool raw) const {
  return _doc->get(name, key, std::move(fallback), raw);
}

// Goes through XniFile::set, which creates the section again if it was removed after this view was
// made.
void SectionProxy::set(const std::string& key, const XniValue& value) { _doc->set(name, key, value); }

void SectionProxy::erase(const std::string& key) { _doc->remove_option(name, key); }

bool SectionProxy::contains(const std::string& key) const { return _doc->has_option(name, key); }

// Throws if the section has gone, while contains just answers false.
std::vector<std::string> SectionProxy::keys() const { return _doc->options(name); }

std::size_t SectionProxy::size() const { return keys().size(); }

std::vector<std::pair<std::string, XniValue>> SectionProxy::items(bool raw) const {
  return _doc->items(name, raw);
}

std::string SectionProxy::texte() const { return "<SectionProxy [" + name + "]>"; }

}  // namespace common3
