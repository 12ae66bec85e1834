// Nothing in this file is translated: only the author of a sound pack reads these messages.

#include "game/bike/engine/granular/importer/Rel.h"

#include <algorithm>

namespace KelsaBikeIntegration::ImportadorZozV {
namespace {

// These numbers are compared with the type stored in the pack, so they cannot be renumbered.
enum TipoDeSom {
    k_EmLaco = 1,
    k_ComParada = 5,
    k_Envoltorio = 6,
    k_Sequencia = 7,
    k_Simples = 12,
    k_Camadas = 13,
    k_Sorteado = 14,
    k_Granular = 19
};

// Also what ends the walk when a sound contains itself.
constexpr int k_MaiorProfundidade = 10;
constexpr int k_EnvoltoriosDoGranular = 6, k_EnvoltoriosDaIgnicao = 8;
// Positions of bits in the flags, not masks.
constexpr int k_BitDoVolume = 2, k_BitDoTom = 4;
/// In a header's flags, a byte of this value brings no fields.
constexpr uint32_t k_SemCampos = 0xAA;
// An engine object must hold this many words after its first four bytes, 244 bytes in all, to have
// the rev limiter's last two fields.
constexpr int k_PalavrasDoMotor = 60;

// Width in bytes. Fields are packed with no gaps, so one wrong width shifts every field after it
// and the child hashes that follow the header.
int LarguraDoCampo(int bit) {
    constexpr int k_DeQuatro[] = {0, 10, 11, 15, 20, 25, 26};
    if (std::ranges::count(k_DeQuatro, bit) > 0) return 4;
    return bit >= 22 && bit <= 24 ? 1 : 2;
}

} // namespace

// The file holds a type, a size, the data block, a table of names and, last, the index of objects.
// The index has no fixed position, so everything before it must be walked.
void IndiceDeObjetos::LerRel(const Arquivo& arquivo, std::string& log) {
    const Bytes d = arquivo.Dados;
    const int tipo = int(U32(d, 0));
    // Read as signed, so a size of 2^31 or more turns negative and is refused below.
    const int64_t tamanho = int32_t(U32(d, 4));
    if (tamanho < 0 || tamanho + 8 > std::ssize(d)) Falhar("{}: bloco de dados corrompido.", arquivo.Caminho);
    m_TemArquivos = true;

    const int64_t nomes = U32(d, 12 + tamanho);
    // The offsets of the names are not used, but slicing them makes a count too large for the file
    // throw before the loop over the names starts.
    int64_t p = 16 + tamanho + std::ssize(Fatia(d, 16 + tamanho, 4 * nomes));
    // Names follow one another, each ended by a zero, which is the 1 added.
    for (int64_t nome = 0; nome < nomes; ++nome) p += std::ssize(TextoEm(d, p)) + 1;
    const int64_t n = U32(d, p);
    if (tipo == 4 && U32(d, 8 + tamanho) == 4)
        return Anotar(log, "Aviso: {} e um audioconfig (indice por nomes) - ignorado.", arquivo.Caminho);

    const Bytes indice = Fatia(d, p + 4, 12 * n);
    for (int64_t e = 0; e < std::ssize(indice); e += 12) {
        // The first object with a given hash wins, across files too. The size is taken before the
        // push, so it is the new object's index.
        m_PorHash.try_emplace(U32(indice, e), m_Objetos.size());
        // An entry holds hash, offset and size, and the offset counts from the data block at byte
        // 8, not from the file's start. The block is a view of arquivo.Dados, which must therefore
        // outlive the index.
        m_Objetos.push_back({U32(indice, e), Fatia(d, 8, tamanho), U32(indice, e + 4), int(U32(indice, e + 8))});
    }
    Anotar(log, "REL {}: tipo {}, {} objetos", arquivo.Caminho, tipo, n);
}

const RefObjeto* IndiceDeObjetos::Achar(uint32_t hash) const {
    const auto achado = m_PorHash.find(hash);
    return achado == m_PorHash.end() ? nullptr : &m_Objetos[achado->second];
}

// Returns where the fields of the sound's own type begin. Volume and pitch are added to the totals
// passed in, so nested sounds accumulate.
int64_t LerCabecalho54(const RefObjeto& som, SomSimples& totais) {
    const uint32_t flags = U32(som.Bloco, som.Offset + 1);
    int64_t p = som.Offset + 5;
    for (int bit = 0; bit < 32; ++bit) {
        // The empty mark is tested for each byte of the flags separately. Flags of 0x14 set bits 2
        // and 4: volume is read at Offset + 5, pitch at Offset + 7, and the result is Offset + 9.
        if (((flags >> (bit / 8 * 8)) & 0xFF) == k_SemCampos || !((flags >> bit) & 1)) continue;
        if (bit == k_BitDoVolume) totais.VolumeMb += S16(som.Bloco, p);
        if (bit == k_BitDoTom) totais.TomCents += S16(som.Bloco, p);
        // Fields of no interest must still be stepped over.
        p += LarguraDoCampo(bit);
    }
    return p;
}

ConfiguracaoZoz LerMotorGranular(const RefObjeto& motor, std::string& log) {
    // Fills the fields from consecutive words, left to right, so the order of the arguments is the
    // layout of the object. Word 0 is at byte 4 and word 13 at byte 56.
    const auto ler = [&](int palavra, auto&... campos) {
        ((campos = std::bit_cast<std::remove_reference_t<decltype(campos)>>(motor.Campo(4 + 4 * palavra++))), ...);
    };
    // These two values stand when the object is too short to bring its own.
    ConfiguracaoZoz z{.RevLimiterApplyType = 1, .RevLimiterVolumeCut = 0.2f};
    // Words 2, 3, 31 to 37, 40, 41 and 45 to 53 are not read, hence the jumps in the starting
    // numbers.
    ler(0, z.Flags, z.MasterVolume);
    ler(4, z.EngineVolume_PreSubmix, z.ExhaustVolume_PreSubmix, z.AccelVolume_PreSubmix, z.DecelVolume_PreSubmix,
        z.IdleVolume_PreSubmix, z.EngineRevsVolume_PreSubmix, z.ExhaustRevsVolume_PreSubmix,
        z.EngineThrottleVolume_PreSubmix, z.ExhaustThrottleVolume_PreSubmix);
    ler(13, z.EngineVolume_PostSubmix, z.ExhaustVolume_PostSubmix, z.EngineMaxConeAttenuation,
        z.ExhaustMaxConeAttenuation, z.EngineRevsVolume_PostSubmix, z.ExhaustRevsVolume_PostSubmix,
        z.EngineThrottleVolume_PostSubmix, z.ExhaustThrottleVolume_PostSubmix);
    ler(21, z.GearChangeWobbleLength, z.GearChangeWobbleLengthVariance, z.GearChangeWobbleSpeed,
        z.GearChangeWobbleSpeedVariance, z.GearChangeWobblePitch, z.GearChangeWobblePitchVariance,
        z.GearChangeWobbleVolume, z.GearChangeWobbleVolumeVariance);
    ler(29, z.EngineClutchAttenuation_PostSubmix, z.ExhaustClutchAttenuation_PostSubmix);
    ler(38, z.MinRPMOverride, z.MaxRPMOverride);
    ler(42, z.ExhaustProximityVolume_PostSubmix, z.RevLimiterGrainsToPlay, z.RevLimiterGrainsToSkip);
    ler(54, z.EngineIdleVolume_PostSubmix, z.ExhaustIdleVolume_PostSubmix, z.StartupRevsVolumeBoostEngine_PostSubmix,
        z.StartupRevsVolumeBoostExhaust_PostSubmix);
    if (motor.Tamanho >= 4 + 4 * k_PalavrasDoMotor) ler(58, z.RevLimiterApplyType, z.RevLimiterVolumeCut);

    Anotar(log,
           "GranularEngine: {} bytes, Flags {}, Master {}, Post motor/escape {}/{}, Revs {}/{}, Throttle {}/{}, "
           "Cone {}/{}, Proximidade {}, Partida {}/{}, Limitador {}/{} tipo {} corte {}, "
           "Tremido {} {} {} {} {} {} {} {}, RPM override {}/{}",
           motor.Tamanho, Hex(z.Flags), z.MasterVolume, z.EngineVolume_PostSubmix, z.ExhaustVolume_PostSubmix,
           z.EngineRevsVolume_PostSubmix, z.ExhaustRevsVolume_PostSubmix, z.EngineThrottleVolume_PostSubmix,
           z.ExhaustThrottleVolume_PostSubmix, z.EngineMaxConeAttenuation, z.ExhaustMaxConeAttenuation,
           z.ExhaustProximityVolume_PostSubmix, z.StartupRevsVolumeBoostEngine_PostSubmix,
           z.StartupRevsVolumeBoostExhaust_PostSubmix, z.RevLimiterGrainsToPlay, z.RevLimiterGrainsToSkip,
           z.RevLimiterApplyType, F(z.RevLimiterVolumeCut), z.GearChangeWobbleLength,
           F(z.GearChangeWobbleLengthVariance), F(z.GearChangeWobbleSpeed), F(z.GearChangeWobbleSpeedVariance),
           F(z.GearChangeWobblePitch), F(z.GearChangeWobblePitchVariance), F(z.GearChangeWobbleVolume),
           F(z.GearChangeWobbleVolumeVariance), z.MinRPMOverride, z.MaxRPMOverride);
    return z;
}

// Looks through at most six wrappers. Null means that a hash is not in the index, that another
// type came first or that the nesting is deeper. The totals are thrown away: the header is read
// only to find the child behind it.
const RefObjeto* PasseioDosSons::AcharGranular(uint32_t hash) const {
    SomSimples totais;
    for (int profundidade = 0; profundidade <= k_EnvoltoriosDoGranular; ++profundidade) {
        const RefObjeto* som = m_Sons.Achar(hash);
        if (!som || som->TipoDe() == k_Granular) return som;
        if (som->TipoDe() != k_Envoltorio) break;
        hash = U32(som->Bloco, LerCabecalho54(*som, totais));
    }
    return nullptr;
}

// Walks the tree depth first. The totals are passed by value, so a branch adds up only its own
// ancestors: a simple sound of -200 mB inside a wrapper of -300 comes out at -500, and its
// siblings are unaffected.
void PasseioDosSons::ColetarSimples(uint32_t hash, std::vector<SomSimples>& saida, SomSimples totais,
                                    int profundidade) {
    if (hash == 0 || profundidade > k_MaiorProfundidade) return;
    // The depth limit alone is not enough, since each level may have up to 255 children. This
    // bounds the walk as a whole.
    m_Visitas.Gastar(1);
    const RefObjeto* som = m_Sons.Achar(hash);
    if (!som) return Anotar(m_Log, "  (som {} fora do pacote: ignorado)", Hex(hash));

    const Bytes b = som->Bloco;
    const int64_t p = LerCabecalho54(*som, totais);
    const auto filho = [&](int64_t em) { ColetarSimples(U32(b, em), saida, totais, profundidade + 1); };
    const auto filhos = [&](int64_t contagem, int passo) {
        for (int i = 0; i < U8(b, contagem); ++i) filho(contagem + 1 + i * passo);
    };
    switch (som->TipoDe()) {
    case k_Simples: return saida.push_back({U32(b, p), U32(b, p + 4), totais.VolumeMb, totais.TomCents});
    case k_EmLaco: return filho(p + 6);
    case k_ComParada:
    // Only the first child of a k_ComParada is followed here; ColetarIgnicao is what reads the
    // second.
    case k_Envoltorio: return filho(p);
    case k_Sequencia:
    case k_Camadas: return filhos(p, 4);
    // The byte at p + 1 gives the length of a stretch to skip before the count. If it is 3, the
    // count is at p + 5 and the children at p + 6, p + 14 and so on.
    case k_Sorteado: return filhos(p + 2 + U8(b, p + 1), 8);
    default: Anotar(m_Log, "  (som {} tipo {} nao suportado: ignorado)", Hex(hash), som->TipoDe());
    }
}

// Peels wrappers until a k_ComParada turns up, whose first child is the starter and whose second
// goes to `estalo`. Both inherit the totals gathered on the way.
void PasseioDosSons::ColetarIgnicao(uint32_t hash, std::vector<SomSimples>& arranque, std::vector<SomSimples>& estalo) {
    SomSimples totais;
    for (int envoltorios = 0; envoltorios < k_EnvoltoriosDaIgnicao && hash != 0; ++envoltorios) {
        const RefObjeto* som = m_Sons.Achar(hash);
        if (!som) return Anotar(m_Log, "Aviso: ignicao {} nao esta no pacote.", Hex(hash));
        if (som->TipoDe() != k_Envoltorio && som->TipoDe() != k_ComParada) break;
        const int64_t p = LerCabecalho54(*som, totais);
        hash = U32(som->Bloco, p);
        if (som->TipoDe() == k_Envoltorio) continue;
        ColetarSimples(hash, arranque, totais);
        return ColetarSimples(U32(som->Bloco, p + 4), estalo, totais);
    }
    // With no k_ComParada, everything left is the starter. The loop breaks before reading that
    // sound's header, so its volume and pitch are not counted twice. A hash of zero adds nothing.
    ColetarSimples(hash, arranque, totais);
}

} // namespace KelsaBikeIntegration::ImportadorZozV
