// The rider's camera: a chase view behind the jet, a farther one, and his own eyes with drag-to-look, the hands kept in
// the picture and his head and trunk hidden. It draws in the main camera's place, which the ride gives back.
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/input/Mouse.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/ui/Pointers.h"
#include "game/character/PrimeiraPessoa.h"
#include "game/character/first_person/AjusteDaPrimeiraPessoa.h"
#include "game/controls/CursorComF1.h"
#include "game/controls/ModoPC.h"
#include "game/vehicles/jet/AguaDoMar.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"
#include "game/vehicles/jet/PilotoDoJet.h"

#include <cmath>

namespace KelsaJet {
namespace {

using KelsaPersonagem::AjusteDaPrimeiraPessoa;
using KelsaPersonagem::PrimeiraPessoa;

// The share of a gap to close this frame, independent of frame rate: two half steps leave the same
// remainder as one whole. A speed of 2.6 at 1/60 s closes about 4 %.
float Fracao(float rapidez, float dt) {
    return math::clamp01(1 - std::exp(-rapidez * dt));
}

// Heading in degrees, 0 along +z and 90 along +x, the same yaw that `Quat::euler` is given below.
float Guinada(Vec3 f) {
    return math::atan2Deg(f.x, f.z);
}

} // namespace

// The jet's camera takes the main camera's pose at once, so the ride opens on the picture the
// player already had.
void PilotoDoJet::LigarCamera() {
    // Drawn 10 over the main camera, which runs on drawing nothing; the player hears from the jet's camera.
    m_Cam = m_Vista.Tomar(SceneObject::create("Camera do jet", object()), Camera::main(),
                          {.acima = 10, .campo = 62, .perto = 0.1f, .ouvido = true});
    if (const Ref<Camera>& principal = m_Vista.Principal())
        m_Cam->transform()->setPose(principal->transform()->position(), principal->transform()->rotation());
}

// Goes round from normal to far to first person and back to normal, keeping the game's
// first-person switch in step.
void PilotoDoJet::TrocarCamera() {
    const Visao antes = m_Visao;
    m_Visao = antes == Visao::Normal ? Visao::Longe : antes == Visao::Longe ? Visao::Primeira : Visao::Normal;
    // Skipped on the way into first person, so the view remembered is always an outside one, ready
    // for when first person is switched off elsewhere.
    if (antes != Visao::Longe) s_UltimaDeFora = m_Visao;
    // Leaving the far view means entering first person. The switch is flipped only when it
    // disagrees with that, because it can only be toggled.
    if ((antes == Visao::Longe) == !PrimeiraPessoa::Ligada()) PrimeiraPessoa::Alternar();
    m_Saltar = true;
    // Below zero means no framing angle yet, so NosOlhos takes the first one whole instead of
    // easing towards it.
    m_Enquadrar = -1;
    m_OlharGuinada = m_OlharArfagem = 0;
    // Read after the toggle; otherwise PosicionarCamera would take this change for the player's
    // key and choose the view again.
    m_LigadaAntes = PrimeiraPessoa::Ligada();
}

// Settles which view is on, then either hands over to NosOlhos or places the chase camera: wanted
// point, lifted off the sea, shortened by obstacles, and finally smoothed. First person without a
// neck bone falls back to the normal chase.
void PilotoDoJet::PosicionarCamera(float dt) {
    if (!m_Cam || !m_Jet) return;
    const AjusteDaPrimeiraPessoa& ajuste = AjusteDaPrimeiraPessoa::Atual();
    if (const bool ligada = PrimeiraPessoa::Ligada(); ligada != m_LigadaAntes) {
        // Switched by the first-person key or button: the jet's view follows it.
        m_LigadaAntes = ligada;
        m_Visao = ligada ? Visao::Primeira : *s_UltimaDeFora;
        m_Saltar = true;
        m_Enquadrar = -1;
    }
    if (m_Visao == Visao::Primeira && m_Pescoco) {
        NosOlhos(dt, ajuste);
        return;
    }
    // Gives head and trunk back before an outside view is drawn; it does nothing when they are
    // already showing.
    EsconderCabeca(false, ajuste);

    const Ref<Transform> jet = m_Jet->transform();
    Vec3 rumo = jet->forward().flat();
    // With the nose pointing straight up or down there is no horizontal heading to follow.
    if (rumo.lengthSquared() <= 0.0001f) rumo = Vec3::forward();
    // Only the heading is followed, so waves do not rock the camera. `deltaAngle` takes the short
    // way round: from 359 to 1 is 2 degrees.
    m_Rumo += Fracao(2.6f, dt) * math::deltaAngle(m_Rumo, Guinada(rumo));
    const Quat r = Quat::euler(0, m_Rumo, 0);
    const Vec3 pivo = jet->position() + Vec3::up() * 1.15f;
    const float v = m_Jet->VelocidadeKmh / 3.6f;
    const float s = math::clamp01(v / 22);
    const bool longe = m_Visao == Visao::Longe;
    // 5 m at rest and 6.6 m from 22 m/s; the far view stretches that to 7.75 and 10.2 m.
    const float distancia = (s * 1.6f + 5) * (longe ? 1.55f : 1.0f);
    Vec3 w = pivo + r * Vec3(0, longe ? 2.1f : 1.25f, -distancia);

    // Where the sea gives no finite height the point stays as it is; elsewhere it is kept at least
    // 0.6 m above the water.
    if (const float mar = AguaDoMar::Altura(w, 30); std::isfinite(mar)) w.y = math::max(w.y, mar + 0.6f);

    const Vec3 caminho = w - pivo;
    if (const float d = caminho.length(); d > 0.01f) {
        const Vec3 direcao = caminho / d;
        std::array<RayHit, 8> toques;
        const int quantos =
            Physics::sweepAll(Probe::sphere(pivo, 0.25f), direcao, toques, d, AguaDoMar::Solido, Triggers::Ignore);
        const Ref<CarretinhaDoJet> carretinha = m_Jet->Carretinha();
        const Ref<Transform> reboque = carretinha ? carretinha->Raiz() : nullptr;
        // The jet and its trailer are passed over, or they would pull the camera in themselves.
        // Stopping at the first other hit relies on the hits coming nearest first.
        for (const RayHit& toque : std::span(toques).first(size_t(quantos))) {
            if (!toque.collider) continue;
            const Transform* dele = toque.collider->transform().get();
            if (dele == jet.get() || dele->isChildOf(jet.get())) continue;
            if (reboque && (dele == reboque.get() || dele->isChildOf(reboque.get()))) continue;
            // Stops 0.1 m short of the obstacle but no closer than 0.8 m to the pivot, so the
            // camera does not end up inside the rider.
            w = pivo + direcao * math::max(toque.distance - 0.1f, 0.8f);
            break;
        }
    }

    const Ref<Transform> cam = m_Cam->transform();
    // After a change of view everything is set outright. The old velocity is cleared, or the
    // damping would carry it on, and the near plane is restored because first person changes it.
    if (m_Saltar) {
        m_CamVel = Vec3();
        cam->setPosition(w);
        m_Cam->nearPlane = 0.1f;
        m_Cam->fieldOfView = math::clamp01(v / 24) * 12 + 60;
    } else {
        cam->setPosition(smoothDamp(cam->position(), w, m_CamVel, 0.18f, math::kInfinity, dt));
    }
    m_RolagemDaCamera += Fracao(4, dt) * (m_Jet->RolagemGraus * 0.3f - m_RolagemDaCamera);
    // Aimed from where the camera really is after damping, so the jet stays framed while the
    // camera lags behind.
    const Vec3 olhar = pivo + (r * Vec3::forward()) * 3 - Vec3::up() * 0.4f;
    const Quat olhando = Quat::look(olhar - cam->position(), Vec3::up());
    const Quat desejado = olhando * Quat::angleAxis(-m_RolagemDaCamera, Vec3::forward());
    cam->setRotation(m_Saltar ? desejado : slerp(cam->rotation(), desejado, 1 - std::exp(-10 * dt)));
    // Widens from 60 to 72 degrees by 24 m/s.
    m_Cam->fieldOfView += math::clamp01(2 * dt) * (math::clamp01(v / 24) * 12 + 60 - m_Cam->fieldOfView);
    m_Saltar = false;
}

// Places the camera at the rider's eyes. The view is built on the hull's flat heading, so its
// pitch and roll do not tilt the horizon, while the position follows the neck and moves with the
// body.
void PilotoDoJet::NosOlhos(float dt, const AjusteDaPrimeiraPessoa& ajuste) {
    const Ref<Transform> jet = m_Jet->transform();
    const Vec3 plano = jet->forward().flat();
    const Quat h =
        plano.lengthSquared() > 0.0001f ? Quat::look(plano.normalized(), Vec3::up()) : Quat::euler(0, m_Rumo, 0);
    m_Rumo = Guinada(h * Vec3::forward());
    Olhar(ajuste);

    // Measured only while the neck has its full size: once shrunk, it draws the head in and the
    // offset would be almost nothing.
    if (m_Cabeca && !m_PescocoEscondido) {
        m_CabecaNoPescoco = m_Pescoco->rotation().inverse() * (m_Cabeca->position() - m_Pescoco->position());
        m_CabecaMedida = true;
    }
    const Vec3 cabeca = m_CabecaMedida ? m_Pescoco->position() + m_Pescoco->rotation() * m_CabecaNoPescoco
                                       : m_Pescoco->position() + Vec3::up() * 0.1f;
    const Vec3 olhos = cabeca + Vec3::up() * ajuste.aPeAcima +
                       (h * Quat::euler(0, m_OlharGuinada, 0)) * Vec3(ajuste.lado, 0, ajuste.aPeFrente);
    // Set before EnquadrarMaos, which reads the lens to know where the picture's lower edge is.
    m_Cam->fieldOfView = math::min(ajuste.campoDeVisao, 110.0f);
    m_Cam->nearPlane = ajuste.cortePerto;

    float j = EnquadrarMaos(olhos, h, ajuste);
    if (m_Enquadrar >= 0) j = m_Enquadrar + (j - m_Enquadrar) * Fracao(ajuste.rapidezDeSeguir, dt);
    m_Enquadrar = j;
    // `j` tilts the view down and a positive `m_OlharArfagem` tilts it up; the sum stops at 80
    // degrees either way.
    m_Cam->transform()->setPose(olhos, h * Quat::euler(-math::clamp(m_OlharArfagem - j, -80, 80), m_OlharGuinada, 0));
    m_Saltar = false;
    m_CamVel = Vec3();
    EsconderCabeca(true, ajuste);
}

// The least downward tilt that keeps the lower hand in the picture, between the resting tilt and a
// ceiling. With a 60 degree lens and a margin of 5 the limit is 25, so a hand 40 degrees down asks
// for 15.
float PilotoDoJet::EnquadrarMaos(Vec3 olhos, Quat rumo, const AjusteDaPrimeiraPessoa& ajuste) const {
    if (!ajuste.seguirAsMaos || !m_MaoE || !m_MaoD) return ajuste.inclinarParaBaixo;
    const float limite = m_Cam->fieldOfView * 0.5f - ajuste.maosAcimaDaBorda;
    const float c = math::max(AbaixoDaBorda(m_MaoE->position(), olhos, rumo, limite),
                              AbaixoDaBorda(m_MaoD->position(), olhos, rumo, limite));
    // The ceiling is never allowed under the resting tilt, even when the settings put it there.
    const float topo = math::max(ajuste.inclinarParaBaixo, math::min(ajuste.inclinarNoMaximo, k_BaixarNoMaximoNoJet));
    return c < ajuste.inclinarParaBaixo ? ajuste.inclinarParaBaixo : math::min(c, topo);
}

float PilotoDoJet::AbaixoDaBorda(Vec3 mao, Vec3 olhos, Quat rumo, float limite) {
    const Vec3 p = rumo.inverse() * (mao - olhos);
    // A hand level with the eyes or behind them gives no useful angle, so it asks for no tilt.
    if (p.z <= 0.05f) return 0;
    return math::max(0.0f, math::atan2Deg(-p.y, p.z) - limite);
}

bool PilotoDoJet::EmCimaDaInterface(Vec2 naTela) const {
    return bool(Pointers::objectAt(naTela));
}

// One finger owns the look from its touch until it lifts, and it must start off the interface. The
// mouse is used only when nothing touches the screen.
void PilotoDoJet::Olhar(const AjusteDaPrimeiraPessoa& ajuste) {
    Vec2 arrasto;
    if (Input::touches().empty()) {
        m_DedoDoOlhar = -1;
        if (KelsaControles::ModoPC::Ativo() && Mouse::present() && !KelsaControles::CursorComF1::Livre())
            arrasto = Mouse::movement();
    } else {
        for (const Touch& toque : Input::touches()) {
            if (m_DedoDoOlhar < 0 && toque.phase == TouchPhase::Began && !EmCimaDaInterface(toque.position)) {
                m_DedoDoOlhar = toque.finger;
                // Stored at the touch itself, so the first difference is zero and the view does
                // not jump.
                m_UltimaPosicaoDoDedo = toque.position;
            }
            if (toque.finger != m_DedoDoOlhar) continue;
            if (toque.finished()) {
                m_DedoDoOlhar = -1;
            } else {
                arrasto += toque.position - m_UltimaPosicaoDoDedo;
                m_UltimaPosicaoDoDedo = toque.position;
            }
        }
    }
    if (arrasto.lengthSquared() > 0.01f) {
        // Scaled to a height of 1080, so dragging across the same part of the screen turns the
        // view equally: a 2160 window halves the figure per pixel.
        const float escala = ajuste.sensibilidade * 1080 / math::max(float(Window::height()), 1.0f);
        m_OlharGuinada = math::clamp(m_OlharGuinada + arrasto.x * escala, -ajuste.olharMaxLados, ajuste.olharMaxLados);
        m_OlharArfagem =
            math::clamp(m_OlharArfagem + arrasto.y * escala, -ajuste.olharMaxCimaBaixo, ajuste.olharMaxCimaBaixo);
        m_UltimoOlhar = Time::unscaledNow();
    } else if (m_DedoDoOlhar < 0 && Time::unscaledNow() - m_UltimoOlhar > ajuste.voltarDepoisDe) {
        const float resta = 1 - Fracao(ajuste.rapidezDaVolta, Time::unscaledDelta());
        m_OlharGuinada *= resta;
        m_OlharArfagem *= resta;
    }
}

// Can be called every frame with either value, since each half acts only when its state has to
// change. Hiding must be undone through here, as the true neck scale is kept only in
// `m_EscalaDoPescoco`.
void PilotoDoJet::EsconderCabeca(bool sim, const AjusteDaPrimeiraPessoa& ajuste) {
    if (m_Pescoco) {
        if (sim && ajuste.esconderPescocoECabeca) {
            if (!m_PescocoEscondido) {
                const Vec3 escala = m_Pescoco->localScale();
                // A neck already this small was shrunk before, so its scale is not taken as the
                // true one; restoring it would leave the head invisible.
                m_EscalaDoPescoco = escala.x <= 0.01f ? Vec3::one() : escala;
                m_PescocoEscondido = true;
            }
            const Vec3 encolhido = m_EscalaDoPescoco * 0.001f;
            if ((m_Pescoco->localScale() - encolhido).length() >= 0.00001f) m_Pescoco->setLocalScale(encolhido);
        } else if (m_PescocoEscondido) {
            m_Pescoco->setLocalScale(m_EscalaDoPescoco);
            m_PescocoEscondido = false;
        }
    }
    KelsaPersonagem::CorteDoCorpo& corte = m_Corte;
    if (sim && ajuste.esconderTronco && m_Anim) {
        // The cut is made once, so changed settings reach it only after it is switched off and on
        // again.
        if (corte.Ligado()) return;
        corte.Ligar(m_Anim, {.tronco = true,
                             .limiarDoBraco = ajuste.bracoSoDoCotovelo ? 0.5f : ajuste.quantoDeOmbroFica,
                             .limiarDaPerna = 0.5f,
                             .soDoCotovelo = ajuste.bracoSoDoCotovelo,
                             .comCaixa = false});
    } else if (corte.Ligado()) {
        corte.Desligar();
    }
}

} // namespace KelsaJet
