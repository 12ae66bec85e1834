/*
 * Plays the cut-scenes of the Motoca mission through its director and checks what they leave in
 * the record, the wallet and the world. A Cena describes one scene: the record to store, the city
 * to build, where the player stands and the routine to run. Preparar applies these in that order
 * on a fresh profile, Jogar plays the scene to its end, watched or skipped, and Estado turns the
 * outcome into one text that can be compared. Other tests change or interrupt such a scene, or
 * call the director's staging helpers directly.
 */
#include "DiretorTest.h"

#include "engine/physics/RigidBody.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiGroup.h"
#include "game/car/Vekt_CarController.h"
#include "game/character/JogadorAtivo.h"
#include "game/economy/Carteira.h"
#include "game/jobs/car_wash/BootDoLavaRapido.h"
#include "game/jobs/car_wash/GerenteDoLavaRapido.h"
#include "game/jobs/car_wash/dirt/SujeiraDoVeiculo.h"
#include "game/jobs/car_wash/ferramentas/FerramentasDoLavador.h"
#include "game/missions/cena/CenaDaMissao.h"
#include "game/missions/motoca/ObjetivoNaTela.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"

#include <fmt/format.h>

namespace {

using KelsaEconomia::Carteira;
using KelsaMissaoMotoca::CenaDaMissao;
using KelsaMissaoMotoca::MissaoDoMotoca;
using KelsaMissaoMotoca::MotoDoMotoca;
using KelsaMissaoMotoca::RegistroDaMissao;

/// What a scene leaves behind for the rest of the mission: the record, the money, the bike and the bench.
std::string Estado() {
    // The names and the order in the text below are a contract with the deixa lists, which look
    // for pieces such as "etapa 1 lugar 0". Rewording it means changing those lists as well.
    const RegistroDaMissao::Estado& e = RegistroDaMissao::E();
    std::string faltando;
    for (const std::string& id : e.faltando) faltando += id + " ";
    const Ref<MissaoDoMotoca> d = MissaoDoMotoca::Instancia();
    // The director and its bike may both be gone, as the bike is after the delivery, so each
    // lookup allows for null and the text then says so.
    const Ref<MotoDoMotoca> moto = d ? d->Moto() : nullptr;
    const Ref<KelsaLavaRapido::SujeiraDoVeiculo> sujeira = moto ? moto->Sujeira() : nullptr;
    const std::string lavagem = sujeira ? fmt::format("{:.2f} limpa {:.2f} seca {:.2f}", sujeira->NivelRestante(),
                                                      sujeira->Limpo, sujeira->Seco)
                                        : "nenhuma";
    // Fractions are rounded to two decimals, so tiny differences in timing between a watched and a
    // skipped run do not count.
    return fmt::format("etapa {} lugar {} carretinha {} vaga {} viu {} levantou {} maquina {} faltando [{}] postas {} "
                       "a mao {} sujeira {:.2f} pago {} vezes {} saldo {} liberada {} moto {} solta {} bancada {} "
                       "acelerou {} sujeira da moto {}",
                       e.etapa, e.lugar, e.carretinha, e.vaga, e.viuAMoto, e.levantou, e.maquinaLigada, faltando,
                       e.pecasPostas, e.consertosAMao, e.sujeira, e.pago, RegistroDaMissao::VezesConcluida(),
                       Carteira::Centavos(), MissaoDoMotoca::MotoJaLiberada(), bool(moto), moto && moto->Liberada(),
                       d && d->Conserto(), d && d->AcelerouNaCena, lavagem);
}

class CenasDaMissaoTest : public DiretorTest {
protected:
    // One scene with all it needs to start alone. gravar runs before the city exists, palco once
    // the director is ready, and rotina is then handed to the director.
    struct Cena {
        // Also the key by which Achar finds the scene, so the tests that name one depend on this
        // exact text.
        const char* nome;
        /// The record before the city is entered.
        std::function<void()> gravar;
        /// Once the director is ready: where the player stands.
        std::function<void(const Ref<MissaoDoMotoca>&)> palco;
        Routine (MissaoDoMotoca::*rotina)();
        // Passed on to Rodar along with the routine. The unloading is the one entry in the table
        // that turns it off.
        bool assentar = true;
        /// Parts of what the watched scene must leave.
        std::vector<std::string> deixa;
        /// What the city needs beyond the flat ground.
        std::function<void()> cidade = Bancada;
    };

