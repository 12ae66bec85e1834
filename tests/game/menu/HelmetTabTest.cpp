#include "support/GameTest.h"

#include "engine/ui/Ui.h"
#include "game/character/outfit/CatalogoDeCapacetes.h"
#include "game/menu/AbaDeCapacetes.h"
#include "game/menu/showcase/PreviaDeCapacete.h"

namespace KelsaMenu {
namespace {

using KelsaPersonagem::CatalogoDeCapacetes;
using KelsaPersonagem::ModeloDeCapacete;
using KelsaPersonagem::PecasDoCapacete;
using KelsaPersonagem::PinturasDoCapacete;
using Dono = CatalogoDeCapacetes::Dono;
using Parte = CatalogoDeCapacetes::Parte;

class HelmetTabTest : public GameTest {
protected:
    HelmetTabTest() {
        const Ref<UiRect> aba = ui::node(ui::overlay("Tela"), "Aba Capacetes");
        m_Aba = SceneObject::create("Personagens")->add<AbaDeCapacetes>();
        m_Aba->Configurar(aba, nullptr);
    }
    /// A listed model other than the rider's, with more than one paint.
    static const ModeloDeCapacete& outro() {
        for (const ModeloDeCapacete& modelo : CatalogoDeCapacetes::Carregar()->Capacetes)
            if (modelo.Molde && modelo.Id != CatalogoDeCapacetes::Escolhido()->Id &&
                PinturasDoCapacete::Lista(&modelo).size() > 1)
                return modelo;
        throw std::runtime_error("the catalogue has a single helmet");
    }
    static std::string modeloDe(Dono dono) {
        const ModeloDeCapacete* modelo = CatalogoDeCapacetes::EscolhidoDe(dono);
        return modelo ? modelo->Id : "";
    }

    Ref<AbaDeCapacetes> m_Aba;
};

TEST_F(HelmetTabTest, NothingIsStoredUntilTheMainButtonAndItSaysWhatItDoes) {
    m_Aba->Abrir();
    const std::string piloto = modeloDe(Dono::Piloto);
    EXPECT_EQ(m_Aba->Vendo(), piloto);
    EXPECT_EQ(m_Aba->TextoDoPrincipal(), "EM USO");

    const ModeloDeCapacete& modelo = outro();
    const std::string pintura = PinturasDoCapacete::Lista(&modelo)[1];
    m_Aba->Ver(modelo.Id);
    m_Aba->VerPintura(pintura);
    EXPECT_EQ(m_Aba->TextoDoPrincipal(), "USAR CAPACETE");
    EXPECT_EQ(m_Aba->Previa()->Capacete()->Modelo().Id, modelo.Id);
    EXPECT_EQ(modeloDe(Dono::Piloto), piloto) << "looking stores nothing";

    m_Aba->AoUsar();
    EXPECT_EQ(modeloDe(Dono::Piloto), modelo.Id);
    EXPECT_EQ(CatalogoDeCapacetes::PinturaDe(Dono::Piloto, modelo.Id), pintura);
    EXPECT_EQ(m_Aba->TextoDoAviso(), modelo.Nome + " SELECIONADO");
    EXPECT_EQ(m_Aba->TextoDoPrincipal(), "EM USO");

    m_Aba->VerPintura("");
    EXPECT_EQ(m_Aba->TextoDoPrincipal(), "APLICAR");
    run(1);
    m_Aba->AoUsar();
    EXPECT_EQ(CatalogoDeCapacetes::PinturaDe(Dono::Piloto, modelo.Id), "");
    EXPECT_EQ(m_Aba->TextoDoAviso(), "APLICADO");
    run(2.3);
    EXPECT_EQ(m_Aba->TextoDoAviso(), "APLICADO") << "a newer notice counts from its own start";
    run(0.2);
    EXPECT_EQ(m_Aba->TextoDoAviso(), "");

    // A paint looked at and left behind is gone on return.
    m_Aba->VerPintura(pintura);
    m_Aba->Ver(piloto);
    m_Aba->Ver(modelo.Id);
    EXPECT_EQ(m_Aba->PinturaVista(), "");
}

TEST_F(HelmetTabTest, ThePartnerKeepsHisOwnHelmetAndStartsOnTheRiders) {
    CatalogoDeCapacetes::Escolher(Dono::Parceiro, "");
    m_Aba->Abrir();
    m_Aba->EscolherDono(Dono::Parceiro);
    EXPECT_EQ(m_Aba->Vendo(), modeloDe(Dono::Piloto));
    EXPECT_EQ(m_Aba->TextoDoPrincipal(), "USAR CAPACETE") << "the partner wears none yet";
    EXPECT_FALSE(m_Aba->EmUso(m_Aba->Vendo()));

    const ModeloDeCapacete& modelo = outro();
    m_Aba->Ver(modelo.Id);
    m_Aba->AoUsar();
    EXPECT_EQ(modeloDe(Dono::Parceiro), modelo.Id);
    EXPECT_NE(modeloDe(Dono::Piloto), modelo.Id);
    m_Aba->EscolherDono(Dono::Piloto);
    EXPECT_EQ(m_Aba->Vendo(), modeloDe(Dono::Piloto));
    m_Aba->Fechar();
    m_Aba->Abrir();
    EXPECT_EQ(m_Aba->DonoAtual(), Dono::Piloto) << "the owner is kept between openings";
}

TEST_F(HelmetTabTest, ThePaintStripAndThePartsFollowTheHelmetAndClosingLetsGo) {
    m_Aba->Abrir();
    const ModeloDeCapacete& modelo = outro();
    m_Aba->Ver(modelo.Id);
    const std::vector<std::string> pinturas = PinturasDoCapacete::Lista(&modelo);
    EXPECT_EQ(m_Aba->Pinturas(), pinturas);
    EXPECT_FLOAT_EQ(m_Aba->LarguraDasPinturas(), 474 + 120 * float(pinturas.size()));

    frame();
    const Ref<PecasDoCapacete> capacete = m_Aba->Previa()->Capacete();
    for (const Parte parte : {Parte::Viseira, Parte::Queixeira, Parte::Oculos}) {
        if (!capacete->Tem(parte)) continue;
        EXPECT_FALSE(capacete->Aberta(parte));
        m_Aba->AoTocarNaPeca(parte);
        run(1);
        EXPECT_TRUE(capacete->Aberta(parte));
    }
    EXPECT_EQ(CatalogoDeCapacetes::PinturaDe(Dono::Piloto, modelo.Id), "");

    m_Aba->Fechar();
    frame();
    EXPECT_FALSE(m_Aba->Aberta());
    EXPECT_TRUE(Find::all<PreviaDeCapacete>().empty());
    EXPECT_FALSE(capacete);
    m_Aba->Abrir();
    EXPECT_EQ(m_Aba->Vendo(), modeloDe(Dono::Piloto)) << "it opens again on what is stored";
}

} // namespace
} // namespace KelsaMenu
