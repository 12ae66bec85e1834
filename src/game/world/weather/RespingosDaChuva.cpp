#include "game/world/weather/RespingosDaChuva.h"

#include "engine/physics/Queries.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Quality.h"
#include "engine/render/Shader.h"
#include "game/character/JogadorAtivo.h"
#include "game/police/MotoDaPolicia.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/cars/CarController.h"
#include "game/vehicles/traffic/Qzt_CarController.h"
#include "game/vehicles/traffic/Qzt_SceneManager.h"
#include "game/world/Desenho.h"
#include "game/world/Servico.h"
#include "game/world/weather/PocasDeChuvaMobile.h"
#include "game/world/weather/SistemaClimatico.h"

namespace KelsaClima {
namespace {

/// The splashes fall on a square this wide, centred this far ahead of the camera, where it looks.
constexpr float kLadoDosRespingos = 8;
constexpr float kAFrente = 3.5f;
constexpr float kVidaDoRespingo = 0.22f;
/// Wheels throw water from this speed, and as much as this for each metre they roll.
constexpr float kBorrifaDesde = 6.5f;
constexpr float kBorrifosPorMetro = 14;
constexpr float kAtrasDaRoda = 0.75f;
/// Other cars' wheels throw less each, being four and seldom the one the camera follows; beyond this reach, or
/// behind the camera, they throw none. A cheap phone sees only the nearest. Enough overlap that the puffs read as one
/// mist behind the tyre rather than as separate drops.
constexpr float kBorrifosPorMetroDaRoda = 6;
constexpr float kAlcanceDosCarros = 40;
constexpr float kAlcanceDosCarrosLeve = 24;
/// The town's traffic keeps to a crawl, and its wheels throw water from a slower speed than a bike's, less of it.
constexpr float kCarroBorrifaDesde = 3;
/// A faster wheel throws bigger clouds, up to this speed.
constexpr float kBorrifoCheioA = 22;
/// A police bike's narrow tyres throw a narrower fan.
constexpr float kAberturaDoCarro = 1.6f;
constexpr float kAberturaDaMoto = 0.7f;
/// At night the spray is seen by the light through it: red behind a car's tail lamps, white in the rider's headlight.
constexpr Color kBorrifoDoDia(0.86f, 0.88f, 0.92f, 0.24f);
/// By day the player's own spray takes a colour between these.
constexpr Color kBorrifoProprio(0.88f, 0.9f, 0.94f, 0.3f);
constexpr Color kBorrifoProprioRalo(0.78f, 0.8f, 0.85f, 0.18f);
constexpr Color kBorrifoNoEscuro(0.42f, 0.44f, 0.5f, 0.2f);
constexpr Color kBorrifoNaLanterna(1, 0.36f, 0.26f, 0.32f);
constexpr Color kBorrifoNoFarol(1, 0.97f, 0.9f, 0.38f);
constexpr float kAlcanceDoFarol = 14;
/// A cheap phone's spray, of fewer and smaller puffs, is that much denser each, or it would not show at all.
constexpr float kDensidadeLeve = 2.5f;
/// About how long a drop takes to fall from where it is born to the camera's eyes.
constexpr float kQuedaAteOsOlhos = 0.45f;

Ref<ParticleSystem> NovoSistema(SceneObject& pai, std::string nome, Asset<Material> material, int maximo) {
    const Ref<ParticleSystem> sistema = SceneObject::create(std::move(nome), &pai)->add<ParticleSystem>();
    ParticleSystem& s = *sistema;
    s.worldSpace = true;
    s.rate = 0;
    s.speed = 0.0f;
    s.maxParticles = maximo;
    s.colorOverLife = Gradient{{{Color::white(), 0}, {Color::white(), 1}}, {{1, 0}, {0.8f, 0.5f}, {0, 1}}};
    s.setShadowMode(ShadowMode::Off);
    s.setReceivesShadows(false);
    if (material) s.setMaterial(std::move(material));
    return sistema;
}

/// The first still thing under a point: the road rather than the bike above it.
std::optional<Vec3> ChaoSob(Vec3 ponto, float alcance) {
    std::array<RayHit, 8> toques;
    const int total = Physics::raycastAll(ponto, Vec3::down(), toques, alcance, Layers::kAll, Triggers::Ignore);
    std::optional<Vec3> chao;
    for (const RayHit& toque : std::span(toques).first(total)) {
        if (!toque.body && (!chao || toque.point.y > chao->y)) chao = toque.point;
    }
    return chao;
}

/// The rain's own program draws the splashes and the spray, which spares a light phone the memory of others.
Asset<Material> MaterialDaChuva(std::string nome, float forma) {
    const Asset<Material> material = KelsaMundo::MaterialDoShader("Kelsa/Clima/Chuva Mobile", std::move(nome));
    if (material) {
        material->setFloat("_Respingo", forma);
        material->setBaseColor(Color::white());
    }
    return material;
}

} // namespace

/// Few are needed so near the camera, and a cheap phone keeps fewer still.
int RespingosDaChuva::Maximo() {
    return Leve() ? 50 : 120;
}

bool RespingosDaChuva::Leve() {
    return Quality::index() < 1 || SistemaClimatico::ModoMuitoLeve();
}

/// The player's spray keeps its share; the traffic's adds a pool of its own on the same draw, larger where it shows.
/// A cheap phone's player throws half as much, or his own wheel, mostly hidden by the bike, would take the whole pool.
int RespingosDaChuva::MaximoDeBorrifos() {
    return Leve() ? 70 : 260;
}

void RespingosDaChuva::onCreate() {
    m_Respingos = NovoSistema(*object(), "Respingos no chao", MaterialDaChuva("Respingos da chuva", 1), Maximo());
    ParticleSystem& respingos = *m_Respingos;
    respingos.lifetime = kVidaDoRespingo;
    respingos.size = {0.07f, 0.15f};
    respingos.color = Color(0.92f, 0.94f, 0.96f, 0.85f);
    respingos.sizeOverLife = Curve::linear(0, 0.45f, 1, 1);
    respingos.shape.kind = EmitterKind::Box;
    respingos.shape.size = {kLadoDosRespingos, 0.02f, kLadoDosRespingos};

    m_Borrifos =
        NovoSistema(*object(), "Borrifos das rodas", MaterialDaChuva("Borrifo das rodas", 2), MaximoDeBorrifos());
    ParticleSystem& borrifos = *m_Borrifos;
    borrifos.lifetime = {0.35f, 0.6f};
    borrifos.size = {0.2f, 0.4f};
    borrifos.color = {kBorrifoProprio, kBorrifoProprioRalo};
    // The fine mist hangs a while in the air rather than fall back at once.
    borrifos.gravity = 0.5f;
    borrifos.drag = 1.5f;
    borrifos.sizeOverLife = Curve::linear(0, 0.6f, 1, 2.4f);
    // Thin as it leaves the tyre and thickest once it has spread, so that the small young puffs show as no dots.
    borrifos.colorOverLife =
        Gradient{{{Color::white(), 0}, {Color::white(), 1}}, {{0.3f, 0}, {1, 0.3f}, {0.6f, 0.65f}, {0, 1}}};
    borrifos.shape.kind = EmitterKind::Sphere;
    borrifos.shape.radius = 0.05f;
}

void RespingosDaChuva::onLateUpdate() {
    m_Respingos->maxParticles = Maximo();
    m_Borrifos->maxParticles = MaximoDeBorrifos();
    Adiantar();
    Respingar(SistemaClimatico::IntensidadeDaChuva());
    const float molhado = PocasDeChuvaMobile::Molhado();
    m_Noite = SistemaClimatico::FatorDeNoite();
    const Ref<Transform> jogador = KelsaPersonagem::JogadorAtivo::Raiz();
    m_Farol = jogador ? std::optional(Pose{jogador->position(), jogador->rotation()}) : std::nullopt;
    // The others' spray first: where the pool is small, his own wheel's, mostly hidden by the bike, takes what is left.
    BorrifarOsCarros(molhado);
    Borrifar(molhado);
}

void RespingosDaChuva::Adiantar() {
    const Ref<Camera> camera = Camera::main();
    if (!m_Chuva || !camera || Time::delta() <= 0) return;
    const Vec3 olho = camera->transform()->position();
    const Vec3 agora = m_UltimoOlho ? (olho - *m_UltimoOlho).flat() / Time::delta() : Vec3::zero();
    m_UltimoOlho = olho;
    // A cut to another place is no motion.
    m_VelocidadeDoOlho =
        agora.length() > 60 ? Vec3::zero() : lerp(m_VelocidadeDoOlho, agora, math::min(1, Time::delta() * 4));
    m_Chuva->shape.offset = m_VelocidadeDoOlho * kQuedaAteOsOlhos;
}

void RespingosDaChuva::Respingar(float chuva) {
    const Ref<Camera> camera = Camera::main();
    m_Respingos->rate = camera && chuva > 0.001f ? chuva * float(Maximo()) / kVidaDoRespingo : 0;
    if (!camera || chuva <= 0.001f) return;
    const Ref<Transform> olho = camera->transform();
    const Vec3 centro = olho->position() + KelsaMundo::Horizontal(olho->forward(), Vec3::forward()) * kAFrente;
    // The ground under the square, looked for a few times a second: the drops land on its level.
    if (KelsaMundo::ChegouAHora(m_ProximoChao, 0.25f)) {
        const auto chao = ChaoSob(centro + Vec3::up() * 1.5f, 12);
        m_AlturaDoChao = chao ? chao->y : olho->position().y - 1.6f;
    }
    m_Respingos->transform()->setPosition(centro.withY(m_AlturaDoChao + 0.02f));
}

void RespingosDaChuva::Borrifar(float molhado) {
    const Ref<Transform> jogador = KelsaPersonagem::JogadorAtivo::Raiz();
    if (!jogador || molhado <= 0.05f || Time::delta() <= 0) {
        m_UltimaPosicao.reset();
        return;
    }
    const Vec3 agora = jogador->position();
    const Vec3 andou = m_UltimaPosicao ? (agora - *m_UltimaPosicao).flat() : Vec3::zero();
    m_UltimaPosicao = agora;
    const float velocidade = andou.length() / Time::delta();
    if (velocidade < kBorrifaDesde || velocidade > 60) return;
    const Vec3 rumo = andou / andou.length();
    const auto chao = ChaoSob(agora + Vec3::up() * 0.6f - rumo * kAtrasDaRoda, 2.5f);
    if (!chao) return;
    m_Sobra += andou.length() * kBorrifosPorMetro * molhado * (Leve() ? 0.5f : 1);
    const int quantos = math::floorToInt(m_Sobra);
    m_Sobra -= float(quantos);
    const Vec3 lado = Vec3(rumo.z, 0, -rumo.x);
    for (int i = 0; i < quantos; ++i) {
        // Thrown back and up off the tyre, fanning out to either side.
        const float abre = m_Sorte.range(-0.5f, 0.5f);
        const Vec3 jato = -rumo * (velocidade * m_Sorte.range(0.12f, 0.25f)) + Vec3::up() * m_Sorte.range(1.2f, 2.4f) +
                          lado * (abre * 1.4f);
        // At night his own tail lamp lights it.
        std::optional<Color> cor = m_Noite > 0.01f ? std::optional(CorDoBorrifo(*chao - rumo * 2, true)) : std::nullopt;
        if (Leve()) {
            const Color esta = cor.value_or(lerp(kBorrifoProprio, kBorrifoProprioRalo, m_Sorte.range(0.0f, 1.0f)));
            cor = esta.withAlpha(math::min(1, esta.a * kDensidadeLeve));
        }
        m_Borrifos->emit(
            1, {.position = *chao + Vec3::up() * 0.05f + lado * (abre * 0.12f), .velocity = jato, .color = cor});
    }
}

void RespingosDaChuva::BorrifarOsCarros(float molhado) {
    const Ref<Camera> camera = Camera::main();
    if (!camera || molhado <= 0.05f || Time::delta() <= 0) return;
    // The registry is looked for now and then rather than made: a scene without traffic keeps having none.
    if (KelsaMundo::ChegouAHora(m_ProximoTransito, 1)) m_Transito = Find::first<Qzt_SceneManager>();
    const Ref<Transform> olho = camera->transform();
    const Vec3 posicao = olho->position();
    const Vec3 frente = KelsaMundo::Horizontal(olho->forward(), Vec3::forward());
    const float alcance = Leve() ? kAlcanceDosCarrosLeve : kAlcanceDosCarros;
    const float porMetro = kBorrifosPorMetroDaRoda * molhado * (Leve() ? 0.5f : 1);
    const auto perto = [&](const Transform& carro) {
        const Vec3 ate = (carro.position() - posicao).flat();
        return ate.lengthSquared() < alcance * alcance && dot(ate, frente) > -4;
    };
    if (m_Transito && m_Transito->isActiveAndEnabled()) {
        for (const Ref<Qzt_CarController>& carro : m_Transito->allVehicles) {
            if (!carro || !carro->isActiveAndEnabled() || !perto(*carro->transform())) continue;
            for (const Qzt_CarController::Wheel& roda : carro->wheels)
                if (roda.wheelCollider) BorrifarDaRoda(*roda.wheelCollider, *carro->transform(), porMetro);
        }
    }
    for (const auto& viatura : ZavivuvAzuv::PoliceChaseForKqoVehicleAI::Ativas()) {
        const auto& carro = viatura ? viatura->vehicle : nullptr;
        if (!carro || !carro->isActiveAndEnabled() || !perto(*carro->transform())) continue;
        for (const KqoTPS::VehicleSystem::WheelAxle& eixo : carro->WheelAxles()) {
            if (eixo.LeftWheelCollider) BorrifarDaRoda(*eixo.LeftWheelCollider, *carro->transform(), porMetro);
            if (eixo.RightWheelCollider) BorrifarDaRoda(*eixo.RightWheelCollider, *carro->transform(), porMetro);
        }
    }
    // The police bikes have no wheel colliders: each tyre meets the road under its hub.
    for (const Ref<ZavivuvAzuv::MotoDaPolicia>& moto : ZavivuvAzuv::MotoDaPolicia::Todas()) {
        if (!moto || !moto->isActiveAndEnabled() || !moto->NoChao() || !perto(*moto->transform())) continue;
        const Ref<RigidBody> corpo = moto->Corpo();
        if (!corpo) continue;
        const Vec3 andando = corpo->velocity().flat();
        const Vec3 baixo = -moto->transform()->up();
        if (moto->rodaFrente)
            BorrifarDe(moto->rodaFrente->position() + baixo * moto->raioFrente, andando, moto->raioFrente, porMetro,
                       kAberturaDaMoto, CorDoBorrifo(moto->rodaFrente->position(), false));
        if (moto->rodaTras)
            BorrifarDe(moto->rodaTras->position() + baixo * moto->raioTras, andando, moto->raioTras, porMetro,
                       kAberturaDaMoto, CorDoBorrifo(moto->rodaTras->position(), true));
    }
}

/// Behind a tail lamp the night's spray glows red; ahead of the player, in his headlight, white.
Color RespingosDaChuva::CorDoBorrifo(Vec3 roda, bool traseira) const {
    if (m_Noite <= 0.01f) return kBorrifoDoDia;
    Color noite = traseira ? kBorrifoNaLanterna : kBorrifoNoEscuro;
    if (m_Farol) {
        const Vec3 local = m_Farol->inverseTransformPoint(roda);
        if (local.z > 1 && math::abs(local.x) < 1 + local.z * 0.35f)
            // Right behind a tail lamp its red holds against the headlight further off.
            noite = lerp(noite, kBorrifoNoFarol,
                         (traseira ? 0.5f : 0.85f) * math::smooth01(math::inverseLerp(kAlcanceDoFarol, 4, local.z)));
    }
    return lerp(kBorrifoDoDia, noite, m_Noite);
}

void RespingosDaChuva::BorrifarDaRoda(const WheelCollider& roda, const Transform& carro, float porMetro) {
    const std::optional<WheelHit> toque = roda.groundHit();
    const Ref<RigidBody> corpo = toque ? roda.body() : nullptr;
    if (!corpo) return;
    const Vec3 centro = roda.transform()->position();
    const bool traseira = carro.inverseTransformPoint(centro).z < 0;
    BorrifarDe(toque->point, corpo->velocity().flat(), roda.radius(), porMetro, kAberturaDoCarro,
               CorDoBorrifo(centro, traseira));
}

void RespingosDaChuva::BorrifarDe(Vec3 chao, Vec3 andando, float raio, float porMetro, float abertura, Color cor) {
    const float velocidade = andando.length();
    if (velocidade < kCarroBorrifaDesde || velocidade > 60) return;
    // No count is kept per wheel: the share of a drop left over is drawn by chance instead.
    const int quantos = math::floorToInt(velocidade * Time::delta() * porMetro + m_Sorte.range(0.0f, 1.0f));
    if (quantos <= 0) return;
    const Vec3 rumo = andando / velocidade;
    const Vec3 lado = Vec3(rumo.z, 0, -rumo.x);
    const float cheio = math::clamp01((velocidade - kCarroBorrifaDesde) / (kBorrifoCheioA - kCarroBorrifaDesde));
    const Vec3 base = chao - rumo * raio + Vec3::up() * 0.12f;
    // A cheap phone's few puffs stay the size they were; elsewhere they swell into one mist.
    const float tamanho = Leve() ? 1 : 1.35f;
    for (int i = 0; i < quantos; ++i) {
        const float abre = m_Sorte.range(-0.5f, 0.5f);
        const Vec3 jato = -rumo * (velocidade * m_Sorte.range(0.12f, 0.25f)) +
                          Vec3::up() * (m_Sorte.range(1.0f, 2.0f) * (0.7f + 0.6f * cheio)) + lado * (abre * abertura);
        // A touch more or less of alpha tells the puffs' shapes apart.
        const Color esta =
            cor.withAlpha(math::min(1, cor.a * m_Sorte.range(0.9f, 1.1f) * (Leve() ? kDensidadeLeve : 1)));
        m_Borrifos->emit(1, {.position = base + lado * (abre * 0.15f),
                             .velocity = jato,
                             .size = m_Sorte.range(0.22f, 0.38f) * (0.7f + 0.8f * cheio) * tamanho,
                             .color = esta});
    }
}

} // namespace KelsaClima
