// Nothing in this file is translated: only the author of a sound pack reads these messages.

#include "game/bike/engine/granular/importer/Rpf.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"

#include <array>
#include <zlib.h>

namespace KelsaBikeIntegration::ImportadorZozV {
namespace {

using engine::text::endsWithIgnoreCase;

constexpr uint32_t k_Rpf7 = 0x52504637;
constexpr uint32_t k_Aberto = 0x4E45504F;
constexpr uint32_t k_MarcaDeDiretorio = 0x7FFFFF00;
constexpr int64_t k_Cabecalho = 16, k_Entrada = 16, k_Setor = 512;
constexpr int k_MaiorProfundidade = 4;
constexpr int k_MaiorNivel = 64;
constexpr int k_MaximoDeVisitas = 1 << 18;
/// Of files and paths together, in one import.
constexpr int64_t k_MaximoDeBytes = 256 << 20;

class LeitorDeRpf {
public:
    explicit LeitorDeRpf(std::string& log) : m_Log(log) {}

    std::vector<Arquivo> saida;

    void Ler(Bytes d, const std::string& prefixo, int profundidade);

private:
    struct Pacote {
        Bytes dados, entradas, nomes;
        int profundidade;
    };

    void Andar(const Pacote& pacote, int64_t indice, const std::string& caminho, int nivel);
    void LerArquivo(const Pacote& pacote, Bytes entrada, std::string caminho);
    std::vector<uint8_t> Inflar(Bytes comprimidos);

    std::string& m_Log;
    int m_Visitas = 0;
    Cota m_Bytes{k_MaximoDeBytes, "bytes extraidos"};
};

void LeitorDeRpf::Ler(Bytes d, const std::string& prefixo, int profundidade) {
    if (profundidade > k_MaiorProfundidade) Falhar("RPF aninhado demais.");
    if (std::ssize(d) < k_Cabecalho) Falhar("Arquivo curto demais para ser um .rpf.");
    if (U32(d, 0) != k_Rpf7) Falhar("O arquivo nao e um RPF7 do ZOZ V (cabecalho {}).", Hex(U32(d, 0)));
    const uint32_t criptografia = U32(d, 12);
    if (criptografia != 0 && criptografia != k_Aberto)
        Falhar(
            "O .rpf{} esta criptografado ({}). Abra o pacote no OpenIV (modo de edicao), salve/reconstrua o .rpf com a criptografia OPEN e importe de novo.",
            prefixo.empty() ? "" : " (" + prefixo + ")", Hex(criptografia));

    const int64_t entradas = int32_t(U32(d, 4)), tamNomes = U32(d, 8), baseNomes = k_Cabecalho + k_Entrada * entradas;
    if (entradas < 1 || baseNomes + tamNomes > std::ssize(d)) Falhar("Tabela do .rpf corrompida.");
    Anotar(m_Log, "RPF7 {}: {} entradas, criptografia {}", prefixo.empty() ? "(raiz)" : prefixo, entradas,
           criptografia == 0 ? "nenhuma" : "OPEN");
    Andar({d, Fatia(d, k_Cabecalho, k_Entrada * entradas), Fatia(d, baseNomes, tamNomes), profundidade}, 0, prefixo, 0);
}

void LeitorDeRpf::Andar(const Pacote& pacote, int64_t indice, const std::string& caminho, int nivel) {
    // Directories that share children multiply the visits without ever getting deep.
    if (nivel > k_MaiorNivel || ++m_Visitas > k_MaximoDeVisitas) Falhar("Diretorios do .rpf em laco.");
    if (indice < 0 || indice * k_Entrada >= std::ssize(pacote.entradas)) Falhar("Tabela do .rpf corrompida.");
    const Bytes entrada = Fatia(pacote.entradas, indice * k_Entrada, k_Entrada);
    const std::string nome = TextoEm(pacote.nomes, U16(entrada, 0));
    m_Bytes.Gastar(std::ssize(caminho) + std::ssize(nome));
    if (U32(entrada, 4) != k_MarcaDeDiretorio) return LerArquivo(pacote, entrada, caminho + "/" + nome);

    const std::string pasta = indice == 0 || nome.empty() ? caminho : caminho + "/" + nome;
    const int32_t primeiro = int32_t(U32(entrada, 8)), fim = int32_t(U32(entrada, 8) + U32(entrada, 12));
    for (int64_t filho = primeiro; filho < fim; ++filho) Andar(pacote, filho, pasta, nivel + 1);
}

void LeitorDeRpf::LerArquivo(const Pacote& pacote, Bytes entrada, std::string caminho) {
    const uint64_t campos = U64(entrada, 0);
    const bool recurso = campos >> 63;
    if (recurso) return;
    const int64_t comprimido = (campos >> 16) & 0xFFFFFF, inicio = int64_t(campos >> 40) * k_Setor;
    const int64_t tamanho = comprimido != 0 ? comprimido : U32(entrada, 8);
    if (inicio + tamanho > std::ssize(pacote.dados)) Falhar("Entrada {} fora do .rpf.", caminho);
    if (comprimido != 0 && U32(entrada, 12) != 0)
        Falhar("A entrada {} esta criptografada dentro do .rpf; salve o pacote como OPEN no OpenIV.", caminho);

    m_Bytes.Gastar(tamanho);
    const Bytes guardados = Fatia(pacote.dados, inicio, tamanho);
    std::vector<uint8_t> dados = comprimido != 0 ? Inflar(guardados) : std::vector(guardados.begin(), guardados.end());
    if (endsWithIgnoreCase(caminho, ".rpf")) {
        Ler(dados, caminho, pacote.profundidade + 1);
    } else if (endsWithIgnoreCase(caminho, ".rel") || endsWithIgnoreCase(caminho, ".awc")) {
        Anotar(m_Log, "  {} ({} bytes)", caminho, dados.size());
        saida.push_back({std::move(caminho), std::move(dados)});
    }
}

/// The size that the entry declares is not trusted: the stream yields what it yields.
std::vector<uint8_t> LeitorDeRpf::Inflar(Bytes comprimidos) {
    z_stream fluxo{.next_in = const_cast<Bytef*>(comprimidos.data()), .avail_in = uInt(comprimidos.size())};
    if (inflateInit2(&fluxo, -MAX_WBITS) != Z_OK) throw std::bad_alloc();
    const engine::Finally fechar([&] { inflateEnd(&fluxo); });

    std::vector<uint8_t> dados;
    std::array<uint8_t, 16384> pedaco;
    for (int estado = Z_OK; estado != Z_STREAM_END;) {
        fluxo.next_out = pedaco.data();
        fluxo.avail_out = uInt(pedaco.size());
        estado = inflate(&fluxo, Z_NO_FLUSH);
        if (estado != Z_OK && estado != Z_STREAM_END) throw std::runtime_error("dados comprimidos corrompidos");
        m_Bytes.Gastar(fluxo.next_out - pedaco.data());
        dados.insert(dados.end(), pedaco.data(), fluxo.next_out);
    }
    return dados;
}

} // namespace

std::vector<Arquivo> LerRpf(Bytes pacote, std::string& log) {
    LeitorDeRpf leitor(log);
    leitor.Ler(pacote, "", 0);
    return std::move(leitor.saida);
}

} // namespace KelsaBikeIntegration::ImportadorZozV
