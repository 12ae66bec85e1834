/*
 * Runs one drone flight from take-off to landing or crash. Iniciar checks the refusals and creates
 * the object, and Comecar takes over camera, sound, controls and character; the phase then goes
 * from Decolando to Voando and, on request, Pousando. Each update turns input into a target
 * velocity, eases m_Vel towards it, clips it at the limits and lets Mover test the step, which may
 * end in Pousou or Bater. s_Atual holds the single live flight. A landing, a crash once its delay
 * is over, and the destruction of the object lead to Encerrar, which runs once and undoes the
 * takeover.
 */
#include "game/crime/ControleDoDrone.h"

#include "engine/audio/SoundSource.h"
#include "engine/input/Keyboard.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/boot/Pausa.h"
#include "game/boot/VoltarAoMenu.h"
#include "game/boot/sound/Som.h"
#include "game/character/JogadorAtivo.h"
#include "game/controls/AlavancaDeToque.h"
#include "game/controls/BotaoDeToque.h"
#include "game/controls/ModoPC.h"
#include "game/crime/DinheiroSujo.h"
#include "game/crime/MissaoDoDrone.h"
#include "game/crime/ModeloDoDrone.h"
#include "game/crime/RegistroDoDrone.h"
#include "game/crime/SonsDoDrone.h"
#include "game/crime/TelaDoDrone.h"
#include "game/economy/houses/CenaDaMansao.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/phone/photo/CameraDrone.h"
#include "game/police/Captura.h"
#include "game/vehicles/GaragemDoJogador.h"
#include "game/vehicles/jet/AguaDoMar.h"

#include <cmath>

namespace KelsaDrone {
namespace {

using KelsaSom::CategoriaDeSom;
using KelsaSom::Som;
using KelsaTrabalhos::AvisoDeAcao;

// Leaves out the character's layers, since the drone takes off right beside the player and would
// otherwise collide with them.
constexpr LayerMask k_SemPersonagem = ControleDoDrone::Mascara & ~ControleDoDrone::CamadasDoPersonagem;

std::string Posicao(Vec3 p) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", p.x, p.y, p.z);
}

void Recusar(std::string_view texto) {
    AvisoDeAcao::Segurar(texto, 2.5f);
    Som::Tocar("ui.erro", CategoriaDeSom::Interface, 1);
}

float Efeitos() {
    return Som::Fator(CategoriaDeSom::Efeitos);
}

// Moves toward the target by at most the step, reaching it when within.
float Aproximar(float atual, float alvo, float passo) {
    if (std::abs(alvo - atual) <= passo) return alvo;
    return atual + (alvo > atual ? passo : -passo);
}

// Limits the length of the change and not each axis, so a diagonal gains speed no faster than a
// straight line. From (0, 0) to (3, 4) with a step of 1 the result is (0.6, 0.8).
Vec2 Aproximar(Vec2 atual, Vec2 alvo, float passo) {
    const Vec2 falta = alvo - atual;
    const float d = falta.length();
    if (d <= passo || d <= 0) return alvo;
    return atual + falta * (passo / d);
}

// Heading in degrees within 0 to 360, with 0 along +z and 90 along +x. (-1, 0, 0) gives -90, which
// becomes 270.
float Angulo(Vec3 f) {
    float graus = std::atan2(f.x, f.z) * 57.29578f;
    if (graus < 0) graus += 360;
    return graus;
}

Quat Guinada(float graus) {
    return Quat::angleAxis(graus, Vec3::up());
}

bool Segura(Key a, Key b) {
    return Keyboard::held(a) || Keyboard::held(b);
}

} // namespace

void ControleDoDrone::Instalar() {
    Startup::add(StartupStage::Earliest, NoBoot);
}

void ControleDoDrone::NoBoot() {
    // A reference left from before would make Iniciar refuse every new flight.
    s_Atual = nullptr;
    s_Tela = nullptr;
}

