// Nothing in this file is translated: only the author of a sound pack reads these messages.

#include "game/bike/engine/granular/importer/Montagem.h"

#include "game/bike/engine/granular/synth/Sinal.h"

#include <algorithm>

namespace KelsaBikeIntegration::ImportadorZozV {
namespace {

/// About six minutes of sound.
constexpr int64_t k_MaximoDeAmostras = 1 << 24;
// A block is silence when it lies more than this below the loudest block: with a peak at 70 dB,
// anything under 40.
constexpr double k_AbaixoDoPicoDb = 30;

/// Silence at the ends of the starter would be heard as a gap in its loop.
void AparaSilencio(SomAvulso& som, const BancoGranular& banco, std::string& log) {
    // Blocks last 5 ms, 240 samples at 48000 Hz. The division drops a last partial block, so its
    // level is never measured.
    const int bloco = std::max(16, banco.TaxaDaFonte / 200), blocos = som.Comprimento / bloco;
    // An empty sound, which is what a pack without a starter leaves, also returns here, before the
    // maximum of an empty list could be taken.
    if (blocos < 4) return;
    std::vector<double> niveis;
    for (int i = 0; i < blocos; ++i) {
        const double potencia = Potencia(banco.Trecho(som).subspan(i * bloco, bloco)) * k_EscalaCheia * k_EscalaCheia;
        // The small term keeps the logarithm finite: a power of zero reads as -90 dB.
        niveis.push_back(10 * std::log10(potencia + 1e-9));
    }
    const double limiar = std::ranges::max(niveis) - k_AbaixoDoPicoDb;
    // Both searches stop early enough to leave at least two blocks.
    int primeiro = 0, ultimo = blocos - 1;
    while (primeiro < blocos - 2 && niveis[primeiro] < limiar) ++primeiro;
    while (ultimo > primeiro + 1 && niveis[ultimo] < limiar) --ultimo;
    if (primeiro == 0 && ultimo == blocos - 1) return;

    som.Inicio += primeiro * bloco;
    // The partial block at the end survives only if the last whole block does. Of 1050 samples in
    // blocks of 240, cutting the first block leaves 810; cutting the last one too leaves 3 * 240 -
    // 240 = 480.
    som.Comprimento = (ultimo == blocos - 1 ? som.Comprimento : (ultimo + 1) * bloco) - primeiro * bloco;
    Anotar(log, "Arranque: silencio das pontas aparado ({} amostras no comeco, {} no fim).", primeiro * bloco,
           bloco * (blocos - 1 - ultimo));
}

void LogAvulso(std::string& log, std::string_view nome, const SomAvulso& som) {
    if (som.Comprimento == 0) return Anotar(log, "{}: (nenhum)", nome);
    Anotar(log, "{}: stream {}, {} amostras, volume {} mB, tom {} cents{}", nome, Hex(som.IdDoStream), som.Comprimento,
           som.VolumeMb, som.TomCents, som.Laco ? ", laco" : "");
}

// Builds one bank in a fixed order. All streams are gathered before any is decoded, because the
// bank's single sample rate comes from the channels, and all are decoded before channels and
// sounds are made, because both need each stream's final place in the audio.
class Montador {
public:
    Montador(const PlanoDoBanco& plano, std::span<const StreamAwc> awcs, std::string& log)
        : m_Plano(plano), m_Awcs(awcs), m_Log(log), m_Banco{.Zoz = plano.zoz} {}

