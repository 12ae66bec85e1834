/*
 * Drives the lamps that bikes and cars have in common. Subclasses build the lamps once at the
 * start and answer questions about the vehicle; every late update turns the answers into target
 * levels, advances the blink clock and cancels a signal after a turn. The order inside the blink
 * step matters, as it compares the current signal with that of the frame before. Enabled vehicles
 * register in a shared list, which is how the player's current one is found.
 */
#include "game/world/lights/vehicle/LuzesDoVeiculo.h"

#include "engine/core/Text.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/world/lights/vehicle/LampadaDeVeiculo.h"

namespace KelsaLuzes {
namespace {

constexpr float k_Posicao = 0.3f; ///< The tail lamp's level while not braking.
// Above the full level of 1, so the high beam outshines the low one.
constexpr float k_BrilhoDoAlto = 1.7f;
// Degrees turned towards the signalled side before the signal may cancel itself.
constexpr float k_CurvaQueDesligaASeta = 50;
constexpr float k_GiroDeReta = 10; ///< Degrees a second.
constexpr float k_BrilhoDaLanterna = 0.7f;
constexpr float k_BrilhoDaSeta = 0.35f;
constexpr float k_BrilhoDaRe = 0.28f;

void Acender(std::span<const Ref<LampadaDeVeiculo>> lampadas, float nivel) {
    for (const Ref<LampadaDeVeiculo>& lampada : lampadas) {
        if (lampada) lampada->Alvo = nivel;
    }
}

} // namespace

Static<std::vector<Ref<LuzesDoVeiculo>>> LuzesDoVeiculo::Todos;

Ref<LuzesDoVeiculo> LuzesDoVeiculo::DoJogadorAgora() {
    for (const Ref<LuzesDoVeiculo>& luzes : Todos) {
        if (luzes && luzes->DoJogador()) return luzes;
    }
    return nullptr;
}

void LuzesDoVeiculo::Zerar() {
    Todos.clear();
}

void LuzesDoVeiculo::onEnable() {
    Todos.push_back(this);
}

void LuzesDoVeiculo::onDisable() {
    std::erase_if(*Todos, [this](const Ref<LuzesDoVeiculo>& luzes) { return luzes.id() == id(); });
}

void LuzesDoVeiculo::onStart() {
    // The flag is set before building, so a second start cannot add the lamps again.
    if (!std::exchange(m_Montado, true)) MontarLampadas();
}

void LuzesDoVeiculo::onLateUpdate() {
    const bool operante = Operante();
    const bool farol = operante && FarolLigado();
    // Braking gives the full level with the headlight off too. A broken front is not considered
    // here, so the tail lamp stays at 0.3 while the headlight is switched on.
    const float lanterna = operante && Freando() ? 1 : farol ? k_Posicao : 0;
    Acender(m_Farois, farol && FrenteInteira() ? (FarolAlto() ? k_BrilhoDoAlto : 1) : 0);
    Acender(m_Lanternas, LanternaInteira() ? lanterna : 0);
    Acender(m_LuzesDeRe, operante && DeRe() ? 1 : 0);
    AtualizarPisca();
}

void LuzesDoVeiculo::AtualizarPisca() {
    // The exchange runs first, so the second test sees the new value: true only on the frame when
    // the player has left.
    if (std::exchange(m_DoJogadorAntes, DoJogador()) && !m_DoJogadorAntes) AoJogadorSair();
    // A changed signal restarts its cycle at 0; an unchanged one wraps within a second, 0.99 plus
    // 0.02 giving 0.01.
    const bool continua = EstadoDoPisca() != Pisca::Nenhum && EstadoDoPisca() == m_PiscaAnterior;
    m_RelogioDoPisca = continua ? math::repeat(m_RelogioDoPisca + Time::delta(), 1) : 0;
    // This compares with the previous signal, so the new one is stored only afterwards. The state
    // is read again there because the cancel may have cleared it.
    CancelarDepoisDaCurva();
    m_PiscaAnterior = EstadoDoPisca();
    AcenderSetas();
}

void LuzesDoVeiculo::CancelarDepoisDaCurva() {
    const Vec3 frente = RumoDoVeiculo()->forward();
    // Pointing almost straight up or down, the vehicle has no usable heading; the last one is kept
    // and the turn is 0.
    const float rumo = frente.flat().lengthSquared() > 0.01f ? math::atan2Deg(frente.x, frente.z) : m_RumoAnterior;
    // Positive to the right and correct across the wrap: from 359 to 1 is 2 degrees, not -358.
    const float giro = math::deltaAngle(std::exchange(m_RumoAnterior, rumo), rumo);
    const Pisca estado = EstadoDoPisca();
    const bool sinalizando = DoJogador() && (estado == Pisca::Esquerda || estado == Pisca::Direita);
    if (!sinalizando || estado != m_PiscaAnterior) m_CurvaDaSeta = 0;
    // A frame in which no time passes would divide by zero below.
    if (!sinalizando || Time::delta() <= 0) return;
    // Turning back takes away from the total, down to 0: signalling right, 60 degrees right and
    // then 20 left leave 40.
    m_CurvaDaSeta = math::max(0, m_CurvaDaSeta + (estado == Pisca::Direita ? giro : -giro));
    // Waits until the vehicle runs straight again: 0.4 degrees in a frame of 0.02 seconds is 20 a
    // second, still turning, while 0.1 is 5 and cancels.
    if (m_CurvaDaSeta >= k_CurvaQueDesligaASeta && math::abs(giro) / Time::delta() < k_GiroDeReta) {
        DesligarSeta();
        m_CurvaDaSeta = 0;
    }
}

void LuzesDoVeiculo::AcenderSetas() {
    const bool traseiras = SetasTraseirasInteiras();
    const bool dianteiras = SetasDianteirasInteiras();
    const auto acender = [&](const Lampadas& setas, Pisca lado) {
        const bool pisca = PiscaAceso() && (EstadoDoPisca() == lado || EstadoDoPisca() == Pisca::Alerta);
        // Between blinks the lamp falls to the linked glow instead of going dark, if the vehicle
        // has one.
        const float nivel = pisca ? 1 : math::clamp01(BrilhoConjugado());
        for (const Ref<LampadaDeVeiculo>& seta : setas) {
            if (seta) seta->Alvo = (EhTraseira(seta) ? traseiras : dianteiras) ? nivel : 0;
        }
    };
    acender(m_SetasEsquerdas, Pisca::Esquerda);
    acender(m_SetasDireitas, Pisca::Direita);
}

const std::set<Ref<Collider>>& LuzesDoVeiculo::Proprios() {
    // Gathered once and kept. Inactive colliders are included, so a part switched on later is
    // already known.
    if (!m_Proprios) {
        const auto colisores = RaizDoVeiculo()->getAllInChildren<Collider>(Inactive::Include);
        m_Proprios.emplace(colisores.begin(), colisores.end());
    }
    return m_Proprios.value();
}

Ref<LampadaDeVeiculo> LuzesDoVeiculo::NovoFarol(Ref<Transform> pai, Vec3 posicaoLocal, Quat rotacaoLocal,
                                                float tamanho) {
    return m_Farois.emplace_back(
        LampadaDeVeiculo::Criar(pai, "Farol (flare)", posicaoLocal, rotacaoLocal, k_Branco, 1.5f, tamanho));
}

std::pair<Vec3, Color> LuzesDoVeiculo::LuzTraseira() const {
    Vec3 onde;
    float peso = 0;
    Color luz = Color::black();
    for (const Lampadas* lista : {&m_Lanternas, &m_LuzesDeRe}) {
        for (const Ref<LampadaDeVeiculo>& lampada : *lista) {
            const float nivel = lampada ? lampada->Nivel() : 0;
            if (nivel <= 0) continue;
            onde += lampada->transform()->position() * nivel;
            peso += nivel;
            luz = luz + lampada->cor.toLinear().scaledRgb(nivel);
        }
    }
    // The place is weighted by level: lamps at x -1 with level 1 and at x 1 with level 0.3 give
    // about -0.54. The colours add up instead. Nothing lit gives black, and the place then means
    // nothing.
    return {peso > 0 ? onde / peso : Vec3(), luz.withAlpha(1)};
}

Ref<LampadaDeVeiculo> LuzesDoVeiculo::NovaLanterna(Ref<Transform> pai, Vec3 posicaoLocal, Quat rotacaoLocal) {
    return m_Lanternas.emplace_back(LampadaDeVeiculo::Criar(pai, "Lanterna e freio (flare)", posicaoLocal, rotacaoLocal,
                                                            k_Vermelho, 1.5f, k_BrilhoDaLanterna));
}

Ref<LampadaDeVeiculo> LuzesDoVeiculo::NovaSeta(Ref<Transform> pai, Vec3 posicaoLocal, Quat rotacaoLocal, bool esquerda,
                                               bool traseira) {
    const Ref<LampadaDeVeiculo> seta =
        LampadaDeVeiculo::Criar(pai, esquerda ? "Seta esquerda (flare)" : "Seta direita (flare)", posicaoLocal,
                                rotacaoLocal, k_Ambar, 1.2f, k_BrilhoDaSeta);
    seta->rapida = true;
    (esquerda ? m_SetasEsquerdas : m_SetasDireitas).push_back(seta);
    // A rear signal is in two lists: its side's, for blinking, and this one, by which a subclass
    // can check the rear ones for damage.
    if (traseira) m_SetasTraseiras.push_back(seta);
    return seta;
}

Ref<LampadaDeVeiculo> LuzesDoVeiculo::NovaLuzDeRe(Ref<Transform> pai, Vec3 posicaoLocal, Quat rotacaoLocal) {
    return m_LuzesDeRe.emplace_back(
        LampadaDeVeiculo::Criar(pai, "Re (flare)", posicaoLocal, rotacaoLocal, k_BrancoDaRe, 1, k_BrilhoDaRe));
}

Ref<Transform> LuzesDoVeiculo::NovoFeixe(Ref<Transform> pai, Vec3 posicaoLocal, Quat rotacaoLocal) {
    m_Feixe = SceneObject::create("Feixe do farol", pai)->transform();
    m_Feixe->object()->setLayer(pai->object()->layer());
    m_Feixe->setLocalPose(posicaoLocal, rotacaoLocal);
    return m_Feixe;
}

Bounds LuzesDoVeiculo::BoundsNoEspaco(const Transform& espaco, const Renderer& renderer, const Bounds& local) {
    // Read from right to left: the renderer's space to the world, then the world to the wanted
    // space.
    return local.transformed(espaco.worldToLocal() * renderer.transform()->localToWorld());
}

bool LuzesDoVeiculo::EVidro(const Material* material) {
    // The name catches glass whose material is opaque.
    return material &&
           (material->isTransparent() ||
            text::containsAnyIgnoreCase(material->name(), {"vidro", "glass", "farol", "lanterna", "light"}));
}

Ref<Transform> LuzesDoVeiculo::AcharFilho(Ref<Transform> raiz, std::string_view nome) {
    // The root itself can match, and a null root comes back as null. The search goes depth first,
    // so a deep match under an earlier child wins over a shallow one under a later child.
    if (!raiz || text::equalsIgnoreCase(raiz->name(), nome)) return raiz;
    for (Transform* filho : raiz->children()) {
        if (const Ref<Transform> achado = AcharFilho(filho, nome)) return achado;
    }
    return nullptr;
}

} // namespace KelsaLuzes