// Three answers: nullopt allows the flight, a text is a reason to show the player, and an empty
// string refuses without a word, for moments when another screen or event is in charge.
std::optional<std::string> ControleDoDrone::PorQueNaoVoa() {
    if (!RegistroDoDrone::Tem()) return "VOCÊ NÃO TEM DRONE. COMPRE NO MERCADO NEGRO.";
    if (!KelsaPersonagem::JogadorAtivo::Objeto() || KelsaControles::Pausa::Pausado() ||
        KelsaCelular::CameraDrone::Aberta() || KelsaEconomia::CenaDaMansao::Rodando() ||
        ZavivuvAzuv::Captura::Prendendo())
        return std::string();
    if (!KelsaVeiculos::GaragemDoJogador::JogadorAPe()) return "SÓ DÁ PARA USAR O DRONE FORA DO VEÍCULO.";
    if (KelsaXJ6::DinheiroSujo::Perseguido()) return "DESPISTE A POLÍCIA ANTES DE VOAR.";
    return std::nullopt;
}

bool ControleDoDrone::Iniciar() {
    if (*s_Atual) return false;
    if (const std::optional<std::string> motivo = PorQueNaoVoa()) {
        if (!motivo->empty()) Recusar(*motivo);
        return false;
    }
    const Ref<SceneObject> objeto = SceneObject::create("Drone em voo");
    const Ref<ControleDoDrone> voo = objeto->add<ControleDoDrone>();
    if (voo->Comecar()) return true;
    // Comecar refuses only before it sets s_Atual, so this object can go at once with nothing to
    // hand back.
    destroyNow(objeto.get());
    return false;
}

bool ControleDoDrone::Comecar() {
    m_Jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    if (!m_Jogador) return false;
    const Ref<Transform> jogador = m_Jogador->transform();
    Vec3 f = jogador->forward();
    f.y = 0;
    // A player facing almost straight up or down has no usable horizontal direction, so world
    // forward stands in.
    f = f.lengthSquared() < 0.01f ? Vec3::forward() : f.normalized();

    Vec3 p = jogador->position() + f * 1.4f;
    // The ray starts 2 above the point and is 5 long, so it finds ground up to 2 higher or 3 lower
    // than the player's feet level. Without a hit the point keeps the player's height.
    if (const std::optional<RayHit> chao =
            Physics::raycast(p + Vec3::up() * 2, Vec3::down(), 5, k_SemPersonagem, Triggers::Ignore))
        p = chao->point;
    // The sphere spans 0.35 to 1.15 above the ground, which keeps level floor out of the test. The
    // ray from the player catches a thin wall between them and the take-off point.
    const bool ocupado =
        Physics::overlapsAny(Probe::sphere(p + Vec3::up() * 0.75f, 0.4f), k_SemPersonagem, Triggers::Ignore) ||
        Physics::raycastBetween(jogador->position() + Vec3::up(), p + Vec3::up() * 0.5f, k_SemPersonagem,
                                Triggers::Ignore);
    if (ocupado) {
        Recusar("SEM ESPAÇO PARA DECOLAR AQUI.");
        return false;
    }

    // Set only once no refusal can follow: from here on onDestroy sees a live flight and runs
    // Encerrar for it.
    s_Atual = Ref<ControleDoDrone>(this);
    m_Origem = p;
    m_Rumo = Angulo(f);
    transform()->setPose(p + Vec3::up() * 0.095f, Guinada(m_Rumo));
    m_Modelo = ModeloDoDrone::Criar(this, true);

    // Each step has its own try, so a failure in one is logged and the others still run; the
    // flight goes on without that part.
    for (void (ControleDoDrone::*passo)() : {&ControleDoDrone::LigarCamera, &ControleDoDrone::LigarSom,
                                             &ControleDoDrone::LigarControles, &ControleDoDrone::TravarPersonagem}) {
        try {
            (this->*passo)();
        } catch (...) {
            Log::exception("[Drone] decolagem");
        }
    }
    try {
        EsconderCanvases(true);
    } catch (...) {
        Log::exception("[Drone] decolagem");
    }

    // The screen outlives a flight and is reused by the next one, so its callbacks are bound again
    // to this object every time.
    if (!*s_Tela) s_Tela = TelaDoDrone::Criar();
    m_Tela = *s_Tela;
    if (m_Tela) {
        m_Tela->Mostrar(true);
        m_Tela->AoPousar = Callback<>(this, &ControleDoDrone::AlternarPouso);
        m_Tela->AoTrocarCamera = Callback<>(this, [this] { m_Terceira = !m_Terceira; });
    }
    MissaoDoDrone::Garantir();

    m_Fase = Fase::Decolando;
    // Scaled start time of the take-off, also read by MascaraDoMovimento. Bater later reuses the
    // field for an unscaled deadline, so its meaning depends on m_Fase.
    m_Desde = Time::now();
    Log::info("[Drone] decolando em {} (chaves {}/{}).", Posicao(p), RegistroDoDrone::ChavesPegas(),
              RegistroDoDrone::TotalDeChaves);
    return true;
}