    BancoGranular Montar() {
        AcharCanais();
        for (const auto* sons : {&m_Plano.arranque, &m_Plano.estalo, &m_Plano.desligamento, &m_Plano.pipocos})
            for (const SomSimples& som : *sons) Avulso(som);
        JuntarAudio();
        for (int papel = 0; papel < k_Canais; ++papel) JuntarCanal(papel);
        JuntarAvulsos();
        if (!m_Banco.Valido()) throw std::out_of_range("graos fora do audio do canal");
        Anotar(m_Log, "OK: {}", m_Banco.Nome);
        // The bank is a member, so a plain return would copy all its audio. The move leaves the
        // builder spent: Montar can run only once.
        return std::move(m_Banco);
    }

private:
    /// A stream's place in the bank. One that several sounds share is stored once.
    struct Usado {
        // Compared by address. Start and length stay zero until JuntarAudio fills them in.
        const StreamAwc* stream;
        int Inicio = 0, Comprimento = 0;
    };

    // A null stream is never stored, so asking for one also gives null, which MontarSom relies on.
    // The pointer would not survive another Usar, so callers keep it only once gathering is over.
    const Usado* Achar(const StreamAwc* stream) const {
        const auto usado = std::ranges::find(m_Usados, stream, &Usado::stream);
        return usado == m_Usados.end() ? nullptr : &*usado;
    }

    void Usar(const StreamAwc* stream) {
        if (!Achar(stream)) m_Usados.push_back({stream});
    }

    // A channel is essential, so a missing stream, grain table or audio ends the import here,
    // whereas Avulso lets a loose sound go.
    void AcharCanais() {
        for (int papel = 0; papel < k_Canais; ++papel) {
            const PlanoDoBanco::Canal& canal = m_Plano.canais[papel];
            const StreamAwc* stream = m_Streams[papel] = AcharStream(m_Awcs, canal.container, canal.arquivo, m_Log);
            if (!stream)
                Falhar("O canal {} ({}) aponta para o stream {}, que nao esta em nenhum .awc do pacote.", papel,
                       NomeDoPapel(papel), Hex(canal.arquivo & k_MascaraDoId));
            if (!stream->Graos)
                Falhar("O stream {} do canal {} nao tem tabela de graos (nao e um stream granular).", Hex(stream->Id),
                       papel);
            if (!stream->Dados || stream->Dados->empty())
                Falhar("O stream {} do canal {} nao tem dados de audio.", Hex(stream->Id), papel);
            Usar(stream);
            // The highest rate among the channels becomes the bank's: 32000 and 48000 give 48000.
            // Loose sounds have no say in it.
            m_Banco.TaxaDaFonte = std::max(m_Banco.TaxaDaFonte, stream->Taxa);
        }
        if (m_Banco.TaxaDaFonte <= 0) Falhar("Os canais granulares nao dizem a taxa de amostragem.");
        const std::string container = NomeDoContainer(m_Streams[0]->Arquivo);
        // Without a slash, rfind gives npos, and adding 1 wraps to 0, which keeps the whole name.
        m_Banco.Nome = container.substr(container.rfind('/') + 1);
    }

    // A stream that is found but has no audio is passed over without a warning. It never enters
    // m_Usados, so MontarSom later makes an empty sound of it.
    void Avulso(const SomSimples& som) {
        const StreamAwc* stream = AcharStream(m_Awcs, som.Container, som.Arquivo, m_Log);
        if (!stream)
            Anotar(m_Log, "Aviso: som {} nao esta no pacote (som do jogo base?) - ignorado.",
                   Hex(som.Arquivo & k_MascaraDoId));
        else if (stream->Dados && stream->Amostras >= 1)
            Usar(stream);
    }

    void JuntarAudio() {
        // One allowance is shared by all streams, not renewed for each.
        Cota amostras(k_MaximoDeAmostras, "amostras");
        for (Usado& usado : m_Usados) {
            const std::vector<int16_t> pcm = Decodificar(*usado.stream, m_Banco.TaxaDaFonte, amostras, m_Log);
            // Taken before the append, so streams lie end to end: after a first one of 48000
            // samples, the second starts at 48000.
            usado.Inicio = int(m_Banco.Pcm.size());
            usado.Comprimento = int(pcm.size());
            m_Banco.Pcm.insert(m_Banco.Pcm.end(), pcm.begin(), pcm.end());
        }
        Anotar(m_Log, "Pcm: {} amostras a {} Hz ({} streams)", m_Banco.Pcm.size(), m_Banco.TaxaDaFonte,
               m_Usados.size());
    }

