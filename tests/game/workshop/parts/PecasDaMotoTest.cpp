/*
 * Checks the rules of PecasDaMoto on a small bike made of boxes: which options are accepted, what
 * a choice drags along, how slots are hidden or painted, and how a look is stored, shared and
 * imported. Moto builds the bike inactive, fills in its id and parts, and then starts it, unless
 * the test asks to start it itself. The tests change parts through the component or edit a
 * PinturaDaPeca and call Aplicar, then read renderers, configuration and logs. Stored looks are
 * keyed by bike id, so bikes with equal ids share one.
 */
#include "game/workshop/parts/PecasDaMoto.h"
#include "engine/platform/Settings.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/workshop/parts/IOuvinteDaVadarez.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaVadarez;

/// Hears which model each part is on; the first to hear throws.
struct Ouvinte : Behaviour, IOuvinteDaVadarez {
    bool lanca = false;
    std::vector<std::string> ouvidas;

    void AoMudarOpcao(Ref<PecasDaMoto>, const PecaDaMoto* peca, const OpcaoDaPeca* opcao) override {
        // Throws before recording, so a listener with lanca set keeps an empty list and its calls
        // can only be counted through the exception log.
        if (lanca) throw std::runtime_error("quebrado");
        ouvidas.push_back(peca->Id + "=" + opcao->Id);
    }
};

/// A bike of plain boxes: a tank of four slots, a fender with its plate, and two parts with models.
class PecasDaMotoTest : public GameTest {
protected:
    // All four tank slots share this one material, so a slot that is hidden, trimmed or restored
    // can be told by comparing assets.
    Asset<Material> azul = Material::lit("azul", Color(0.1f, 0.3f, 0.9f));
    Asset<Material> cinza = Material::lit("cinza", Color::grey());

    static Ref<Renderer> Caixa(SceneObject& pai, std::string nome, std::vector<Asset<Material>> materiais) {
        const Ref<SceneObject> objeto = SceneObject::create(std::move(nome), &pai);
        return MeshRenderer::addTo(*objeto, primitives::cube(), std::move(materiais));
    }

    // With comecar false the bike is returned still inactive, so a test can add listeners or set
    // flags before the component starts. The caller must then activate it and run a frame.
    Ref<PecasDaMoto> Moto(const std::string& id, bool comecar = true) {
        const Ref<SceneObject> raiz = SceneObject::create("moto de teste");
        // The root goes inactive before PecasDaMoto is added; otherwise the component could start
        // with no id and an empty part list.
        raiz->setActive(false);
        const Ref<Renderer> tanque = Caixa(*raiz, "tanque", {azul, azul, azul, azul});
        const Ref<Renderer> paraBarro = Caixa(*raiz, "parabarro", {cinza});
        // The plate is a child of the fender and is also listed in the fender's Objetos, so two
        // parts act on the same renderer.
        const Ref<Renderer> placa = Caixa(*paraBarro->object(), "placa", {cinza});
        const Ref<SceneObject> modeloA = SceneObject::create("frente a", raiz.get());
        const Ref<SceneObject> modeloB = SceneObject::create("frente b", raiz.get());

        const Ref<PecasDaMoto> pecas = raiz->add<PecasDaMoto>();
        pecas->IdDaMoto = id;
        // The tank's slots overlap on purpose: "bico" shares slot 1 with "tanque" and slot 3 with
        // "laterais". "placa" rests on "parabarro", and the "alta" option of "bolha" needs
        // "frente" on "b", which gives the tests one dependency between parts and one between
        // options.
        pecas->Pecas = {
            {.Id = "tanque", .Alvos = {{tanque, 0}, {tanque, 1}}},
            {.Id = "laterais", .Nome = "Carenagem lateral", .Alvos = {{tanque, 2}, {tanque, 3}}, .Removivel = true},
            {.Id = "bico", .Nome = "Bico", .Alvos = {{tanque, 1}, {tanque, 3}}, .Removivel = true},
            {.Id = "parabarro", .Nome = "Para-barro", .Removivel = true, .Objetos = {paraBarro, placa}},
            {.Id = "placa", .Nome = "Placa", .Removivel = true, .Objetos = {placa}, .ApoiadaEm = "parabarro"},
            {.Id = "frente",
             .Nome = "Frente",
             .Opcoes = {{.Objetos = {}}, {.Id = "a", .Objetos = {modeloA}}, {.Id = "b", .Objetos = {modeloB}}}},
            {.Id = "bolha",
             .Nome = "Bolha",
             .Opcoes = {{}, {.Id = "alta", .RequerPeca = "frente", .RequerOpcoes = {"b"}}}},
        };
        modeloA->setActive(false);
        modeloB->setActive(false);
        if (comecar) {
            raiz->setActive(true);
            frame();
        }
        return pecas;
    }

