// The address QR dialog on a real frame: one address or several, the code of the chosen one, copying it
// and opening it; the sizes of the drawn codes.
#include "images/qr_dialogue.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <stdexcept>

#include "essai/essai_ui.h"
#include "images/qr.h"
#include "possession.h"
#include "texte_ui.h"

namespace qw::fenetre {
namespace {

using namespace common3::ui::essai;
using common3::ui::utf8;
using common3::ui::wx;

// The codes are black and white, so one channel is enough.
bool noir(const wxImage& image, int x, int y) { return image.GetRed(x, y) < 128; }

// Collects the direct children of type T, in the order they were created; grandchildren are not
// searched.
template <class T>
std::vector<T*> enfants(wxWindow& w) {
  std::vector<T*> liste;
  for (auto* e : w.GetChildren())
    if (auto* t = dynamic_cast<T*>(e)) liste.push_back(t);
  return liste;
}

// Gives each test a visible frame to serve as parent. The dialogs live on the stack of the test
// body, so they are destroyed before TearDown destroys the frame that is their parent.
class Qr : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer();
    cadre = common3::ui::cree<wxFrame>(nullptr, wxID_ANY, wx("essai"), wxDefaultPosition, wxSize(600, 400));
    cadre->Show();
  }
  void TearDown() override { cadre->Destroy(); }
  // The size test has to come first: std::equal takes its length from the first image alone and
  // would read past the end of a smaller second one. Alpha is not compared.
  static bool meme_image(const wxBitmap& a, const wxBitmap& b) {
    const wxImage ia = a.ConvertToImage(), ib = b.ConvertToImage();
    return ia.GetSize() == ib.GetSize() &&
           std::equal(ia.GetData(), ia.GetData() + ia.GetWidth() * ia.GetHeight() * 3, ib.GetData());
  }
  // Sends the click as an event processed on the spot, so its effects can be checked on the next
  // line without running an event loop.
  void presser(wxButton* b) {
    wxCommandEvent evt(wxEVT_BUTTON, b->GetId());
    evt.SetEventObject(b);
    b->ProcessWindowEvent(evt);
  }
  // Finds the button by its visible label, which makes the wording part of what is tested; null
  // when no button carries it.
  wxButton* copie(DialogueQR& d) {
    for (auto* b : enfants<wxButton>(d))
      if (utf8(b->GetLabel()) == "Copier l'adresse") return b;
    return nullptr;
  }
  wxFrame* cadre = nullptr;
  // The address-opening test reads the requests made to the desktop from here.
  BureauRemplace bureau;
};

TEST_F(Qr, TaillesDuCode) {
  const struct {
    std::string texte;
    int cote, marge, attendu;
  } cas[] = {
      {"http://192.168.1.20/", 360, 4, 330},  // 25 modules: 33 across, 10 pixels each
      {"qoviweb", 21, 0, 21},                 // 21 modules, one pixel each
      {"qoviweb", 16, 1, 23},                 // smaller than the modules across: one pixel each
  };
  // The expected side is modules across times pixels per module, for instance (25 + 2 × 4) × 10 =
  // 330.
  for (const auto& c : cas)
    EXPECT_EQ(bitmap_qr(c.texte, c.cote, c.marge).GetSize(), wxSize(c.attendu, c.attendu));
  EXPECT_EQ(bitmap_qr("http://192.168.1.20/").GetSize(), wxSize(330, 330));  // the defaults
  const wxImage image = bitmap_qr("http://192.168.1.20/").ConvertToImage();
  // The margin is 4 modules of 10 pixels, so pixel 39 is its last one and 40 belongs to the code.
  EXPECT_FALSE(noir(image, 39, 39));  // a white band of 40 pixels
  EXPECT_TRUE(noir(image, 40, 40));   // the finder pattern's corner
  const wxImage sans_marge = bitmap_qr("qoviweb", 21, 0).ConvertToImage();
  // With no margin the finder pattern starts at the very first pixel.
  EXPECT_TRUE(noir(sans_marge, 0, 0));
  // 4000 bytes exceed what the largest QR version holds at level M, so the encoder returns null
  // and bitmap_qr throws.
  EXPECT_THROW(bitmap_qr(std::string(4000, 'x')), std::runtime_error);
}

