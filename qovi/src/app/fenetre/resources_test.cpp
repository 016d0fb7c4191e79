// Packed resources: folder before archive, images that do not decode, icon sizes, flags from tournament
// codes, the drawn die, the program icon, and one bitmap per key for the whole run.
#include "fenetre/resources.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/mstream.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <fstream>

#include "essai/essai_ui.h"
#include "inscriptions/lecture/classeur/classeur_essai.h"
#include "possession.h"
#include "texte_ui.h"

namespace qovi::app::resources {
namespace {

namespace fs = std::filesystem;
using namespace common3::ui;
using qovi::db::inscriptions::essai::ecrire_zip;

const wxColour ROUGE(200, 0, 0), BLEU(0, 0, 200), VERT(0, 150, 0);

// A PNG of one colour; with `damier`, (0, 0) black and (1, 0) white, as a sharp edge to look for.
std::string png(int largeur, int hauteur, const wxColour& c, bool damier = false) {
  wxImage img(largeur, hauteur);
  img.SetRGB(wxRect(0, 0, largeur, hauteur), c.Red(), c.Green(), c.Blue());
  if (damier) {
    img.SetRGB(0, 0, 0, 0, 0);
    img.SetRGB(1, 0, 255, 255, 255);
  }
  wxMemoryOutputStream sortie;
  img.SaveFile(sortie, wxBITMAP_TYPE_PNG);
  std::string octets(sortie.GetLength(), '\0');
  sortie.CopyTo(octets.data(), octets.size());
  return octets;
}

wxColour couleur(const wxBitmap& bmp, int x = 0, int y = 0) {
  const wxImage img = bmp.ConvertToImage();
  return wxColour(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y));
}

bool transparent(const wxBitmap& bmp) {
  const wxImage img = bmp.ConvertToImage();
  if (!img.HasAlpha()) return false;
  for (int y = 0; y < img.GetHeight(); ++y)
    for (int x = 0; x < img.GetWidth(); ++x)
      if (img.GetAlpha(x, y) != 0) return false;
  return true;
}

class PaquetRessources : public ::testing::Test {
 protected:
  void SetUp() override {
    common3::ui::essai::demarrer();
    fs::create_directories(racine / "res");
  }

  void ecrire(const std::string& chemin, const std::string& octets) {
    const fs::path f = racine / "res" / chemin;
    fs::create_directories(f.parent_path());
    std::ofstream(f, std::ios::binary) << octets;
  }

  common3::ui::essai::DossierTemporaire racine;
  Ressources res{racine / "res", racine / "res.zip"};
};

TEST_F(PaquetRessources, DossierPuisArchive) {
  ecrire("a.txt", "du dossier");
  std::ofstream(racine / "secret.txt") << "hors de la racine";
  EXPECT_EQ(res.lire("a.txt"), "du dossier");
  EXPECT_EQ(res.lire("b/c.txt"), std::nullopt);  // no archive yet: looked for again at each read
  ecrire_zip(racine / "res.zip", {{"a.txt", "de l'archive"}, {"b/c.txt", "membre"}, {"secret.txt", "x"}});
  EXPECT_EQ(res.lire("a.txt"), "du dossier");
  EXPECT_EQ(res.lire("b/c.txt"), "membre");
  EXPECT_EQ(res.lire("b\\c.txt"), std::nullopt);
  EXPECT_EQ(res.lire("absent.txt"), std::nullopt);
  EXPECT_EQ(res.lire("../secret.txt"), std::nullopt);
  EXPECT_EQ(res.lire("b/../../secret.txt"), std::nullopt);
  fs::remove(racine / "res" / "a.txt");
  EXPECT_EQ(res.lire("a.txt"), "de l'archive");  // bytes are never kept
}

TEST_F(PaquetRessources, ArchiveIllisibleSignaleeEtReessayee) {
  std::ofstream(racine / "res.zip") << "pas une archive";
  for (int i = 0; i < 2; ++i) {
    try {
      res.lire("icons/x.png");
      ADD_FAILURE() << "archive illisible acceptée";
    } catch (const std::runtime_error& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with("Archive des ressources illisible « " +
                                                    (racine / "res.zip").string() + " » : "))
          << e.what();
    }
  }
  ecrire_zip(racine / "res.zip", {{"icons/x.png", "png"}});
  EXPECT_EQ(res.lire("icons/x.png"), "png");
}