    // Property overrides are kept per material slot, so an empty set means that slot shows its
    // material unchanged.
    static const PropertySet& Bloco(const Ref<Renderer>& renderer, int slot) { return renderer->overrides(slot); }
    static Ref<Renderer> Do(const Ref<PecasDaMoto>& pecas, std::string_view nome) {
        // The result of the search is used without a check, so the name must be one that Moto
        // created.
        return pecas->transform()->findDeep(nome)->get<Renderer>();
    }
};

TEST(Requisitos, TheRuleOfAnOptionThatNeedsAnotherPart) {
    const PecaDaMoto frente{.Id = "frente", .Nome = "Frente", .Opcoes = {{}, {.Id = "a"}, {.Id = "b"}}};
    const PecaDaMoto semOpcoes{.Id = "bolha"};
    const auto opcao = [](bool removida, std::vector<std::string> opcoes) {
        return OpcaoDaPeca{.Id = "x", .RequerPeca = "frente", .RequerRemovida = removida, .RequerOpcoes = opcoes};
    };
    // necessaria is the part the option asks for, null when the bike lacks it. indice is that
    // part's current option, or -1 when it has no options at all.
    struct Caso {
        OpcaoDaPeca opcao;
        const PecaDaMoto* necessaria;
        int indice;
        bool removida, atende;
    };
    // An empty RequerOpcoes means any model but the first: index 0 is refused and index 2
    // accepted, while a part without options (-1) passes just by being fitted. Both "" and
    // "original" name the first option, so they match index 0 and refuse index 1. A part that has
    // been taken off fails unless RequerRemovida is set, and a missing part always fails.
    const Caso casos[] = {
        {OpcaoDaPeca{}, nullptr, 0, false, true},
        {opcao(false, {}), nullptr, 0, false, false},
        {opcao(true, {}), &frente, 0, true, true},
        {opcao(true, {}), &frente, 0, false, false},
        {opcao(false, {}), &frente, 1, true, false},
        {opcao(false, {}), &frente, 0, false, false},
        {opcao(false, {}), &frente, 2, false, true},
        {opcao(false, {}), &semOpcoes, -1, false, true},
        {opcao(false, {""}), &frente, 0, false, true},
        {opcao(false, {""}), &frente, 1, false, false},
        {opcao(false, {"original"}), &frente, 0, false, true},
        {opcao(false, {"b"}), &frente, 2, false, true},
        {opcao(false, {"b"}), &frente, 1, false, false},
        {opcao(false, {"original"}), &frente, 1, false, false},
    };
    for (size_t i = 0; i < std::size(casos); ++i)
        EXPECT_EQ(PecasDaMoto::Aceita(&casos[i].opcao, casos[i].necessaria, casos[i].indice, casos[i].removida),
                  casos[i].atende)
            << "case " << i;
}

TEST_F(PecasDaMotoTest, RefusalsNameWhatIsMissing) {
    const Ref<PecasDaMoto> pecas = Moto("T1");
    std::string motivo;
    EXPECT_TRUE(pecas->PodeEscolher(pecas->Peca("bolha"), 0, motivo)) << "the first option is always allowed";
    EXPECT_FALSE(pecas->PodeEscolher(pecas->Peca("bolha"), 1, motivo));
    EXPECT_EQ(motivo, "Precisa de frente.");
    // No part on this bike is called "Tampa", so the message falls back to the required id in
    // lower case. When the part exists its Nome is used, and a Requisito text replaces the whole
    // sentence.
    const OpcaoDaPeca semPeca{.RequerPeca = "Tampa"};
    EXPECT_EQ(pecas->Motivo(&semPeca), "Precisa de tampa.");
    const OpcaoDaPeca comTexto{.RequerPeca = "frente", .Requisito = "Tire a frente."};
    EXPECT_EQ(pecas->Motivo(&comTexto), "Tire a frente.");
    // "frente" has options 0 to 2, so 3 is just past the end; a bad index and a null part are both
    // refused rather than read.
    EXPECT_FALSE(pecas->PodeEscolher(pecas->Peca("frente"), 3, motivo));
    EXPECT_FALSE(pecas->PodeEscolher(nullptr, 0, motivo));
}