void ControleDoDrone::LigarSom() {
    m_Motor = object()->add<SoundSource>();
    m_Motor->setSpatialBlend(0);
    m_Motor->setLooping(true);
    m_Motor->setClip(SonsDoDrone::Rotores());
    // Starts silent and low; AtualizarSom brings volume and pitch up from here.
    m_Motor->setVolume(0);
    m_Motor->setPitch(0.6f);
    m_Motor->play();
    m_Chiado = object()->add<SoundSource>();
    m_Chiado->setSpatialBlend(0);
    m_Chiado->setLooping(true);
    m_Chiado->setClip(SonsDoDrone::Chiado());
    // Prepared but not played: Bater starts it when the signal is lost.
    m_Chiado->setVolume(Efeitos() * 0.55f);
}

void ControleDoDrone::AtualizarSom(float sobe, float desce, Vec2 analogico) {
    if (!m_Motor) return;
    const float dt = Time::delta();
    // Rotor load from 0 to 1. Hovering gives 0.35 and a pitch of about 1.05; full climb with full
    // stick adds up to 1.1, is clamped to 1 and gives 1.3.
    const float c = math::clamp01(0.35f + 0.45f * sobe - 0.2f * desce + 0.3f * analogico.length());
    const float alvo = m_Fase == Fase::Decolando ? 0.6f + 0.4f * math::clamp01(m_Modelo ? m_Modelo->Rotacao : 1.0f)
                                                 : 0.92f + 0.38f * c;
    // The clamp keeps a long frame from overshooting the target.
    m_Motor->setPitch(math::lerp(m_Motor->pitch(), alvo, math::clamp01(5 * dt)));
    m_Motor->setVolume(math::lerp(m_Motor->volume(), (0.32f + 0.2f * c) * Efeitos(), math::clamp01(4 * dt)));
}

void ControleDoDrone::LerComando(Vec2& analogico, float& sobe, float& desce) {
    const auto ativo = [](const Component* c) { return c && c->enabled() && c->object()->activeInHierarchy(); };
    const Ref<KelsaControles::AlavancaDeToque>& alavanca = m_Tomada.Alavanca();
    const Ref<KelsaControles::BotaoDeToque>& acelerar = m_Tomada.Acelerar();
    const Ref<KelsaControles::BotaoDeToque>& frear = m_Tomada.Frear();
    analogico = ativo(alavanca.get()) ? alavanca->Valor() : Vec2{};
    sobe = ativo(acelerar.get()) ? acelerar->Valor() : 0;
    desce = ativo(frear.get()) ? frear->Valor() : 0;
    if (KelsaControles::ModoPC::Ativo()) {
        const float direita = Segura(Key::D, Key::Right) ? 1.0f : 0.0f;
        const float esquerda = Segura(Key::A, Key::Left) ? 1.0f : 0.0f;
        const float frente = Segura(Key::W, Key::Up) ? 1.0f : 0.0f;
        const float tras = Segura(Key::S, Key::Down) ? 1.0f : 0.0f;
        // Opposite keys cancel out, and with no net key the touch stick's value is kept.
        if (direita != esquerda || frente != tras) analogico = {direita - esquerda, frente - tras};
        if (Segura(Key::Space, Key::E)) sobe = 1;
        if (Segura(Key::Q, Key::LeftCtrl)) desce = 1;
        if (Keyboard::pressed(Key::C)) m_Terceira = !m_Terceira;
    }
    // Two keys at once give (1, 1), length 1.41, which would fly and turn harder than a full
    // stick; it becomes about (0.71, 0.71).
    if (analogico.length() > 1) analogico = analogico.normalized();
}

