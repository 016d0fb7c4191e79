#include "xni/noeuds.h"

#include <deque>
#include <map>

#include "xni/texte.h"
#include "xni/unicode.h"

namespace common3::xni {

bool Raw::is_comment() const {
  std::string_view s = ltrim(raw);
  return !s.empty() && (s.front() == '#' || s.front() == ';');
}

namespace {

// A comment read right after "=" has no blank of its own: written after a value, it needs one, or it
// would read back as part of the value.
std::string apres_valeur(const std::string& comment) {
  if (comment.empty() || est_blanc(comment.front())) return comment;
  return " " + comment;
}

}  // namespace

std::string Item::render(const std::string& item_indent) const {
  if (raw) return *raw;
  std::string v = format_value(value, quote, false, !comment.empty());
  if (key) v = *key + " = " + v;
  return std::string(rtrim(item_indent + "- " + v)) + comment;
}

Entry::Entry(std::string key, std::string indent, std::string sep, std::string comment)
    : key(std::move(key)), indent(std::move(indent)), sep(std::move(sep)), comment(std::move(comment)) {}

XniValue Entry::plain_value() const {
  if (kind == Kind::scalar) return value;
  if (kind == Kind::list) {
    XniValue::List l;
    for (const auto& n : items) {
      if (const auto* it = std::get_if<Item>(&n)) l.emplace_back(it->value);
    }
    return l;
  }
  XniDict d;
  for (const auto& n : items) {
    if (const auto* it = std::get_if<Item>(&n)) d.insert_or_assign(it->key.value_or(""), it->value);
  }
  return d;
}

void Entry::_reset(Kind k) {
  kind = k;
  value.clear();
  quote.reset();
  raw_lines.reset();
  header_raw.reset();
  close_raw.reset();
  item_indent.reset();
  items.clear();
  inline_ = false;
}

void Entry::set_scalar(const std::string& text) {
  if (kind != Kind::scalar) _reset(Kind::scalar);
  if (raw_lines && text == value) return;
  value = text;
  raw_lines.reset();
}

void Entry::set_container(Kind k,
                          const std::vector<std::pair<std::optional<std::string>, std::string>>& values) {
  if (k != kind) _reset(k);
  // Old elements grouped by value (list) or key (dict), each group in file order.
  std::map<std::string, std::deque<Item>> pool;
  for (const auto& n : items) {
    if (const auto* it = std::get_if<Item>(&n)) {
      pool[k == Kind::list ? it->value : it->key.value_or("")].push_back(*it);
    }
  }
  std::vector<Item> nouveaux;
  for (const auto& [cle, texte] : values) {
    auto& groupe = pool[k == Kind::list ? texte : cle.value_or("")];
    if (groupe.empty()) {
      nouveaux.push_back(
          Item{texte, k == Kind::dict ? cle.value_or("") : std::optional<std::string>{}, {}, {}, {}});
      continue;
    }
    Item ancien = std::move(groupe.front());
    groupe.pop_front();
    if (k == Kind::dict && ancien.value != texte) {
      ancien = Item{texte, cle.value_or(""), ancien.quote, ancien.comment, std::nullopt};
    }
    nouveaux.push_back(std::move(ancien));
  }
  std::vector<ItemNode> fusion;
  std::size_t suivant_nouveau = 0;
  for (auto& n : items) {
    if (std::holds_alternative<Raw>(n)) {
      fusion.push_back(std::move(n));
    } else if (suivant_nouveau < nouveaux.size()) {
      fusion.emplace_back(std::move(nouveaux[suivant_nouveau++]));
    }
  }
  std::size_t pos = fusion.size();
  for (std::size_t i = fusion.size(); i > 0; --i) {
    if (std::holds_alternative<Item>(fusion[i - 1])) {
      pos = i;
      break;
    }
  }
  for (; suivant_nouveau < nouveaux.size(); ++suivant_nouveau, ++pos) {
    fusion.emplace(fusion.begin() + static_cast<std::ptrdiff_t>(pos), std::move(nouveaux[suivant_nouveau]));
  }
  items = std::move(fusion);
  if (inline_ && !values.empty()) {
    inline_ = false;
    header_raw.reset();
  }
}

void Entry::set_comment(const std::optional<std::string>& text) {
  comment = format_comment(text);
  raw_lines.reset();
  header_raw.reset();
}

std::vector<std::string> Entry::render() const {
  const std::string head = indent + key + sep;
  if (kind == Kind::scalar) {
    if (raw_lines) return *raw_lines;
    return {head + format_value(value, quote, true, !comment.empty()) + apres_valeur(comment)};
  }
  const char* ouvrant = kind == Kind::list ? "[" : "{";
  const char* fermant = kind == Kind::list ? "]" : "}";
  if (inline_) return {header_raw ? *header_raw : head + ouvrant + fermant + apres_valeur(comment)};
  std::vector<std::string> lignes;
  lignes.push_back(header_raw ? *header_raw : head + ouvrant + apres_valeur(comment));
  const std::string ii =
      item_indent ? *item_indent : indent + (indent.find('\t') != std::string::npos ? "\t" : "    ");
  for (const auto& n : items) {
    if (const auto* it = std::get_if<Item>(&n)) {
      lignes.push_back(it->render(ii));
    } else {
      lignes.push_back(std::get<Raw>(n).raw);
    }
  }
  lignes.push_back(close_raw ? *close_raw : indent + fermant);
  return lignes;
}

Entry* Section::find(const std::string& key) const {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : it->second;
}

int Section::last_entry_index() const {
  for (std::size_t i = body.size(); i > 0; --i) {
    if (std::holds_alternative<std::unique_ptr<Entry>>(body[i - 1])) return static_cast<int>(i - 1);
  }
  return -1;
}

std::vector<Raw> Section::take_trailing_comments() {
  for (std::size_t i = static_cast<std::size_t>(last_entry_index() + 1); i < body.size(); ++i) {
    if (std::get<Raw>(body[i]).is_comment()) {
      std::vector<Raw> r;
      for (std::size_t j = i; j < body.size(); ++j) r.push_back(std::move(std::get<Raw>(body[j])));
      body.erase(body.begin() + static_cast<std::ptrdiff_t>(i), body.end());
      return r;
    }
  }
  return {};
}

void Section::append(std::unique_ptr<Entry> e) {
  Entry* p = e.get();
  body.emplace_back(std::move(e));
  if (!index_.contains(p->key)) ordre_.push_back(p);
  index_[p->key] = p;
}

Entry& Section::new_entry(const std::string& key) {
  int idx = last_entry_index();
  auto e = std::make_unique<Entry>(key);
  if (idx >= 0) {
    const Entry& modele = *std::get<std::unique_ptr<Entry>>(body[static_cast<std::size_t>(idx)]);
    e->indent = modele.indent;
    e->sep = modele.sep;
  } else {
    for (std::size_t i = body.size(); i > 0; --i) {
      if (!est_vide_ou_espaces(std::get<Raw>(body[i - 1]).raw)) {
        idx = static_cast<int>(i - 1);
        break;
      }
    }
  }
  Entry* p = e.get();
  body.emplace(body.begin() + (idx + 1), std::move(e));
  ordre_.push_back(p);
  index_[key] = p;
  return *p;
}

void Section::remove(const std::string& key) {
  Entry* p = index_.at(key);
  index_.erase(key);
  std::erase(ordre_, p);
  std::erase_if(body, [p](const BodyNode& n) {
    const auto* e = std::get_if<std::unique_ptr<Entry>>(&n);
    return e && e->get() == p;
  });
}

void Section::remove_entries() {
  std::erase_if(body, [](const BodyNode& n) { return std::holds_alternative<std::unique_ptr<Entry>>(n); });
  ordre_.clear();
  index_.clear();
}

std::vector<std::string> Section::render() const {
  std::vector<std::string> lignes;
  for (const auto& r : leading) lignes.push_back(r.raw);
  if (name != DEFAULT_SECTION) lignes.push_back(header_raw ? *header_raw : "[" + name + "]");
  for (const auto& n : body) {
    if (const auto* e = std::get_if<std::unique_ptr<Entry>>(&n)) {
      for (auto& l : (*e)->render()) lignes.push_back(std::move(l));
    } else {
      lignes.push_back(std::get<Raw>(n).raw);
    }
  }
  return lignes;
}

Document::Document() { add(std::make_unique<Section>(DEFAULT_SECTION)); }

Section* Document::find(const std::string& name) const {
  auto it = index.find(name);
  return it == index.end() ? nullptr : it->second;
}

Section& Document::add(std::unique_ptr<Section> s) {
  Section* p = s.get();
  index[p->name] = p;
  ordre.push_back(std::move(s));
  return *p;
}

void Document::remove(const std::string& name) {
  Section* p = index.at(name);
  index.erase(name);
  std::erase_if(ordre, [p](const std::unique_ptr<Section>& s) { return s.get() == p; });
}

}  // namespace common3::xni
