/*
 * Gives the police light bars one shared real light and up to two pairs of beams in the smoke. On
 * timers, onLateUpdate has Varrer rebuild the list of bars from the active chase units and Extras,
 * and Eleger choose from it the bar that carries the light. In each late update AtualizarLuz then
 * moves, colours and dims that light, and AtualizarFumaca sends the beams of the bars nearest the
 * camera to the shaders as global values.
 */
#include "game/police/vehicles/SistemaDeGiroflex.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Shader.h"
#include "game/boot/SistemaDaCidade.h"
#include "game/boot/settings/ConfiguracoesGraficas.h"
#include "game/character/JogadorAtivo.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/vehicles/GiroflexDaViatura.h"
#include "game/world/lights/LuzesNoturnas.h"
#include "game/world/lights/vehicle/MaisPerto.h"
#include "game/world/lights/vehicle/SistemaDeFarois.h"

namespace ZavivuvAzuv {
namespace {

using KelsaLuzes::LuzesNoturnas;

/// The bars' sweeping beams for the particles' program, which takes no lamp of the renderer's: for each of two bars
/// a red cone and a blue one, as `SistemaDeFarois::ConeNaFumaca` gives them.
const PropertyId ID_GiroflexNaFumaca{"_GiroflexNaFumaca"};
// Vectors taken by one cone. Two cones for each of two bars make the 12 vectors that are uploaded
// together.
constexpr size_t k_ValoresDoCone = 3;
/// The beam's width, wider than the lens's glow seen from outside, as a beam lights a cloud.
constexpr float k_AberturaNaFumaca = 100, k_MioloNaFumaca = 40;
constexpr size_t k_BarrasNaFumaca = 2;
/// Beyond this a bar lights no cloud that the camera sees well.
constexpr float k_AlcanceDasBarras = 40;

/// How far night has come for the bars' light, 0 by day to 1.
float Escuro(float n) {
    // The ramp starts at 0.06, is halfway at 0.18 and is complete at 0.30, so full strength comes
    // long before n reaches 1.
    return math::smooth01(math::clamp01((n - 0.06f) / 0.24f));
}

} // namespace

void SistemaDeGiroflex::Criar() {
    KelsaBoot::CriarNaCidade(*Instancia, "Sistema de Giroflex", Criar);
}

void SistemaDeGiroflex::Zerar() {
    Instancia = nullptr;
    Extras.clear();
}

bool SistemaDeGiroflex::QualidadeBaixa() {
    try {
        return KelsaUI::ConfiguracoesGraficas::Atual().Qualidade < 1;
    } catch (const std::exception&) {
        return false;
    }
}

// Measures from the player, or from the camera when there is no player or the lookup throws, and
// from the origin when there is neither.
Vec3 SistemaDeGiroflex::Referencia() {
    Ref<SceneObject> jogador;
    try {
        jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    } catch (const std::exception&) {
    }
    if (jogador) return jogador->transform()->position();
    if (const Ref<Camera> camera = LuzesNoturnas::Camera()) return camera->transform()->position();
    return {};
}

float SistemaDeGiroflex::Noite() {
    return GiroflexDaViatura::Noite();
}

void SistemaDeGiroflex::onCreate() {
    m_Giroflex.reserve(16);
    const Ref<SceneObject> objeto = SceneObject::create("Luz do Giroflex", object().get());
    m_Luz = objeto->add<Light>();
    m_Luz->type = LightType::Point;
    m_Luz->color = GiroflexDaViatura::Vermelho;
    m_Luz->range = alturaDaLuz + alcanceDaLuz;
    m_Luz->intensity = 0;
    m_Luz->shadows = LightShadows::None;
    m_Luz->priority = LightPriority::High;
    m_Luz->layerMask = Layers::kAll & ~Layers::bit(2) & ~Layers::bit(5);
    // Starts disabled and at zero intensity, so nothing is lit until AtualizarLuz has a bar to
    // follow.
    m_Luz->setEnabled(false);
}

void SistemaDeGiroflex::onDisable() {
    // Shader globals outlive this component, so without the zeros the last beams would stay in the
    // smoke.
    Shader::globals().setVectors(ID_GiroflexNaFumaca, std::array<Vec4, 2 * k_ValoresDoCone * k_BarrasNaFumaca>{});
    m_NaFumaca = false;
}

void SistemaDeGiroflex::onDestroy() {
    if (Instancia.get() == this) Instancia = nullptr;
}

void SistemaDeGiroflex::Varrer() {
    m_Giroflex.clear();
    for (const Ref<PoliceChaseForKqoVehicleAI>& unidade : PoliceChaseForKqoVehicleAI::Ativas()) {
        if (!unidade) continue;
        Ref<GiroflexDaViatura> barra = unidade->get<GiroflexDaViatura>();
        // A chase unit without a bar component is given one here, so units need no setup of their
        // own.
        if (!barra) barra = unidade->object()->add<GiroflexDaViatura>();
        if (barra && barra->enabled()) m_Giroflex.push_back(barra);
    }
    std::vector<Ref<GiroflexDaViatura>>& extras = *Extras;
    // Runs backwards so that erasing an entry does not shift those still to be visited. Bars that
    // are merely disabled or inactive stay in Extras and are only left out of this scan.
    for (int i = int(extras.size()) - 1; i >= 0; --i) {
        const Ref<GiroflexDaViatura>& barra = extras[size_t(i)];
        if (!barra) {
            extras.erase(extras.begin() + i);
            continue;
        }
        if (barra->enabled() && barra->object()->activeInHierarchy()) m_Giroflex.push_back(barra);
    }
}

// Picks the nearest switched-on bar within range of the reference point. While the present one is
// still on and in range, a rival must be closer by at least k_Histerese, otherwise two cars at
// similar distances would pass the light back and forth. With no candidate the emitter becomes
// empty.
void SistemaDeGiroflex::Eleger(Vec3 referencia) {
    Ref<GiroflexDaViatura> candidato;
    float dCandidato = distanciaMaximaDaLuz;
    bool achou = false;
    for (const Ref<GiroflexDaViatura>& barra : m_Giroflex) {
        if (!barra || !barra->Ligado || !barra->Barra()) continue;
        const float d = distance(barra->Barra()->position(), referencia);
        if (d > distanciaMaximaDaLuz || (achou && d >= dCandidato)) continue;
        candidato = barra;
        dCandidato = d;
        achou = true;
    }
    if (candidato == m_Emissor) return;
    if (m_Emissor && m_Emissor->Ligado && m_Emissor->Barra() && candidato) {
        const float dAtual = distance(m_Emissor->Barra()->position(), referencia);
        if (dAtual <= distanciaMaximaDaLuz && dCandidato > dAtual - k_Histerese) return;
    }
    m_Emissor = candidato;
}

void SistemaDeGiroflex::AtualizarLuz(float n) {
    if (!m_Luz) return;
    const float k = Escuro(n);
    const float dia = forcaDeDia + (1 - forcaDeDia) * k;
    const bool pode = m_Emissor && m_Emissor->Aceso() && m_Emissor->Barra() && forcaDaLuz > 0.01f && dia > 0.002f &&
                      LuzesNoturnas::SuportaLuzReal();
    const float alvo = pode ? 1.0f : 0.0f;
    // A full rise takes 1/7 of a second. Only the rise is seen, because the light is cut at once
    // when pode is false; the value still falls gradually, so a quick return resumes from where it
    // had got to.
    m_Aceso = math::moveTowards(m_Aceso, alvo, 7 * Time::delta());
    const auto apagar = [this] {
        if (m_Luz->enabled()) m_Luz->setEnabled(false);
        m_Luz->intensity = 0;
    };
    // Testing pode here also guards the lines below, which use m_Emissor without checking it
    // again.
    if (!pode || m_Aceso <= 0.001f) return apagar();

    const float r = m_Emissor->ForcaVermelha(), b = m_Emissor->ForcaAzul();
    // Maps the stronger lamp from 0.18..1.08 to 0.05..1, so 0.63 gives 0.525. The floor keeps a
    // little light between flashes.
    const float h = 0.05f + 0.95f * math::clamp01((math::max(r, b) - 0.18f) / 0.9f);
    const Color& A = GiroflexDaViatura::Vermelho;
    const Color& B = GiroflexDaViatura::Azul;
    const float soma = math::max(r + b, 0.0001f);
    // Mixes red and blue by their present strengths, then scales the largest channel to 1, so that
    // brightness is set by the intensity alone. The small minimum avoids dividing by zero when
    // both lamps are dark.
    Color cor((A.r * r + B.r * b) / soma, (A.g * r + B.g * b) / soma, (A.b * r + B.b * b) / soma, 1);
    const float maior = math::max(math::max(cor.r, cor.g), math::max(cor.b, 0.0001f));
    cor = Color(cor.r / maior, cor.g / maior, cor.b / maior, 1);
    float o = 1;
    try {
        o = LuzesNoturnas::CompensacaoDaExposicao();
    } catch (const std::exception&) {
        o = 1;
    }
    // The gain is 1 up to 15 m from the camera, reaches ganhoDeLonge at 60 m and is midway between
    // them at 37.5 m.
    const float g = 1 + (ganhoDeLonge - 1) * math::clamp01((m_Emissor->DistanciaDaCamera() - 15) / 45);
    const float intensidade = o * dia * h * forcaDaLuz * m_Aceso * g;
    if (intensidade <= 0.5f) return apagar();

    m_Luz->transform()->setPosition(m_Emissor->Barra()->position() + Vec3(0, alturaDaLuz, 0));
    const float alcance = alturaDaLuz + alcanceDaLuz * (m_QualidadeBaixa ? 0.7f : 1.0f);
    if (m_Luz->range != alcance) m_Luz->range = alcance;
    m_Luz->color = cor;
    m_Luz->intensity = intensidade;
    if (!m_Luz->enabled()) m_Luz->setEnabled(true);
}

void SistemaDeGiroflex::onLateUpdate() {
    const float agora = Time::unscaledNow();
    if (agora >= m_ProximaVarredura) {
        m_ProximaVarredura = agora + k_Varredura;
        // Scanning comes before the election, so when both fall due in one frame the choice is
        // made from the fresh list.
        Varrer();
    }
    if (agora >= m_ProximaEleicao) {
        m_ProximaEleicao = agora + k_Eleicao;
        m_QualidadeBaixa = QualidadeBaixa();
        Eleger(Referencia());
    }
    const float n = Noite();
    AtualizarLuz(n);
    if (const Ref<Camera> olho = LuzesNoturnas::Camera()) AtualizarFumaca(olho->transform()->position(), n);
}

void SistemaDeGiroflex::AtualizarFumaca(Vec3 olho, float n) {
    const float escuro = Escuro(n);
    std::array<const GiroflexDaViatura*, k_BarrasNaFumaca> perto{};
    if (escuro > 0.002f)
        perto = KelsaLuzes::MaisPerto<k_BarrasNaFumaca>(m_Giroflex, olho, k_AlcanceDasBarras,
                                                        [](const GiroflexDaViatura& barra) -> std::optional<Vec3> {
                                                            if (!barra.Aceso() || !barra.Barra()) return std::nullopt;
                                                            return barra.Barra()->position();
                                                        });
    // When the last bar goes out this lets one more upload through, which writes zeros; after that
    // nothing is sent until a bar is near again.
    if (!perto.front() && !m_NaFumaca) return;
    m_NaFumaca = perto.front() != nullptr;
    std::array<Vec4, 2 * k_ValoresDoCone * k_BarrasNaFumaca> valores{};
    const float forca = forcaNaFumaca * escuro * LuzesNoturnas::CompensacaoDaExposicao();
    const Vec3 vermelho = GiroflexDaViatura::Vermelho.toLinear().rgb() * forca;
    const Vec3 azul = GiroflexDaViatura::Azul.toLinear().rgb() * forca;
    auto onde = valores.begin();
    for (const GiroflexDaViatura* barra : perto) {
        // Relies on the bars found being at the front of the array, so the first empty slot ends
        // the list and the remaining vectors stay zero.
        if (!barra) break;
        const Vec3 centro = barra->Barra()->position();
        // The two beams point opposite ways from the same centre, red along Feixe and blue against
        // it.
        for (const auto& [eixo, luz] : {std::pair(barra->Feixe(), vermelho), std::pair(-barra->Feixe(), azul)})
            onde = std::ranges::copy(KelsaLuzes::SistemaDeFarois::ConeNaFumaca(centro, eixo, luz, alcanceNaFumaca,
                                                                               k_AberturaNaFumaca, k_MioloNaFumaca),
                                     onde)
                       .out;
    }
    Shader::globals().setVectors(ID_GiroflexNaFumaca, valores);
}

} // namespace ZavivuvAzuv
