/*
 * Builds a car's lamps from named markers, or from its meshes' bounds where there are none, and
 * ties them to the car's own light state. Button taps write to that state, the overrides read it
 * back, and the base update turns it into lamp levels. Glass children let damage break a lamp;
 * broken ones are put out after the base update, which would otherwise light them again. A car
 * that came with light sources of its own gets no lamps here and counts as not operating.
 */
#include "game/world/lights/vehicle/LuzesDoCarro.h"

#include "engine/core/Text.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/input/Vekt_InputManager.h"
#include "game/car/lights/Vekt_Light.h"
#include "game/car/lights/Vekt_Lights.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/world/Botoes.h"
#include "game/world/lights/buttons/BotaoDoFarol.h"
#include "game/world/lights/buttons/BotoesDoPisca.h"
#include "game/world/lights/vehicle/LampadaDeVeiculo.h"

namespace KelsaLuzes {
namespace {

using Pontos = std::vector<Vec3>;

/// A point nearer the centre line than this belongs to neither side.
constexpr float kNoMeio = 0.05f;

/// In the car's space; a marker on one side stands for the pair.
Pontos Marcados(const Transform& carro, std::initializer_list<std::string_view> nomes) {
    // Names are compared in lower case, so the list must be lower case too. A marker at x 0.6
    // gives 0.6 and -0.6, one at 0.03 gives a single point. Mark one side only, since an
    // off-centre marker adds its own mirror image.
    Pontos pontos;
    for (const Ref<Transform>& marcador : carro.getAllInChildren<Transform>(Inactive::Include)) {
        if (std::ranges::count(nomes, text::lower(marcador->name())) == 0) continue;
        const Vec3 ponto = carro.inverseTransformPoint(marcador->position());
        pontos.push_back(ponto);
        if (math::abs(ponto.x) > kNoMeio) pontos.push_back(ponto.withX(-ponto.x));
    }
    return pontos;
}

std::optional<Bounds> Corpo(const Transform& carro) {
    std::optional<Bounds> corpo;
    for (const Ref<MeshRenderer>& peca : carro.getAllInChildren<MeshRenderer>()) {
        if (!peca->mesh()) continue;
        const Bounds caixa = LuzesDoVeiculo::BoundsNoEspaco(carro, *peca, peca->mesh()->bounds());
        // Starts from the first box rather than from an empty one at the origin, which would
        // stretch the result. A car without meshes gives no value.
        if (!corpo) corpo = caixa;
        corpo->encapsulate(caixa);
    }
    return corpo;
}

/// `ponta` is 1 for the front, -1 for the rear.
Pontos PelosBounds(const Bounds& corpo, float ponta) {
    // Height is measured from the bottom of the body: one 1.4 high and 1.8 wide gets lamps 0.63 up
    // and 0.63 to either side of its centre, 0.05 inside the end.
    const Vec3 meio(corpo.center.x, corpo.min().y + 0.45f * corpo.size().y,
                    corpo.center.z + ponta * (corpo.extents.z - 0.05f));
    const Vec3 lado = Vec3::right() * (0.7f * corpo.extents.x);
    return {meio + lado, meio - lado};
}

/// Of the points on one side (-1 or 1), the one furthest along `direcao`.
std::optional<Vec3> Extremo(const Pontos& pontos, float lado, Vec3 direcao) {
    std::optional<Vec3> melhor;
    for (const Vec3 ponto : pontos) {
        // Ties keep the earlier point, and a side with no point beyond the middle strip gives no
        // value.
        if (ponto.x * lado > kNoMeio && (!melhor || dot(ponto - *melhor, direcao) > 0)) melhor = ponto;
    }
    return melhor;
}

/// Just outside and under the outermost lamps.
Pontos Setas(const Pontos& lampadas, float meiaLargura) {
    Pontos setas;
    if (lampadas.empty()) return setas;
    for (const float lado : {-1.0f, 1.0f}) {
        // With no lamp on this side, as with a single central headlight, the first lamp's height
        // and depth are used at the half width.
        const Vec3 base =
            Extremo(lampadas, lado, Vec3::right() * lado).value_or(lampadas.front().withX(lado * meiaLargura));
        // Multiplying by the side makes the outward distance positive on both sides: a lamp at
        // -0.6 with a half width of 0.65 gives 0.7, limited to 0.65, so the signal lands at -0.65.
        setas.emplace_back(lado * math::min(lado * base.x + 0.1f, meiaLargura), base.y - 0.03f, base.z);
    }
    return setas;
}

// Takes the highest tail lamp of each side and moves it inwards: x 0.7 becomes 0.42. A side
// without tail lamps gets no reversing light.
Pontos LuzesDeRe(const Pontos& lanternas) {
    Pontos luzes;
    for (const float lado : {-1.0f, 1.0f}) {
        if (const auto maisAlta = Extremo(lanternas, lado, Vec3::up()))
            luzes.push_back(maisAlta->withX(maisAlta->x * 0.6f));
    }
    return luzes;
}

// Markers replace the fallback as a whole; the two are not mixed.
Pontos Ou(Pontos marcados, Pontos reserva) {
    return marcados.empty() ? reserva : marcados;
}

/// The glass of a lamp that the car's damage can break; it has no light of its own.
Ref<Vekt_Light> Vidro(const LampadaDeVeiculo& lampada) {
    return lampada.getInChildren<Vekt_Light>(Inactive::Include);
}

// A missing lamp is not whole, while one without glass is, since it has nothing to break.
bool Inteira(const Ref<LampadaDeVeiculo>& lampada) {
    const Ref<Vekt_Light> vidro = lampada ? Vidro(*lampada) : nullptr;
    return lampada && !(vidro && vidro->broken);
}

} // namespace

Ref<LuzesDoCarro> LuzesDoCarro::DoJogadorAgora() {
    // The list holds other kinds of vehicle too, and the cast leaves them out.
    for (const Ref<LuzesDoVeiculo>& luzes : Todos) {
        if (const auto carro = luzes.as<LuzesDoCarro>(); carro && carro->DoJogador()) return carro;
    }
    return nullptr;
}

void LuzesDoCarro::onCreate() {
    m_Carro = get<Vekt_CarController>();
    m_Ponte = get<KelsaCarIntegration::VektDriveSource>();
    // Our own lamps' glass is a Vekt_Light too, but without a light of its own.
    m_TemLuzesDoVkt = std::ranges::any_of(getAllInChildren<Vekt_Light>(Inactive::Include),
                                          [](const Ref<Vekt_Light>& luz) { return bool(luz->LightSource()); });
}

void LuzesDoCarro::onEnable() {
    LuzesDoVeiculo::onEnable();
    Vekt_InputManager::OnPressedIndicatorLights.add(this, &LuzesDoCarro::AoApertarAlertaDoVkt);
}

void LuzesDoCarro::onDisable() {
    LuzesDoVeiculo::onDisable();
    Vekt_InputManager::OnPressedIndicatorLights.remove(this, &LuzesDoCarro::AoApertarAlertaDoVkt);
    // A car disabled while being driven would otherwise leave its buttons on the screen.
    EsconderBotoes();
}

void LuzesDoCarro::onLateUpdate() {
    DoJogador() && !KelsaMundo::JogoBloqueado() ? LerBotoes() : EsconderBotoes();
    LuzesDoVeiculo::onLateUpdate();
    ApagarAsQuebradas();
}

bool LuzesDoCarro::FrenteInteira() const {
    // One whole headlight keeps the group lit, and a broken one is put out on its own. An empty
    // list counts as whole.
    return m_Farois.empty() || std::ranges::any_of(m_Farois, Inteira);
}

bool LuzesDoCarro::LanternaInteira() const {
    return m_Lanternas.empty() || std::ranges::any_of(m_Lanternas, Inteira);
}

void LuzesDoCarro::ApagarAsQuebradas() {
    // Only the glass given to the lamps as they were made can break: a lamp without it stays whole.
    for (const auto& [lampada, vidro] : m_Vidros)
        if (lampada && vidro && vidro->broken) lampada->Alvo = 0;
}

void LuzesDoCarro::DarVidros() {
    using Tipo = Vekt_Light::LightType;
    const std::pair<const Lampadas*, Tipo> grupos[] = {{&m_Farois, Tipo::Headlight_LowBeam},
                                                       {&m_Lanternas, Tipo::Brakelight},
                                                       {&m_SetasEsquerdas, Tipo::IndicatorLeftLight},
                                                       {&m_SetasDireitas, Tipo::IndicatorRightLight},
                                                       {&m_LuzesDeRe, Tipo::Reverselight}};
    for (const auto& [lista, tipo] : grupos)
        for (const Ref<LampadaDeVeiculo>& lampada : *lista) {
            // A lamp that already has glass keeps it, so none gets a second one.
            if (!lampada || Vidro(*lampada)) continue;
            const Ref<SceneObject> vidro = SceneObject::create("Vidro", lampada.get());
            vidro->setLayer(lampada->object()->layer());
            const Ref<Vekt_Light> quebravel = vidro->add<Vekt_Light>();
            quebravel->lightType = tipo;
            quebravel->useLensFlares = false;
        }
}

void LuzesDoCarro::LerBotoes() {
    // Taps are applied in this order: a hazard tap and a left tap in the same frame end with the
    // left signal alone, whatever was on before.
    if (BotoesDoPisca::ConsumirAlerta()) AlternarAlerta();
    if (BotoesDoPisca::ConsumirEsquerda()) AlternarSeta(true);
    if (BotoesDoPisca::ConsumirDireita()) AlternarSeta(false);
    // The tap is consumed before the null test, so it is taken even when the car has no light
    // state.
    if (const Ref<Vekt_Lights> luzes = Luzes(); BotaoDoFarol::ConsumirToque() && luzes) {
        luzes->lowBeamHeadlights = !luzes->lowBeamHeadlights;
        // The high beam goes out with the low one, or FarolLigado would still be true.
        if (!luzes->lowBeamHeadlights) luzes->highBeamHeadlights = false;
    }
    m_MostrandoFarol = true;
    BotaoDoFarol::Mostrar(true, FarolLigado());
    BotoesDoPisca::Mostrar(this, true, true, EstadoDoPisca(), PiscaAceso(), false);
}

void LuzesDoCarro::EsconderBotoes() {
    BotoesDoPisca::Esconder(this);
    // Cars that are not being driven come here every frame; the flag keeps them from hiding a
    // headlight button that another vehicle is showing.
    if (std::exchange(m_MostrandoFarol, false)) BotaoDoFarol::Mostrar(false, false);
}

Ref<Vekt_Lights> LuzesDoCarro::Luzes() const {
    return m_Carro ? m_Carro->Lights() : nullptr;
}

bool LuzesDoCarro::FarolLigado() const {
    return Luzes() && (Luzes()->lowBeamHeadlights || Luzes()->highBeamHeadlights);
}

bool LuzesDoCarro::FarolAlto() const {
    return Luzes() && Luzes()->highBeamHeadlights;
}

bool LuzesDoCarro::Freando() const {
    return Luzes() && Luzes()->brakeLights;
}

bool LuzesDoCarro::DeRe() const {
    return Luzes() && Luzes()->reverseLights;
}

bool LuzesDoCarro::DoJogador() const {
    return m_Ponte && m_Ponte->isActiveAndEnabled() && m_Ponte->Dirigindo();
}

bool LuzesDoCarro::Operante() const {
    // A car with light sources of its own answers false, which holds the base class's lamp levels
    // at zero.
    return m_Carro && m_Carro->isActiveAndEnabled() && !m_TemLuzesDoVkt;
}

Pisca LuzesDoCarro::EstadoDoPisca() const {
    const Ref<Vekt_Lights> luzes = Luzes();
    if (!luzes) return Pisca::Nenhum;
    if (luzes->indicatorsAll) return Pisca::Alerta;
    // The hazard wins over a side, and left wins over right if both are set.
    return luzes->indicatorsLeft ? Pisca::Esquerda : luzes->indicatorsRight ? Pisca::Direita : Pisca::Nenhum;
}

float LuzesDoCarro::RelogioDoPisca() const {
    // The car's own indicator timer stands in for the clock that the base class keeps.
    return Luzes() ? Luzes()->indicatorTimer : 0;
}

void LuzesDoCarro::DesligarSeta() {
    if (const Ref<Vekt_Lights> luzes = Luzes()) luzes->indicatorsLeft = luzes->indicatorsRight = false;
}

// The hazard and the low beam stay as the driver left them.
void LuzesDoCarro::AoJogadorSair() {
    DesligarSeta();
    if (Luzes()) Luzes()->highBeamHeadlights = false;
}

void LuzesDoCarro::AlternarAlerta() {
    // Clears the sides first, so switching the hazard off does not bring an old signal back.
    DesligarSeta();
    if (const Ref<Vekt_Lights> luzes = Luzes()) luzes->indicatorsAll = !luzes->indicatorsAll;
}

void LuzesDoCarro::AlternarSeta(bool esquerda) {
    const Ref<Vekt_Lights> luzes = Luzes();
    if (!luzes) return;
    luzes->indicatorsAll = false;
    // The chosen side flips and the other is cleared: with left on, pressing right leaves only
    // right, and pressing right again leaves neither.
    luzes->indicatorsLeft = esquerda && !luzes->indicatorsLeft;
    luzes->indicatorsRight = !esquerda && !luzes->indicatorsRight;
}

// Acting at the same time as the car would switch the hazard twice and leave it unchanged.
void LuzesDoCarro::AoApertarAlertaDoVkt() {
    // While the car takes the player's input, it switches the hazard itself.
    if (DoJogador() && m_Carro && !m_Carro->IsControllableByPlayer()) AlternarAlerta();
}

void LuzesDoCarro::MontarLampadas() {
    if (!m_Carro || m_TemLuzesDoVkt) return;
    const Ref<Transform> carro = transform();
    const std::optional<Bounds> corpo = Corpo(*carro);
    const Pontos farois =
        Ou(Marcados(*carro, {"headlights", "headlights2"}), corpo ? PelosBounds(*corpo, 1) : Pontos());
    const Pontos lanternas =
        Ou(Marcados(*carro, {"taillights", "taillights2"}), corpo ? PelosBounds(*corpo, -1) : Pontos());
    // Half the body's width less 0.04, so 0.9 gives 0.86. It is never under 0.3, and is 0.85 when
    // there is no mesh to measure.
    const float meiaLargura = corpo ? math::max(corpo->extents.x - 0.04f, 0.3f) : 0.85f;
    const Quat paraTras = Quat::euler(0, 180, 0);

    Vec3 soma;
    for (const Vec3 ponto : farois) {
        NovoFarol(carro, ponto, {}, k_BrilhoDoFarol);
        soma += ponto;
    }
    // One beam serves the headlights from their average position: lamps at -0.6 and 0.6 put it on
    // the centre line. The test avoids dividing by zero.
    if (!farois.empty()) NovoFeixe(carro, soma / float(farois.size()), {});
    for (const Vec3 ponto : lanternas) NovaLanterna(carro, ponto, paraTras);
    // Negative x is the left side; a marker at exactly 0 counts as right.
    for (const Vec3 ponto : Ou(Marcados(*carro, {"seta_frente"}), Setas(farois, meiaLargura))) {
        NovaSeta(carro, ponto, {}, ponto.x < 0, false);
    }
    for (const Vec3 ponto : Ou(Marcados(*carro, {"seta_tras"}), Setas(lanternas, meiaLargura))) {
        NovaSeta(carro, ponto, paraTras, ponto.x < 0, true);
    }
    for (const Vec3 ponto : Ou(Marcados(*carro, {"luz_de_re"}), LuzesDeRe(lanternas)))
        NovaLuzDeRe(carro, ponto, paraTras);
    // The car's damage breaks them as it would lamps of its own, and its repair mends them.
    if (m_Carro->Lights()) DarVidros();
    // Gathered after the glass is added, or the new glass would be missing from the pairs and its
    // lamps would stay lit when broken.
    m_Vidros.clear();
    for (const Lampadas* lista : {&m_Farois, &m_Lanternas, &m_SetasEsquerdas, &m_SetasDireitas, &m_LuzesDeRe})
        for (const Ref<LampadaDeVeiculo>& lampada : *lista)
            if (const Ref<Vekt_Light> vidro = lampada ? Vidro(*lampada) : nullptr)
                m_Vidros.emplace_back(lampada, vidro);
}

} // namespace KelsaLuzes