    /// A fresh game on a fresh profile, the scene just started as its stage would start it.
    Ref<MissaoDoMotoca> Preparar(const Cena& cena) {
        // The order matters: the restart and the cleared settings remove the previous run, the
        // record goes in next, and the city starts last so that the director comes up with that
        // record.
        restartGame();
        Settings::removeAll();
        cena.gravar();
        start(cena.cidade);
        const Ref<MissaoDoMotoca> d = pronto();
        if (!d) return nullptr;
        run(2); // the vehicles settle as they would before he reached them
        cena.palco(d);
        frame();
        // The member pointer needs a raw object pointer, hence get(). The routine goes through
        // Rodar, which is what NaCena reports on afterwards.
        d->Rodar((d.get()->*cena.rotina)(), cena.assentar);
        return d;
    }

    /// Plays the scene, watching it or skipping it as soon as it is on screen.
    std::string Jogar(const Cena& cena, bool pular) {
        // Failures come back as text instead of stopping the test. Two runs that fail alike would
        // compare equal, but such a text lacks the pieces in deixa, and that check then fails.
        const Ref<MissaoDoMotoca> d = Preparar(cena);
        if (!d) return "no director";
        if (!d->NaCena()) return "not started";
        bool comecou = false;
        // Bounded at 180 s of game time, so a scene that hangs is reported as still running. The
        // director is tested on each turn because the reference may go dead while the frames run.
        for (double t = 0; d && d->NaCena() && t < 180; t += kFrame) {
            if (const Ref<CenaDaMissao> kit = CenaDaMissao::Atual()) {
                comecou = true;
                // Set again on each frame for whichever cut-scene is current, so a scene that
                // opens a second one has that skipped too.
                if (pular) kit->PediuPular = true;
            }
            frame();
        }
        // Tells a routine that ended without ever showing a cut-scene from one that really played.
        if (!comecou) return "no cut-scene";
        if (d && d->NaCena()) return "still running";
        EXPECT_FALSE(CenaDaMissao::Rodando()) << cena.nome;
        return Estado();
    }

    // The wash area and the bike to be washed are both put here, so the bike already stands in its
    // place.
    static constexpr Vec3 k_Vaga{0, 0, 20};

