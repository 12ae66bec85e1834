/*
 * Tells where a character's hips are at the ends of the vehicle clips, taking the best source at
 * hand: a measurement from this run, one saved in the settings, the skin's table row, or the
 * reference skin's numbers resized. Mounting points are stored at model scale 1, divided by
 * EscalaDoModelo on the way in and multiplied by it on the way out. Measurements live in s_Medidos
 * by skeleton, so characters sharing a skeleton share them. The remaining functions sample curves
 * and read the progress of animator states.
 */
#include "game/bike/rider/MedidasDosClipes.h"

#include "engine/animation/Animator.h"
#include "engine/core/Text.h"
#include "engine/platform/Settings.h"

namespace KelsaBikeIntegration {
namespace {

/// One skin's hips, at model scale 1.
struct MedidasDaSkin {
    // Must be written as Chave returns it, in lower case without spaces or the avatar suffix,
    // because rows are matched exactly.
    std::string_view chave;
    Vec3 fimDaMontada;
    float sentadoNoCarro;
    Vec2 inicioDaDescida; ///< x and z.
    MedidasDosClipes::Postura puxando;
    MedidasDosClipes::Postura empurrando;
};

// clang-format off
constexpr MedidasDaSkin k_Skins[] = {
    {"kelsa", {0.4964, 0.9173, -0.1975}, 0.304f, {-0.228, -0.144},
     {{0.7241, 0.9493, -0.0159}, {-0.2482, 0.9127, -0.1435}}, {{-0.0005, 0.9493, -0.0694}, {-2.3537, 0.9169, -0.1967}}},
    {"base", {0.4495, 0.8834, -0.1471}, 0.305f, {-0.215, -0.098},
     {{0.6646, 0.9408, 0.0183}, {-0.2330, 0.8787, -0.0973}}, {{-0.0005, 0.9408, -0.0308}, {-2.1648, 0.8828, -0.1467}}},
    {"drake", {0.4453, 0.9025, -0.1317}, 0.336f, {-0.218, -0.083},
     {{0.6640, 0.9561, 0.0268}, {-0.2346, 0.8984, -0.0821}}, {{0.0002, 0.9561, -0.0221}, {-2.1630, 0.9022, -0.1314}}},
    {"eletricista", {0.4286, 0.8774, -0.1309}, 0.331f, {-0.211, -0.084},
     {{0.6399, 0.9185, 0.0133}, {-0.2277, 0.8735, -0.0829}}, {{-0.0005, 0.9185, -0.0340}, {-2.0886, 0.8777, -0.1305}}},
    {"entregador", {0.4478, 0.9043, -0.1452}, 0.326f, {-0.217, -0.096},
     {{0.6639, 0.9577, 0.0103}, {-0.2344, 0.9000, -0.0955}}, {{-0.0010, 0.9577, -0.0387}, {-2.1662, 0.9038, -0.1448}}},
    {"fazendeiroentregador", {0.4504, 0.9494, -0.1064}, 0.389f, {-0.223, -0.057},
     {{0.6742, 1.0001, 0.0303}, {-0.2404, 0.9455, -0.0558}}, {{-0.0001, 1.0001, -0.0194}, {-2.1996, 0.9499, -0.1061}}},
    {"skinframengo", {0.4564, 0.9137, -0.1381}, 0.34f, {-0.22, -0.088},
     {{0.6767, 0.9561, 0.0120}, {-0.2372, 0.9097, -0.0873}}, {{0.0002, 0.9561, -0.0380}, {-2.2031, 0.9139, -0.1380}}},
    {"lenhadorfinal", {0.4441, 0.8698, -0.1275}, 0.323f, {-0.209, -0.079},
     {{0.6555, 0.9168, 0.0277}, {-0.2266, 0.8658, -0.0786}}, {{0.0019, 0.9168, -0.0206}, {-2.1259, 0.8699, -0.1274}}},
    {"mandraka", {0.4732, 0.9672, -0.1361}, 0.355f, {-0.229, -0.084},
     {{0.7018, 1.0310, 0.0111}, {-0.2475, 0.9626, -0.0833}}, {{-0.0006, 1.0310, -0.0407}, {-2.2883, 0.9666, -0.1357}}},
    {"vozozurovo", {0.4438, 0.8849, -0.1457}, 0.324f, {-0.215, -0.097},
     {{0.6602, 0.9199, 0.0143}, {-0.2320, 0.8809, -0.0964}}, {{0.0005, 0.9199, -0.0344}, {-2.1488, 0.8852, -0.1454}}}};
// clang-format on
constexpr const MedidasDaSkin& k_Kelsa = k_Skins[0];

// Metres, compared after the model's scale has been applied.
constexpr float k_LongeDaTabela = 0.2f;
// Smaller changes update the value in memory but do not rewrite the settings.
constexpr float k_MudancaQueSeGrava = 0.005f;

struct Medido {
    std::optional<Vec3> quadrilDaMontada; ///< At model scale 1.
    // Kept for this run only; it is never written to the settings.
    std::optional<float> quadrilSentado;
};

/// What this run has measured, by skeleton.
Static<std::unordered_map<Asset<HumanSkeleton>, Medido>> s_Medidos;

bool TemEsqueleto(Ref<Animator> animador) {
    return animador && animador->skeleton();
}

// Returns a copy, empty when nothing was measured. A null skeleton finds nothing, since entries
// are only added for characters that have one.
Medido MedidoDe(Ref<Animator> animador) {
    const auto achado = animador ? s_Medidos.find(animador->skeleton()) : s_Medidos.end();
    return achado != s_Medidos.end() ? achado->second : Medido();
}

const MedidasDaSkin* LinhaDe(std::string_view nome) {
    const auto achada = std::ranges::find(k_Skins, MedidasDosClipes::Chave(nome), &MedidasDaSkin::chave);
    return achada != std::end(k_Skins) ? achada : nullptr;
}

// The skeleton's name is tried first, and the animator's own name only when that matches no row.
const MedidasDaSkin* AcharNaTabela(Ref<Animator> animador) {
    if (!animador) return nullptr;
    const MedidasDaSkin* doEsqueleto = TemEsqueleto(animador) ? LinhaDe(animador->skeleton()->name()) : nullptr;
    return doEsqueleto ? doEsqueleto : LinhaDe(animador->name());
}

template <class T> T VindoDe(std::string_view* origem, std::string_view de, T valor) {
    if (origem) *origem = de;
    return valor;
}

// Both tests expect the point with the model's scale applied, so a stored value must be multiplied
// first. Comparing with the table, not with the last measurement, keeps repeated measurements from
// drifting away step by step.
bool Aceitavel(Ref<Animator> animador, Vec3 quadril) {
    return MedidasDosClipes::QuadrilPlausivel(quadril) &&
           distance(quadril, MedidasDosClipes::QuadrilFinalDaTabela(animador)) <= k_LongeDaTabela;
}

} // namespace

// Forgets only what is in memory. Saved points survive and are read again on the next request.
void MedidasDosClipes::Reiniciar() {
    s_Medidos.clear();
}

std::string MedidasDosClipes::Chave(std::string_view nome) {
    constexpr std::string_view k_Sufixo = "avatar";
    // Lower case comes first so that "(Clone)" is found in any casing, and spaces go before the
    // suffix test: "Kelsa Avatar(Clone)" becomes "kelsaavatar", then "kelsa".
    std::string chave = text::trim(text::replace(text::replace(text::lower(nome), "(clone)", ""), " ", ""));
    // The strict size test leaves a bare "avatar" as it is instead of an empty key.
    if (chave.size() > k_Sufixo.size() && chave.ends_with(k_Sufixo)) chave.resize(chave.size() - k_Sufixo.size());
    return chave;
}

// The scale keeps its signs; sizes are only used for the test. If an axis is under 0.01 the whole
// scale is replaced by one, which also keeps the division in GuardarQuadrilFinalDaMontada from
// blowing up.
Vec3 MedidasDosClipes::EscalaDoModelo(Ref<Animator> animador) {
    const Vec3 escala = animador ? animador->transform()->worldScale() : Vec3::one();
    const Vec3 tamanho = absEach(escala);
    return std::min({tamanho.x, tamanho.y, tamanho.z}) >= 0.01f ? escala : Vec3::one();
}

float MedidasDosClipes::Proporcao(Ref<Animator> animador) {
    const float escala = animador ? animador->humanScale() : 0;
    // A human scale of 1.0 gives 1 / 1.1616, about 0.861. A null animator counts as 0 and so gives
    // 1.
    return escala > 0.3f && escala < 3 ? escala / EscalaDoKelsa : 1;
}

Vec3 MedidasDosClipes::QuadrilFinalDaMontada(Ref<Animator> animador, std::string_view* origem) {
    if (const std::optional<Vec3> medido = MedidoDe(animador).quadrilDaMontada)
        return VindoDe(origem, "medido", *medido * EscalaDoModelo(animador));
    const std::optional<Vec3> salvo = LerQuadrilSalvo(animador);
    if (!salvo) return QuadrilFinalDaTabela(animador, origem);
    // The animator and its skeleton are known to exist here, because LerQuadrilSalvo returns
    // nothing without them. Later calls find the point in memory and report "medido".
    s_Medidos[animador->skeleton()].quadrilDaMontada = salvo;
    return VindoDe(origem, "medido (partida anterior)", *salvo * EscalaDoModelo(animador));
}

Vec3 MedidasDosClipes::QuadrilFinalDaTabela(Ref<Animator> animador, std::string_view* origem) {
    if (const MedidasDaSkin* skin = AcharNaTabela(animador))
        return VindoDe(origem, "tabela", skin->fimDaMontada * EscalaDoModelo(animador));
    // A skin without a row is resized by its proportions too: at human scale 1.0 and model scale 1
    // the height is 0.9173 * 0.861, about 0.79.
    return VindoDe(origem, "Kelsa escalado",
                   QuadrilFinalDaMontadaNoKelsa * EscalaDoModelo(animador) * Proporcao(animador));
}

// The range for x is positive only, so a point from a mirrored clip, such as x = -0.4964, is
// refused.
bool MedidasDosClipes::QuadrilPlausivel(Vec3 quadril) {
    return quadril.y >= 0.6f && quadril.y <= 1.3f && quadril.x >= 0.2f && quadril.x <= 0.8f &&
           math::abs(quadril.z) <= 0.6f;
}

std::string MedidasDosClipes::ChaveDoQuadrilSalvo(Ref<Animator> animador) {
    if (!TemEsqueleto(animador)) return {};
    return "FN.QuadrilDaMontada.v2." + Chave(animador->skeleton()->name()) + "@" +
           text::fixed(animador->humanScale(), 4);
}

std::optional<Vec3> MedidasDosClipes::LerQuadrilCru(Ref<Animator> animador) {
    if (!TemEsqueleto(animador)) return std::nullopt;
    const std::vector<std::string> partes = text::split(Settings::getString(ChaveDoQuadrilSalvo(animador)), ";");
    // Anything but three numbers separated by semicolons counts as not saved.
    if (partes.size() != 3) return std::nullopt;
    const auto x = text::parseFloat(partes[0]), y = text::parseFloat(partes[1]), z = text::parseFloat(partes[2]);
    return x && y && z ? std::optional(Vec3(*x, *y, *z)) : std::nullopt;
}

std::optional<Vec3> MedidasDosClipes::LerQuadrilSalvo(Ref<Animator> animador) {
    const std::optional<Vec3> salvo = LerQuadrilCru(animador);
    // Checked at the model's current scale but returned at scale 1, as s_Medidos expects.
    return salvo && Aceitavel(animador, *salvo * EscalaDoModelo(animador)) ? salvo : std::nullopt;
}

bool MedidasDosClipes::GuardarQuadrilFinalDaMontada(Ref<Animator> animador, Vec3 medido) {
    if (!TemEsqueleto(animador) || !Aceitavel(animador, medido)) return false;
    const Vec3 valor = medido / EscalaDoModelo(animador);
    s_Medidos[animador->skeleton()].quadrilDaMontada = valor;
    // Compares with the raw stored text, whether or not it would be accepted now. A height going
    // from 0.9173 to 0.9200 moves 2.7 mm and is not written.
    if (const std::optional<Vec3> gravado = LerQuadrilCru(animador);
        !gravado || distance(*gravado, valor) > k_MudancaQueSeGrava)
        Settings::setString(ChaveDoQuadrilSalvo(animador),
                            text::format("{0:R};{1:R};{2:R}", valor.x, valor.y, valor.z));
    return true;
}

Vec3 MedidasDosClipes::QuadrilInicialDaDescida(Ref<Animator> animador) {
    const MedidasDaSkin* skin = AcharNaTabela(animador);
    const Vec2 noPlano = skin ? skin->inicioDaDescida : k_Kelsa.inicioDaDescida * Proporcao(animador);
    // The height comes from the end of the mount, measured if possible, so getting off starts at
    // the height where getting on ended.
    return {noPlano.x, QuadrilFinalDaMontada(animador).y, noPlano.y};
}

MedidasDosClipes::Postura MedidasDosClipes::PosturaDoLevantamento(Ref<Animator> animador, bool empurrando,
                                                                  bool espelhado) {
    const MedidasDaSkin* skin = AcharNaTabela(animador);
    // The fallback is the first row of k_Skins, so that row must stay the reference skin.
    const MedidasDaSkin& medidas = skin ? *skin : k_Kelsa;
    const Postura& postura = empurrando ? medidas.empurrando : medidas.puxando;
    // Mirroring flips only x: a start at 0.6646 becomes -0.6646. Proportions apply only to the
    // borrowed row, as a skin's own row already has its size.
    const Vec3 escala = EscalaDoModelo(animador) * Vec3(espelhado ? -1 : 1, 1, 1) * (skin ? 1 : Proporcao(animador));
    return {postura.inicio * escala, postura.final * escala};
}

float MedidasDosClipes::QuadrilSentadoNoCarro(Ref<Animator> animador, float padrao, std::string_view* origem) {
    if (const std::optional<float> medido = MedidoDe(animador).quadrilSentado)
        return VindoDe(origem, "medido", *medido);
    const MedidasDaSkin* skin = AcharNaTabela(animador);
    return skin ? VindoDe(origem, "tabela", skin->sentadoNoCarro) : VindoDe(origem, "padrao", padrao);
}

void MedidasDosClipes::GuardarQuadrilSentadoNoCarro(Ref<Animator> animador, float medido) {
    if (TemEsqueleto(animador)) s_Medidos[animador->skeleton()].quadrilSentado = medido;
}

float MedidasDosClipes::Curva(std::span<const float> amostras, float t) {
    const int ultima = int(amostras.size()) - 1;
    if (ultima < 1) return 0;
    const float lugar = math::clamp01(t) * float(ultima);
    // Stopping one short of the last sample keeps antes + 1 in range when t is 1. With five
    // samples, t = 0.6 falls at 2.4 and blends samples 2 and 3 by 0.4.
    const int antes = math::min(math::floorToInt(lugar), ultima - 1);
    return math::lerp(amostras[antes], amostras[antes + 1], lugar - float(antes));
}

bool MedidasDosClipes::EhUmDeles(const StateInfo& estado, std::span<const AnimationId> estados) {
    return std::ranges::any_of(estados, [&](AnimationId cada) { return estado.is(cada); });
}

std::optional<float> MedidasDosClipes::TempoDoEstado(Ref<Animator> animador, int camada,
                                                     std::span<const AnimationId> estados) {
    if (!animador || !animador->isActiveAndEnabled() || camada < 0 || camada >= animador->layerCount())
        return std::nullopt;
    // The current state comes first, so its time wins when both ends of a fade are in the list.
    for (const StateInfo& estado : {animador->currentState(camada), animador->nextState(camada)})
        if (EhUmDeles(estado, estados)) return estado.normalizedTime;
    return std::nullopt;
}

// The -1 can go straight to TempoDoEstado, which refuses negative layers.
int MedidasDosClipes::CamadaDoCorpoInteiro(Ref<Animator> animador) {
    return animador && animador->graph() ? animador->findLayer("Full Body Layer") : -1;
}

} // namespace KelsaBikeIntegration