void ControleDoDrone::onUpdate() {
    if (m_Encerrado) return;
    // Comes before the zero-delta return, so leaving for the menu while time stands still also
    // ends the flight.
    if (KelsaUI::VoltarAoMenu::Voltando()) {
        Encerrar(m_Fase == Fase::Caido);
        return;
    }
    const float dt = Time::delta();
    if (dt <= 0) return;
    if (m_Fase == Fase::Caido) {
        // m_Desde is now the unscaled deadline that Bater set.
        if (Time::unscaledNow() >= m_Desde) Encerrar(true);
        return;
    }
    if (!m_Jogador || ZavivuvAzuv::Captura::Prendendo()) {
        Encerrar(false);
        return;
    }

    Vec2 analogico;
    float sobe = 0, desce = 0;
    LerComando(analogico, sobe, desce);
    const Quat h = Guinada(m_Rumo);
    const Vec3 frente = h * Vec3::forward();

    Vec3 alvo;
    float giro = 0;
    switch (m_Fase) {
    case Fase::Pousando:
        // More than half stick, or a climb input above 0.3, cancels the landing. The target stays
        // zero for this frame, so the drone first brakes.
        if (sobe > 0.3f || analogico.lengthSquared() > 0.25f) {
            CancelarPouso();
            if (m_Modelo) m_Modelo->Rotacao = 1;
        } else {
            if (m_Modelo) m_Modelo->Rotacao = 1;
            // The descent has to stay slower than 1.6 units a second, or Mover takes the touchdown
            // for a crash.
            alvo = Vec3::down() * (PousoSeguro * 0.85f);
        }
        break;
    case Fase::Decolando: {
        const float t = Time::now() - m_Desde;
        // The rotors spin up for 0.9 s on the ground before the climb begins. Input has no effect
        // on the movement in this phase.
        if (m_Modelo) m_Modelo->Rotacao = math::clamp01(t / 0.9f);
        const float altura = transform()->position().y;
        if (t >= 0.9f && altura < m_Origem.y + 1.6f) alvo = Vec3::up() * 2.2f;
        // The switch comes at 1.55, just under the 1.6 where the climb stops, so the phase cannot
        // stall short of its own end.
        if (t > 0.9f && altura >= m_Origem.y + 1.55f) {
            m_Fase = Fase::Voando;
            if (m_Tela) m_Tela->Avisar("DRONE NO AR", 1.6f);
        }
        break;
    }
    case Fase::Voando:
        if (m_Modelo) m_Modelo->Rotacao = 1;
        alvo = frente * (analogico.y * VelocidadeMaxima) + Vec3::up() * ((sobe - desce) * Subida);
        giro = analogico.x * GiroMaximo;
        break;
    case Fase::Caido: break;
    }

    // fmod keeps the sign, so 360 is added first: a heading of 2 turned by -3 becomes 359 and not
    // -1.
    m_Rumo = std::fmod(m_Rumo + giro * dt + 360, 360.0f);
    const Vec2 plano = Aproximar(Vec2{m_Vel.x, m_Vel.z}, Vec2{alvo.x, alvo.z}, AceleracaoH * dt);
    m_Vel = Vec3{plano.x, Aproximar(m_Vel.y, alvo.y, AceleracaoV * dt), plano.y};

    const Vec3 aqui = transform()->position();
    // Only upward speed is removed, so the drone can still descend from above the ceiling.
    if (aqui.y > m_Origem.y + AlturaMaxima && m_Vel.y > 0) {
        m_Vel.y = 0;
        AvisarLimite("ALTURA MÁXIMA");
    }
    const Vec3 jogador = m_Jogador->transform()->position();
    const Vec3 fora{aqui.x - jogador.x, 0, aqui.z - jogador.z};
    if (fora.length() > AlcanceDoSinal) {
        const Vec3 u = fora.normalized();
        const float saindo = dot(m_Vel, u);
        // Takes away just the part of the velocity that leads away from the player, so flying back
        // or around stays possible. With u = (1, 0, 0), a velocity of (3, 0, 4) becomes (0, 0, 4).
        if (saindo > 0) m_Vel -= u * saindo;
        AvisarLimite("LIMITE DO SINAL");
    }

    // Hover wobble, full at rest, half at speed 1.5 and gone from 3. It goes into the step but not
    // into m_Vel, so it neither builds up nor counts as impact speed.
    Vec3 balanco;
    if (m_Fase != Fase::Decolando) {
        const float k = 1 - math::clamp01(m_Vel.length() / 3);
        const float tempo = Time::now();
        balanco =
            Vec3{0.06f * std::sin(1.3f * tempo), 0.036f * std::sin(1.9f * tempo), 0.06f * std::cos(1.1f * tempo)} * k;
    }
    // False means that Mover has landed or crashed the drone, so nothing below may treat it as
    // flying.
    if (!Mover((m_Vel + balanco) * dt)) return;

    const Vec3 local = h.inverse() * m_Vel;
    const float a = math::clamp01(4 * dt);
    // Leans up to 24 degrees at full forward speed. Only the body tilts; the root keeps the plain
    // heading.
    m_Inclina += a * (local.z / VelocidadeMaxima * 24 - m_Inclina);
    m_Rola += a * (analogico.x * -16 + local.x / VelocidadeMaxima * -20 - m_Rola);
    transform()->setRotation(h);
    if (m_Modelo && m_Modelo->Corpo) m_Modelo->Corpo->setLocalRotation(Quat::euler(m_Inclina, 0, m_Rola));
    m_TempoDeVoo += dt;

    if (const Ref<MissaoDoDrone> missao = MissaoDoDrone::Instancia()) missao->Conferir(transform()->position());
    // Read again after the call to the mission, so that a flight ended meanwhile is not sounded or
    // drawn.
    if (m_Encerrado || m_Fase == Fase::Caido) return;
    AtualizarSom(sobe, desce, analogico);

    const Vec3 drone = transform()->position();
    const float distancia = (drone - jogador).length();
    // Full up to SinalCheioAte, then falling over the next 400 units to 0.15; 200 beyond it gives
    // 0.575.
    const float sinal =
        distancia <= SinalCheioAte ? 1.0f : 1 - 0.85f * math::clamp01((distancia - SinalCheioAte) / 400);
    const std::optional<RayHit> chao = Physics::raycast(drone, Vec3::down(), 500, Mascara, Triggers::Ignore);
    // Height over the ground below, or over the take-off point when nothing lies within 500.
    const float altura = chao ? chao->distance : drone.y - m_Origem.y;
    if (m_Tela) {
        const Ref<MissaoDoDrone> missao = MissaoDoDrone::Instancia();
        m_Tela->Atualizar(missao ? &missao->Pontos() : nullptr, missao ? &missao->Pegas() : nullptr, m_Cam,
                          m_TempoDeVoo, altura, distancia, m_Vel.length() * 3.6f, sinal, m_Rumo, drone);
    }
}