    /// Every scene of the story, with the record and the place it starts from.
    static std::vector<Cena> Cenas() {
        // Brought down to ground level, since players and bikes are placed from this point.
        const Vec3 vendedor = MissaoDoMotoca::Vendedor().withY(0);
        return {
            {"the talk with the Motoca",
             [] { RegistroDaMissao::SetIniciada(true); },
             [vendedor](const Ref<MissaoDoMotoca>&) { Junto(vendedor); },
             &MissaoDoMotoca::CenaDaConversa,
             true,
             {"etapa 1 lugar 0", "moto true"}},
            {"the abandoned bike",
             [] { gravar(Etapa::Buscar); },
             [](const Ref<MissaoDoMotoca>& d) { Junto(d->Moto()->Centro().withY(0) + Vec3(4, 0, 0)); },
             &MissaoDoMotoca::CenaDaMotoAbandonada,
             true,
             {"etapa 1 lugar 0", "viu true"}},
            {"the loading, with the failed starts",
             [] {
                 // Finding the bike is recorded as done, and the bike is stored where it lies, so
                 // the loading is the next thing to happen.
                 RegistroDaMissao::SetViuAMoto(true);
                 RegistroDaMissao::GuardarMoto({519, 0, 1119}, 180, false);
                 gravar(Etapa::Buscar, Lugar::Chao);
             },
             [](const Ref<MissaoDoMotoca>& d) { Junto(d->Moto()->Centro().withY(0)); },
             &MissaoDoMotoca::CenaCarregar,
             true,
             {"etapa 1 lugar 2 carretinha 0 vaga D", "levantou true"}},
            {"the unloading at the bench",
             [] {
                 // The bike has been found, lifted and put on the trailer: the stage just before
                 // the bench.
                 RegistroDaMissao::SetViuAMoto(true);
                 RegistroDaMissao::SetLevantou(true);
                 gravar(Etapa::Buscar, Lugar::Carretinha);
             },
             [](const Ref<MissaoDoMotoca>& d) { Junto(d->Carretinha()->Raiz()->position()); },
             &MissaoDoMotoca::CenaDescarregar,
             false,
             {"etapa 2 lugar 3", "postas 0 a mao 0", "bancada true"}},
            {"the delivery",
             [vendedor] {
                 // The bike is clean and stands 5 m from its owner. The expected 325000 is the
                 // 25000 a new wallet holds plus the reward of 300000.
                 RegistroDaMissao::SetSujeira(0);
                 RegistroDaMissao::GuardarMoto(vendedor + Vec3(0, 0, 5), 90, false);
                 gravar(Etapa::Entregar, Lugar::Rua);
             },
             [vendedor](const Ref<MissaoDoMotoca>&) { Junto(vendedor + Vec3(0, 0, 3)); },
             &MissaoDoMotoca::CenaDaEntrega,
             true,
             {"etapa 5", "pago true vezes 1 saldo 325000 liberada true moto false"}},
            {"the welding machine",
             [] {
                 // The bike is on the bench with no part fitted yet. The scene has to leave the
                 // machine on and the first part in place.
                 RegistroDaMissao::SetViuAMoto(true);
                 RegistroDaMissao::SetLevantou(true);
                 gravar(Etapa::Consertar, Lugar::Bancada);
             },
             [](const Ref<MissaoDoMotoca>&) { Junto(MissaoDoMotoca::Bancada()); },
             &MissaoDoMotoca::CenaDaMaquina,
             true,
             {"etapa 2 lugar 3", "maquina true", "postas 1", "bancada true"}},
            {"the end of the repair, with the revs",
             [] {
                 // The machine is on, one part is fitted and both hand repairs are done, which
                 // leaves only the closing scene. It must not count another repair: "a mao" stays
                 // at 2.
                 RegistroDaMissao::SetViuAMoto(true);
                 RegistroDaMissao::SetLevantou(true);
                 RegistroDaMissao::SetMaquinaLigada(true);
                 RegistroDaMissao::SetPecasPostas(1);
                 RegistroDaMissao::SetConsertosAMao(2);
                 gravar(Etapa::Consertar, Lugar::Bancada);
             },
             [](const Ref<MissaoDoMotoca>&) { Junto(MissaoDoMotoca::Bancada()); },
             &MissaoDoMotoca::CenaDoConsertoFinal,
             true,
             {"etapa 3 lugar 4", "a mao 2", "solta true bancada false acelerou true"}},
            {"the final wash",
             [] {
                 // Starts at 0.8 dirty, and both the record and the bike must end at 0.00. They
                 // are separate values, so each has its own entry in deixa.
                 RegistroDaMissao::SetSujeira(0.8f);
                 RegistroDaMissao::GuardarMoto(k_Vaga, 0, false);
                 gravar(Etapa::Lavar, Lugar::Rua);
             },
             [](const Ref<MissaoDoMotoca>& d) {
                 // The car wash is created and given two frames before the wash begins, because
                 // ComecarALavagem has to find it running.
                 KelsaLavaRapido::BootDoLavaRapido::Criar();
                 frame(2);
                 Junto(k_Vaga);
                 d->ComecarALavagem();
                 const auto lava = KelsaLavaRapido::GerenteDoLavaRapido::Instancia();
                 EXPECT_TRUE(lava && lava->Especial() == d->Moto()->object()) << "the mission's own wash";
             },
             &MissaoDoMotoca::CenaDaLavagemFinal,
             true,
             {"etapa 4", "sujeira 0.00", "sujeira da moto 0.00 limpa 1.00 seca 1.00"},
             [] {
                 // The car wash takes its place from an object of this name, which has to exist
                 // before it is created. This city replaces the default one, so there is no bench
                 // ground here.
                 SceneObject::create(std::string(KelsaLavaRapido::GerenteDoLavaRapido::NomeDaArea))
                     ->transform()
                     ->setPosition(k_Vaga);
             }},
        };
    }