TEST_F(Qr, UneAdresse) {
  DialogueQR d(cadre, "qoviweb", {"http://192.168.1.20/"});
  EXPECT_EQ(utf8(d.GetTitle()), "qoviweb - QR code de l'adresse");
  EXPECT_TRUE(enfants<wxRadioButton>(d).empty());
  // Stays false when no label shows the address, so the final check covers both its presence and
  // its bold font.
  bool adresse_en_gras = false;
  for (auto* t : enfants<wxStaticText>(d))
    if (utf8(t->GetLabel()) == "http://192.168.1.20/")
      adresse_en_gras = t->GetFont().GetWeight() == wxFONTWEIGHT_BOLD;
  EXPECT_TRUE(adresse_en_gras);
  EXPECT_TRUE(meme_image(d.image->GetBitmap(), bitmap_qr("http://192.168.1.20/")));
  presser(copie(d));
  EXPECT_EQ(presse_papiers(), "http://192.168.1.20/");
  d.Show();
  capturer(&d, "qoviweb", "qr_une_adresse");
}

// The loopback address alone says that this PC has no network; a real address says nothing of it.
TEST_F(Qr, SansReseauLeDit) {
  // The port variant checks that the loopback test looks at the start of the host and not at the
  // whole address.
  const struct {
    std::vector<std::string> adresses;
    bool alerte;
  } cas[] = {
      {{"http://127.0.0.1/"}, true},
      {{"http://127.0.0.1:8099/"}, true},
      {{"http://192.168.1.20/"}, false},
  };
  for (const auto& c : cas) {
    DialogueQR d(cadre, "qoviweb", c.adresses);
    auto* alerte = d.FindWindow(wx("AlerteSansReseau"));
    ASSERT_EQ(alerte != nullptr, c.alerte) << c.adresses.front();
    if (!alerte) continue;
    EXPECT_TRUE(utf8(alerte->GetLabel()).starts_with("Ce PC n'est relié à aucun réseau"));
    d.Show();
    // The warning must lie within the dialog's width and be at least as wide as its text needs,
    // otherwise it would be cut.
    EXPECT_LE(alerte->GetRect().GetRight(), d.GetClientSize().x);
    EXPECT_GE(alerte->GetSize().x, alerte->GetBestSize().x);
    capturer(&d, "qoviweb", "qr_sans_reseau");
  }
}

TEST_F(Qr, TroisAdressesLaTroisiemeChoisie) {
  const std::vector<std::string> adresses = {"http://10.0.0.2:8080/", "http://192.168.1.20:8080/",
                                             "http://172.16.0.9:8080/"};
  DialogueQR d(cadre, "qoviweb", adresses);
  const auto radios = enfants<wxRadioButton>(d);
  ASSERT_EQ(radios.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(utf8(radios[i]->GetLabel()), adresses[i]);
  // Selected without any call from the dialog, as the first button of its group, in agreement with
  // the initial index 0.
  EXPECT_TRUE(radios[0]->GetValue());
  EXPECT_EQ(d.adresse(), adresses[0]);
  // Kept to verify below that choosing another address does not resize the window.
  const wxSize taille = d.GetSize();

  // SetValue changes the button without sending an event, so the choice event is built and sent by
  // hand.
  radios[2]->SetValue(true);
  wxCommandEvent choix(wxEVT_RADIOBUTTON, radios[2]->GetId());
  choix.SetEventObject(radios[2]);
  radios[2]->ProcessWindowEvent(choix);
  EXPECT_EQ(d.choisie, 2);
  // Compared with a fresh drawing of the third address, which shows that picture and index moved
  // together.
  EXPECT_TRUE(meme_image(d.image->GetBitmap(), bitmap_qr(adresses[2])));
  EXPECT_EQ(d.GetSize(), taille);
  presser(copie(d));
  // Copying follows the chosen address, not the first one.
  EXPECT_EQ(presse_papiers(), adresses[2]);
  wxMouseEvent clic(wxEVT_LEFT_UP);
  clic.SetEventObject(d.image);
  // The click handler is bound on the bitmap control itself, so the event goes there and not to
  // the dialog.
  d.image->ProcessWindowEvent(clic);
  ASSERT_FALSE(bureau->demandes.empty());
  EXPECT_EQ(bureau->demandes.back().quoi, "adresse");
  EXPECT_EQ(bureau->demandes.back().arguments, std::vector<std::string>{adresses[2]});
  d.Show();
  capturer(&d, "qoviweb", "qr_trois_adresses");
}

TEST_F(Qr, FermerEstLAnnulation) {
  DialogueQR d(cadre, "qoviweb", {"http://192.168.1.20/"});
  // Looked up by identifier, since wxID_CANCEL is what makes the button and the Escape key close
  // the dialog.
  auto* fermer = dynamic_cast<wxButton*>(d.FindWindow(wxID_CANCEL));
  ASSERT_NE(fermer, nullptr);
  EXPECT_EQ(utf8(fermer->GetLabel()), "Fermer");
}

TEST_F(Qr, SansAdresseRefuse) { EXPECT_THROW(DialogueQR(cadre, "qoviweb", {}), std::invalid_argument); }

}  // namespace
}  // namespace qw::fenetre