TEST_F(PecasDaMotoTest, TakingOffASupportTakesWhatRestsOnItAndRefusesItsReturn) {
    const Ref<PecasDaMoto> pecas = Moto("T2");
    std::string motivo;
    ASSERT_TRUE(pecas->DefinirRemovida(pecas->Peca("parabarro"), true, motivo));
    EXPECT_EQ(pecas->TiradasPelaUltimaEscolha(), std::vector<std::string>{"placa"});
    // This list runs parallel to the one above. nullopt marks a part that was taken off whole,
    // whereas a part that only lost its option has that option's id here.
    EXPECT_EQ(pecas->OpcoesTiradasPelaUltimaEscolha(), std::vector<std::optional<std::string>>{std::nullopt});
    EXPECT_TRUE(pecas->Config().Achar("placa")->Removida);
    EXPECT_TRUE(Do(pecas, "parabarro")->isForcedOff());
    EXPECT_TRUE(Do(pecas, "placa")->isForcedOff());

    // The dependency holds in both directions: the plate left with the fender and cannot return
    // while the fender is off. That is why the fender goes back first further down.
    EXPECT_FALSE(pecas->DefinirRemovida(pecas->Peca("placa"), false, motivo));
    EXPECT_EQ(motivo, "Precisa de para-barro.");
    EXPECT_FALSE(pecas->DefinirRemovida(pecas->Peca("tanque"), true, motivo)) << "the tank does not come off";

    ASSERT_TRUE(pecas->DefinirRemovida(pecas->Peca("parabarro"), false, motivo));
    ASSERT_TRUE(pecas->DefinirRemovida(pecas->Peca("placa"), false, motivo));
    EXPECT_FALSE(Do(pecas, "parabarro")->isForcedOff());
    EXPECT_FALSE(Do(pecas, "placa")->isForcedOff());
}

TEST_F(PecasDaMotoTest, AChoiceTakesBackAnOptionItLeavesWithoutItsNeed) {
    const Ref<PecasDaMoto> pecas = Moto("T3");
    const Ref<SceneObject> modeloB = pecas->transform()->findDeep("frente b")->object();
    ASSERT_TRUE(pecas->EscolherOpcao(pecas->Peca("frente"), 2));
    EXPECT_TRUE(modeloB->activeSelf());
    ASSERT_TRUE(pecas->EscolherOpcao(pecas->Peca("bolha"), 1));

    // "alta" needs "b", so moving the front from "b" to "a" leaves it without its need. The
    // front's change goes through and the dependent option falls back to the first one, instead of
    // the choice being refused.
    ASSERT_TRUE(pecas->EscolherOpcao(pecas->Peca("frente"), 1));
    EXPECT_EQ(pecas->TiradasPelaUltimaEscolha(), std::vector<std::string>{"bolha"});
    EXPECT_EQ(pecas->OpcoesTiradasPelaUltimaEscolha(), std::vector<std::optional<std::string>>{"alta"});
    EXPECT_EQ(pecas->Config().Achar("bolha")->Opcao, "");
    EXPECT_FALSE(modeloB->activeSelf());
    EXPECT_TRUE(pecas->transform()->findDeep("frente a")->object()->activeSelf());

    ASSERT_TRUE(pecas->EscolherOpcao(pecas->Peca("frente"), 0));
    EXPECT_EQ(pecas->Config().Achar("frente")->Opcao, "") << "the first option is stored as none";
}

