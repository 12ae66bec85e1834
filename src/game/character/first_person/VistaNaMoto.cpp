/*
 * Films a ride from the rider's neck by moving the main camera itself while its CameraBrain is
 * switched off. EntrarNaMoto finds the bones and saves the camera's field of view and near plane,
 * PosicionarNaMoto then builds the pose of each frame, and Sair puts the saved values back. Within
 * a frame the heading and the look come first, then the eye position, the body cut, and last the
 * downward tilt that keeps the hands in the picture. Leave with Sair before entering again, or the
 * values saved would be the view's own.
 */
#include "game/character/first_person/VistaNaMoto.h"

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/input/Mouse.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/ui/Pointers.h"
#include "framework/camera_rig/CameraBrain.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/first_person/AjusteDaPrimeiraPessoa.h"
#include "game/character/first_person/CameraPorMoto.h"
#include "game/controls/CursorComF1.h"
#include "game/controls/ModoPC.h"

namespace KelsaPersonagem {
namespace {

constexpr float k_ArfagemMax = 80;
constexpr float k_AlturaDeReferencia = 1080;
constexpr float k_LimiarDoCorte = 0.5f;

bool EmCimaDaInterface(Vec2 ponto) {
    return bool(Pointers::objectAt(ponto));
}

/// The share of the way covered in `dt` at that rate.
float Fracao(float rapidez, float dt) {
    // Does not depend on the frame rate: at a rate of 8, one step of 0.1 s covers 1 - e^-0.8 =
    // 0.55 of the way, and two steps of 0.05 s cover the same.
    return math::clamp01(1 - std::exp(-rapidez * dt));
}

// `mao` is in the eye's space, with z ahead. A hand at (0, -0.5, 0.5) lies 45° down, so a limit of
// 30 gives 15. One beside or behind the eye counts as 0, because its angle would reach 90° and
// more and throw the camera down.
float QuantoAbaixoDaBorda(Vec3 mao, float limite) {
    return mao.z <= 0.05f ? 0 : math::max(math::atan2Deg(-mao.y, mao.z) - limite, 0);
}

} // namespace

void VistaNaMoto::EntrarNaMoto(Ref<KelsaBikeIntegration::LqmBikeDriveSource> moto) {
    m_AnimadorDoPiloto = JogadorAtivo::AnimadorHumanoide(moto->Piloto());
    // Uses the second bone when the rig lacks the first. The result can still be null, so the
    // chest and hands are checked again where they are used.
    const auto osso = [&](HumanBone qual, HumanBone senao) -> Ref<Transform> {
        if (!m_AnimadorDoPiloto) return nullptr;
        return m_AnimadorDoPiloto->bone(m_AnimadorDoPiloto->bone(qual) ? qual : senao);
    };
    m_Cabeca = osso(HumanBone::Head, HumanBone::Head);
    m_Escondido = osso(HumanBone::Neck, HumanBone::Head);
    m_Peito = osso(HumanBone::UpperChest, HumanBone::Chest);
    m_MaoEsquerda = osso(HumanBone::LeftHand, HumanBone::LeftHand);
    m_MaoDireita = osso(HumanBone::RightHand, HumanBone::RightHand);
    m_CorteFeito = false;
    m_Enquadrar = -1;

    m_Moto = moto->transform();
    m_Wheelie = m_Moto->findDeep("Wheelie Transform");
    m_ChaveDaCamera = CameraPorMoto::Chave(m_Moto);
    m_CameraDaMoto = Camera::main();
    if (!m_Cabeca || !m_CameraDaMoto) return;

    m_ScriptDaCameraDaMoto = m_CameraDaMoto->get<camera_rig::CameraBrain>();
    if (m_ScriptDaCameraDaMoto) m_ScriptDaCameraDaMoto->setEnabled(false);
    const AjusteDaPrimeiraPessoa& ajuste = AjusteDaPrimeiraPessoa::Atual();
    // Each exchange saves the camera's value and sets the view's in one step; Sair needs both
    // saved values.
    m_CampoAntes = std::exchange(m_CameraDaMoto->fieldOfView, ajuste.campoDeVisao);
    m_PlanoAntes = std::exchange(m_CameraDaMoto->nearPlane, ajuste.cortePerto);
    m_OlharGuinada = m_OlharArfagem = 0;
    m_DedoDoOlhar.reset();
    m_NaMoto = true;
}

void VistaNaMoto::Sair() {
    m_NaMoto = false;
    DesfazerCorte();
    if (m_CameraDaMoto) {
        m_CameraDaMoto->fieldOfView = m_CampoAntes;
        m_CameraDaMoto->nearPlane = m_PlanoAntes;
    }
    if (m_ScriptDaCameraDaMoto) m_ScriptDaCameraDaMoto->setEnabled(true);
    m_ScriptDaCameraDaMoto = nullptr;
    m_CameraDaMoto = nullptr;
    // Without these bones PosicionarNaMoto returns false until the next ride sets them.
    m_Cabeca = m_Escondido = nullptr;
}

// Only the heading: pitch and lean are flattened away. It is read from the parent of the wheelie
// node when there is one, since turning the node itself does not turn its parent.
Quat VistaNaMoto::Rumo() {
    const Transform& referencia = m_Wheelie && m_Wheelie->parent() ? *m_Wheelie->parent() : *m_Moto;
    // With the nose straight up the bike's up points backwards and is negated below; with the nose
    // straight down it points ahead and is kept.
    Vec3 frente = referencia.forward().flat();
    // Pointing straight up or down, the bike's own up tells which way it was going.
    if (frente.lengthSquared() < 0.01f) frente = referencia.up().flat() * (referencia.forward().y >= 0 ? -1.f : 1.f);
    if (frente.lengthSquared() > 0.01f) m_UltimoRumo = Quat::look(frente);
    return m_UltimoRumo;
}

bool VistaNaMoto::PosicionarNaMoto(bool corpoAVista) {
    if (!m_Cabeca || !m_Escondido || !m_CameraDaMoto || !m_Moto) return false;
    const Quat rumo = Rumo();
    Olhar();

    const AjusteDaPrimeiraPessoa& ajuste = AjusteDaPrimeiraPessoa::Atual();
    const AjusteDaCameraDaMoto daMoto = CameraPorMoto::De(m_ChaveDaCamera);
    // A bike's own field of view wins when above 0. It must be set before the hands are framed,
    // because that angle is measured from the edge of the picture.
    m_CameraDaMoto->fieldOfView = daMoto.campo > 0 ? daMoto.campo : ajuste.campoDeVisao;
    m_CameraDaMoto->nearPlane = ajuste.cortePerto;
    const Quat virado = rumo * Quat::euler(0, m_OlharGuinada, 0);
    // The offset turns with the look, so the eye swings round the neck as the look goes sideways.
    // The bike's offsets add to the general ones.
    const Vec3 olho =
        m_Escondido->position() + virado * Vec3(daMoto.lado + ajuste.lado, ajuste.alturaAcimaDoPescoco + daMoto.cima,
                                                daMoto.frente + ajuste.frente);
    AtualizarCorte(rumo, corpoAVista);

    // Measured along the heading without the look, so that glancing aside does not change the
    // tilt.
    const float enquadrar = AnguloParaEnquadrarMaos({olho, rumo});
    // The first frame takes the angle at once; later ones ease towards it, which keeps small hand
    // movements from shaking the picture.
    m_Enquadrar =
        m_Enquadrar < 0 ? enquadrar : math::lerp(m_Enquadrar, enquadrar, Fracao(ajuste.rapidezDeSeguir, Time::delta()));
    // Up is positive here and the framing counts down: 5 from the bike, 10 of look and 20 of
    // framing give -5, which is 5° down.
    const float arfagem = math::clamp(daMoto.arfagem + m_OlharArfagem - m_Enquadrar, -k_ArfagemMax, k_ArfagemMax);
    m_CameraDaMoto->transform()->setPose(olho, virado * Quat::euler(-arfagem, 0, 0));
    return true;
}

Vec2 VistaNaMoto::Arrasto() {
    // Mouse movement counts only while no finger touches the screen. Clearing the finger here also
    // frees the look if its end was never seen.
    if (Input::touches().empty()) {
        m_DedoDoOlhar.reset();
        const bool comMouse =
            KelsaControles::ModoPC::Ativo() && !KelsaControles::CursorComF1::Livre() && Mouse::present();
        return comMouse ? Mouse::movement() : Vec2();
    }
    Vec2 arrasto;
    for (const Touch& toque : Input::touches()) {
        // A touch that begins on the interface never takes the look, even if it slides off later.
        if (!m_DedoDoOlhar && toque.phase == TouchPhase::Began && !EmCimaDaInterface(toque.position)) {
            m_DedoDoOlhar = toque.finger;
            // Starting from here makes the first difference zero, so the view does not jump.
            m_UltimaPosicaoDoDedo = toque.position;
        }
        if (toque.finger != m_DedoDoOlhar) continue;
        if (toque.finished())
            m_DedoDoOlhar.reset();
        else
            arrasto += toque.position - std::exchange(m_UltimaPosicaoDoDedo, toque.position);
    }
    return arrasto;
}

void VistaNaMoto::Olhar() {
    const AjusteDaPrimeiraPessoa& ajuste = AjusteDaPrimeiraPessoa::Atual();
    if (const Vec2 arrasto = Arrasto(); arrasto.lengthSquared() > 0.01f) {
        // Scaled to a window 1080 high: on one of 2160, a drag of 200 pixels counts as 100, so the
        // same share of the window turns the view equally.
        const Vec2 graus = arrasto * (ajuste.sensibilidade * k_AlturaDeReferencia / Window::height());
        m_OlharGuinada = math::clamp(m_OlharGuinada + graus.x, -ajuste.olharMaxLados, ajuste.olharMaxLados);
        m_OlharArfagem = math::clamp(m_OlharArfagem + graus.y, -ajuste.olharMaxCimaBaixo, ajuste.olharMaxCimaBaixo);
        m_UltimoOlhar = Time::unscaledNow();
    } else if (!m_DedoDoOlhar && Time::unscaledNow() - m_UltimoOlhar > ajuste.voltarDepoisDe) {
        // Eases the look back to the centre after the wait. A finger held still prevents it, and
        // unscaled time keeps the pace when the game is slowed.
        const float resta = 1 - Fracao(ajuste.rapidezDaVolta, Time::unscaledDelta());
        m_OlharGuinada *= resta;
        m_OlharArfagem *= resta;
    }
}

float VistaNaMoto::AnguloParaEnquadrarMaos(const Pose& olho) const {
    const AjusteDaPrimeiraPessoa& ajuste = AjusteDaPrimeiraPessoa::Atual();
    if (!ajuste.seguirAsMaos || !m_MaoEsquerda || !m_MaoDireita) return ajuste.inclinarParaBaixo;
    // A field of 70 with a margin of 5 puts the limit 30° below the centre. If the lower hand is
    // 48° down, the camera must tilt 18°.
    const float limite = m_CameraDaMoto->fieldOfView / 2 - ajuste.maosAcimaDaBorda;
    const float abaixo = math::max(QuantoAbaixoDaBorda(olho.inverseTransformPoint(m_MaoEsquerda->position()), limite),
                                   QuantoAbaixoDaBorda(olho.inverseTransformPoint(m_MaoDireita->position()), limite));
    // The inner max keeps the upper bound from falling below the lower one when the tuning crosses
    // them.
    return math::clamp(abaixo, ajuste.inclinarParaBaixo, math::max(ajuste.inclinarParaBaixo, ajuste.inclinarNoMaximo));
}

void VistaNaMoto::AtualizarCorte(Quat rumo, bool corpoAVista) {
    const AjusteDaPrimeiraPessoa& ajuste = AjusteDaPrimeiraPessoa::Atual();
    const bool comCaixa = ajuste.cortarPeitoEOmbros && m_Peito;
    if (corpoAVista || (!ajuste.esconderTronco && !comCaixa)) return DesfazerCorte();
    // Made once from the first pose of the view, and again only when the tuning changes.
    const int modo = (ajuste.esconderTronco ? 1 : 0) + (ajuste.bracoSoDoCotovelo ? 2 : 0) + (comCaixa ? 4 : 0);
    // `modo` packs the switches as bits: a hidden torso with the box is 1 + 4 = 5. The box's
    // numbers are compared only while it is in use.
    if (m_CorteFeito && modo == m_CorteModo && ajuste.quantoDeOmbroFica == m_CorteOmbro &&
        (!comCaixa ||
         (approximately(ajuste.centroDaCaixa, m_CorteCentro) && approximately(ajuste.tamanhoDaCaixa, m_CorteTamanho))))
        return;
    m_CorteModo = modo;
    m_CorteOmbro = ajuste.quantoDeOmbroFica;
    m_CorteCentro = ajuste.centroDaCaixa;
    m_CorteTamanho = ajuste.tamanhoDaCaixa;
    m_CorteFeito = true;
    m_Corte.Ligar(m_AnimadorDoPiloto,
                  {.tronco = ajuste.esconderTronco,
                   .limiarDoBraco = ajuste.bracoSoDoCotovelo ? k_LimiarDoCorte : ajuste.quantoDeOmbroFica,
                   .limiarDaPerna = k_LimiarDoCorte,
                   .soDoCotovelo = ajuste.bracoSoDoCotovelo,
                   .comCaixa = comCaixa,
                   .caixa = comCaixa ? CorteDoCorpo::Caixa(*m_Peito, rumo, ajuste.centroDaCaixa) : Mat4(),
                   .tamanhoDaCaixa = ajuste.tamanhoDaCaixa});
}

void VistaNaMoto::DesfazerCorte() {
    m_Corte.Desligar();
    // Makes the next AtualizarCorte that wants a cut build it anew, even with the same tuning.
    m_CorteFeito = false;
}

void VistaNaMoto::Liberar() {
    m_Corte.Liberar();
    m_CorteFeito = false;
}

} // namespace KelsaPersonagem
