// A fitting tool: holds the rig in each leg phase, measures where the foot targets put the feet, and moves that phase's
// poses there.
// Nothing in this file is translated: only someone fitting a bike reads it.

#include "game/bike/rider/Comum.h"

namespace KelsaBikeIntegration {
namespace {

using Boneco = BikerAnimationController;

// The measuring order, indexed by m_Conversao.passo. At the shortest wait of 1.5 s each, the three
// phases take the 4.5 s announced in the log.
constexpr std::array<int, 3> k_FasesDaConversao{Boneco::kPesNoEstribo, Boneco::kPesDeRe, Boneco::kPesNoChao};
constexpr float k_EsperaDaFase = 1.5f;
constexpr float k_PrazoDaFase = 12;
constexpr float k_VelocidadeParada = 0.5f;
constexpr float k_MaiorDeslize = 0.25f;
constexpr float k_MaiorGiro = 5;
constexpr float k_GiroIgual = 0.5f;

Ref<Transform> AlvoDaPerna(const Boneco& boneco, int pe) {
    return pe == 0 ? boneco.leftLegTarget_rig : boneco.rightLegTarget_rig;
}

// The fixed point set up for one phase and foot, as opposed to AlvoDaPerna, the live target that
// is driven to it. A phase that is neither peg nor ground falls through to reverse.
Ref<Transform> PontoDaFase(const Boneco& boneco, int fase, int pe) {
    if (fase == Boneco::kPesNoEstribo) return pe == 0 ? boneco.leftlegInMotionTarget : boneco.rightlegInMotionTarget;
    if (fase == Boneco::kPesNoChao) return pe == 0 ? boneco.leftlegIdleTarget : boneco.rightlegIdleTarget;
    return pe == 0 ? boneco.leftlegReverseTarget : boneco.rightlegReverseTarget;
}

// The gate for the whole conversion: later steps dereference these targets without testing them
// again.
bool TemOsAlvosDePerna(const Boneco& boneco) {
    for (const int pe : {0, 1})
        for (const int fase : k_FasesDaConversao)
            if (!AlvoDaPerna(boneco, pe) || !PontoDaFase(boneco, fase, pe)) return false;
    return true;
}

bool Coincidem(const Transform& a, const Transform& b, float metros) {
    return distance(a.position(), b.position()) <= metros && angle(a.rotation(), b.rotation()) <= k_GiroIgual;
}

// Settled means the rig reports the phase and both live targets lie within 2 mm and half a degree
// of its points. Measuring earlier would catch a foot still in transit.
bool PoseDaFaseAssentada(const Boneco& boneco, int fase) {
    return boneco.FaseDasPernas() == fase &&
           Coincidem(*AlvoDaPerna(boneco, 0), *PontoDaFase(boneco, fase, 0), 0.002f) &&
           Coincidem(*AlvoDaPerna(boneco, 1), *PontoDaFase(boneco, fase, 1), 0.002f);
}

void SoltarAFase(Boneco& boneco) {
    boneco.reSemPasso = false;
    boneco.faseForcadaDasPernas = Boneco::kSemFaseForcada;
}

} // namespace

Static<Event<Ref<LqmBikeDriveSource>>> LqmBikeDriveSource::PesConvertidos;

bool LqmBikeDriveSource::ParadaNoChao() const {
    return NoChao() && m_BikeController->localBikeVelocity.length() <= k_VelocidadeParada;
}

// The refusal text doubles as the result: the first test that fails fills it, and an empty string
// lets the conversion start. That is why it is cleared before the tests.
bool LqmBikeDriveSource::ComecarAConverterOsPes(std::string& recusa) {
    const Ref<Boneco> boneco = BonecoDaMoto();
    recusa.clear();
    if (m_PesNosPontosDasFases)
        recusa = "esta moto ja usa os pontos das fases.";
    else if (ConvertendoOsPes())
        recusa = "a conversao ja esta rodando.";
    else if (!boneco || !TemOsAlvosDePerna(*boneco))
        recusa = "esta moto nao tem o boneco da Lqm com os alvos de perna.";
    else if (!Montado() || !m_Piloto.bound || m_Pose.weight < k_PesoCheio)
        recusa = "monte na moto e espere sentar.";
    else if (!ParadaNoChao())
        recusa = "pare a moto no chao.";
    if (!recusa.empty()) return false;

    // Replaces the whole record, so nothing from an earlier attempt remains, and keeps the bike's
    // pose as the reference for drift.
    m_Conversao = {.moto = transform()->pose()};
    // Stays on through all three phases; SoltarAFase turns it off on success and on failure alike.
    boneco->reSemPasso = true;
    IniciarPassoDaConversao(0);
    Log::info(
        "[KelsaBike] {}: convertendo os pes para os pontos das fases (andando, re, parado; ~4,5 s). Deixe a moto parada.",
        name());
    return true;
}

void LqmBikeDriveSource::IniciarPassoDaConversao(int passo) {
    m_Conversao.passo = passo;
    // The clock restarts with every phase, so the wait and the deadline apply to each one
    // separately.
    m_Conversao.inicio = Time::now();
    BonecoDaMoto()->faseForcadaDasPernas = k_FasesDaConversao[passo];
}

// Meant to be called repeatedly: each call either aborts, waits, or measures one phase and moves
// to the next. Conditions checked at the start are checked again here because the rider can leave
// or the bike can roll at any moment.
void LqmBikeDriveSource::AvancarConversaoDosPes() {
    if (!ConvertendoOsPes()) return;
    const Ref<Boneco> boneco = BonecoDaMoto();
    if (!boneco) return EncerrarConversao("o boneco da Lqm sumiu");
    if (!Montado() || !m_Piloto.bound) return EncerrarConversao("o piloto saiu da moto");
    if (!ParadaNoChao()) return EncerrarConversao("a moto andou ou saiu do chao");
    // Catches a creep too slow for the speed test: at 0.1 m/s the bike has slid the permitted 0.25
    // m after 2.5 s.
    if (distance(transform()->position(), m_Conversao.moto.position) > k_MaiorDeslize ||
        angle(transform()->rotation(), m_Conversao.moto.rotation) > k_MaiorGiro)
        return EncerrarConversao("a moto andou durante a medida (ladeira?) -- converta num lugar mais plano");

    const float esperou = Time::now() - m_Conversao.inicio;
    // Slower rigs get longer to settle: a transition speed of 2 waits 3.5 s, while a speed of 10
    // would need 0.7 s and gets the minimum of 1.5 s.
    if (esperou < math::max(7 / math::max(boneco->transitionSpeed, 0.25f), k_EsperaDaFase)) return;
    if (!PoseDaFaseAssentada(*boneco, k_FasesDaConversao[m_Conversao.passo])) {
        // Until the deadline an unsettled pose just waits for the next call.
        if (esperou > k_PrazoDaFase) EncerrarConversao("a pose da fase nao assentou");
    } else if (!MedirAFase(*boneco)) {
        EncerrarConversao("o encaixe do pe nao rodou neste quadro");
    } else if (m_Conversao.passo + 1 < int(k_FasesDaConversao.size())) {
        IniciarPassoDaConversao(m_Conversao.passo + 1);
    } else {
        AplicarAConversao(*boneco);
    }
}

bool LqmBikeDriveSource::MedirAFase(Boneco& boneco) {
    for (const int pe : {0, 1}) {
        // A goal from an earlier frame would not match the live rig pose read below, so the phase
        // is rejected.
        if (m_Pes.legadoQuadro[pe] != Time::frameCount()) return false;
        // The turn from the live target to the rig's foot bone. Undoing it on the fitted rotation
        // gives the target rotation that puts the bone where the fit had put the foot.
        const Quat doAlvoAoOsso =
            AlvoDaPerna(boneco, pe)->rotation().inverse() * m_Boneco.limbs[MembroDoPe(pe)]->rotation();
        const Pose alvo{m_Pes.legado[pe].position, m_Pes.legado[pe].rotation * doAlvoAoOsso.inverse()};
        // Stored relative to the points' parent, so slight movement of the bike between phases
        // does not spoil the measures.
        m_Conversao.medidas[k_FasesDaConversao[m_Conversao.passo]][pe] = ParaOQuadro(*QuadroDosPontos(boneco), alvo);
    }
    return true;
}

Ref<Transform> LqmBikeDriveSource::QuadroDosPontos(const Boneco& boneco) const {
    // One parent serves all points, for storing and for restoring alike; measures must pass
    // through the same frame both ways to land where they were taken.
    const Ref<Transform> pai = boneco.leftlegInMotionTarget->parent();
    return pai ? pai : transform();
}

// Writes the points only after all three phases have been measured, so an aborted run leaves every
// one of them as it was.
void LqmBikeDriveSource::AplicarAConversao(Boneco& boneco) {
    auto& medidas = m_Conversao.medidas;
    // A right foot that keeps its peg at rest goes on doing so.
    if (Coincidem(*boneco.rightlegIdleTarget, *boneco.rightlegInMotionTarget, 0.001f))
        medidas[Boneco::kPesNoChao][1] = medidas[Boneco::kPesNoEstribo][1];
    std::string relato;
    for (const int fase : {Boneco::kPesNoEstribo, Boneco::kPesNoChao, Boneco::kPesDeRe}) {
        for (const int pe : {0, 1}) {
            Transform& ponto = *PontoDaFase(boneco, fase, pe);
            const Pose nova = ParaOMundo(*QuadroDosPontos(boneco), medidas[fase][pe]);
            // The distance has to be taken before setPose, or it would read zero.
            relato +=
                fmt::format(" {} andou {:.1f} cm;", ponto.name(), distance(ponto.position(), nova.position) * 100);
            ponto.setPose(nova.position, nova.rotation);
        }
    }
    SoltarAFase(boneco);
    boneco.ReNaBase();
    // With the phase released, the live targets are put straight onto the points of whichever
    // phase is now current, so the feet do not glide over from their old places.
    for (const int pe : {0, 1}) {
        const Pose ponto = PontoDaFase(boneco, boneco.FaseDasPernas(), pe)->pose();
        AlvoDaPerna(boneco, pe)->setPose(ponto.position, ponto.rotation);
    }

    m_Conversao.resultado = "ok";
    m_Conversao.passo = -1;
    // From here TornozeloDoPilotoPara takes its position from the phase points, and
    // ComecarAConverterOsPes refuses a second run.
    m_PesNosPontosDasFases = true;
    Log::info(
        "[KelsaBike] {}: pes convertidos para os pontos das fases (o pe fica onde estava; agora e so arrastar os pontos).{} Para guardar, leve estes pontos ao modelo da moto.",
        name(), relato);
    PesConvertidos.raise(this);
}

void LqmBikeDriveSource::EncerrarConversao(std::string_view motivo) {
    // The rig may be the very thing that vanished, so it is looked up again before its phase is
    // released.
    if (const Ref<Boneco> boneco = BonecoDaMoto()) SoltarAFase(*boneco);
    m_Conversao.passo = -1;
    m_Conversao.resultado = fmt::format("falhou: {}", motivo);
    Log::warning("[KelsaBike] {}: a conversao dos pes parou -- {}. Nada foi mudado; tente de novo com a moto parada.",
                 name(), motivo);
}

} // namespace KelsaBikeIntegration
