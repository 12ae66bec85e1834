/*
 * Turns one recording into sound by fitting grains to the cycles of a clock. For each sub-block,
 * Pesar sets the target weights and hands loops to readers, and RenderizarCanal then glides from
 * the old weights to the new. Whenever the local phase falls back, NovoCiclo picks the next grain
 * for the readers in use, Trocar installs it, and Ler reads it with a crossfade from the one
 * before. RenderizarLaco is a separate path that plays the recording at its natural speed, using
 * the weight from Pesar.
 */
#include "game/bike/engine/granular/synth/Canal.h"

#include "game/bike/engine/granular/RegistroDoMotor.h"
#include "game/bike/engine/granular/synth/EscolhaDeGraos.h"

namespace KelsaBikeIntegration {

using namespace engine;

namespace {

// Stands for a loop width that can't be measured. It is large enough to fail the width test in
// ParteDosLacos under ordinary settings.
constexpr float k_SemLargura = 99;
// Decides whether a splice is logged; it has no effect on the sound.
constexpr float k_PesoAudivel = 0.01f;
// Added to a distance in Hz, so that an odd grain is taken when the loop offers no better one
// nearby.
constexpr float k_CustoDoEsquisito = 1000;
constexpr float k_CosturaDaLenta = 0.04f; ///< Seconds.

} // namespace

// Keeps references to `dados` and `ajustes`, so both must outlive the channel.
Canal::Canal(const BancoGranular& banco, const CanalGranular& dados, int papel, const AjustesDoRonco& ajustes)
    : D(dados), Aj(ajustes), Pcm(banco.Trecho(dados)),
      Medidas(AnaliseDosGraos::Obter(banco.Pcm, dados, banco.TaxaDaFonte)), Papel(papel),
      Bus(BancoGranular::BarramentoDe(papel)), Lenta(papel >= MotorLenta), Acel(papel <= EscapeAcel),
      TemLacos(!dados.LacoInicio.empty() && !dados.LacoGraos.empty()), m_TaxaFonte(banco.TaxaDaFonte),
      m_PesoLaco(dados.LacoInicio.size()) {
    for (int i = 0; i < k_Leitores; ++i) L[i].Indice = i;
    if (papel < std::ssize(Aj.inverterPolaridadePorCanal) && Aj.inverterPolaridadePorCanal[papel]) m_Polaridade = -1;
    MedirEspacos();
    MedirLacos();
}

void Canal::MedirEspacos() {
    const int n = D.Graos();
    Espaco.resize(n);
    for (int posicao = 0; posicao < n; ++posicao) {
        const int antes = std::max(0, posicao - 1), depois = std::min(n - 1, posicao + 1);
        // Averages the gaps on both sides, or takes the single gap at either end: pitches 50, 52
        // and 56 give 2, 3 and 4. A lone grain gets 0.
        const float vao = D.GraoHz[D.OrdemPorHz[depois]] - D.GraoHz[D.OrdemPorHz[antes]];
        Espaco[D.OrdemPorHz[posicao]] = vao / float(std::max(1, depois - antes));
    }
}

void Canal::MedirLacos() {
    std::vector<float> larguras;
    for (int laco = 0; laco < std::ssize(D.LacoInicio); ++laco) {
        const std::span<const int> graos = D.GraosDoLaco(laco);
        const auto [grave, agudo] = std::ranges::minmax(graos, {}, [this](int grao) { return D.GraoHz[grao]; });
        const float menor = D.GraoHz[grave], maior = D.GraoHz[agudo];
        EspacoLaco.push_back(graos.size() > 1 ? (maior - menor) / float(graos.size() - 1) : 0);
        larguras.push_back(menor > 0 ? maior / menor : k_SemLargura);
    }
    std::ranges::sort(larguras);
    // The median, so that one wide loop doesn't rule out the others: 1.02, 1.05 and 1.4 give 1.05.
    LarguraDosLacos = larguras.empty() ? k_SemLargura : larguras[larguras.size() / 2];
}

bool Canal::Esquisito(int grao) const {
    if (!Aj.evitarGraosEsquisitos) return false;
    // A splice reads on into the next grain, so that one must be clean too.
    return !LentaBoa(grao) || std::abs(Medidas.Nivel[grao]) > Aj.limiteDeNivelDb ||
           (grao + 1 < D.Graos() && !LentaBoa(grao + 1));
}

// The looser test: it ignores the level and the following grain, and evitarGraosEsquisitos doesn't
// switch it off.
bool Canal::LentaBoa(int grao) const {
    return !Medidas.Defeito[grao] && Medidas.Agudo[grao] <= Aj.limiteDeAgudoDb;
}

bool Canal::Paridade(const Leitor& leitor, int grao) const {
    // After grain 7, grains 8 and 12 pass and 9 doesn't. Grains per cycle other than 2, or a
    // reader with no grain yet, accept anything.
    return Gpc != 2 || leitor.Atual == k_SemGrao || (grao - leitor.Atual) % 2 != 0;
}

int Canal::PosicaoMaisProxima(float hz) const {
    const auto hzEm = [this](int posicao) { return D.GraoHz[D.OrdemPorHz[posicao]]; };
    int baixo = 0, alto = D.Graos() - 1;
    if (hz <= hzEm(baixo)) return baixo;
    if (hz >= hzEm(alto)) return alto;
    // Halves the range while keeping `hz` between the two ends. The tests above guarantee this at
    // the start. A tie goes to the lower grain. The channel must have at least one.
    while (alto - baixo > 1) {
        const int meio = (baixo + alto) / 2;
        (hzEm(meio) <= hz ? baixo : alto) = meio;
    }
    return hz - hzEm(baixo) <= hzEm(alto) - hz ? baixo : alto;
}

int Canal::MaisProximoNoLaco(int laco, float hz, int excluida) const {
    const std::span<const int> graos = D.GraosDoLaco(laco);
    MenorCusto melhor;
    for (int posicao = 0; posicao < std::ssize(graos); ++posicao) {
        // A loop of one grain has to repeat it, so the exclusion is dropped there.
        if (posicao == excluida && graos.size() > 1) continue;
        const int grao = graos[posicao];
        melhor.Oferecer(posicao, std::abs(D.GraoHz[grao] - hz) + (Esquisito(grao) ? k_CustoDoEsquisito : 0));
    }
    return std::max(0, melhor.escolhido);
}

// Restarts the grain player from silence. The plain loop keeps its position and weight.
void Canal::Zerar() {
    for (Leitor& leitor : L) leitor.Zerar();
    m_Peso = m_Alvo = {};
    m_FaseLivre = 0;
    m_LocalAnterior = 2;
    m_Metade = false;
}

void Canal::Pesar(float giro, float peso, float ganho, float lacos, const Compasso& compasso) {
    const float hz = giro / k_RpmPorHz * K;
    // 1 inside the recorded range. With recordings from 50 to 200 Hz, 240 Hz gives 1.2 and 40 Hz
    // gives 0.8.
    Razao = hz / math::max(0.001f, math::clamp(hz, D.HzMin, D.HzMax));
    PesoFinal = peso * SaidaPorRazao() * ganho;
    Mistura = ParteDosLacos(hz, lacos);

    const float graos = 1 - Mistura;
    // Unrelated sounds add as powers, so a linear mix dips in the middle. At a half share the
    // squares sum to 0.5, and full compensation multiplies by 1.41.
    const float perda = math::clamp01(Aj.compensacaoDaMistura) * (1 - (Mistura * Mistura + graos * graos));
    const float compensacao = 1 / std::sqrt(math::max(0.25f, 1 - perda));
    m_Alvo[0] = PesoFinal * graos * compensacao;
    if (!TemLacos) return;

    PesosDosLacos(hz);
    // Needs the fresh loop weights, and must run before the targets below, which look up the loop
    // held by each reader.
    AtribuirLacos(hz, PesoFinal * Mistura > k_Eps, compasso);
    for (int i = 1; i < k_Leitores; ++i)
        m_Alvo[i] = L[i].Laco < 0 ? 0 : PesoFinal * Mistura * compensacao * m_PesoLaco[L[i].Laco];
}

/// A recording stretched too far sounds wrong, so it fades out instead.
float Canal::SaidaPorRazao() const {
    const float faixa = math::max(0.001f, Aj.faixaDaRazao);
    const float minima = Lenta ? Aj.razaoMinimaDaLenta : Aj.razaoMinima;
    const float maxima = Lenta ? Aj.razaoMaximaDaLenta : Aj.razaoMaxima;
    // With a maximum of 1.3 and a range of 0.1, the fade starts at 1.3 and reaches silence at 1.4.
    // A recording marked as stretchable on a side skips that side's fade.
    if (Razao < minima && !D.EsticarAbaixo) return SuaveDegrau(minima - faixa, minima, Razao);
    if (Razao > maxima && !D.EsticarAcima) return 1 - SuaveDegrau(maxima, maxima + faixa, Razao);
    return 1;
}

float Canal::ParteDosLacos(float hz, float lacos) const {
    // The width is a ratio and the setting an excess over 1, so 0.05 admits loops up to 1.05.
    if (!Aj.usarLacos || !TemLacos || LarguraDosLacos > math::max(0, Aj.larguraMaximaDoLaco) + 1) return 0;
    const float parte = math::clamp01(lacos * D.ProporcaoMaxDeLaco);
    if (Lenta) return parte;
    if (Aj.passeioCorridoNoGiroParado) return 0;
    if (parte <= 0 || Aj.qualidadeParaEmbaralhar <= 0) return parte;
    // Outside the recorded range there is no matching grain whose quality could be judged. Inside
    // it, the nearest grain decides between the full share and none.
    if (hz < D.HzMin || hz > D.HzMax) return 0;
    return Medidas.Qualidade[D.OrdemPorHz[PosicaoMaisProxima(hz)]] < Aj.qualidadeParaEmbaralhar ? 0 : parte;
}

void Canal::PesosDosLacos(float hz) {
    const std::vector<float>& medias = D.LacoHzMedio;
    std::ranges::fill(m_PesoLaco, 0.0f);
    // The mean pitches must be in ascending order and not empty.
    if (hz <= medias.front() || hz >= medias.back()) {
        (hz <= medias.front() ? m_PesoLaco.front() : m_PesoLaco.back()) = 1;
        return;
    }
    for (size_t i = 0; i + 1 < medias.size(); ++i) {
        if (!(medias[i] <= hz && hz < medias[i + 1])) continue;
        // Equal-power blend: halfway between two loops both weigh 0.71, and the squares still sum
        // to 1.
        const float angulo = (hz - medias[i]) / math::max(0.001f, medias[i + 1] - medias[i]) * k_QuartoDeVolta;
        m_PesoLaco[i] = std::cos(angulo);
        m_PesoLaco[i + 1] = std::sin(angulo);
        return;
    }
}

void Canal::AtribuirLacos(float hz, bool audivel, const Compasso& compasso) {
    const std::span<Leitor> leitores = std::span(L).subspan(1);
    // A reader is released once its loop is unwanted and its own fade has finished; freeing it
    // earlier would cut the sound off.
    for (Leitor& leitor : leitores)
        if (leitor.Laco >= 0 && m_PesoLaco[leitor.Laco] <= 0 && m_Peso[leitor.Indice] <= k_Eps) leitor.Zerar();
    if (!audivel) return;

    for (int laco = 0; laco < std::ssize(m_PesoLaco); ++laco) {
        if (m_PesoLaco[laco] <= 0 || std::ranges::count(leitores, laco, &Leitor::Laco) > 0) continue;
        const auto livre = std::ranges::find(leitores, -1, &Leitor::Laco);
        // With no reader free, the loop waits for a later sub-block.
        if (livre == leitores.end()) return;
        livre->Zerar();
        livre->Laco = laco;
        livre->R = compasso.rng.Simetrico() * 0.5f;
        livre->PosNoLaco = MaisProximoNoLaco(laco, hz, -1);
        Trocar(*livre, D.GraosDoLaco(laco)[livre->PosNoLaco], hz, 0, false, compasso);
        // Starts from silence so that the new loop fades in.
        m_Peso[livre->Indice] = 0;
    }
}

void Canal::RenderizarCanal(std::span<float> bus, const Compasso& compasso) {
    std::array<int, k_Leitores> ouvidos;
    int quantos = 0;
    for (int i = 0; i < k_Leitores; ++i) {
        // Readers silent at both ends of the sub-block are skipped in the mix, but NovoCiclo still
        // moves them on so they are ready to fade in.
        if (m_Peso[i] <= k_Eps && m_Alvo[i] <= k_Eps)
            m_Peso[i] = m_Alvo[i] = 0;
        else
            ouvidos[quantos++] = i;
    }

    const int n = int(bus.size());
    const float porQuadro = 1.0f / float(n);
    for (int quadro = 0; quadro < n; ++quadro) {
        const double fase = FaseLocal(quadro, compasso);
        // A drop in phase marks the new cycle. The grain must change before this frame is read, or
        // the old grain would restart for one frame.
        if (fase < m_LocalAnterior) NovoCiclo(quadro, compasso);
        m_LocalAnterior = fase;
        for (const int i : std::span(ouvidos).first(quantos)) {
            // The +1 makes the last frame land exactly on the target, where the next sub-block
            // begins.
            const float peso = math::lerpUnclamped(m_Peso[i], m_Alvo[i], float(quadro + 1) * porQuadro);
            bus[quadro] += m_Polaridade * Ler(L[i], fase) * peso;
        }
    }
    m_Peso = m_Alvo;
}

double Canal::FaseLocal(int quadro, const Compasso& compasso) {
    if (Livre) {
        // Advances by K times the rpm's frequency over the sample rate, so a free idle still
        // follows the rpm but drifts against the master clock.
        m_FaseLivre += double(K) / (compasso.taxa * double(k_RpmPorHz)) * compasso.giro[quadro];
        if (m_FaseLivre >= 1) m_FaseLivre -= std::floor(m_FaseLivre);
        return m_FaseLivre;
    }
    // With two grains a master phase of 0.6 becomes 1.2, hence 0.2 into the second grain.
    const double fase = Gpc * compasso.fase[quadro];
    return fase >= 1 ? fase - 1 : fase;
}

void Canal::NovoCiclo(int quadro, const Compasso& compasso) {
    const float hz = compasso.giro[quadro] / k_RpmPorHz * K / compasso.tom;
    bool segundaMetade = false;
    // A free channel counts its halves itself, since the master's phase says nothing about them.
    if (Gpc == 2) segundaMetade = Livre ? std::exchange(m_Metade, !m_Metade) : compasso.fase[quadro] >= 0.5;

    for (Leitor& leitor : L) {
        const int i = leitor.Indice;
        if (i > 0 && leitor.Laco < 0) continue;
        EscolhaDeGraos escolha(*this, leitor, hz, compasso);
        // Stands when the reader carries on in the recording; a fresh choice replaces it. Carrying
        // on is tried in the second half of a two-grain cycle, which keeps recorded pairs
        // together.
        int grao = leitor.Atual + 1;
        if (i == 0) {
            if (!segundaMetade || !SegueNaGravacao()) grao = escolha.EscolherPuro();
        } else if (segundaMetade && SegueNoLaco(leitor)) {
            ++leitor.PosNoLaco;
        } else {
            grao = escolha.EscolherNoLaco();
        }
        Trocar(leitor, grao, hz, quadro, m_Peso[i] > k_PesoAudivel || m_Alvo[i] > k_PesoAudivel, compasso);
    }
}

bool Canal::SegueNaGravacao() const {
    const int proximo = L[0].Atual + 1;
    if (L[0].Atual == k_SemGrao || proximo >= D.Graos()) return false;
    return Lenta && Aj.lentaEmSequencia ? LentaBoa(proximo) : !Esquisito(proximo);
}

bool Canal::SegueNoLaco(const Leitor& leitor) const {
    const std::span<const int> graos = D.GraosDoLaco(leitor.Laco);
    const int posicao = leitor.PosNoLaco + 1;
    // Neighbours in the loop's list must also be neighbours in the recording, or moving on would
    // need a splice.
    return leitor.Atual != k_SemGrao && leitor.PosNoLaco >= 0 && posicao < std::ssize(graos) &&
           graos[posicao] == leitor.Atual + 1 && !Esquisito(graos[posicao]);
}

void Canal::Trocar(Leitor& leitor, int grao, float hz, int quadro, bool audivel, const Compasso& compasso) {
    const int anterior = leitor.Atual;
    leitor.Empurrar(grao);
    leitor.InicioAnt = std::exchange(leitor.InicioAtual, D.GraoInicio[grao]);
    leitor.TamAnt = std::exchange(leitor.TamAtual, D.GraoTamanho[grao]);

    const float curto = math::max(Aj.cruzamentoMinimoMs * 0.001f * hz, Aj.fracaoDoCruzamento);
    // Milliseconds times Hz give a fraction of the cycle: at 100 Hz, a 2 ms minimum is 0.2. The
    // maximum and the half cycle override the minimum.
    leitor.Xf = math::min(0.5f, math::min(Aj.cruzamentoMaximoMs * 0.001f * hz, curto));
    // The next recorded grain continues the same waveform and needs no crossfade.
    leitor.Cruzando = anterior != k_SemGrao && grao != anterior + 1 && leitor.Xf >= k_Eps;

    if (!compasso.registro) return;
    if (audivel && leitor.Cruzando) compasso.registro->Emenda(compasso.amostra + quadro, Papel);
    compasso.registro->Escolha(compasso.amostra + quadro, Papel, leitor.Indice, grao);
}

float Canal::Ler(const Leitor& leitor, double fase) const {
    if (leitor.Atual == k_SemGrao) return 0;
    const float valor = Hermite(Pcm, leitor.InicioAtual + fase * leitor.TamAtual);
    if (!leitor.Cruzando || fase >= leitor.Xf) return valor;
    // Reads the previous grain beyond its end at its own rate, so that the old sound carries on
    // while it fades. Espelhar handles positions that leave the recording.
    const float antes = Hermite(Pcm, Espelhar((fase + 1) * leitor.TamAnt + leitor.InicioAnt, Pcm));
    return math::lerpUnclamped(antes, valor, CossenoLevantado(float(fase / leitor.Xf)));
}

void Canal::RenderizarLaco(std::span<float> bus, const Compasso& compasso) {
    // The weight reached last time is where this ramp begins, even when the block turns out
    // silent.
    const float inicio = std::exchange(m_PesoDoLaco, PesoFinal);
    if (D.Comprimento < 64 || (inicio <= k_Eps && PesoFinal <= k_Eps)) return;

    // The limit of 64 samples above makes a quarter of the recording at least 16, so the seam
    // fits.
    const int costura = std::max(16, std::min(D.Comprimento / 4, int(k_CosturaDaLenta * float(m_TaxaFonte))));
    const int volta = D.Comprimento - costura;
    const double passo = double(m_TaxaFonte) / compasso.taxa;
    for (size_t quadro = 0; quadro < bus.size(); ++quadro) {
        float valor = Hermite(Pcm, m_PosDoLaco);
        // The first pass has no tail to blend. Later the tail starts at full weight, continuing
        // from where playback jumped: 48000 samples at 48000 Hz wrap at 46080 and blend over 1920.
        if (m_LacoDeuVolta && m_PosDoLaco < costura) {
            const float angulo = float(m_PosDoLaco / costura) * k_QuartoDeVolta;
            valor = std::sin(angulo) * valor + std::cos(angulo) * Hermite(Pcm, m_PosDoLaco + volta);
        }
        bus[quadro] += math::lerpUnclamped(inicio, PesoFinal, float(quadro + 1) / bus.size()) * m_Polaridade * valor;
        m_PosDoLaco += passo;
        if (m_PosDoLaco >= volta) {
            m_LacoDeuVolta = true;
            // Subtracting keeps the fraction of a sample, which a reset to 0 would lose as a small
            // jump.
            m_PosDoLaco -= volta;
        }
    }
}

} // namespace KelsaBikeIntegration
