// The bar of rule models above an event's assignment rules, while they are edited: a model (built in or
// the arbiter's own, kept in regles.xni) applied to the event's tournaments replaces the typed rules; the
// typed rules are saved as a model that names the tournaments by rank.
#pragma once

#include <wx/panel.h>

#include <memory>
#include <string>
#include <vector>

#include "evenement/hote.h"
#include "rule_templates/rule_templates.h"
#include "template_bar/barre_modeles.h"

class wxButton;

namespace common3::ui {
class EvenementPage;
}

namespace qovi::forms {

class BarreRegles : public wxPanel, public common3::ui::SuiviEvenement {
 public:
  // `frame`: the main window, whose status bar shows the bar's confirmations.
  BarreRegles(wxWindow* parent, common3::ui::EvenementPage& page, wxWindow* frame);

  // A loaded or saved event: the models are read again (another event may have saved one).
  void changer_evenement(const common3::Evenement& ev) override;

  // The event's tournaments as the page now lists them: (short name, file).
  db::rule_templates::Tournois tournois() const;
  // The chosen model applied: the rules field replaced (after a question when it held other rules), the
  // lines that found no tournament or several told.
  void appliquer();

  common3::ui::EvenementPage& page;
  std::unique_ptr<template_bar::BarreModeles<db::rule_templates::Modele>> barre;
  wxButton* bt_appliquer = nullptr;
};

}  // namespace qovi::forms