TEST_F(PecasDaMotoTest, ListenersHearTheStartingModelsAndEachChangeOnce) {
    const Ref<PecasDaMoto> pecas = Moto("T6", false);
    // The throwing listener is added first, so the second one hears anything only if an exception
    // does not end the round of notifications.
    pecas->object()->add<Ouvinte>()->lanca = true;
    const Ref<Ouvinte> ouvinte = pecas->object()->add<Ouvinte>();
    pecas->object()->setActive(true);
    frame();
    EXPECT_EQ(takeLog(LogLevel::Exception, "quebrado"), 2) << "logged and skipped, once a part with models";
    // Just the two parts that have options are announced, in part list order. The first option is
    // heard as "original", although the configuration stores it as an empty string.
    EXPECT_EQ(ouvinte->ouvidas, (std::vector<std::string>{"frente=original", "bolha=original"}));

    ASSERT_TRUE(pecas->EscolherOpcao(pecas->Peca("frente"), 2));
    // EscolherOpcao has already announced "b". Two starting models and one change make three
    // entries, and this repeated call must not add a fourth.
    pecas->Aplicar(pecas->Peca("frente"));
    EXPECT_EQ(takeLog(LogLevel::Exception, "quebrado"), 1);
    EXPECT_EQ(ouvinte->ouvidas.back(), "frente=b");
    EXPECT_EQ(ouvinte->ouvidas.size(), 3u) << "applying the same model again tells nobody";
}

TEST_F(PecasDaMotoTest, SlotsComeOffTheEndOrTurnInvisibleInTheMiddle) {
    const Ref<PecasDaMoto> pecas = Moto("T4");
    const Ref<Renderer> tanque = Do(pecas, "tanque");
    std::string motivo;
    ASSERT_TRUE(pecas->DefinirRemovida(pecas->Peca("laterais"), true, motivo));
    EXPECT_EQ(tanque->materials().size(), 2u) << "slots 2 and 3 of 4 are simply not drawn";

    ASSERT_TRUE(pecas->DefinirRemovida(pecas->Peca("laterais"), false, motivo));
    // Removing slots 1 and 3 leaves slot 2 in use between them, so nothing is trimmed, not even
    // slot 3 at the end. The list stays at four and both removed slots get the invisible material.
    ASSERT_TRUE(pecas->DefinirRemovida(pecas->Peca("bico"), true, motivo));
    ASSERT_EQ(tanque->materials().size(), 4u);
    EXPECT_TRUE(PecasDaMoto::EhMaterialDePecaTirada(tanque->material(1).get()));
    EXPECT_TRUE(PecasDaMoto::EhMaterialDePecaTirada(tanque->material(3).get()));
    EXPECT_EQ(tanque->material(0), azul);

    // The removed slots are now the union of {2, 3} and {1, 3}, which is 1 to 3 with no gap up to
    // the end. The list can be cut to slot 0 alone.
    ASSERT_TRUE(pecas->DefinirRemovida(pecas->Peca("laterais"), true, motivo));
    EXPECT_EQ(tanque->materials().size(), 1u) << "slots 1 to 3 now run to the end";
    ASSERT_TRUE(pecas->DefinirRemovida(pecas->Peca("laterais"), false, motivo));
    ASSERT_TRUE(pecas->DefinirRemovida(pecas->Peca("bico"), false, motivo));
    EXPECT_FALSE(tanque->isForcedOff());
    // Putting both parts back must rebuild the full list from the original materials, with no
    // invisible one left behind.
    EXPECT_EQ(tanque->materials(), (std::vector<Asset<Material>>{azul, azul, azul, azul}));
}

