// The one real light, which stands in for every lamp around the player.

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/world/Servico.h"
#include "game/world/lights/LuzesNoturnas.h"
#include "game/world/lights/street/PostesDeLuz.h"

namespace KelsaLuzes {
namespace {

using math::clamp01;

constexpr const char* k_LuzesDoTunel = "Luzes do Tunel";
/// Cars, traffic, pedestrians, the lit layer and the player.
constexpr LayerMask MascaraDaLuzReal = Layers::bit(10) | Layers::bit(15) | Layers::bit(16) | Layers::bit(17) |
                                       Layers::bit(PostesDeLuz::CamadaIluminavel) | Layers::bit(30) | Layers::bit(31);
constexpr float k_DistanciaDaLuz = 3;
constexpr float k_AlcanceDaLuz = 7.5f;
constexpr float kDistanciaNoVeiculo = 3.5f;
constexpr float kAlcanceNoVeiculo = 10;
// Overlapping pools add up; this caps their sum, which two lamps could otherwise take to 2.24.
constexpr float kTetoDosPostes = 1.4f;
/// A lamp's reach over what stands above the ground, as include/streetlamp.glsl has it for the vehicles.
constexpr float kAlcanceDoPoste = 28;
// At this distance the inverse-square term in SomaDosPostes is 1.
constexpr float kAlturaDoPoste = 6.5f;
/// Between the pools his body still sees the lenses ahead and behind; never as bright as in a pool, which goes on
/// lighting him as before where it is the brighter of the two.
constexpr float kGanhoEntrePostes = 2.5f;
constexpr float kTetoEntrePostes = 0.45f;
// At or below this strength the light counts as out and is disabled.
constexpr float kApagada = 0.005f;

} // namespace

void PostesDeLuz::CriarALuzReal() {
    m_Luz = SceneObject::create("Luz dos postes no jogador", this)->add<Light>();
    m_Luz->range = k_AlcanceDaLuz;
    m_Luz->intensity = 0;
    m_Luz->color = m_Tom;
    m_Luz->layerMask = MascaraDaLuzReal;
    m_Luz->setEnabled(false);
}

// Keeps only the positions of the lights, including inactive ones, under a group that is a root or
// is found from one. The box around them lets SomaDoTunel reject a distant focus without a loop;
// it is widened by the lights' radius so that it cuts off none of their reach.
void PostesDeLuz::JuntarLuzesDoTunel() {
    for (const Ref<SceneObject>& raiz : object()->scene().roots()) {
        const Ref<Transform> grupo =
            raiz->name() == k_LuzesDoTunel ? raiz->transform() : raiz->transform()->find(k_LuzesDoTunel);
        if (!grupo) continue;
        for (const Ref<Light>& luz : grupo->getAllInChildren<Light>(Inactive::Include)) {
            m_LuzesDoTunel.push_back(luz->transform()->position());
        }
    }
    if (m_LuzesDoTunel.empty()) return;
    m_CaixaDoTunel = {m_LuzesDoTunel.front(), {}};
    for (const Vec3 luz : m_LuzesDoTunel) m_CaixaDoTunel.encapsulate(luz);
    m_CaixaDoTunel.extents += Vec3(m_RaioNoTunel, 15, m_RaioNoTunel);
}

void PostesDeLuz::JuntarLuzesDeArea() {
    if (!m_IluminarNosInteriores) return;
    for (const Ref<Light>& luz : Find::all<Light>()) {
        const Transform& onde = *luz->transform();
        const bool deArea = luz->type == LightType::Rectangle || luz->type == LightType::Disc;
        // Lights directly under the tunnel group are already gathered by JuntarLuzesDoTunel and
        // would count twice.
        if (!deArea || !luz->baked || (onde.parent() && onde.parent()->name() == k_LuzesDoTunel)) continue;
        const LuzDeArea area{onde.position(),
                             onde.forward(),
                             onde.right(),
                             onde.up(),
                             luz->areaSize.x / 2,
                             luz->areaSize.y / 2,
                             math::max(luz->range, 2),
                             math::clamp(luz->intensity / 3, 0.3f, 1.5f),
                             luz->color};
        // The 2 m margin exceeds the 1.5 m over which the light fades past its edges. The box is
        // then stretched to the end of the beam.
        Bounds caixa(area.Centro, Vec3::one() * (2 * (math::max(area.MeiaLargura, area.MeiaAltura) + 2)));
        caixa.encapsulate(area.Centro + area.Frente * area.Alcance);
        // The first box replaces the member's initial value, which would otherwise be merged into
        // the region.
        if (m_LuzesDeArea.empty()) m_CaixaDosInteriores = caixa;
        m_CaixaDosInteriores.encapsulate(caixa);
        m_LuzesDeArea.push_back(area);
    }
}

// Gathers the lamps of the nine cells around the point. Each offset is one whole cell, so anything
// within 32 m across the ground is covered, more than the 28 m reach of a lamp.
void PostesDeLuz::BuscarPerto(Vec3 centro) {
    m_Perto.clear();
    for (const float x : {-k_Busca, 0.0f, k_Busca}) {
        for (const float z : {-k_Busca, 0.0f, k_Busca}) {
            const auto celula = m_Busca.find(Chave(centro + Vec3(x, 0, z), k_Busca));
            if (celula != m_Busca.end()) m_Perto.insert(m_Perto.end(), celula->second.begin(), celula->second.end());
        }
    }
}

PostesDeLuz::Soma PostesDeLuz::SomaDoTunel(Vec3 centro) const {
    Soma soma;
    if (!TunelAtivo() || !m_CaixaDoTunel.contains(centro)) return soma;
    for (const Vec3 luz : m_LuzesDoTunel) {
        // The centre is 1 m above the focus's position, so this is the lamp's height over its
        // base. The limits below drop lamps too low or too far above.
        const float altura = luz.y - (centro.y - 1);
        const float longe = (luz - centro).flat().lengthSquared() / math::square(m_RaioNoTunel);
        if (altura < 1.5f || altura > 12 || longe >= 1) continue;
        // Falls smoothly to zero at the radius: 7.5 m away with a radius of 15 gives (1 - 0.25)²,
        // about 0.56.
        const float peso = math::square(1 - longe);
        soma.direcao += (luz - centro).normalized() * peso;
        soma.peso += peso;
    }
    return soma;
}

PostesDeLuz::Soma PostesDeLuz::SomaDosInteriores(Vec3 centro) const {
    Soma soma;
    if (m_Noite <= 0 || !m_CaixaDosInteriores.contains(centro)) return soma;
    for (const LuzDeArea& area : m_LuzesDeArea) {
        const Vec3 desvio = centro - area.Centro;
        const float frente = dot(desvio, area.Frente);
        if (frente < 0.3f || frente > area.Alcance) continue;
        const auto dentro = [&](Vec3 eixo, float meio) {
            return 1 - clamp01((math::abs(dot(desvio, eixo)) - meio) / 1.5f);
        };
        // Full up to 4 m in front and gone at 8, fading over 1.5 m past each edge. At 6 m ahead
        // and 0.75 m past one side, it is 0.5 * 0.5 = 0.25 of the light's weight.
        const float peso = area.Peso * (1 - clamp01((frente - 4) / 4)) * dentro(area.Cima, area.MeiaAltura) *
                           dentro(area.Direita, area.MeiaLargura);
        soma.direcao -= area.Frente * peso;
        soma.cor = soma.cor + area.Cor * peso;
        soma.peso += peso;
    }
    // Only the weight is capped; the colour and direction sums are normalised where they are used.
    soma.peso = math::min(soma.peso, 1.5f);
    return soma;
}

// Adds up two measures of the same lamps: soma for the pools on the ground, and alcance for the
// lenses seen from further off. The lamp list is refreshed at intervals, while the weights are
// worked out on every call.
PostesDeLuz::Soma PostesDeLuz::SomaDosPostes(Vec3 centro) {
    Soma soma;
    if (!m_Acesos) return soma;
    if (KelsaMundo::ChegouAHora(m_ProximaBusca, 0.1f)) BuscarPerto(centro);
    Soma alcance;
    for (const int indice : m_Perto) {
        const Lampada& lampada = m_Lampadas[indice];
        // A lamp with threshold 0.3 starts at a night of about 0.21 and is full at about 0.3.
        const float acesa = lampada.Variacao * clamp01((m_Noite * k_NoiteCheia - lampada.Limiar) * 8);
        const Vec3 paraALente = lampada.Lente - centro;
        if (acesa <= 0) continue;
        if (paraALente.y > 0) {
            // The floor of 4, or 2 m, keeps the division below from growing without limit close to
            // a lens.
            const float quadrado = math::max(paraALente.lengthSquared(), 4);
            const float borda = clamp01(1 - quadrado / math::square(kAlcanceDoPoste));
            // For a fully lit lamp 13 m away: 0.78² * 42.25 / 169, about 0.15, which the gain
            // between pools later raises to about 0.38.
            const float chega = acesa * borda * borda * math::square(kAlturaDoPoste) / quadrado;
            alcance.direcao += paraALente.normalized() * chega;
            alcance.peso += chega;
        }
        // The 4 m limit keeps a pool from lighting someone on a bridge above it or a road below.
        if (!lampada.TemChao || math::abs(lampada.Centro.y - (centro.y - 1)) > 4) continue;
        const Vec3 desvio = centro - lampada.Centro;
        // Scales the pool's ellipse to a unit circle, so that its edge lies at length 1 in every
        // direction.
        const Vec2 naMancha(dot(desvio, lampada.ParaRua) / m_ManchaDeLado,
                            dot(desvio, lampada.AoLongo) / m_ManchaAoLongo);
        const float peso = acesa * math::square(clamp01(1 - naMancha.lengthSquared()));
        soma.direcao += paraALente.normalized() * peso;
        soma.peso += peso;
    }
    // The pools' light and the lamps' reach are one light: he takes the brighter, never both. A car takes the lamps
    // in its own shader.
    if (m_TipoDoFoco == TipoDeFoco::OutroVeiculo) return soma;
    const float entre = math::min(alcance.peso * kGanhoEntrePostes, kTetoEntrePostes);
    if (entre > soma.peso) {
        // Adds only the share of the reach that fills the gap, so the direction matches the new
        // weight. The divisor is above zero here, because entre could not exceed soma.peso
        // otherwise.
        soma.direcao += alcance.direcao * ((entre - soma.peso) / alcance.peso);
        soma.peso = entre;
    }
    return soma;
}

void PostesDeLuz::AtualizarLuzReal() {
    if (!m_Luz) return;
    const auto apagar = [&] {
        m_Luz->setEnabled(false);
        m_ForcaDaLuz = 0;
    };
    if (!m_IluminarOJogador || !(m_Acesos || TunelAtivo()) || !LuzesNoturnas::SuportaLuzReal()) return apagar();
    if (!m_Foco) return m_Luz->setEnabled(false);

    const Vec3 centro = m_Foco->position() + Vec3::up();
    const Soma tunel = SomaDoTunel(centro);
    const Soma interiores = SomaDosInteriores(centro);
    const float noTunel = tunel.peso * m_ForcaNoTunel;
    const float noInterior = interiores.peso * m_ForcaNosInteriores * clamp01(m_Noite);
    // Only once the fade has run out are the meshes given back their layer; until then the light
    // must still reach them.
    if (noInterior <= 0 && noTunel <= 0 && !m_Acesos && m_ForcaDaLuz <= kApagada) {
        DevolverACamada(true);
        return apagar();
    }
    if (KelsaMundo::ChegouAHora(m_ProximaCamada, 1)) {
        PassarParaACamadaIluminavel(m_Foco);
        if (m_Personagem != m_Foco) PassarParaACamadaIluminavel(m_Personagem);
    }

    const Soma postes = SomaDosPostes(centro);
    const float naRua = math::min(postes.peso, kTetoDosPostes);
    // Tunnel and street light add up to a shared ceiling, and rooms may only fill what is left.
    // With the default settings, 0.9 from the tunnel and 0.8 from the street give 1.4, and 0.6
    // from a room adds nothing more.
    const float fora = math::min(noTunel + naRua, math::max(m_ForcaNoTunel, kTetoDosPostes));
    const float alvo = math::min(noInterior + fora, std::max({fora, m_ForcaNosInteriores, kTetoDosPostes}));
    // The cap keeps a long frame from moving the strength by more than 0.3 at once.
    const float dt = math::min(Time::unscaledDelta(), 0.1f);
    m_ForcaDaLuz = math::moveTowards(m_ForcaDaLuz, alvo, 3 * dt);
    // The strength is kept, unlike in apagar: at 1000 frames a second a step is 0.003, and
    // resetting it each time would never let the light come on.
    if (m_ForcaDaLuz <= kApagada) return m_Luz->setEnabled(false);

    Color tom = lerp(m_Tom, m_TomDoTunel, noTunel > 0 ? noTunel / (noTunel + naRua) : 0);
    // Scaled so that its largest channel is 1: the room's strength is already in its weight, and
    // only the hue is wanted here.
    if (const float maior = interiores.cor.maxChannel(); noInterior > 0 && maior > 0.01f) {
        tom = lerp(tom, interiores.cor * (1 / maior), noInterior / (noInterior + fora));
    }
    PosicionarLuz(centro, postes.direcao + tunel.direcao * m_ForcaNoTunel + interiores.direcao * m_ForcaNosInteriores,
                  tom, dt);
}

void PostesDeLuz::PosicionarLuz(Vec3 centro, Vec3 direcao, Color tom, float dt) {
    // Lights on opposite sides can cancel out, and then the light comes from above.
    direcao = direcao.length() > 0.001f ? direcao.normalized() : Vec3::up();
    // Leaning towards the camera lights the side that the player sees.
    if (const Ref<Camera> camera = LuzesNoturnas::Camera()) {
        const Vec3 paraACamera = (camera->transform()->position() - centro).flat();
        // A light straight overhead tilts about 31 degrees towards the camera.
        if (paraACamera.length() > 0.1f) direcao = (direcao + paraACamera.normalized() * 0.6f).normalized();
    }
    // A light that was off takes its direction at once, since no swing would be seen; one already
    // lit turns gradually. The test relies on the light being enabled only at the end of this
    // method.
    m_DirecaoDaLuz = m_Luz->enabled() ? slerp(m_DirecaoDaLuz, direcao, dt * 4) : direcao;

    const Color cor = GanhoSuave(LuzesNoturnas::GanhoContraOPos()) * tom;
    const float brilho = math::max(cor.maxChannel(), 0.01f);
    const bool aPe = m_TipoDoFoco == TipoDeFoco::APe;
    const float distancia = aPe ? k_DistanciaDaLuz : kDistanciaNoVeiculo;
    // The largest channel moves into the intensity, leaving a colour no brighter than 1.
    m_Luz->color = (cor * (1 / brilho)).withAlpha(1);
    m_Luz->range = aPe ? k_AlcanceDaLuz : kAlcanceNoVeiculo;
    // The squared distance offsets an inverse-square fall-off, so moving the light from 3 m to 3.5
    // m for a vehicle does not dim it; the factor goes from 9 to 12.25.
    m_Luz->intensity = brilho * distancia * distancia * (aPe ? m_ForcaNoJogador : m_ForcaNoVeiculo) * m_ForcaDaLuz;
    m_Luz->transform()->setPosition(centro + m_DirecaoDaLuz * distancia);
    m_Luz->setEnabled(true);
}

} // namespace KelsaLuzes