TEST_F(PaquetRessources, ImagesEtImagesQuiNeSeDecodentPas) {
  ecrire("dade/Joueur/photo.png", png(30, 10, ROUGE));
  ecrire("dade/Joueur/abime.png", "pas une image");
  ecrire("dade/Joueur/vide.png", "");
  ecrire_zip(racine / "res.zip", {{"dade/Joueur/zip.png", png(5, 4, BLEU)}});
  EXPECT_EQ(res.image("dade/Joueur", "photo")->GetSize(), wxSize(30, 10));
  EXPECT_EQ(res.image_fichier("dade/Joueur/zip.png")->GetSize(), wxSize(5, 4));
  for (const char* nom : {"abime", "vide", "absente"}) {
    EXPECT_FALSE(res.image("dade/Joueur", nom)) << nom;
    EXPECT_FALSE(res.bitmap_fichier(std::string("dade/Joueur/") + nom + ".png").IsOk()) << nom;
    EXPECT_FALSE(res.bitmap("dade/Joueur", nom).IsOk()) << nom;
    EXPECT_FALSE(res.icone(nom, 16).IsOk()) << nom;
  }
  ecrire("icons/abime.png", "pas une image");
  EXPECT_FALSE(res.icone("abime", 24).IsOk());
  // bitmap_fichier builds a new bitmap at each call
  EXPECT_FALSE(
      res.bitmap_fichier("dade/Joueur/photo.png").IsSameAs(res.bitmap_fichier("dade/Joueur/photo.png")));
}

TEST_F(PaquetRessources, BitmapALaTailleDemandeeMisEnCacheAPart) {
  ecrire("dade/Tournoi/logo.png", png(30, 10, VERT));
  const wxBitmap naturel = res.bitmap("dade/Tournoi", "logo");
  const wxBitmap carre = res.bitmap("dade/Tournoi", "logo", wxSize(12, 12));
  EXPECT_EQ(naturel.GetSize(), wxSize(30, 10));
  EXPECT_EQ(carre.GetSize(), wxSize(12, 12));
  EXPECT_FALSE(naturel.IsSameAs(carre));
  EXPECT_EQ(couleur(carre, 6, 6), VERT);
}

TEST_F(PaquetRessources, IconeSelonLesVersionsPresentes) {
  ecrire("icons/deux.png", png(16, 16, ROUGE));
  ecrire("icons/deux@2x.png", png(32, 32, BLEU));
  ecrire("icons/seule.png", png(16, 16, ROUGE, true));
  ecrire("icons/egales.png", png(16, 16, ROUGE));
  ecrire("icons/egales@2x.png", png(16, 16, BLEU));
  ecrire("icons/large.png", png(16, 12, ROUGE));
  ecrire_zip(racine / "res.zip", {{"icons/double@2x.png", png(32, 32, BLEU)}});
  struct Cas {
    const char* nom;
    int taille;
    wxSize attendue;
    wxColour couleur;
  };
  const Cas cas[] = {
      {"deux", 24, {24, 24}, BLEU},   {"deux", 16, {16, 16}, ROUGE},  {"deux", 32, {32, 32}, BLEU},
      {"deux", 48, {48, 48}, BLEU},   {"seule", 32, {32, 32}, ROUGE}, {"egales", 24, {24, 24}, ROUGE},
      {"large", 24, {24, 18}, ROUGE}, {"double", 16, {16, 16}, BLEU},
  };
  for (const auto& c : cas) {
    const wxBitmap bmp = res.icone(c.nom, c.taille);
    EXPECT_EQ(bmp.GetSize(), c.attendue) << c.nom << " " << c.taille;
    EXPECT_EQ(couleur(bmp, c.taille / 2, c.attendue.y / 2), c.couleur) << c.nom << " " << c.taille;
  }
  // Enlarged pixel for pixel: each source pixel becomes a sharp 2 x 2 block.
  const wxBitmap seule = res.icone("seule", 32);
  EXPECT_EQ(couleur(seule, 0, 0), *wxBLACK);
  EXPECT_EQ(couleur(seule, 1, 1), *wxBLACK);
  EXPECT_EQ(couleur(seule, 2, 0), *wxWHITE);
  EXPECT_EQ(couleur(seule, 3, 1), *wxWHITE);
  EXPECT_EQ(couleur(seule, 4, 0), ROUGE);
}

