/*
 * Drives a barrier arm that opens for people and vehicles and closes after a wait. Frame updates
 * look at the zone and choose a target angle; physics steps move the motor towards it, add a
 * springy swing and turn the kinematic body. The two sides share m_Alvo, m_UltimaPresenca and the
 * motor's emergency flag. The geometry is measured once on creation, from the closed pose, and
 * nothing moves until that has worked.
 */
#include "game/world/gates/CancelaAutomatica.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Queries.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/bike/physics/NaoEChaoDaMoto.h"
#include "game/character/JogadorAtivo.h"
#include "game/world/gates/GenteEVeiculos.h"

namespace KelsaPortoes {
namespace {

using KelsaPersonagem::JogadorAtivo;

constexpr float kMaiorBalanco = 2.5f;
// Compared with the motor's angle plus the swing, in degrees.
constexpr float kBatente = -1.2f; ///< How far under level the arm meets its rest.
constexpr float kRicochete = 0.35f;
constexpr float kAproximacaoMinima = 1.5f;

// A concave mesh is answered with its bounding box, so the point may lie off its surface; other
// shapes give their own nearest point.
Vec3 PontoMaisPerto(const Collider& colisor, Vec3 alvo) {
    const auto* malha = dynamic_cast<const MeshCollider*>(&colisor);
    return malha && !malha->isConvex() ? colisor.bounds().closestPoint(alvo) : colisor.closestPoint(alvo);
}

} // namespace

void CancelaAutomatica::onCreate() {
    m_Corpo = getOrAdd<RigidBody>();
    m_Corpo->setKinematic(true);
    getOrAdd<Brivo_Pro::NaoEChaoDaMoto>();
    MedirGeometria();
    AjustarMotor();
}

void CancelaAutomatica::onStart() {
    if (som) m_Som.emplace(*object(), volume, 1.05f, 30);
}

void CancelaAutomatica::onDisable() {
    if (m_Som) m_Som->Parar();
}

void CancelaAutomatica::AjustarMotor() {
    m_Motor.Minimo = 0;
    m_Motor.Maximo = anguloAberta;
    m_Motor.VelocidadeMaxima = velocidadeMaxima;
    m_Motor.Aceleracao = aceleracao;
    // Braking is eight times as strong as speeding up, which keeps the stopping distance short.
    m_Motor.Frenagem = 8 * aceleracao;
}

// The arm must be closed when this runs, as its present rotation becomes angle 0. Without a mesh
// it returns before m_Pronta is set, and both update methods then do nothing.
void CancelaAutomatica::MedirGeometria() {
    m_Repouso = transform()->rotation();
    m_Pivo = transform()->position();
    const Ref<MeshRenderer> desenho = get<MeshRenderer>();
    if (!desenho || !desenho->mesh()) return Log::warning("[Cancela] sem malha: nao sei o tamanho da haste.");
    const Bounds& caixa = desenho->mesh()->bounds();
    // The half size drops the sign of a mirrored scale, while the centre below keeps it, since it
    // tells which side of the hinge the arm is on.
    m_MeiaHaste = caixa.extents * absEach(transform()->worldScale());
    m_CentroLocalDaHaste = caixa.center * transform()->worldScale();

    const Vec3 meia = m_MeiaHaste;
    // The longest side is taken as the arm: half sizes of 0.05, 0.05 and 2 choose axis 2 and a
    // length of 4.
    const int eixo = meia.x >= meia.y && meia.x >= meia.z ? 0 : meia.y >= meia.z ? 1 : 2;
    m_Comprimento = 2 * meia[eixo];
    Vec3 local;
    local[eixo] = math::sign(m_CentroLocalDaHaste[eixo]);
    m_Haste = (m_Repouso * local).normalized();
    const Vec3 plana = m_Haste.flat().length() < 0.01f ? transform()->forward() : m_Haste.flat();
    m_Travessia = cross(Vec3::up(), plana.normalized()).normalized();
    m_Eixo = cross(m_Haste, Vec3::up()).normalized();
    // Tries a 20 degree turn and flips the axis if the arm would drop, so that positive angles
    // open it.
    if ((Quat::angleAxis(20, m_Eixo) * m_Haste).y < m_Haste.y) m_Eixo = -m_Eixo;
    m_Chao = MedirChao();
    m_Pronta = true;
}

// Casts down from the middle of the arm, without traffic in the mask, so that a vehicle standing
// there isn't taken for the ground. With no hit it assumes 1 below the hinge.
float CancelaAutomatica::MedirChao() const {
    std::array<RayHit, 16> toques;
    const int total = Physics::raycastAll(MeioDaHaste() + Vec3::up() * 0.05f, Vec3::down(), toques, 12,
                                          Physics::kDefaultMask & ~GenteEVeiculos::ComTrafego(), Triggers::Ignore);
    for (const RayHit& toque : std::span(toques).first(total)) {
        if (toque.body != m_Corpo && toque.collider->object() != object()) return toque.point.y;
    }
    return m_Pivo.y - 1;
}

bool CancelaAutomatica::ZonaOcupada(float meiaLargura, LayerMask mascara) const {
    return Physics::overlapsAny(Probe::box(CentroDaZona(), MeiaZona(meiaLargura), OrientacaoDaZona()), mascara,
                                Triggers::Ignore);
}

bool CancelaAutomatica::AlguemChegando() const {
    float fundo = math::max(distanciaParaAbrir, 0);
    if (antecedencia > 0) {
        fundo = math::max(distanciaParaAbrir, alcanceDaAntecedencia);
        if (const float rapidez = RapidezDoVeiculoDoJogador(); rapidez > 0) {
            // The faster the player's vehicle, the deeper the search: opening at 3 with 1.5 s of
            // notice and a speed of 10 gives 3 + 10 * 1.7 = 20, capped at distanciaDeAtividade.
            fundo =
                math::min(distanciaDeAtividade, math::max(fundo, distanciaParaAbrir + rapidez * (antecedencia + 0.2f)));
        }
    }
    const std::span<Ref<Collider>> achados = *GenteEVeiculos::Buffer;
    const size_t total =
        Physics::overlap(Probe::box(CentroDaZona(), MeiaZona(fundo), OrientacaoDaZona()), achados,
                         trafegoAbre ? GenteEVeiculos::ComTrafego() : GenteEVeiculos::Gente(), Triggers::Ignore);
    // A full buffer may have left someone out, so it counts as an arrival.
    return total == achados.size() ||
           std::ranges::any_of(achados.first(total), [&](const Ref<Collider>& colisor) { return Chegando(*colisor); });
}

// Near enough is enough, moving or not. Further away, only a body that isn't kinematic counts,
// judged by its time to arrive: 5 short of the opening distance at a speed of 4 is 1.25 s, which
// opens with 1.5 s of notice.
bool CancelaAutomatica::Chegando(const Collider& colisor) const {
    const float lado = dot(PontoMaisPerto(colisor, CentroDaZona()) - CentroDaZona(), m_Travessia);
    const float falta = math::abs(lado) - distanciaParaAbrir;
    if (falta <= 0) return true;
    const Ref<RigidBody> corpo = colisor.body();
    if (antecedencia <= 0 || !corpo || corpo->isKinematic()) return false;
    const float aproximacao = -math::sign(lado) * dot(corpo->velocity(), m_Travessia);
    return aproximacao > kAproximacaoMinima && falta / aproximacao <= antecedencia;
}

float CancelaAutomatica::RapidezDoVeiculoDoJogador() const {
    const Ref<Transform> jogador = JogadorAtivo::Raiz();
    // Only a player with a parent is taken as riding; on foot the speed is 0.
    if (!jogador || !jogador->parent()) return 0;
    const Ref<RigidBody> corpo = jogador->parent()->getInParent<RigidBody>();
    return corpo && !corpo->isKinematic() ? math::abs(dot(corpo->velocity(), m_Travessia)) : 0;
}

bool CancelaAutomatica::JogadorLonge() const {
    const Ref<Transform> jogador = JogadorAtivo::Raiz();
    return !jogador || distance(jogador->position().xz(), MeioDaHaste().xz()) > distanciaDeAtividade;
}

void CancelaAutomatica::Olhar(float agora) {
    if (Fechada() && m_Balanco.Quieta() && JogadorLonge()) return;
    if (AlguemChegando() || ZonaOcupada(faixaDeSeguranca, GenteEVeiculos::ComTrafego())) {
        m_UltimaPresenca = agora;
        // Someone showed up while the arm was coming down, so it stops in emergency mode before
        // rising.
        if (m_Motor.Velocidade < 0) m_Motor.Emergencia = true;
        m_Alvo = anguloAberta;
    } else if (agora - m_UltimaPresenca >= esperaParaFechar) {
        m_Alvo = 0;
    }
}

void CancelaAutomatica::onUpdate() {
    if (!m_Pronta) return;
    // Looks ten times a second, but on each frame while the arm descends.
    if (Time::now() >= m_ProximaOlhada || m_Motor.Velocidade < 0) {
        m_ProximaOlhada = Time::now() + 0.1f;
        Olhar(Time::now());
    }
    if (m_Som) m_Som->Atualizar(m_Motor.Rapidez(), Time::delta());
}

bool CancelaAutomatica::CaminhoOcupado(float angulo) const {
    // The arm's box without its hinge end, a little fatter, and reaching further down.
    const Quat giro = Quat::angleAxis(angulo, m_Eixo) * m_Repouso;
    // For a length of 4 this is 0.2. Moving the centre out by it and shortening the half length by
    // as much cuts 0.4 off the hinge end and leaves the tip where it was.
    const float recuo = 0.5f * math::min(0.2f * m_Comprimento, 0.4f);
    const Vec3 aoLongo = m_Repouso.inverse() * m_Haste;
    const Vec3 paraCima = giro.inverse() * Vec3::up();
    const Vec3 centro = m_Pivo + giro * (m_CentroLocalDaHaste + aoLongo * recuo) + Vec3::down() * 0.2f;
    const Vec3 meia = m_MeiaHaste - absEach(aoLongo) * recuo + Vec3::one() * 0.15f + absEach(paraCima) * 0.2f;
    return Physics::overlapsAny(Probe::box(centro, meia, giro), GenteEVeiculos::ComTrafego(), Triggers::Ignore);
}

void CancelaAutomatica::VigiarADescida(float dt) {
    const float proximo = m_Motor.Prever(m_Alvo, dt);
    if (proximo >= m_Motor.Posicao - 0.0001f) return;
    // Looks as far down as the arm could still travel before stopping, plus 1.5 degrees. From 60
    // to a limit of 30 it tests 50, 40 and 30, so that something between is not missed.
    const float limite = proximo - m_Motor.DistanciaDeParada() - 1.5f;
    for (const float parte : {1 / 3.0f, 2 / 3.0f, 1.0f}) {
        if (!CaminhoOcupado(math::lerp(m_Motor.Posicao, limite, parte))) continue;
        m_Alvo = anguloAberta;
        m_UltimaPresenca = Time::now();
        m_Motor.Emergencia = true;
        return;
    }
}

void CancelaAutomatica::Balancar(float dt) {
    // The swing is pushed against the motor's acceleration, as a flexible arm lags behind its
    // hinge; in an emergency only a quarter of that is used.
    const float forca = -m_Motor.AceleracaoDoPasso() * forcaDoBalanco * (m_Motor.Emergencia ? 0.25f : 1);
    m_Balanco.Passo(frequenciaDoBalanco, amortecimentoDoBalanco, forca, dt);
    if (math::abs(m_Balanco.Valor) > kMaiorBalanco) {
        m_Balanco.Valor = math::sign(m_Balanco.Valor) * kMaiorBalanco;
        if (m_Balanco.Valor * m_Balanco.Velocidade > 0) m_Balanco.Velocidade = 0;
    }
    if (m_Motor.Posicao + m_Balanco.Valor < kBatente && m_Balanco.Velocidade < 0) {
        // At motor angle 0, a swing of -1.5 is set back to -1.2, and a falling speed of -10
        // becomes 3.5 upwards.
        m_Balanco.Valor = kBatente - m_Motor.Posicao;
        m_Balanco.Velocidade *= -kRicochete;
    }
}

void CancelaAutomatica::onPhysicsStep() {
    if (!m_Pronta) return;
    if (m_Motor.ParadoEm(m_Alvo) && m_Balanco.Quieta()) {
        // Lays the arm exactly at the motor's angle once, then leaves the body alone until
        // something moves again.
        if (std::exchange(m_Andando, false)) Aplicar(m_Motor.Posicao, 0);
        return;
    }
    m_Andando = true;
    const float dt = Time::delta();
    // Must come before the motor's step, so that a blocked path changes the target in this same
    // step.
    VigiarADescida(dt);
    const bool andava = m_Motor.Velocidade != 0;
    m_Motor.Passo(m_Alvo, dt);
    Balancar(dt);
    Aplicar(m_Motor.Posicao, m_Balanco.Valor);
    // Knocks only on the step where the motor comes to rest: 0.8 when closed, 0.5 when fully open
    // and 0 in between.
    if (m_Som && andava && m_Motor.Velocidade == 0) {
        m_Som->Bater(m_Motor.Posicao <= 0 ? 0.8f : m_Motor.Posicao >= anguloAberta ? 0.5f : 0);
    }
}

void CancelaAutomatica::Aplicar(float angulo, float balanco) {
    m_Corpo->turnTo(Quat::angleAxis(angulo + balanco, m_Eixo) * m_Repouso);
}

} // namespace KelsaPortoes