TEST_F(PecasDaMotoTest, PaintTintsOnlyItsSlotsAndAFinishOnlyWhenChosen) {
    const Ref<PecasDaMoto> pecas = Moto("T5");
    const Ref<Renderer> tanque = Do(pecas, "tanque");
    // Estado gives a reference into the bike's own configuration, so the edits below are made in
    // place and Aplicar then carries them to the renderers.
    PinturaDaPeca& estado = pecas->Estado(*pecas->Peca("tanque"));
    estado.Pintar = true;
    estado.Cor = {0.05f, 0.25f, 0.8f, 1};
    pecas->Aplicar(pecas->Peca("tanque"));
    for (const int slot : {0, 1}) {
        EXPECT_TRUE(Bloco(tanque, slot).has(PecasDaMoto::k_BaseColor)) << slot;
        EXPECT_FALSE(Bloco(tanque, slot).has(PecasDaMoto::k_Smoothness)) << "finish 0 keeps the material's own";
    }
    // Slot 2 belongs to "laterais", so paint on the tank must not reach it although both are slots
    // of one renderer.
    EXPECT_TRUE(Bloco(tanque, 2).empty());
    EXPECT_EQ(Bloco(tanque, 0).vector(PecasDaMoto::k_BaseColor).w, 1);

    estado.Acabamento = 3;
    pecas->Aplicar(pecas->Peca("tanque"));
    EXPECT_FLOAT_EQ(Bloco(tanque, 0).floatValue(PecasDaMoto::k_Smoothness), 0.72f);
    EXPECT_FLOAT_EQ(Bloco(tanque, 0).floatValue(PecasDaMoto::k_Metallic), 0.65f);

    pecas->Restaurar(false);
    EXPECT_TRUE(Bloco(tanque, 0).empty());
    // The rectangle is x, y, width, height, and the result is scale then offset: 1/0.25 = 4, 1/0.5
    // = 2, -0.5/0.25 = -2, -0.25/0.5 = -0.5. Thus x from 0.5 to 0.75 maps onto 0 to 1.
    EXPECT_EQ(PecasDaMoto::Encaixe({0.5f, 0.25f, 0.25f, 0.5f}), Vec4(4, 2, -2, -0.5f));
    EXPECT_EQ(PecasDaMoto::AcabamentoLisoMetal(0), Vec4());
}

TEST_F(PecasDaMotoTest, BikesOfOneIdChangeTogetherAndKeepItAfterARestart) {
    const Ref<PecasDaMoto> uma = Moto("MTX");
    const Ref<PecasDaMoto> outra = Moto("MTX");
    const Ref<PecasDaMoto> estranha = Moto("XRX");
    PinturaDaPeca& estado = uma->Estado(*uma->Peca("tanque"));
    estado.Pintar = true;
    estado.Cor = Color::red();
    uma->Aplicar(uma->Peca("tanque"));
    EXPECT_TRUE(Bloco(Do(outra, "tanque"), 0).has(PecasDaMoto::k_BaseColor));
    EXPECT_TRUE(Bloco(Do(estranha, "tanque"), 0).empty());
    // Irmas leaves out the bike itself and any bike with another id.
    EXPECT_EQ(uma->Irmas(), std::vector<Ref<PecasDaMoto>>{outra});

    // Descartar goes back to the stored look. None exists yet, so the paint disappears, and from
    // the other bike with this id as well.
    uma->Descartar();
    EXPECT_TRUE(Bloco(Do(outra, "tanque"), 0).empty()) << "nothing was saved";
    uma->Estado(*uma->Peca("tanque")).Pintar = true;
    uma->Salvar();
    EXPECT_TRUE(ConfiguracaoDaMoto::Existe("MTX"));

    restartGame();
    const Ref<PecasDaMoto> depois = Moto("MTX");
    EXPECT_TRUE(Bloco(Do(depois, "tanque"), 0).has(PecasDaMoto::k_BaseColor));
    // With false, only the look in use is reset and the stored one survives, so Descartar can
    // bring it back. With true, the stored one is deleted too.
    depois->Restaurar(false);
    depois->Descartar();
    EXPECT_TRUE(Bloco(Do(depois, "tanque"), 0).has(PecasDaMoto::k_BaseColor)) << "the stored look is back";
    depois->Restaurar(true);
    EXPECT_FALSE(ConfiguracaoDaMoto::Existe("MTX"));
}

TEST_F(PecasDaMotoTest, AWreckIgnoresTheStoredLookAndSavesNothing) {
    ConfiguracaoDaMoto guardada;
    guardada.Peca("tanque").Pintar = true;
    guardada.Salvar("MTW");
    const Ref<PecasDaMoto> pecas = Moto("MTW", false);
    // Must be set before the bike is activated, since the stored look would otherwise be applied
    // at startup.
    pecas->SemCustomizacao = true;
    pecas->object()->setActive(true);
    frame();
    EXPECT_TRUE(Bloco(Do(pecas, "tanque"), 0).empty());
    // The change is made in memory only; the stored look is read again below to show that Salvar
    // left it alone.
    pecas->Estado(*pecas->Peca("tanque")).Removida = true;
    pecas->Salvar();
    EXPECT_FALSE(ConfiguracaoDaMoto::Carregar("MTW").Achar("tanque")->Removida);
    EXPECT_TRUE(pecas->Irmas().empty());
}