TEST_F(PaquetRessources, DrapeauxDesCodesDeFederation) {
  ecrire("flags/FRA.png", png(48, 32, BLEU));
  ecrire("flags/GER.png", png(48, 32, ROUGE));
  ecrire("flags/ABCD.png", png(48, 32, VERT));
  ecrire("flags/F1.png", png(48, 32, VERT));
  ecrire("flags/XYZ.png", "pas une image");
  ecrire("secret.png", png(48, 32, VERT));
  struct Cas {
    const char* code;
    std::optional<wxColour> couleur;  // none: the transparent flag
  };
  const Cas cas[] = {
      {"", BLEU},
      {"   ", BLEU},
      {" fra\t", BLEU},
      {"ger", ROUGE},
      {"FID", std::nullopt},
      {"XYZ", std::nullopt},
      {"abcd", std::nullopt},
      {"F1", std::nullopt},
      {"F", std::nullopt},
      {"../secret", std::nullopt},
      {"flags/GER", std::nullopt},
      {"GÉR", std::nullopt},
      {"FR A", std::nullopt},
  };
  for (const auto& c : cas) {
    for (const wxSize taille : {wxSize(24, 16), wxSize(32, 20)}) {
      const wxBitmap bmp = c.code[0] == '\0' ? res.flag(c.code) : res.flag(c.code, taille);
      const wxSize attendue = c.code[0] == '\0' ? wxSize(24, 16) : taille;
      ASSERT_TRUE(bmp.IsOk()) << c.code;
      EXPECT_EQ(bmp.GetSize(), attendue) << c.code;
      if (c.couleur) {
        EXPECT_EQ(couleur(bmp, 3, 3), *c.couleur) << c.code;
      } else {
        EXPECT_TRUE(transparent(bmp)) << c.code;
        EXPECT_TRUE(bmp.IsSameAs(res.flag("FID", attendue))) << c.code;
      }
    }
  }
}

TEST_F(PaquetRessources, UnBitmapParCleMemeApresUnChangementDeFichier) {
  ecrire("flags/ITA.png", png(48, 32, VERT));
  ecrire("icons/stats.png", png(16, 16, ROUGE));
  ecrire("dade/Options/fond.png", png(8, 8, BLEU));
  const wxBitmap drapeau = res.flag("ITA");
  const wxBitmap icone = res.icone("stats", 24);
  const wxBitmap fond = res.bitmap("dade/Options", "fond", wxSize(4, 4));
  const wxBitmap de = res.icone_de(16);
  const wxBitmap absente = res.icone("ajoutee", 16);
  fs::remove_all(racine / "res");
  ecrire("icons/ajoutee.png", png(16, 16, ROUGE));
  EXPECT_TRUE(res.flag(" ita ").IsSameAs(drapeau));
  EXPECT_TRUE(res.icone("stats", 24).IsSameAs(icone));
  EXPECT_TRUE(res.bitmap("dade/Options", "fond", wxSize(4, 4)).IsSameAs(fond));
  EXPECT_TRUE(res.icone_de(16).IsSameAs(de));
  EXPECT_FALSE(absente.IsOk());
  EXPECT_FALSE(res.icone("ajoutee", 16).IsOk());
  EXPECT_TRUE(res.icone("ajoutee", 24).IsOk());  // another key: looked for now
}

TEST_F(PaquetRessources, DeDessine) {
  for (const int taille : {12, 16, 24, 32}) {
    const wxImage de = res.icone_de(taille).ConvertToImage();
    ASSERT_EQ(de.GetSize(), wxSize(taille, taille));
    ASSERT_TRUE(de.HasAlpha());
    EXPECT_EQ(de.GetAlpha(0, 0), 0) << taille;  // corner outside the rounded square
    const int m = taille / 2;                   // the middle pip, smoothed at its edge
    EXPECT_GT(de.GetRed(m, m), 150) << taille;
    EXPECT_LT(de.GetGreen(m, m), 100) << taille;
    const int b = taille * 5 / 16;  // between two pips, inside the face
    EXPECT_EQ(wxColour(de.GetRed(m, b), de.GetGreen(m, b), de.GetBlue(m, b)), *wxWHITE) << taille;
  }
}

TEST_F(PaquetRessources, IconeDuProgramme) {
  EXPECT_TRUE(res.app_icons().IsEmpty());
  EXPECT_FALSE(res.app_icon().IsOk());
  fs::create_directories(racine / "res" / "icons");
  fs::copy_file(fs::path(REPO_ROOT) / "qovi/share/resources/icons/qovi.ico", racine / "res/icons/qovi.ico");
  const wxIconBundle icones = res.app_icons();
  EXPECT_EQ(icones.GetIconCount(), 5u);
  EXPECT_EQ(res.app_icon().GetSize(), wxSize(16, 16));
  EXPECT_EQ(icones.GetIcon(wxSize(32, 32)).GetSize(), wxSize(32, 32));
}

