// The engine runs of a pairing and of its control go through the waiting the caller installed, which may
// do them on a thread of its own: the pairs and the control's verdict are the same.
#include "appariement/execution/attente.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "appariement/essai_appariement.h"
#include "appariement/ronde/calcul.h"
#include "appariement/ronde/controle.h"
#include "fichier/test_outils.h"

namespace qovi::appariement {
namespace {

class Attente : public test::EssaiAppariement {
 protected:
  appariement::Attente ailleurs() { return db::test::sur_un_autre_fil(fils); }
  std::vector<std::thread::id> fils;
};

TEST_F(Attente, LesCalculsDuMoteurInternePassentParLAttente) {
  tournoi(5, 8);
  reglages(
      "[general]\nengine = moteur\nengine_controle = INTERNE\n[moteur]\nengine_cmd = @INTERNE -p -m dutch\n");
  {
    const AttenteMoteur attente(ailleurs());
    EXPECT_EQ(apparier(*t, 1).tables, 4);
    EXPECT_EQ(t->appariements(1).size(), 4u);
    const auto c = controler(*t, 1);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->conforme);
  }
  ASSERT_EQ(fils.size(), 2u);  // the pairing, then the control
  for (const auto& id : fils) EXPECT_NE(id, std::this_thread::get_id());

  // Without one, in place.
  fils.clear();
  EXPECT_TRUE(controler(*t, 1)->conforme);
  EXPECT_TRUE(fils.empty());
}

TEST_F(Attente, LErreurDuMoteurRevientALAppelant) {
  tournoi(5, 8);
  reglages("[general]\nengine = casse\nengine_controle = INTERNE\n[casse]\nengine_cmd = /bin/false %1\n");
  const AttenteMoteur attente(ailleurs());
  EXPECT_THROW(apparier(*t, 1), AppariementError);
  EXPECT_EQ(fils.size(), 1u);
  EXPECT_TRUE(t->appariements(1).empty());
}

}  // namespace
}  // namespace qovi::appariement
