#include "xni/lecteur.h"

#include "xni/motif.h"
#include "xni/texte.h"
#include "xni/unicode.h"

namespace common3::xni {

const char* const ESPACE =
    "[\\t\\n\\x{0b}\\x{0c}\\r\\x{1c}-\\x{1f} \\x{85}\\x{a0}\\x{1680}\\x{2000}-\\x{200a}"
    "\\x{2028}\\x{2029}\\x{202f}\\x{205f}\\x{3000}]";

namespace {

using Lignes = std::vector<std::string>;

const Motif& section_re() {
  static const Motif m("^" + std::string(ESPACE) + "*\\[([^\\]]*)\\](.*)$");
  return m;
}

bool commence_par(std::string_view s, char c) { return !s.empty() && s.front() == c; }

bool blanc_ou_commentaire(std::string_view s) {
  return s.empty() || commence_par(s, '#') || commence_par(s, ';');
}

// Returns the index of the line after the closing line.
std::size_t parse_multiline(const Lignes& lines, std::size_t i, std::string_view vtext, Entry& e) {
  const char q = vtext.front();
  std::string valeur(vtext.substr(1));
  std::size_t j = i + 1;
  while (j < lines.size() && lines[j].find(q) == std::string::npos) {
    valeur += '\n';
    valeur += lines[j];
    ++j;
  }
  if (j == lines.size()) {
    throw XniError("chaîne non terminée pour '" + e.key + "' (quote " + q + " manquante)",
                   static_cast<int>(i + 1));
  }
  const std::size_t fin = lines[j].find(q);
  valeur += '\n';
  valeur += lines[j].substr(0, fin);
  auto [contenu, commentaire] = split_comment(std::string_view(lines[j]).substr(fin + 1));
  e.comment = commentaire;
  if (!trim(contenu).empty()) {
    throw XniError("texte inattendu après la chaîne : " + forme_citee(trim(contenu)),
                   static_cast<int>(j + 1));
  }
  e.value = std::move(valeur);
  e.quote = q;
  e.raw_lines = Lignes(lines.begin() + static_cast<std::ptrdiff_t>(i),
                       lines.begin() + static_cast<std::ptrdiff_t>(j + 1));
  return j + 1;
}

std::size_t parse_block(const Lignes& lines, std::size_t i, Entry& e) {
  const bool liste = e.kind == Kind::list;
  const std::string fermant = liste ? "]" : "}";
  const std::string nom = liste ? "la liste" : "le dict";
  const std::size_t debut = i;  // line number of the key line
  for (; i < lines.size(); ++i) {
    const std::string& ligne = lines[i];
    std::string_view s = trim(ligne);
    if (blanc_ou_commentaire(s)) {
      e.items.emplace_back(Raw{ligne});
      continue;
    }
    auto [contenu, commentaire] = split_comment(ligne);
    std::string_view t = trim(contenu);
    if (t == fermant) {
      e.close_raw = ligne;
      return i + 1;
    }
    if (!commence_par(t, '-')) {
      throw XniError("ligne invalide dans " + nom + " '" + e.key + "' (attendu '- ...' ou '" + fermant +
                         "') : " + forme_citee(s),
                     static_cast<int>(i + 1));
    }
    if (!e.item_indent) e.item_indent = indent_of(ligne);
    std::string_view texte = trim(t.substr(1));
    Item it{"", std::nullopt, std::nullopt, commentaire, ligne};
    if (liste) {
      std::tie(it.value, it.quote) = unquote(texte);
    } else {
      const std::size_t egal = texte.find('=');
      if (egal == std::string_view::npos) {
        throw XniError(
            "élément invalide dans le dict '" + e.key + "' (attendu '- cle = valeur') : " + forme_citee(s),
            static_cast<int>(i + 1));
      }
      it.key = std::string(trim(texte.substr(0, egal)));
      std::tie(it.value, it.quote) = unquote(trim(texte.substr(egal + 1)));
    }
    e.items.emplace_back(std::move(it));
  }
  throw XniError("'" + fermant + "' manquant pour " + nom + " '" + e.key + "'", static_cast<int>(debut));
}

Section& parse_header(Document& doc, Section& courante, const std::string& ligne, std::string_view s,
                      int numero) {
  auto m = section_re().chercher(ligne);
  if (!m || !trim(split_comment((*m)[2]).first).empty() || trim((*m)[1]).empty()) {
    throw XniError("en-tête de section invalide : " + forme_citee(s), numero);
  }
  std::string nom(trim((*m)[1]));
  if (doc.find(nom)) throw XniError("section [" + nom + "] en double", numero);
  auto section = std::make_unique<Section>(nom, ligne);
  if (!courante.name.empty() || !courante.entries().empty())
    section->leading = courante.take_trailing_comments();
  return doc.add(std::move(section));
}

std::size_t parse_key(const Lignes& lines, std::size_t i, Section& courante, std::string_view s) {
  const std::string& ligne = lines[i];
  const int numero = static_cast<int>(i + 1);
  const std::size_t egal = ligne.find('=');
  if (egal == std::string::npos)
    throw XniError("ligne invalide (attendu 'cle = valeur') : " + forme_citee(s), numero);
  std::string_view keypart = std::string_view(ligne).substr(0, egal);
  std::string_view rest = std::string_view(ligne).substr(egal + 1);
  std::string cle(trim(keypart));
  if (cle.empty()) throw XniError("clé vide", numero);
  if (courante.find(cle)) {
    throw XniError("clé '" + cle + "' en double dans [" + courante.name + "]", numero);
  }
  std::string_view vtext = ltrim(rest);
  std::string sep = std::string(keypart.substr(rtrim(keypart).size())) + "=" +
                    std::string(rest.substr(0, rest.size() - vtext.size()));
  auto e = std::make_unique<Entry>(cle, indent_of(ligne), sep);
  if (!vtext.empty() && est_quote(vtext.front()) && vtext.find(vtext.front(), 1) == std::string_view::npos) {
    i = parse_multiline(lines, i, vtext, *e);
  } else {
    auto [contenu, commentaire] = split_comment(vtext);
    e->comment = commentaire;
    std::string_view jeton = trim(contenu);
    if (jeton == "[" || jeton == "{" || jeton == "[]" || jeton == "{}") {
      e->kind = jeton.front() == '[' ? Kind::list : Kind::dict;
      e->header_raw = ligne;
      if (jeton.size() == 2) {
        e->inline_ = true;
        ++i;
      } else {
        i = parse_block(lines, i + 1, *e);
      }
    } else {
      std::tie(e->value, e->quote) = unquote(jeton);
      e->raw_lines = Lignes{ligne};
      ++i;
    }
  }
  courante.append(std::move(e));
  return i;
}

}  // namespace

void parse(Document& doc, const std::vector<std::string>& lines) {
  Section* courante = doc.ordre.front().get();
  std::size_t i = 0;
  while (i < lines.size()) {
    std::string_view s = trim(lines[i]);
    if (blanc_ou_commentaire(s)) {
      courante->body.emplace_back(Raw{lines[i]});
      ++i;
    } else if (commence_par(s, '[')) {
      courante = &parse_header(doc, *courante, lines[i], s, static_cast<int>(i + 1));
      ++i;
    } else {
      i = parse_key(lines, i, *courante, s);
    }
  }
}

}  // namespace common3::xni
