/*
 * Finds the bike being ridden, decides in each late update whether its front is up in a wheelie,
 * and fades a half-round dial in or out to match. While the dial can be seen it is handed the
 * wheelie, balance and crash angles, and its mesh is built from those three as a backing, coloured
 * arcs and a needle. The same pass drives a throttle hint that is given once a wheelie and armed
 * again when the wheelie ends. One static instance holds it all, and its canvas sits on an object
 * that is destroyed along with it.
 */
#include "game/bike/stunts/EquilibrioDoGrau.h"

#include "engine/ui/Disc.h"
#include "engine/ui/Ui.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/Pausa.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/police/Captura.h"

namespace KelsaBikeIntegration {
namespace {

Static<Ref<EquilibrioDoGrau>> s_Instancia;

/// Under the wheelie timer's panel, over neither the HUD's buttons nor its own timer.
constexpr int k_Ordem = 940;
/// In the layout's units (a 1080th of the height), from the bottom middle: left of the rider, clear of the arrows.
constexpr Vec2 k_Centro{-300, 330};
constexpr float k_Raio = 160;
constexpr float k_Aro = 34;
constexpr int k_Lados = 48;
constexpr float k_Esmaecer = 6;

constexpr Color32 k_Fundo{0, 0, 0, 90};
constexpr Color32 k_Trilho{255, 255, 255, 64};
constexpr Color32 k_Faixa{40, 215, 90};
constexpr Color32 k_Perigo{235, 60, 45};
constexpr Color32 k_Ponteiro{255, 255, 255};

Vec2 Ponto(float graus, float raio) {
    return Vec2(math::cosDeg(graus), math::sinDeg(graus)) * raio;
}

/// A ring's piece between two angles, counter-clockwise from the right.
void Arco(UiMesh& malha, float de, float ate, float dentro, float fora, Color32 cor) {
    // An empty or reversed span draws nothing. That happens to the red arc when the crash angle
    // lies within ten degrees of the balance point.
    if (ate <= de) return;
    // The side count is for half a turn, so a 12 degree band gets 48 * 12 / 180 = 3.2, rounded to
    // 3 quads. The floor of 1 keeps a very thin arc visible.
    const int lados = math::max(1, math::roundToInt(k_Lados * (ate - de) / 180));
    for (int i = 0; i < lados; ++i) {
        const float a = math::lerp(de, ate, float(i) / float(lados));
        const float b = math::lerp(de, ate, float(i + 1) / float(lados));
        malha.addQuad(Ponto(a, dentro), Ponto(a, fora), Ponto(b, fora), Ponto(b, dentro), cor);
    }
}

/// A slice of the disc, from its centre.
void Fatia(UiMesh& malha, float de, float ate, float raio, Color32 cor) {
    const int lados = math::max(1, math::roundToInt(k_Lados * (ate - de) / 180));
    const int centro = malha.addVertex({}, cor);
    for (int i = 0; i <= lados; ++i) malha.addVertex(Ponto(math::lerp(de, ate, float(i) / float(lados)), raio), cor);
    // Indices count from the centre vertex, since the mesh may already hold others. With n sides
    // there are n + 1 rim vertices, so the last triangle ends on centro + 1 + n, the last one
    // added.
    for (int i = 0; i < lados; ++i) malha.addTriangle(centro, centro + 1 + i, centro + 2 + i);
}

void Ponteiro(UiMesh& malha, float graus, float comprimento, float largura, Color32 cor) {
    // The side vector is the direction turned by a quarter, half the width long; at the tip it is
    // halved again, so the needle tapers to half its base width.
    const Vec2 ao = Ponto(graus, 1), lado = Vec2(-ao.y, ao.x) * (largura / 2);
    malha.addQuad(-lado, lado, ao * comprimento + lado * 0.5f, ao * comprimento - lado * 0.5f, cor);
    addDisc(malha, {}, largura, 12, cor);
}

} // namespace

void MostradorDoGrau::Mostrar(float angulo, float equilibrio, float capota) {
    // Rounded to half degrees, so a trembling pitch does not alter the dial in every frame: 31.3
    // doubles to 62.6, rounds to 63 and is shown as 31.5.
    change(m_Angulo, math::roundToInt(angulo * 2) / 2.0f);
    change(m_Equilibrio, equilibrio);
    change(m_Capota, capota);
}

void MostradorDoGrau::buildMesh(UiMesh& malha) {
    const float faixa = m_Equilibrio - EquilibrioDoGrau::k_AntesDoEquilibrio;
    // Capped at the crash angle, where the dial ends. With a balance of 62 and a crash at 114 the
    // green runs from 50 to 62 and the red from 72 to 114.
    const float perigo = math::min(m_Equilibrio + EquilibrioDoGrau::k_DepoisDoEquilibrio, m_Capota);
    const float dentro = k_Raio - k_Aro;
    Fatia(malha, 0, m_Capota, k_Raio, k_Fundo);
    Arco(malha, 0, faixa, dentro, k_Raio, k_Trilho);
    Arco(malha, faixa, m_Equilibrio, dentro, k_Raio, k_Faixa);
    Arco(malha, m_Equilibrio, perigo, dentro + k_Aro * 0.6f, k_Raio, k_Trilho);
    Arco(malha, perigo, m_Capota, dentro, k_Raio, k_Perigo);
    // Between the balance point and the red the needle goes back to white, as it is below the
    // green.
    const Color32 cor = m_Angulo >= perigo                              ? k_Perigo
                        : m_Angulo >= faixa && m_Angulo <= m_Equilibrio ? k_Faixa
                                                                        : k_Ponteiro;
    Ponteiro(malha, m_Angulo, k_Raio - 4, 10, cor);
}

Ref<EquilibrioDoGrau> EquilibrioDoGrau::Instancia() {
    return *s_Instancia;
}

void EquilibrioDoGrau::Zerar() {
    *s_Instancia = nullptr;
}

void EquilibrioDoGrau::NoBoot() {
    KelsaBoot::CenaDeJogo::AoEntrar(Criar);
}

void EquilibrioDoGrau::Criar() {
    // An instance that is still alive, or a scene that is not part of the game, makes this a
    // no-op, so it may be called on every entry.
    if (*s_Instancia || !KelsaBoot::CenaDeJogo::EhDeJogo(Scenes::active())) return;
    SceneObject::create("Sistema do Equilibrio do Grau")->add<EquilibrioDoGrau>();
}

void EquilibrioDoGrau::onCreate() {
    *s_Instancia = Ref(this);
    m_Tela = ui::overlay("HUD do Equilibrio do Grau", k_Ordem, CanvasScaling::blend({1920, 1080}, 0.5f), this);
    m_Tela->setEnabled(false);
    m_Grupo = m_Tela->object()->add<UiGroup>();
    m_Grupo->setOpacity(0);
    m_Grupo->setInteractable(false);
    m_Grupo->setTouchable(false);
    const Ref<UiRect> area = KelsaUI::AreaSegura::Criar(m_Tela);
    const Ref<UiRect> lugar =
        ui::node(area, "Mostrador do grau", Placement::at(anchor::kBottom, {0.5f, 0}, k_Centro, {2 * k_Raio, k_Raio}));
    m_Mostrador = lugar->object()->add<MostradorDoGrau>();
    m_Mostrador->setTouchable(false);
}

Ref<LqmBikeDriveSource> EquilibrioDoGrau::MotoMontada() {
    // The bike found last is kept while it is ridden and has a controller. Otherwise a new search
    // runs at most every half second, and the calls in between return null.
    if (m_Moto && m_Moto->Montado() && m_Moto->Controlador()) return m_Moto;
    if (Time::now() < m_ProximaBusca) return nullptr;
    m_ProximaBusca = Time::now() + 0.5f;
    m_Moto = LqmBikeDriveSource::Montada();
    return m_Moto && m_Moto->Controlador() ? m_Moto : nullptr;
}

void EquilibrioDoGrau::onLateUpdate() {
    const Ref<LqmBikeDriveSource> moto = MotoMontada();
    const Ref<Brivo_Pro::BrivoBikeController> controlador = moto ? moto->Controlador() : nullptr;
    // The controller is tested first: it is null whenever the bike is, so the calls on the bike
    // after it need no test of their own.
    const bool noGrau = controlador && !moto->Caida() && moto->State() != LqmBikeDriveSource::RideState::Falling &&
                        !controlador->EmPulinho && controlador->wheelieAngle >= k_AnguloMinimo &&
                        !ZavivuvAzuv::Captura::Prendendo() && !KelsaControles::Pausa::Pausado();
    // At 6 per second a full fade takes a sixth of a second. Unscaled time lets the dial fade out
    // even while the game's clock stands still in a pause.
    m_Alpha = math::moveTowards(m_Alpha, noGrau ? 1 : 0, k_Esmaecer * Time::unscaledDelta());
    m_Grupo->setOpacity(m_Alpha);
    m_Tela->setEnabled(Visivel());
    // The controller's effective balance angle wins when it is above zero; otherwise the bike's
    // configured one stands in.
    const float equilibrio = !controlador                                    ? 0
                             : controlador->effectiveWheelieBalanceAngle > 0 ? controlador->effectiveWheelieBalanceAngle
                                                                             : controlador->bikeWheelie.balanceAngle;
    // Called outside wheelies too, since that is when the hint is taken down and armed again.
    Avisar(controlador.get(), noGrau, equilibrio);
    if (controlador && Visivel())
        m_Mostrador->Mostrar(controlador->wheelieAngle, equilibrio, controlador->bikeWheelie.crashAngle);
}

/// Held on the throttle past the balance point the front loops: a player who never let go of W is told where to.
void EquilibrioDoGrau::Avisar(const Brivo_Pro::BrivoBikeController* controlador, bool noGrau, float equilibrio) {
    using KelsaTrabalhos::AvisoDeAcao;
    if (!noGrau) {
        m_AvisouNesteGrau = false;
        // The notice is shared with other systems, so it is cleared only if the text on show is
        // this one.
        if (AvisoDeAcao::MensagemAtual() == k_Aviso) AvisoDeAcao::Limpar();
        return;
    }
    // A notice already being held postpones the hint without spending it: the flag stays unset and
    // the next frame tries again. The controller cannot be null here, as noGrau requires it.
    if (m_AvisouNesteGrau || controlador->wheelieAngle < equilibrio || controlador->bikeInput.Accelerate <= 0 ||
        AvisoDeAcao::Segurando())
        return;
    m_AvisouNesteGrau = true;
    AvisoDeAcao::Segurar(k_Aviso, k_TempoDoAviso);
}

void EquilibrioDoGrau::onDestroy() {
    if (*s_Instancia == Ref(this)) *s_Instancia = nullptr;
    if (m_Tela) destroy(m_Tela->object().get());
}

} // namespace KelsaBikeIntegration
