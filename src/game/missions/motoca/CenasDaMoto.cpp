// The abandoned bike, the start that fails, and the unloading at the chop-shop bench.
#include "game/missions/motoca/MissaoDoMotoca.h"

#include "engine/physics/RigidBody.h"
#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/hands/ChaveDaMoto.h"
#include "game/bike/rider/BikeDrive.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/car/Vekt_CarController.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/missions/cena/CenaDaMissao.h"
#include "game/missions/cena/GestosDeConversa.h"
#include "game/missions/motoca/MotoDoMotoca.h"
#include "game/missions/motoca/PalcoDasCenas.h"
#include "game/missions/motoca/SonsDaMissao.h"
#include "game/vehicles/Frota.h"
#include "game/vehicles/GaragemDoJogador.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"

namespace KelsaMissaoMotoca {

using KelsaBikeIntegration::BikeDrive;
using KelsaBikeIntegration::ChaveDaMoto;
using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaJet::CarretinhaDoJet;
using RideState = LqmBikeDriveSource::RideState;

namespace {

constexpr Vec3 u = Vec3::up();
/// At most five seconds at 60 frames a second for him to step out of the car.
constexpr int k_QuadrosDaSaida = 300;

// Gives null when there is no object, or when the object has no CharacterMotor, so callers must
// test the result before using it.
Ref<BikeDrive> DriveDe(const Ref<SceneObject>& j) {
    const Ref<onfoot::CharacterMotor> motor = j ? j->get<onfoot::CharacterMotor>() : nullptr;
    return motor ? motor->ability<BikeDrive>() : nullptr;
}

} // namespace

// ---- The abandoned bike ----

Routine MissaoDoMotoca::CenaDaMotoAbandonada() {
    // The local copy keeps the whole scene on one bike, even if m_Moto is reassigned while the
    // routine is suspended.
    const Ref<MotoDoMotoca> m = m_Moto;
    if (!m) co_return;
    const Ref<CenaDaMissao> cena = CenaDaMissao::Comecar("a moto abandonada");
    cena->IgnorarNaLente(m->transform());
    Ref<SoundSource> mato;
    // Declared before the loop starts and capturing by reference, the guard stops whatever mato
    // holds when the routine is left, including when it is destroyed in the middle of a wait.
    const Finally parar([&mato] { SonsDaMissao::Parar(mato); });
    if (const auto r = R()) mato = SonsDaMissao::Laco(r->Ambiente, transform(), 0.45f, 50, true);
    cena->Faixas(1);
    Corte(true);

    const Vec3 c = m->Centro(), f = m->Frente(), r = cross(u, f);
    const Ref<SceneObject> j = Jogador();
    float s = 1;
    if (j) {
        const Vec3 pos = j->transform()->position();
        // He is put 3.5 m from the bike's centre on the bearing he came from. The sign below is
        // read from his new position and multiplies r in the first shot, which keeps that camera
        // on his side of the bike.
        PorJogador(c + 3.5f * Plana(pos - c), c);
        s = PalcoDasCenas::Sinal(dot(j->transform()->position() - c, r));
    }

    cena->Plano(c + 3.1f * s * r + 1.2f * f + 0.55f * u, c + 2 * s * r + 0.6f * f + 0.38f * u, c, c - 0.15f * u, 42, 5);
    Routine espera = cena->Esperar(2.4f);
    co_await espera;

    Corte(false);
    cena->Plano(c + 1.3f * f + 0.7f * r + 0.25f * u, c + f + 0.55f * r + 0.2f * u, c + 0.35f * f, c + 0.3f * f, 36, 4);
    espera = cena->Esperar(1.6f);
    co_await espera;

    Routine fala = cena->Falar(Voce(), "Caramba... o Motoca não tava brincando. Tá toda podre.");
    co_await fala;

    // The player is fetched again because several waits have passed since the first lookup.
    // Without one, only this close-up is skipped and the line is still spoken.
    if (const Ref<SceneObject> jogador = Jogador()) {
        Corte(false);
        const Vec3 h = CabecaDoJogador();
        const Vec3 d = Plana(c - jogador->transform()->position()), q = cross(u, d);
        cena->Plano(h + 1.1f * d + 0.4f * q + 0.05f * u, h + 0.95f * d + 0.35f * q, h, h, 36, 4);
        cena->Seguir(&MissaoDoMotoca::CabecaDoJogador, true, true);
    }
    fala = cena->Falar(Voce(), "Sem a frente, enferrujada e cheia de barro. Bora levantar ela e subir na carretinha.");
    co_await fala;

    // Written after the last line of dialogue, so a routine destroyed earlier leaves the flag
    // unset.
    RegistroDaMissao::SetViuAMoto(true);
    SonsDaMissao::Parar(mato);
    Routine fim = cena->Terminar(0.3f, 0.45f);
    co_await fim;
}

// ---- The start that fails ----

Routine MissaoDoMotoca::TentarLigar(Ref<CenaDaMissao> cena, Ref<MotoDoMotoca> m) {
    // Runs inside a scene the caller has already begun: it neither starts nor ends cena. He is
    // placed and mounted behind black, the start is tried twice, and he is taken off the bike
    // again.
    const Ref<SceneObject> j = Jogador();
    const Ref<LqmBikeDriveSource> ponte = m->Ponte();
    const Vec3 c = m->Centro(), f = m->Frente(), r = cross(u, f);
    cena->Preto(1);

    const Ref<onfoot::ApproachPoint> ponto = PalcoDasCenas::PontoDeMontar(ponte, j);
    // Without a mounting point, the fallback lies 0.9 m along r. The dot product is then 0.9, s is
    // +1, and the camera goes to that same side.
    const Vec3 lugar = ponto ? ponto->targetPosition() : c + 0.9f * r;
    const float s = PalcoDasCenas::Sinal(dot(lugar - c, r));
    if (ponto) {
        NoPontoDeMontar(j, ponto);
        // These frames pass while the screen is still black, so the jump to the mounting point is
        // over before mounting is requested and the picture returns.
        co_await nextFrame();
        co_await nextFrame();
    }

    Corte(true);
    cena->Plano(c + 3.6f * f + 2.8f * s * r + 1.35f * u, c + 3 * f + 2.4f * s * r + 1.25f * u, c + 0.2f * u,
                c + 0.6f * u, 44, 4);
    PalcoDasCenas::Montar(j, ponte);
    Routine clarear = cena->Escurecer(0, 0.3f);
    co_await clarear;

    // Waits at most ten seconds of game time, and stops at once if ponte goes away. The test is
    // repeated below because the loop can end without him mounted; that exit comes before the hold
    // and before any progress is written.
    for (float esperou = 0; ponte && !ponte->Montado() && esperou < 10; esperou += Time::delta()) co_await nextFrame();
    if (!ponte || !ponte->Montado()) {
        Log::warning("[Missao] a cena nao montou na moto do Motoca: ela vai para a carretinha sem a partida.");
        co_return;
    }

    m->Segurar(true);
    // Releases the hold on each way out from here on. It captures m by value, so it has its own
    // reference to the bike.
    const Finally soltar([m] {
        if (m) m->Segurar(false);
    });
    RegistroDaMissao::SetLevantou(true);
    // Only the abandoned state moves on to Chao. A bike already recorded elsewhere keeps its place
    // when this routine runs again.
    if (RegistroDaMissao::LugarDaMoto() == Lugar::Abandonada) RegistroDaMissao::SetLugarDaMoto(Lugar::Chao);
    Routine espera = cena->Esperar(0.6f);
    co_await espera;

    PlanoDaChave(cena, m);
    Routine fala = cena->Falar(Voce(), "Vamos ver se ainda pega...");
    co_await fala;
    Routine partida = Partida(cena, m);
    co_await partida;
    espera = cena->Esperar(0.4f);
    co_await espera;
    fala = cena->Falar(Voce(), "Bora, bora, bora...");
    co_await fala;
    partida = Partida(cena, m);
    co_await partida;

    Corte(false);
    const Vec3 h = PosDaCabeca(Jogador());
    cena->Plano(h + 1.4f * f + 0.45f * r, h + 1.2f * f + 0.4f * r, h - 0.05f * u, h, 34, 3);
    fala = cena->Falar(Voce(), "Nada. Morreu de vez.");
    co_await fala;

    Corte(false);
    cena->Plano(c + 3.4f * f + 2.6f * r + 1.4f * u, c + 3 * f + 2.3f * r + 1.3f * u, c + 0.6f * u, c + 0.7f * u, 44, 3);
    // Released here and not left to the guard, which would run only after Descer had finished. The
    // guard's later call repeats the same release.
    m->Segurar(false);
    Routine descer = Descer(ponte);
    co_await descer;
    fala = cena->Falar(Voce(), "Vai na carretinha mesmo. Bora carregar!");
    co_await fala;
}

// One failed start. With an engine component it follows the real key and starter; without one it
// plays a sound and waits 1.4 s.
Routine MissaoDoMotoca::Partida(Ref<CenaDaMissao> cena, Ref<MotoDoMotoca> m) {
    const Ref<KelsaBikeIntegration::LqmBikeEngineSound> motor = m->Motor();
    if (!motor) {
        PalcoDasCenas::SomEm(&ReceitaDaMissao::Partida, m->Centro(), 1, 40);
        Routine espera = cena->Esperar(1.4f);
        co_await espera;
        co_return;
    }
    motor->GirarChave();
    bool girou = false;
    for (float t = 0; t < 4; t += Time::delta()) {
        if (!motor) co_return;
        // girou remembers that cranking was seen, so the first frame without it ends the wait.
        // Cranking from 0.8 s to 2.5 s ends the loop at about 2.5 s. If it never begins, the loop
        // ends after 1.6 s once the key has stopped turning, and 4 s is the limit in either case.
        if (motor->Partindo()) {
            girou = true;
            if (Time::frameCount() % 5 == 0 && cena) cena->Sacudir(0.004f);
        } else if (girou || (t > 1.6f && !ChaveDaMoto::GirandoNa(m->Ponte()))) {
            break;
        }
        co_await nextFrame();
    }
    // Keeps the failure certain: if the engine did catch, it is switched off before the scene goes
    // on.
    if (motor && motor->Ligada()) motor->Desligar(true);
}

Routine MissaoDoMotoca::Descer(Ref<LqmBikeDriveSource> ponte) {
    float proximo = 0;
    for (float t = 0; t < 7; t += Time::delta()) {
        if (!ponte || ponte->State() == RideState::OnFoot) co_return;
        // Requests go out only while he is fully mounted. If he stays so, they fall at about 0,
        // 1.5, 3, 4.5 and 6 s, at most five before the routine gives up at 7 s without reporting
        // it.
        if (ponte->Montado() && t >= proximo) {
            ponte->PedirDescer();
            proximo += 1.5f;
        }
        co_await nextFrame();
    }
}

// ---- Unloading at the bench ----

Routine MissaoDoMotoca::CenaDescarregar() {
    const Ref<MotoDoMotoca> m = m_Moto;
    if (!m) co_return;
    const Ref<KelsaXJ6::MissaoDaXJ6> xj6 = XJ6();
    // A bench already in use turns the unloading away before the scene begins, so the bike,
    // trailer and progress stay as they were.
    if (xj6 && (KelsaXJ6::RegistroDaXJ6::Desmontando() || xj6->NaBancada())) {
        KelsaTrabalhos::AvisoDeAcao::Segurar("TERMINE O DESMANCHE QUE ESTÁ NA BANCADA PRIMEIRO.", 3);
        co_return;
    }

    const Ref<CenaDaMissao> cena = CenaDaMissao::Comecar("descarregar na bancada");
    Routine escurecer = cena->Escurecer(1, 0.3f);
    co_await escurecer;

    cena->Faixas(1);
    const Ref<LqmBikeDriveSource> ponte = m->Ponte();
    const Ref<CarretinhaDoJet> c = CarretinhaDoJet::Com(ponte.get());
    // He must be out of the car, with car and trailer stopped, before the trailer lets go of the
    // bike. A null trailer is accepted here and in the steps below.
    Routine sair = TirarDoCarro(c);
    co_await sair;

    if (c) c->SoltarSemDescer(ponte.get());
    PalcoDasCenas::Som2D(&ReceitaDaMissao::Rangido, 0.55f);
    const Vec3 b = Bancada();
    const float rumo = RumoDaBancada();
    m->PorEmPe(b, rumo, true);
    // AlternarRampa is a toggle, so the open test matters: without it a closed ramp would be
    // opened. A ramp that reports a reason not to move is left alone.
    if (c && c->RampaAberta() && !c->PorQueNaoMexeNaRampa()) c->AlternarRampa();

    // Progress is written while the screen is black, before any dialogue. The zero count makes the
    // repair begin at step 0, and an interruption after this point does not undo the unloading.
    RegistroDaMissao::SetLugarDaMoto(Lugar::Bancada);
    RegistroDaMissao::SetPecasPostas(0);
    RegistroDaMissao::SetConsertosAMao(0);
    RegistroDaMissao::SetMaquinaLigada(false);
    RegistroDaMissao::SetEtapaAtual(Etapa::Consertar);

    Routine espera = cena->Esperar(0.6f);
    co_await espera;
    PalcoDasCenas::Som2D(&ReceitaDaMissao::Metal, 0.45f);
    // The bike's new pose goes through two physics steps and a frame before the repair is prepared
    // around it.
    co_await physicsStep();
    co_await physicsStep();
    co_await nextFrame();

    PrepararAConserto();

    const Quat giro = Quat::euler(0, rumo, 0);
    const Vec3 g = giro * Vec3::forward(), k = giro * Vec3::right();
    // With rumo at 0, he stands 1.4 m to the right of the bench point and 1.6 m behind it, about
    // 2.1 m away.
    const Vec3 p = b + 1.4f * k - 1.6f * g;
    PorJogador(p, b);
    if (const Ref<SceneObject> j = Jogador()) {
        m_GestosDoJogador = GestosDeConversa::Em(j, m->object(), 0.8f);
    }
    cena->IgnorarNaLente(m->transform());
    const Vec3 meio = (p + b) * 0.5f + 0.8f * u;
    cena->Plano(b + 3.6f * g + 2.4f * k + 1.6f * u, b + 3.1f * g + 2.1f * k + 1.5f * u, meio, meio, 48, 5);
    cena->Seguir(&MissaoDoMotoca::CabecaDoJogador, false, true);
    espera = cena->Esperar(0.3f);
    co_await espera;

    PalcoDasCenas::SomEm(&ReceitaDaMissao::Caixa, b, 0.9f, 30);
    Routine clarear = cena->Escurecer(0, 0.45f);
    co_await clarear;
    Routine fala = cena->Falar(Voce(), "As peças do Motoca tão aqui na lona. Hora de ligar a máquina de solda.");
    co_await fala;

    PararGestos();
    Routine fim = cena->Terminar(0.3f, 0.45f);
    co_await fim;
}

// Gets him out of the car he is driving and holds car and trailer still meanwhile. On foot, or
// without a player, it returns without touching any body.
Routine MissaoDoMotoca::TirarDoCarro(Ref<CarretinhaDoJet> c) {
    const Ref<SceneObject> j = Jogador();
    if (!j || KelsaVeiculos::GaragemDoJogador::JogadorAPe()) co_return;

    std::vector<Ref<RigidBody>> corpos;
    // Only the first car found with a driver contributes its bodies. If none is driven, the list
    // starts empty and may still receive the trailer's.
    for (const Ref<Vekt_CarController>& carro : KelsaVeiculos::Frota::Vekt()) {
        if (!carro) continue;
        const Ref<KelsaCarIntegration::VektDriveSource> fonte =
            carro->object()->getInChildren<KelsaCarIntegration::VektDriveSource>();
        if (!fonte || !fonte->Dirigindo()) continue;
        corpos = carro->object()->getAllInChildren<RigidBody>();
        break;
    }

    if (c && c->Raiz())
        for (const Ref<RigidBody>& corpo : c->Raiz()->object()->getAllInChildren<RigidBody>()) corpos.push_back(corpo);

    // The scene may start with the car still rolling, and a car lets its driver out only near a stand: stop car and
    // trailer before each request, not only after them.
    const Ref<BikeDrive> drive = DriveDe(j);
    // At most ten requests with two frames after each, so about twenty frames; the loop ends as
    // soon as the ability is no longer active.
    for (int pedido = 0; drive && drive->isActive() && pedido < 10; ++pedido) {
        Parar(corpos);
        drive->tryStop();
        co_await nextFrame();
        co_await nextFrame();
    }
    // A car's exit clip outlasts the requests: it ends, with car and trailer held, before the scene moves them and him,
    // or he would land beside where the car stood.
    for (int quadro = 0;
         drive && drive->isActive() && drive->state() == onfoot::DriveState::Exiting && quadro < k_QuadrosDaSaida;
         ++quadro) {
        // The stop is repeated every frame of the exit. The limit counts frames, not seconds, so
        // at 30 frames a second it lasts ten seconds.
        Parar(corpos);
        co_await nextFrame();
    }
    if (drive && drive->isActive())
        Log::warning("[Missao] a Drive nao parou no descarregar: ele vai para a bancada assim mesmo.");

    // Also covers the case where neither loop ran because the ability was missing or already
    // inactive.
    Parar(corpos);
}

} // namespace KelsaMissaoMotoca