LayerMask ControleDoDrone::MascaraDoMovimento() const {
    // The character stays ignored for 2 s after the start, which gives the drone time to get clear
    // of them once the take-off phase is over.
    const bool protegido = m_Fase == Fase::Decolando || Time::now() - m_Desde < 2;
    return protegido ? k_SemPersonagem : Mascara;
}

// Moves the drone by one step and returns whether the flight goes on. A landing or a crash returns
// false; being held back at the map's edge returns true. Take-off moves without any collision
// test.
bool ControleDoDrone::Mover(Vec3 passo) {
    const float tamanho = passo.length();
    if (tamanho < 0.00001f) return true;
    const Ref<Transform> t = transform();
    if (m_Fase == Fase::Decolando) {
        t->setPosition(t->position() + passo);
        return true;
    }
    const LayerMask mascara = MascaraDoMovimento();
    const Vec3 direcao = passo / tamanho;
    const Vec3 inicio = t->position() + Vec3::up() * 0.02f;
    if (const std::optional<RayHit> batida =
            Physics::sweep(Probe::sphere(inicio, Raio), direcao, tamanho + 0.02f, mascara, Triggers::Ignore);
        batida && !DoProprioDrone(batida->collider.get())) {
        // Stops 0.01 short of the contact, and does not move back when it is already nearer than
        // that.
        t->setPosition(t->position() + direcao * std::max(0.0f, batida->distance - 0.01f));
        if (NaBordaDoMapa(batida->collider.get())) {
            Conter(batida->normal);
            return true;
        }
        const float horizontal = std::sqrt(m_Vel.x * m_Vel.x + m_Vel.z * m_Vel.z);
        // A landing needs a surface no steeper than about 45 degrees, a fall slower than 1.6 and
        // little sideways speed. The phase does not matter, so a gentle manual descent also lands.
        if (batida->normal.y > 0.7f && m_Vel.y > -1.6f && m_Vel.y <= 0 && horizontal < 1.5f)
            Pousou();
        else
            Bater(batida->normal, batida->collider);
        return false;
    }
    const Vec3 antes = t->position();
    t->setPosition(antes + passo);
    // The sea has no collider to sweep against, and a drone that touches it is as lost as on any other surface.
    if (KelsaJet::AguaDoMar::NoMar(t->position()) && t->position().y - Raio <= KelsaJet::AguaDoMar::Nivel()) {
        Bater(Vec3::up(), nullptr);
        return false;
    }

    // Checks the new place as well, for contacts the sweep did not report, such as a body that
    // moved into the drone.
    std::array<Ref<Collider>, 8> tocando;
    const Vec3 centro = t->position() + Vec3::up() * 0.02f;
    const int n = Physics::overlap(Probe::sphere(centro, 0.255f), tocando, mascara, Triggers::Ignore);
    for (int i = 0; i < n; ++i) {
        const Ref<Collider>& c = tocando[i];
        if (!c || DoProprioDrone(c.get())) continue;
        const Vec3 fora = t->position() - c->closestPoint(t->position());
        // With the centre inside the collider there is no outward direction, so the reverse of the
        // motion is used.
        const Vec3 normal = fora.length() < 0.001f ? -m_Vel.normalized() : fora.normalized();
        if (NaBordaDoMapa(c.get())) {
            // Back to the place before the step, so the edge holds the drone instead of crashing
            // it.
            t->setPosition(antes);
            Conter(normal);
            return true;
        }
        Bater(normal, c);
        return false;
    }
    return true;
}