TEST_F(PaquetRessources, FonctionsDuModuleSurLesRessourcesDuProgramme) {
  ecrire(std::string(MODELE), "tournoi vierge");
  ecrire("flags/POL.png", png(48, 32, ROUGE));
  auto anciennes = remplacer_ressources(std::make_unique<Ressources>(racine / "res", racine / "res.zip"));
  EXPECT_EQ(lire(MODELE), "tournoi vierge");
  EXPECT_TRUE(flag("pol").IsSameAs(flag("POL")));
  EXPECT_EQ(icone_de(20).GetSize(), wxSize(20, 20));
  remplacer_ressources(std::move(anciennes));
  EXPECT_EQ(res_dir(), base_dir() / "res");
  EXPECT_EQ(res_zip(), base_dir() / "res.zip");
}

// What a person reviews: the shipped icons, flags and the die, as the lists and menus show them.
TEST_F(PaquetRessources, CaptureDesRessourcesLivrees) {
  Ressources livrees(fs::path(REPO_ROOT) / "qovi/share/resources", racine / "aucune.zip");
  auto* cadre =
      cree<wxFrame>(nullptr, wxID_ANY, wx("Qovi - ressources"), wxDefaultPosition, wxSize(760, 420));
  auto* panneau = cree<wxPanel>(cadre);
  auto* lignes = cree<wxBoxSizer>(wxVERTICAL);
  const auto ligne = [&](const char* titre, const std::vector<wxBitmap>& images) {
    auto* l = cree<wxBoxSizer>(wxHORIZONTAL);
    l->Add(cree<wxStaticText>(panneau, wxID_ANY, wx(titre), wxDefaultPosition, wxSize(150, -1)), 0,
           wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    for (const auto& image : images) {
      EXPECT_TRUE(image.IsOk()) << titre;
      l->Add(cree<wxStaticBitmap>(panneau, wxID_ANY, image), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    }
    lignes->Add(l, 0, wxALL, 6);
  };
  ligne("Dé 16, 24, 32, 48",
        {livrees.icone_de(16), livrees.icone_de(24), livrees.icone_de(32), livrees.icone_de(48)});
  std::vector<wxBitmap> barre;
  for (const char* nom :
       {"BtNouveau", "BtOuvrir", "BtJoueurCreer", "BtBaseJoueurs", "BtDbConnect", "BtListe", "BtStats",
        "BtOptions", "BtApparier", "BtListeElo", "BtClassement", "BtPairingsTable", "BtPairingsAlpha",
        "BtGrille", "BtForfaitsRecap", "BtForfaitsDetails", "BtExportTRF", "BtExportJCH"})
    barre.push_back(livrees.icone(nom, 24));
  ligne("Barre d'outils (24)", barre);
  std::vector<wxBitmap> tailles;
  for (const int t : {16, 24, 32}) {
    tailles.push_back(livrees.icone("BtStats", t));
    tailles.push_back(livrees.icone("BtOuvrir", t));
  }
  ligne("Icônes 16, 24, 32", tailles);
  std::vector<wxBitmap> etat;
  for (const char* nom : {"BtClubs", "internet", "poste_crt", "alerte", "evenement", "afficher_evenement",
                          "redemarrer", "recent", "nouveau", "ouvrir"})
    etat.push_back(livrees.icone(nom, 16));
  ligne("Menus et barres (16)", etat);
  std::vector<wxBitmap> drapeaux;
  for (const char* code :
       {"FRA", "GER", "ITA", "ESP", "BEL", "SUI", "NED", "ENG", "POL", "UKR", "NOR", "SWE", "FID", "fra "})
    drapeaux.push_back(livrees.flag(code));
  ligne("Drapeaux, FID vide", drapeaux);
  std::vector<wxBitmap> grands;
  for (const char* code : {"FRA", "DEN", "FIN", "IRL", "AUT", "RUS"})
    grands.push_back(livrees.flag(code, wxSize(48, 32)));
  ligne("Drapeaux 48 × 32", grands);
  panneau->SetSizer(lignes);
  cadre->SetIcons(livrees.app_icons());
  cadre->Show();
  const auto fichier = common3::ui::essai::capturer(cadre, "qovi", "ressources");
  EXPECT_TRUE(fs::exists(fichier));
  cadre->Destroy();
  common3::ui::essai::pomper();
}

}  // namespace
}  // namespace qovi::app::resources