TEST_F(PecasDaMotoTest, AStoredLookIsMendedAgainstTheBikesParts) {
    ConfiguracaoDaMoto guardada;
    guardada.Peca("frente").Opcao = "original";
    guardada.Peca("bolha").Opcao = "alta";
    // "pintura" is not a part of this bike. Its colour is handed to parts that have no picture of
    // their own, and the entry itself is then dropped.
    PinturaDaPeca& antiga = guardada.Peca("pintura");
    antiga.Pintar = true;
    antiga.Cor = Color::blue();
    guardada.Peca("tanque").Imagem = "imp:x.png";
    guardada.Salvar("MTL");

    const Ref<PecasDaMoto> pecas = Moto("MTL");
    const ConfiguracaoDaMoto& config = pecas->Config();
    EXPECT_EQ(config.Achar("frente")->Opcao, "") << "the first option's own id is stored as none";
    EXPECT_EQ(config.Achar("bolha")->Opcao, "") << "its front is not on the model it needs";
    // The front was reset to its first option, so "alta" loses the "b" it needs. One message is
    // logged, naming the part by its Nome.
    EXPECT_EQ(takeLog(LogLevel::Info, "o salvo tinha modelo sem o que ele exige (Bolha); voltou ao original"), 1);
    EXPECT_EQ(config.Achar("pintura"), nullptr);
    EXPECT_FALSE(config.Achar("tanque")->Pintar) << "a part with a picture keeps it";
    EXPECT_TRUE(config.Achar("laterais")->Pintar);
    EXPECT_EQ(config.Achar("laterais")->Cor, Color::blue());
}

TEST_F(PecasDaMotoTest, AnImportIsClampedAndTakesOnlyWhatIsAsked) {
    const Ref<PecasDaMoto> pecas = Moto("MTI");
    ConfiguracaoDaMoto importada;
    PinturaDaPeca& tanque = importada.Peca("tanque");
    tanque.Pintar = true;
    tanque.Cor = {1.5f, -0.2f, 0.5f, 0.3f};
    tanque.Acabamento = 7;
    tanque.Molde = true;
    PinturaDaPeca& frente = importada.Peca("frente");
    frente.Opcao = "nenhuma";
    // A plain std::clamp would return NaN unchanged, as every comparison with it is false, so this
    // value needs its own handling and comes out as 0.
    frente.Giro = std::nanf("");
    frente.Dobra = 500;
    for (int i = 0; i < 25; ++i) {
        auto adesivo = std::make_shared<AdesivoDaMoto>();
        adesivo->Imagem = "cat:a";
        adesivo->Tamanho = 9;
        importada.Adesivos.push_back(adesivo);
    }

    // The first flag governs paint and the second the chosen model with its angles. The unknown
    // option "nenhuma" becomes the first one, and a Dobra of 500 stops at 90.
    pecas->AplicarImportado(&importada, false, true, false);
    EXPECT_FALSE(pecas->Config().Achar("tanque")->Pintar) << "the paint was not asked for";
    EXPECT_EQ(pecas->Config().Achar("frente")->Opcao, "");
    EXPECT_EQ(pecas->Config().Achar("frente")->Giro, 0);
    EXPECT_EQ(pecas->Config().Achar("frente")->Dobra, 90);

    pecas->AplicarImportado(&importada, true, false, true);
    const PinturaDaPeca& lido = *pecas->Config().Achar("tanque");
    // Colour channels are clamped to 0 to 1 and alpha is forced to 1, whatever the import held:
    // 1.5 becomes 1, -0.2 becomes 0, and alpha 0.3 becomes 1.
    EXPECT_EQ(lido.Cor, Color(1, 0, 0.5f, 1));
    EXPECT_EQ(lido.Acabamento, 3);
    EXPECT_FALSE(lido.Molde) << "a template needs a picture";
    // 25 stickers were offered and the list stops at 20; each size is limited as well, from 9 down
    // to 1.4.
    ASSERT_EQ(pecas->Config().Adesivos.size(), 20u);
    EXPECT_FLOAT_EQ(pecas->Config().Adesivos[0]->Tamanho, 1.4f);
    // Stickers are held by shared pointer, so sharing them would let later edits on the bike
    // change the imported look.
    EXPECT_NE(pecas->Config().Adesivos[0], importada.Adesivos[0]) << "a copy, not the imported sticker";
}

} // namespace
