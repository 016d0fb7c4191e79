// Nodes of a document: each remembers the text it was read from and renders
// it unchanged until a change touches it; then it regenerates from its layout.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "xni_document.h"

namespace common3::xni {

// A blank or comment line, written back unchanged.
struct Raw {
  std::string raw;
  bool is_comment() const;
};

// One element of a list or dict block.
struct Item {
  std::string value;
  std::optional<std::string> key;
  std::optional<char> quote;
  std::string comment;
  std::optional<std::string> raw;

  std::string render(const std::string& item_indent) const;
};

using ItemNode = std::variant<Item, Raw>;

enum class Kind { scalar, list, dict };

// A key of a section: scalar, list or dict.
struct Entry {
  explicit Entry(std::string key, std::string indent = "", std::string sep = " = ", std::string comment = "");

  std::string key;
  std::string indent;
  std::string sep;
  std::string comment;
  Kind kind = Kind::scalar;
  std::string value;
  std::optional<char> quote;
  std::optional<std::vector<std::string>> raw_lines;
  std::vector<ItemNode> items;
  std::optional<std::string> header_raw;
  std::optional<std::string> close_raw;
  std::optional<std::string> item_indent;
  bool inline_ = false;

  XniValue plain_value() const;
  void _reset(Kind k);
  void set_scalar(const std::string& text);
  // Elements wanted, in order: (key, text) for a dict, (none, text) for a list.
  void set_container(Kind k, const std::vector<std::pair<std::optional<std::string>, std::string>>& values);
  void set_comment(const std::optional<std::string>& text);
  std::vector<std::string> render() const;
};

using BodyNode = std::variant<std::unique_ptr<Entry>, Raw>;

struct Section {
  explicit Section(std::string name, std::optional<std::string> header_raw = std::nullopt)
      : name(std::move(name)), header_raw(std::move(header_raw)) {}

  std::string name;
  std::optional<std::string> header_raw;
  std::vector<Raw> leading;
  std::vector<BodyNode> body;

  // The entries by key, in insertion order; same objects as in body.
  Entry* find(const std::string& key) const;
  const std::vector<Entry*>& entries() const { return ordre_; }

  int last_entry_index() const;
  std::vector<Raw> take_trailing_comments();
  void append(std::unique_ptr<Entry> e);
  Entry& new_entry(const std::string& key);
  void remove(const std::string& key);
  // Keeps the comment and blank lines of the body, drops every key.
  void remove_entries();
  std::vector<std::string> render() const;

 private:
  std::vector<Entry*> ordre_;
  std::unordered_map<std::string, Entry*> index_;
};

// The sections of a document, in text order, the implicit one first.
struct Document {
  Document();
  std::vector<std::unique_ptr<Section>> ordre;
  std::unordered_map<std::string, Section*> index;

  Section* find(const std::string& name) const;
  Section& add(std::unique_ptr<Section> s);
  void remove(const std::string& name);
};

}  // namespace common3::xni