    void JuntarCanal(int papel) {
        // Cannot be null: AcharCanais stored the stream of every channel or threw.
        const Usado& usado = *Achar(m_Streams[papel]);
        const PlanoDoBanco::Canal& plano = m_Plano.canais[papel];
        // Channels are appended in order of role, so a channel's index in the bank is its role.
        CanalGranular& canal = m_Banco.Canais.emplace_back(
            MontarCanal(*usado.stream, m_Banco.Trecho(usado), m_Banco.TaxaDaFonte, papel, m_Log));
        canal.Inicio = usado.Inicio;
        canal.VolumeMb = plano.volume;
        canal.ProporcaoMaxDeLaco = plano.proporcao;
        canal.EsticarAbaixo = plano.esticaMin;
        canal.EsticarAcima = plano.esticaMax;
        canal.Barramento = plano.saida;
        canal.Relogio = plano.relogio;
        // A mismatch is only reported: Barramento keeps what the pack said.
        if (const int bus = BancoGranular::BarramentoDe(papel); plano.saida != bus)
            Anotar(m_Log, "Aviso: canal {} com OutputBuffer {} (o papel diz {}); o sintetizador usa o papel.", papel,
                   plano.saida, bus);
    }

    // A length of zero marks an absent sound; LogAvulso and the filter on the pops both test for
    // it.
    SomAvulso MontarSom(const SomSimples& som, bool laco) {
        const Usado* usado = Achar(AcharStream(m_Awcs, som.Container, som.Arquivo, m_Log));
        if (!usado) return {};
        return {usado->Inicio, usado->Comprimento, som.VolumeMb, som.TomCents, laco, usado->stream->Id};
    }

    void JuntarAvulsos() {
        // The starter, its stop and the shutdown take only the first sound collected, while every
        // pop with audio is kept.
        if (!m_Plano.arranque.empty()) m_Banco.Arranque = MontarSom(m_Plano.arranque.front(), true);
        AparaSilencio(m_Banco.Arranque, m_Banco, m_Log);
        if (!m_Plano.estalo.empty()) m_Banco.ParadaDoArranque = MontarSom(m_Plano.estalo.front(), false);
        if (!m_Plano.desligamento.empty()) m_Banco.Desligamento = MontarSom(m_Plano.desligamento.front(), false);
        for (const SomSimples& pipoco : m_Plano.pipocos)
            if (const SomAvulso som = MontarSom(pipoco, false); som.Comprimento > 0) m_Banco.Pipocos.push_back(som);

        LogAvulso(m_Log, "Arranque", m_Banco.Arranque);
        LogAvulso(m_Log, "ParadaDoArranque", m_Banco.ParadaDoArranque);
        LogAvulso(m_Log, "Desligamento", m_Banco.Desligamento);
        for (size_t i = 0; i < m_Banco.Pipocos.size(); ++i)
            LogAvulso(m_Log, fmt::format("Pipoco{}", i), m_Banco.Pipocos[i]);
    }

    // The plan, the streams and the log are borrowed, and m_Streams points into m_Awcs, so all of
    // them must outlive the builder.
    const PlanoDoBanco& m_Plano;
    const std::span<const StreamAwc> m_Awcs;
    std::string& m_Log;
    BancoGranular m_Banco;
    std::array<const StreamAwc*, k_Canais> m_Streams{};
    std::vector<Usado> m_Usados;
};

} // namespace

BancoGranular MontarBanco(const PlanoDoBanco& plano, std::span<const StreamAwc> awcs, std::string& log) {
    return Montador(plano, awcs, log).Montar();
}

} // namespace KelsaBikeIntegration::ImportadorZozV