bool ControleDoDrone::NaBordaDoMapa(const Collider* colisor) {
    return colisor && colisor->hasTag(TagDaBorda);
}

void ControleDoDrone::Conter(Vec3 normal) {
    normal.y = 0;
    if (normal.lengthSquared() < 1e-6f) return;
    normal = normal.normalized();
    const float entrando = dot(m_Vel, normal);
    if (entrando >= 0) return;
    // Drops the part that runs into the fence and keeps the rest: with normal (1, 0, 0), (-2, 0,
    // 3) becomes (0, 0, 3).
    m_Vel -= normal * entrando;
    // A clearance of its own, so that the next sweep along the fence does not start touching it.
    transform()->setPosition(transform()->position() + normal * 0.05f);
    // Only a push against it is told: the hover's wobble brushing the fence is not.
    if (entrando < -0.05f) AvisarLimite("LIMITE DO MAPA");
}

bool ControleDoDrone::DoProprioDrone(const Collider* colisor) const {
    return colisor && colisor->transform()->isChildOf(transform().get());
}

// Unlike Bater, this does not call RegistroDoDrone::Perder, so the player keeps the drone.
void ControleDoDrone::Pousou() {
    m_Vel = {};
    Log::info("[Drone] pousou em {}.", Posicao(transform()->position()));
    AvisoDeAcao::Segurar("DRONE POUSADO E GUARDADO NA MOCHILA.", 2.5f);
    Encerrar(false);
}

