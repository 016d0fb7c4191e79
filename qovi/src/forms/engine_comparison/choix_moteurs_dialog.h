// The engines to compare, one check box each: the last choice checked again (every engine the first
// time), and "Comparer" enabled only once enough engines are checked and nothing else forbids it. The
// caller passes the earlier choice and keeps the new one; a derived dialog adds its own settings under the
// engines through `_supplement` and `_probleme`.
#pragma once

#include <wx/dialog.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

class wxCheckBox;
class wxSizer;
class wxStaticText;

namespace qovi::forms {

class ChoixMoteursDialog : public wxDialog {
 public:
  using Noms = std::vector<std::string>;

  ChoixMoteursDialog(wxWindow* parent, const std::string& titre, const std::string& texte, const Noms& noms,
                     const std::optional<Noms>& precedents, int minimum = 1);

  // The checked names, in the order of `noms`.
  Noms choisis() const;
  // The warning and the state of "Comparer" after any change.
  void _maj();

  std::vector<std::pair<std::string, wxCheckBox*>> cases;
  int minimum = 1;
  wxStaticText* alerte = nullptr;

 protected:
  // For a derived dialog, whose hooks must be complete when the window is built: it stores what they
  // need, then calls `construire` at the end of its own constructor.
  struct Differe {};
  ChoixMoteursDialog(Differe, wxWindow* parent, const std::string& titre, std::string texte, Noms noms,
                     std::optional<Noms> precedents, int minimum = 1);
  void construire();

  // Extra settings under the engines, created as controls of the dialog; none by default.
  virtual wxSizer* _supplement() { return nullptr; }
  // What forbids confirming although enough engines are checked; "" when nothing does.
  virtual std::string _probleme() { return ""; }

 private:
  std::string texte_;
  Noms noms_;
  std::optional<Noms> precedents_;
};

}  // namespace qovi::forms