    // Returns a copy, so a test may change the scene it gets without touching the table. An
    // unknown name throws, rather than quietly running something else.
    static Cena Achar(std::string_view nome) {
        for (const Cena& cena : Cenas())
            if (cena.nome == nome) return cena;
        throw std::runtime_error("no such scene");
    }

    /// Level ground round the chop-shop bench, which stands above the flat town.
    static void Bancada() {
        const Ref<SceneObject> chao = SceneObject::create("Chao da bancada");
        // The box is 1 m high and centred 0.5 m below the bench, so its top is level with the
        // bench's own position.
        chao->transform()->setPosition(MissaoDoMotoca::Bancada() - Vec3(0, 0.5f, 0));
        chao->add<BoxCollider>()->setSize({24, 1, 24});
    }

    // Stands him 2 m to one side and 1 m ahead of the place, about 2.2 m away, rather than on top
    // of whatever is there.
    static void Junto(Vec3 onde) { movePlayer(onde + Vec3(2, 0, 1)); }
};

TEST_F(CenasDaMissaoTest, SkippingAnySceneLeavesWhatWatchingItLeaves) {
    const std::vector<Cena> cenas = Cenas();
    for (const Cena& cena : cenas) {
        // Both runs start from a fresh game and profile, so any difference between the two texts
        // comes from the skipping alone.
        const std::string assistida = Jogar(cena, false);
        EXPECT_EQ(Jogar(cena, true), assistida) << cena.nome;
        for (const std::string& parte : cena.deixa)
            EXPECT_NE(assistida.find(parte), std::string::npos) << cena.nome << ": " << assistida;
    }
}

/// Every visible text, one a line.
std::string NaTela() {
    // The line break after each text lets a search for "words\n" prove that a label ends there.
    std::string textos;
    for (const Ref<Label>& label : Find::all<Label>())
        if (label->isVisible()) textos += label->shownText() + "\n";
    return textos;
}

TEST_F(CenasDaMissaoTest, TheDeliveryShowsTheRewardOnlyWhenTheWalletTookIt) {
    struct Caso {
        const char* nome;
        bool carteiraAceita;
        bool jaLiberada;
        std::string texto;
    };
    const Asset<KelsaVeiculos::CatalogoDeVeiculos> catalogo = KelsaVeiculos::CatalogoDeVeiculos::Carregar();
    ASSERT_TRUE(catalogo && catalogo->Achar("MT07"));
    const std::string nome = catalogo->Achar("MT07")->Nome;
    // 300000 centavos are R$ 3.000,00, the same reward that the wallet is checked for below.
    const std::string dinheiro = "+ " + Carteira::Formatar(300000);
    const std::vector<Caso> casos{
        {"paid, first time", true, false, dinheiro + " · " + nome + " LIBERADA PARA COMPRAR OU ALUGAR"},
        {"paid, bike already unlocked", true, true, dinheiro},
        {"refused, first time", false, false, nome + " LIBERADA PARA COMPRAR OU ALUGAR"},
    };
    const Vec3 vendedor = MissaoDoMotoca::Vendedor().withY(0);
    for (const Caso& caso : casos) {
        restartGame();
        Settings::removeAll();
        RegistroDaMissao::SetSujeira(0);
        RegistroDaMissao::GuardarMoto(vendedor + Vec3(0, 0, 5), 90, false);
        gravar(Etapa::Entregar, Lugar::Rua);
        if (caso.jaLiberada) MissaoDoMotoca::Desbloquear();
        // Replaces the function that pays into the wallet with one that refuses. This happens
        // before the city starts, so the whole mission runs with it.
        if (!caso.carteiraAceita) *MissaoDoMotoca::CreditarNaCarteira = [](int) { return false; };
        start();
        const Ref<MissaoDoMotoca> d = pronto();
        ASSERT_TRUE(d && d->Moto()) << caso.nome;
        // Read after the start and before the scene, so the later check sees only what the
        // delivery itself paid.
        const int saldo = Carteira::Centavos();
        Junto(vendedor + Vec3(0, 0, 3));
        frame();
        d->Rodar(d->CenaDaEntrega(), true);
        ASSERT_TRUE(runUntil([&] { return !d->NaCena(); }, 120)) << caso.nome;
        run(2.5); // the overlay's lines fade in after its title
        const std::string tela = NaTela();
        EXPECT_NE(tela.find("MISSÃO CONCLUÍDA\n"), std::string::npos) << caso.nome << ":\n" << tela;
        // Needed besides the search below: the unlock text on its own would also be found at the
        // end of the line that includes the money.
        if (!caso.carteiraAceita) {
            EXPECT_EQ(tela.find("+ R$"), std::string::npos) << caso.nome << ":\n" << tela;
        }
        // The line break pins the end of the label. For a bike already unlocked the money has to
        // stand alone, without the unlock text after it.
        EXPECT_NE(tela.find(caso.texto + "\n"), std::string::npos) << caso.nome << ":\n" << tela;
        // A refused payment does not hold up the story: the mission is completed and the bike
        // unlocked, while Pago stays false and the log notes the reward as still owed.
        EXPECT_EQ(RegistroDaMissao::EtapaAtual(), Etapa::Concluida) << caso.nome;
        EXPECT_EQ(RegistroDaMissao::VezesConcluida(), 1) << caso.nome;
        EXPECT_EQ(RegistroDaMissao::Pago(), caso.carteiraAceita) << caso.nome;
        EXPECT_EQ(Carteira::Centavos(), saldo + (caso.carteiraAceita ? 300000 : 0)) << caso.nome;
        EXPECT_TRUE(MissaoDoMotoca::MotoJaLiberada()) << caso.nome;
        EXPECT_EQ(takeLog(LogLevel::Info, "a carteira recusou a recompensa, fica devida"), caso.carteiraAceita ? 0 : 1)
            << caso.nome;
    }
}

TEST_F(CenasDaMissaoTest, TheDeliveryTurnsItsStageAwayFromAWallOnThePlayersSide) {
    const Vec3 vendedor = MissaoDoMotoca::Vendedor().withY(0);
    gravar(Etapa::Entregar, Lugar::Rua);
    start();
    const Ref<MissaoDoMotoca> d = pronto();
    ASSERT_TRUE(d);
    const Ref<SceneObject> j = KelsaPersonagem::JogadorAtivo::Objeto();
    // Starts as true so that the check for false proves the call wrote it.
    bool espelho = true;
    // Open ground: the stage stays on the side he came from.
    EXPECT_TRUE(isNear(d->PalcoDaEntrega(vendedor, Vec3::forward(), j, nullptr, nullptr, espelho), Vec3::forward()));
    EXPECT_FALSE(espelho);
    EXPECT_EQ(takeLog(LogLevel::Info, "palco girado"), 0);

    // A wall across that side, from his left to his right.
    const Ref<SceneObject> muro = SceneObject::create("Muro");
    // 6 m wide and 2.2 m in front of the Motoca, across the very direction asked for.
    muro->transform()->setPosition(vendedor + Vec3(0, 1, 2.2f));
    muro->add<BoxCollider>()->setSize({6, 2, 0.3f});
    frame();
    const Vec3 dir = d->PalcoDaEntrega(vendedor, Vec3::forward(), j, nullptr, nullptr, espelho);
    // More than 20 degrees away from the direction asked for, and still a unit vector, since it is
    // used as a direction.
    EXPECT_GT(angle(dir, Vec3::forward()), 20.0f);
    EXPECT_NEAR(dir.length(), 1, 1e-4f);
    EXPECT_EQ(takeLog(LogLevel::Info, "palco girado"), 1);

    // Walled in all round, it says so and stages on his side after all.
    for (int i = 0; i < 4; ++i) {
        const Ref<SceneObject> outro = SceneObject::create("Muro em volta");
        // Turned by 0, 90, 180 and 270 degrees, the walls form a closed square 1.2 m from him:
        // each reaches 2 m to both sides, so they overlap at the corners and leave no gap.
        outro->transform()->setPosition(vendedor + Quat::angleAxis(90.0f * float(i), Vec3::up()) * Vec3(0, 1, 1.2f));
        outro->transform()->setRotation(Quat::angleAxis(90.0f * float(i), Vec3::up()));
        outro->add<BoxCollider>()->setSize({4, 2, 0.3f});
    }
    frame();
    // With no free side it falls back to the direction it was given and logs a warning, so the
    // delivery can still be staged.
    EXPECT_TRUE(isNear(d->PalcoDaEntrega(vendedor, Vec3::forward(), j, nullptr, nullptr, espelho), Vec3::forward()));
    EXPECT_EQ(takeLog(LogLevel::Warning, "nenhum lado livre em volta do Motoca"), 1);
}

TEST_F(CenasDaMissaoTest, TheWelderCrouchesForLowWorkAndStepsInToReach) {
    gravar(Etapa::Consertar, Lugar::Bancada);
    start();
    const Ref<MissaoDoMotoca> d = pronto();
    ASSERT_TRUE(d);
    struct Caso {
        float altura;
        bool agachado;
    };
    // The limit for crouching lies between 0.7 and 0.8 m: the first height is welded crouched, the
    // other two standing.
    for (const Caso caso : {Caso{0.7f, true}, Caso{0.8f, false}, Caso{1.1f, false}}) {
        const Vec3 solda(30, caso.altura, 30);
        d->startRoutine(d->NoAlcanceDaSolda(solda, Vec3::right(), 1));
        run(1);
        // The record of the last weld: x is the height of the weld, y his distance from it on the
        // ground, and w is 1 when he crouched.
        const Vec4 registro = d->UltimaSolda;
        EXPECT_NEAR(registro.x, caso.altura, 0.02f);
        EXPECT_EQ(registro.w, caso.agachado ? 1 : 0) << caso.altura;
        // Never further than it started, never nearer than 0.3 m, and only in 5 cm steps.
        EXPECT_LE(registro.y, 0.75f + 1e-4f);
        EXPECT_GE(registro.y, 0.3f - 1e-4f);
        // He starts at 0.75 m and closes in by whole steps: at 0.60 m the difference is 0.15,
        // exactly three. The added 1e-4 keeps a value a hair under a multiple from leaving a
        // remainder of almost 0.05.
        EXPECT_NEAR(std::fmod(0.75f - registro.y + 1e-4f, 0.05f), 0, 2e-3f) << registro.y;
        const Vec3 pe = KelsaPersonagem::JogadorAtivo::Objeto()->transform()->position();
        // The recorded distance has to match where he really stands, not just what was worked out.
        EXPECT_NEAR(distance(pe.flat(), solda.flat()), registro.y, 0.05f);
        EXPECT_EQ(takeLog(LogLevel::Info, "[Missao] solda: ponto a "), 1);
        // Stands him up before the next height, so a crouch left over from this one cannot be
        // recorded there.
        d->Agachar(false);
        run(0.5);
    }
}

TEST_F(CenasDaMissaoTest, AfterTheLoadingHeStandsWhereItLeftHimAndTheStoryGoesOn) {
    // The bike loaded before the scene of finding it ever played, as a shortcut to the loading plays it: once on the
    // trailer it is not found again, which would stage him anew 3.5 m from it and tell him to load it.
    Cena cena = Achar("the loading, with the failed starts");
    // Unlike the table's entry, this record does not say that the bike was seen or lifted, so the
    // director still has reason to play the finding scene.
    cena.gravar = [] {
        RegistroDaMissao::GuardarMoto({519, 0, 1119}, 180, false);
        gravar(Etapa::Buscar, Lugar::Chao);
    };
    const Ref<MissaoDoMotoca> d = Preparar(cena);
    ASSERT_TRUE(d && d->NaCena());
    ASSERT_TRUE(runUntil([&d] { return !d->NaCena(); }, 180));
    const Ref<SceneObject> j = KelsaPersonagem::JogadorAtivo::Objeto();
    const Vec3 deixado = j->transform()->position();
    // Time for the director to start a further scene or to move him, if it were going to.
    run(3);
    EXPECT_FALSE(d->NaCena());
    EXPECT_FALSE(CenaDaMissao::Rodando());
    // The loading must itself mark the bike as seen, as nothing in the record did so beforehand.
    EXPECT_TRUE(RegistroDaMissao::ViuAMoto());
    EXPECT_EQ(RegistroDaMissao::LugarDaMoto(), Lugar::Carretinha);
    EXPECT_EQ(d->ObjetivoAtual().value_or(""), "Leve a moto até o desmanche");
    const Vec3 agora = j->transform()->position();
    EXPECT_LT(distance(agora, deixado), 0.05f) << "he stays where the scene left him";
    EXPECT_NEAR(agora.y, 0, 0.05f) << "on the ground";
    EXPECT_TRUE(j->get<onfoot::CharacterMotor>()->isGrounded());
    EXPECT_TRUE(MissaoDoMotoca::CapsulaLivre(agora, j)) << "clear of the trailer, the bike and the pickup";
}

TEST_F(CenasDaMissaoTest, TheStagingNeverStandsHimInsideAVehicle) {
    // A parked body over the spot a scene asks for: he stands on free ground round it, or, with none near, stays.
    struct Caso {
        float lado;
        bool fica;
    };
    // With sides of 6 m the edge is 3 m from the spot, and free ground is found beyond it. With 14
    // m it is 7 m away, too far for the search, so he stays where he was.
    for (const Caso caso : {Caso{6, false}, Caso{14, true}}) {
        restartGame();
        start();
        const Vec3 pedido{30, 0, 30};
        // The centre is at half of the 1.5 m height, so the body rests on the ground and leaves no
        // room beneath it.
        const Ref<SceneObject> carro = put("Carro parado", pedido + Vec3(0, 0.75f, 0));
        carro->add<BoxCollider>()->setSize({caso.lado, 1.5f, caso.lado});
        // Kinematic, so that neither gravity nor a push from the player moves it off the spot.
        carro->add<RigidBody>()->setKinematic(true);
        movePlayer({10, 0, 10});
        run(0.5);
        takeLog(LogLevel::Warning, "");
        MissaoDoMotoca::PorJogador(pedido, pedido + Vec3(0, 0, 5));
        run(0.5);
        const Ref<SceneObject> j = KelsaPersonagem::JogadorAtivo::Objeto();
        const Vec3 onde = j->transform()->position();
        const Vec3 dentro = onde - pedido;
        // Being beyond the half side on one axis is enough to be outside the footprint. This holds
        // in both cases, whether he was moved or stayed.
        EXPECT_TRUE(std::abs(dentro.x) > caso.lado / 2 || std::abs(dentro.z) > caso.lado / 2)
            << caso.lado << ": at " << dentro.x << ", " << dentro.z;
        EXPECT_NEAR(onde.y, 0, 0.05f) << caso.lado;
        EXPECT_TRUE(j->get<onfoot::CharacterMotor>()->isGrounded()) << caso.lado;
        // Compares two truths: he is still at his starting place exactly when the case says he
        // stays.
        EXPECT_EQ(distance(onde, Vec3{10, 0, 10}) < 0.05f, caso.fica) << caso.lado;
        EXPECT_EQ(takeLog(LogLevel::Warning, "[Missao] nenhum lugar livre no chao"), caso.fica ? 1 : 0) << caso.lado;
    }
}

TEST_F(CenasDaMissaoTest, ASceneCutShortGivesBackWhatItTook) {
    // Destroys the running cut-scene and waits for the director to notice. A failed assertion in
    // here leaves only this lambda; the checks after the call still run.
    const auto cortar = [this](const Ref<MissaoDoMotoca>& d) {
        ASSERT_TRUE(CenaDaMissao::Atual());
        destroyNow(CenaDaMissao::Atual()->object().get());
        EXPECT_TRUE(runUntil([&d] { return !d->NaCena(); }, 10));
        EXPECT_FALSE(CenaDaMissao::Rodando());
        // The scene's routine meets its dead cut-scene, which ends it as a throw does.
        EXPECT_EQ(takeLog(LogLevel::Exception, "a reference to a destroyed object was used"), 1);
    };

    // The loading, cut while he sits on the bike that may be mounted only in the scene.
    Ref<MissaoDoMotoca> d = Preparar(Achar("the loading, with the failed starts"));
    ASSERT_TRUE(d);
    // The flag is raised for as long as the scene wants him on the bike, so waiting for it makes
    // sure that the cut falls where there is something to give back.
    ASSERT_TRUE(runUntil([] { return CenaDaMissao::Atual() && *MotoDoMotoca::PodeMontarNaCena; }, 10));
    run(3);
    cortar(d);
    EXPECT_FALSE(*MotoDoMotoca::PodeMontarNaCena);

    // The wash, cut in its foam: the tool no longer sprays on its own, aims where he aims, and the panel is back.
    d = Preparar(Achar("the final wash"));
    ASSERT_TRUE(d);
    const auto lava = KelsaLavaRapido::GerenteDoLavaRapido::Instancia();
    ASSERT_TRUE(lava && lava->Ferramentas());
    // The spray being forced on marks the foam part of the wash, when the tool, the aim and the
    // hidden panel are all in the scene's hands.
    ASSERT_TRUE(runUntil([&lava] { return lava->Ferramentas()->ForcarLigada; }, 10));
    EXPECT_TRUE(lava->EsconderPainel);
    cortar(d);
    EXPECT_FALSE(lava->Ferramentas()->ForcarLigada);
    EXPECT_FALSE(lava->Ferramentas()->MiraDeTeste);
    EXPECT_FALSE(lava->EsconderPainel);
}

TEST_F(CenasDaMissaoTest, TheObjectiveBarComesBackWithTheNewObjectiveAfterAScene) {
    // The talk ends on a new stage: from its first visible frame after the cut-scene the bar must read the new stage's
    // objective, never the "go and see him" that stood before it, whether the scene was watched or skipped.
    const std::string antes = "Vá falar com o Vozozu Rovo";
    for (const bool pular : {false, true}) {
        const Ref<MissaoDoMotoca> d = Preparar(Achar("the talk with the Motoca"));
        ASSERT_TRUE(d && d->NaCena());
        const Ref<KelsaMissaoMotoca::ObjetivoNaTela> barra = d->m_Objetivo;
        bool comecou = false, viu = false;
        double depois = 0;
        // Runs until 2 s after the scene, or 180 s in all. depois grows only while no scene is on,
        // so it measures the time since the end.
        for (double t = 0; t < 180 && depois < 2; t += kFrame) {
            if (const Ref<CenaDaMissao> kit = CenaDaMissao::Atual()) {
                comecou = true;
                if (pular) kit->PediuPular = true;
            }
            frame();
            if (!d->NaCena()) depois += kFrame;
            // Frames before the first cut-scene are passed over, since the old objective is still
            // right there, and so are frames where the bar cannot be seen.
            if (!comecou || CenaDaMissao::Rodando() || barra->get<UiGroup>()->opacity() <= 0) continue;
            viu = true;
            // Both the objective the bar holds and the text it draws are checked, as either one
            // could lag behind the other.
            EXPECT_NE(barra->Atual(), antes) << "pular " << pular << ", " << depois << " s after the scene";
            EXPECT_EQ(barra->Faixa()->getInChildren<Label>()->text().find(antes), std::string::npos) << pular;
        }
        // Without this, a bar that never came back would pass, since the checks in the loop would
        // not have run at all.
        EXPECT_TRUE(comecou && viu) << "pular " << pular << ": the scene ran and the bar came back";
    }
}

} // namespace