void ControleDoDrone::AlternarPouso() {
    // Has no effect during take-off or after a crash.
    if (m_Fase == Fase::Voando) {
        m_Fase = Fase::Pousando;
        if (m_Tela) {
            m_Tela->Pousando(true);
            m_Tela->Avisar("POUSANDO... TOQUE DE NOVO PARA CANCELAR", 3);
        }
    } else if (m_Fase == Fase::Pousando) {
        CancelarPouso();
    }
}

void ControleDoDrone::CancelarPouso() {
    m_Fase = Fase::Voando;
    if (m_Tela) {
        m_Tela->Pousando(false);
        m_Tela->Avisar("POUSO CANCELADO", 1.6f);
    }
}

void ControleDoDrone::AvisarLimite(std::string_view texto) {
    // A drone held at a limit calls this every frame, so messages are at least 2.5 s apart. The
    // limits share the one timer.
    if (Time::now() < m_ProximoAvisoDoLimite) return;
    if (m_Tela) m_Tela->Avisar(texto, 2);
    m_ProximoAvisoDoLimite = Time::now() + 2.5f;
}

void ControleDoDrone::Avisar(std::string_view texto, float segundos) {
    if (m_Tela) m_Tela->Avisar(texto, segundos);
}

void ControleDoDrone::ChavePega(int pegas) {
    Tocar2D(SonsDoDrone::Chave(), 0.9f);
    Avisar(pegas < RegistroDoDrone::TotalDeChaves ? fmt::format("CHAVE {} / {}!", pegas, RegistroDoDrone::TotalDeChaves)
                                                  : std::string("TODAS AS CHAVES!"),
           2.4f);
}

void ControleDoDrone::Tocar2D(const Asset<SoundClip>& clip, float volume) {
    if (!clip) return;
    // A new source per call, so one sound does not cut off another; they go when the drone's
    // object does.
    const Ref<SoundSource> fonte = object()->add<SoundSource>();
    fonte->setSpatialBlend(0);
    fonte->playOnce(clip, volume * Efeitos());
}

