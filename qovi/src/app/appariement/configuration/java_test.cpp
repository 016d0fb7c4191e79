// The Java check, with a stand-in java program on a search path of the test's own.
#include "appariement/configuration/java.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "appariement/essai_appariement.h"

namespace qovi::appariement {
namespace {

TEST(UtiliseJava, PremierMot) {
  const std::pair<const char*, bool> cas[] = {
      {"java -ea -jar x.jar %1", true},
      {"JAVAW.EXE -jar x", true},
      {"\"C:\\Program Files\\Java\\bin\\java.exe\" -jar x", true},
      {"/usr/bin/java -jar x", true},
      {"javac x", false},
      {"java8 -jar x", false},
      {"${program} %1", false},
      {"\"java -jar x", false},
      {"   ", false},
  };
  for (const auto& [commande, attendu] : cas) EXPECT_EQ(_utilise_java(commande), attendu) << commande;
}

class Java : public test::EssaiAppariement {
 protected:
  void SetUp() override {
    EssaiAppariement::SetUp();
    if (const char* p = std::getenv("PATH")) path_ = p;
    if (const char* h = std::getenv("JAVA_HOME")) home_ = h;
    fs::create_directories(dossier / "bin");
    ::setenv("PATH", (dossier / "bin").c_str(), 1);
    ::unsetenv("JAVA_HOME");
  }
  void TearDown() override {
    ::setenv("PATH", path_.c_str(), 1);
    if (home_) ::setenv("JAVA_HOME", home_->c_str(), 1);
    EssaiAppariement::TearDown();
  }
  fs::path java(const std::string& reponse, int code = 0) {
    return script("bin/java", "echo '" + reponse + "' >&2\nexit " + std::to_string(code));
  }
  VerificationJava verifier(const std::string& xni) {
    common3::XniFile doc;
    doc.read_string(xni);
    return verifier_java(doc);
  }

  std::string path_;
  std::optional<std::string> home_;
};

const std::string CONSEIL = "Installer Java (par exemple Temurin, https://adoptium.net), puis relancer QOVI";

TEST_F(Java, Introuvable) {
  auto r = verifier("[a]\nengine_cmd = x\n");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.texte, "Java introuvable : aucun moteur n'en a besoin");
  EXPECT_EQ(r.remarques, std::vector<std::string>{CONSEIL});
  test::ecrire(dossier / "a.jar", "");
  r = verifier(
      "[a]\nprogram = a.jar\nengine_cmd = java -jar ${program}\n[b]\nengine_cmd = javaw x\n"
      "[c]\nengine_cmd = 'java \"%1\"'\n");
  EXPECT_EQ(r.texte, "Java introuvable : les moteurs a, b, c ne peuvent pas fonctionner");
  EXPECT_EQ(r.remarques, (std::vector<std::string>{CONSEIL, "Moteur a : " + (dossier / "a.jar").string()}));
  ::setenv("JAVA_HOME", (dossier / "ailleurs").c_str(), 1);
  EXPECT_EQ(verifier("[b]\nengine_cmd = javaw x\n").texte,
            "Java introuvable : le moteur b ne peut pas fonctionner");
}

TEST_F(Java, TrouveSurLeCheminDeRecherche) {
  const auto j = java("openjdk version \"21.0.2\" 2024-01-16\nOpenJDK 64-Bit Server VM");
  ::setenv("JAVA_HOME", "/ailleurs", 1);
  auto r = verifier("[a]\nengine_cmd = x\n");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.texte, "Java 21.0.2 (64 bits) trouvé ; aucun moteur ne l'utilise");
  EXPECT_EQ(r.remarques, std::vector<std::string>{j.string() + " (PATH)"});
  r = verifier("[JaVaFo]\nprogram = javafo.jar\nengine_cmd = java -jar ${program} %1\n");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.texte, "Java 21.0.2 (64 bits) trouvé ; moteurs : JaVaFo");
  EXPECT_EQ(r.remarques.at(1), "Moteur JaVaFo : " + (dossier / "javafo.jar").string() + " introuvable");
}

TEST_F(Java, TrouveParJavaHomeEtReponses) {
  fs::create_directories(dossier / "jdk/bin");
  const auto j = script("jdk/bin/java", "echo 'java 1.8 Client VM'");
  ::setenv("JAVA_HOME", (dossier / "jdk").c_str(), 1);
  auto r = verifier("");
  EXPECT_EQ(r.texte, "Java java 1.8 Client VM (32 bits) trouvé ; aucun moteur ne l'utilise");
  EXPECT_EQ(r.remarques, std::vector<std::string>{j.string() + " (JAVA_HOME)"});
  java("erreur 1\nerreur 2\nerreur 3\nerreur 4", 1);
  r = verifier("");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.texte, "Java ne répond pas correctement (code 1)");
  EXPECT_EQ(r.remarques.size(), 4u);
  EXPECT_EQ(r.remarques.back(), "erreur 3");
}

}  // namespace
}  // namespace qovi::appariement