void ControleDoDrone::Bater(Vec3 normal, const Ref<Collider>& colisor) {
    // A second contact must not lose another drone or restart the delay.
    if (m_Fase == Fase::Caido) return;
    const std::string onde =
        colisor ? fmt::format("{} (camada {})", colisor->object()->name(), colisor->object()->layer()) : "?";
    Log::info("[Drone] BATEU em {} a {:.0f} km/h.", onde, m_Vel.length() * 3.6f);
    m_Fase = Fase::Caido;
    // Unscaled, so slowed game time does not stretch the 2.8 s.
    m_Desde = Time::unscaledNow() + 2.8f;
    // Lost at the impact and not in Encerrar, so leaving during the delay does not bring it back.
    RegistroDoDrone::Perder();

    if (m_Motor) m_Motor->stop();
    Tocar2D(SonsDoDrone::Batida(), 1);
    if (m_Chiado) {
        m_Chiado->setVolume(Efeitos() * 0.55f);
        m_Chiado->play();
    }
    if (m_Tela) m_Tela->SinalPerdido(true);

    if (const Ref<ModeloDoDrone> destrocos = m_Modelo) {
        const Ref<Transform> t = destrocos->transform();
        // Detached because Encerrar destroys the drone's object, while the wreck lies around for
        // 25 s.
        t->setParent(nullptr, Keep::World);
        destrocos->Rotacao = 0;
        const Vec3 n = normal.length() < 0.001f ? Vec3::up() : normal.normalized();
        // Pushed off the surface first, so that the new collider does not start inside it.
        t->setPosition(t->position() + n * 0.25f);
        destrocos->object()->setLayerRecursively(0);
        destrocos->object()->add<SphereCollider>()->setRadius(0.14f);
        const Ref<RigidBody> corpo = destrocos->object()->add<RigidBody>();
        corpo->setMass(0.9f);
        corpo->setMaxSeparationSpeed(1.5f);
        corpo->setInterpolated(true);
        corpo->setContinuous(true);
        // Mirrors the velocity on the surface and keeps a quarter, at most 4. Hitting the ground
        // at (6, -8, 0) gives (1.5, 2, 0), and the lift below makes it (1.5, 2.6, 0).
        Vec3 v = (m_Vel - n * (2 * dot(m_Vel, n))) * 0.25f;
        if (v.length() > 4) v = v.normalized() * 4;
        corpo->setVelocity(v + Vec3::up() * 0.6f);
        corpo->setAngularVelocity(Random::onSphere() * 6);
        destroy(destrocos->object().get(), 25);
    }
    // Physics drives the wreck from now on, so this object must let go of it.
    m_Modelo = nullptr;
}

void ControleDoDrone::onLateUpdate() {
    if (m_Encerrado) return;
    if (m_Fase != Fase::Caido) {
        Posicionar(Time::delta());
    } else if (m_Cam) {
        const Ref<Transform> t = m_Cam->transform();
        t->setPosition(t->position() + Random::insideSphere() * 0.01f);
    }
    SegurarPersonagem();
}

// Runs one shutdown step and logs what it throws, so that the remaining steps still happen.
void ControleDoDrone::Tentar(const std::function<void()>& passo) {
    try {
        passo();
    } catch (...) {
        Log::warning("[Drone] passo do encerramento falhou: {}", Log::exceptionMessage());
    }
}

void ControleDoDrone::Encerrar(bool bateu) {
    if (m_Encerrado) return;
    // Set before any step, because destroying the object leads to onDestroy, which must not start
    // a second shutdown.
    m_Encerrado = true;
    if (*s_Atual == Ref<ControleDoDrone>(this)) s_Atual = nullptr;

    Tentar([this] {
        if (!m_Tela) return;
        m_Tela->SinalPerdido(false);
        m_Tela->Mostrar(false);
    });
    for (const std::function<void()>& passo : PassosDeDevolver()) Tentar(passo);
    Tentar([this] { SoltarPersonagem(); });
    Tentar([this] {
        if (m_Controle) destroy(m_Controle.get());
    });
    if (bateu && !m_Descarregando)
        Tentar([] { AvisoDeAcao::Segurar("VOCÊ BATEU E PERDEU O SINAL. COMPRE OUTRO DRONE NO MERCADO NEGRO.", 4); });
    // When the call comes from onDestroy the object is already going, so it is not destroyed
    // again.
    if (!m_Descarregando) Tentar([this] { destroy(object().get()); });
    Log::info("[Drone] voo encerrado{}{} depois de {:.0f} s.", bateu ? " (bateu)" : "",
              m_Descarregando ? " (cena descarregada no meio do voo)" : "", m_TempoDeVoo);
}

void ControleDoDrone::onDestroy() {
    // A start refused before take-off took nothing over, so there is nothing to end.
    if (!m_Encerrado && *s_Atual == Ref<ControleDoDrone>(this)) {
        // Must be set before Encerrar, which reads it to leave out the crash message and the
        // destroy.
        m_Descarregando = true;
        Encerrar(m_Fase == Fase::Caido);
    }
    if (*s_Atual == Ref<ControleDoDrone>(this)) s_Atual = nullptr;
}

} // namespace KelsaDrone
