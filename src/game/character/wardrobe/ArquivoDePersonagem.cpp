/*
 * Turns an outfit into a share file and back, on top of the container format that FormatoDoArquivo
 * supplies. Going out, Montar copies the outfit and loads its textures from disk into a package,
 * and Gravar writes that package. Coming in, both Ler overloads go through LerCom, which checks
 * the record and cleans the package, and Guardar then stores the pictures locally and returns the
 * record that names them. A record and its pictures are tied together only by the image id made
 * from the piece's name.
 */
#include "game/character/wardrobe/ArquivoDePersonagem.h"

#include "engine/core/DateTime.h"
#include "engine/platform/Files.h"

namespace KelsaPersonagem {
namespace {

using KelsaVadarez::FormatoDoArquivo;

constexpr std::string_view k_OutroPersonagem = "esse personagem não existe neste jogo";
constexpr std::string_view k_Estragado = "o arquivo está estragado";

// Montar, Limpar and Guardar all look pictures up by this id, and k_Tipo.Guarda tests for the same
// prefix, so a change here also changes which files can be read.
std::string IdDaImagem(std::string_view peca) {
    return std::string(ArquivoDePersonagem::PrefixoDaTextura) + std::string(peca);
}

} // namespace

// SemVeiculo holds the same sentence as k_Estragado on purpose: LerCom compares the error with it
// to learn that the record was at fault, and may then put a more exact reason in its place.
const FormatoDoArquivo::Tipo ArquivoDePersonagem::k_Tipo{
    .Assinatura = k_Assinatura,
    .MaximoDoTexto = k_MaximoDoTexto,
    .MaximoDeImagens = k_MaximoDeImagens,
    .CriaAPasta = true,
    .AvisaSemCompressao = false,
    .NaoEDoTipo = "não é um arquivo de personagem",
    .SemVeiculo = k_Estragado,
    .NaoGravou = "[Roupa] nao gravou o arquivo '",
    .NaoAbriu = "[Roupa] o arquivo '",
    .QuebrouAoLer = "[Roupa] arquivo de personagem nao abriu: ",
    .Guarda = [](std::string_view id) { return id.starts_with(ArquivoDePersonagem::PrefixoDaTextura); },
};

// With no name the file is called after "Personagem"; "Minha roupa" gives "Minha roupa
// personagem.nq2personagem".
std::string ArquivoDePersonagem::NomeDoArquivo(std::optional<std::string_view> nome) {
    return FormatoDoArquivo::NomeLimpo(nome.value_or("Personagem"), "Roupa") + " personagem.nq2personagem";
}

std::optional<PacoteDePersonagem> ArquivoDePersonagem::Montar(const CustomizacaoDoPersonagem* roupa) {
    if (!roupa || roupa->Original()) return std::nullopt;
    PacoteDePersonagem pacote;
    pacote.Dados = roupa->Copia();
    pacote.Dados.Data = DateTime::localNow().format("yyyy-MM-dd");
    std::int64_t total = 0;
    std::vector<TexturaDaPeca>& texturas = *pacote.Dados.Texturas;
    // A texture that cannot go along is erased from the copied record as well, so the record names
    // no picture that the file lacks. The export goes on without it.
    std::erase_if(texturas, [&](const TexturaDaPeca& textura) {
        const std::optional<std::string> caminho = CustomizacaoDoPersonagem::CaminhoDaTextura(textura.Arquivo);
        if (!caminho || !Files::exists(*caminho)) return true;
        Result<Bytes> bytes = Files::readBytes(*caminho);
        if (!bytes) {
            Log::warning("[Roupa] nao li a textura da {} para exportar: {}", textura.Peca, bytes.error());
            return true;
        }
        const auto tamanho = static_cast<std::int64_t>(bytes->size());
        // The total counts only accepted pictures, so a smaller one may still fit after a refusal.
        // With 49,000,000 bytes taken, one of 300,000 is left out (49,300,000 is over 49,283,072),
        // yet a later one of 200,000 goes in.
        if (tamanho > k_MaximoDaImagem || total + tamanho > k_MaximoDasImagens) return true;
        total += tamanho;
        pacote.Imagens.Por(IdDaImagem(textura.Peca), std::move(*bytes));
        return false;
    });
    // Asked again because the lost textures may have been the outfit's only change.
    if (pacote.Dados.Original()) return std::nullopt;
    return pacote;
}

bool ArquivoDePersonagem::Gravar(PacoteDePersonagem& pacote, const std::string& caminho, std::string& erro) {
    return FormatoDoArquivo::Gravar(k_Tipo, pacote.Dados.Json(), pacote.Imagens, caminho, pacote.Tamanho, erro);
}

std::optional<PacoteDePersonagem> ArquivoDePersonagem::Ler(const std::string& caminho, std::string& erro) {
    return LerCom(erro, [&](const FormatoDoArquivo::LerRegistro& registro) {
        return FormatoDoArquivo::Ler(k_Tipo, caminho, registro, erro);
    });
}

std::optional<PacoteDePersonagem> ArquivoDePersonagem::Ler(std::span<const std::uint8_t> bytes, std::string& erro) {
    return LerCom(erro, [&](const FormatoDoArquivo::LerRegistro& registro) {
        return FormatoDoArquivo::Ler(k_Tipo, bytes, registro, erro, "(na memoria)");
    });
}

// The overloads differ only in where the bytes come from, so each passes that step in as `ler`,
// and the checks on the record stay the same for both.
std::optional<PacoteDePersonagem> ArquivoDePersonagem::LerCom(
    std::string& erro,
    const std::function<std::optional<FormatoDoArquivo::Lido>(const FormatoDoArquivo::LerRegistro&)>& ler) {
    PacoteDePersonagem pacote;
    // Starts as the general reason, so a failure in which the callback never ran keeps a true
    // sentence.
    std::string_view recusa = k_Estragado;
    const auto registro = [&](std::string_view texto) {
        std::optional<CustomizacaoDoPersonagem> dados = CustomizacaoDoPersonagem::DeJson(texto);
        if (!dados) {
            recusa = k_Estragado;
            return false;
        }
        // A record with no character name is accepted; only a different name is refused.
        if (!dados->Personagem.empty() && dados->Personagem != CustomizacaoDoPersonagem::Modelo) {
            recusa = k_OutroPersonagem;
            return false;
        }
        pacote.Dados = std::move(*dados);
        return true;
    };
    std::optional<FormatoDoArquivo::Lido> lido = ler(registro);
    if (!lido) {
        // Other errors, such as a wrong file type, already say what happened and stay as they are.
        if (erro == k_Tipo.SemVeiculo) erro = std::string(recusa);
        return std::nullopt;
    }
    pacote.Tamanho = lido->Tamanho;
    pacote.Imagens = std::move(lido->Imagens);

    // An original outfit is no change, even when cleaning would also have emptied another.
    const bool original = pacote.Dados.Original();
    // An outfit whose only changes were textures without pictures is original after this call, but
    // `original` was taken before it. The package is still returned, and TexturasDeFora tells
    // Guardar which pieces to report.
    Limpar(pacote);
    if (original) {
        erro = "o arquivo não traz nenhuma mudança";
        return std::nullopt;
    }
    return pacote;
}

// Each dropped piece is noted in TexturasDeFora, from which Guardar starts its own list.
void ArquivoDePersonagem::Limpar(PacoteDePersonagem& pacote) {
    pacote.Dados.Limpar();
    std::erase_if(*pacote.Dados.Texturas, [&](const TexturaDaPeca& textura) {
        if (pacote.Imagens.Tem(IdDaImagem(textura.Peca))) return false;
        pacote.TexturasDeFora.push_back(textura.Peca);
        return true;
    });
}

std::optional<CustomizacaoDoPersonagem> ArquivoDePersonagem::Guardar(const PacoteDePersonagem* pacote,
                                                                     std::string& erro,
                                                                     const CustomizacaoDoPersonagem* atual,
                                                                     int* deFora) {
    erro.clear();
    if (!pacote) {
        erro = "arquivo vazio";
        return std::nullopt;
    }
    CustomizacaoDoPersonagem roupa = pacote->Dados.Copia();
    int trazidas = 0, guardadas = 0;
    std::string falha;
    std::vector<std::string> semTextura = pacote->TexturasDeFora;
    for (TexturaDaPeca& textura : *roupa.Texturas) {
        const Bytes* bytes = pacote->Imagens.Achar(IdDaImagem(textura.Peca));
        // The name in the record belongs to the sender's folder. It is cleared first, so only a
        // picture stored here gives the piece a file name again.
        textura.Arquivo.clear();
        if (!bytes) continue;
        ++trazidas;
        if (std::optional<std::string> nome = CustomizacaoDoPersonagem::GuardarTextura(*bytes, falha)) {
            textura.Arquivo = std::move(*nome);
            ++guardadas;
        } else {
            Log::warning("[Roupa] a textura da {} do arquivo nao entrou: {}", textura.Peca, falha);
            semTextura.push_back(textura.Peca);
        }
    }
    // Not one picture stored (a full disk): an original outfit would replace the player's edit unasked.
    if (trazidas > 0 && guardadas == 0) {
        erro = falha;
        return std::nullopt;
    }
    // Whatever still has an empty name got no picture, and goes before the player's own textures
    // are added.
    std::erase_if(*roupa.Texturas, [](const TexturaDaPeca& textura) { return textura.Arquivo.empty(); });
    // A texture he did not get changes nothing: the piece keeps his own.
    if (atual && atual->Texturas)
        for (const std::string& peca : semTextura) {
            const auto sua = std::ranges::find(*atual->Texturas, peca, &TexturaDaPeca::Peca);
            const bool jaTem = std::ranges::find(*roupa.Texturas, peca, &TexturaDaPeca::Peca) != roupa.Texturas->end();
            // Needs the player to have a texture for that piece, and the new outfit to have none,
            // so no piece is listed twice.
            if (sua != atual->Texturas->end() && !sua->Arquivo.empty() && !jaTem) roupa.Texturas->push_back(*sua);
        }
    // Counts pieces set aside while reading plus those that failed to store: one of each gives 2,
    // whether or not the player had a texture to keep.
    if (deFora) *deFora = static_cast<int>(semTextura.size());
    roupa.Limpar();
    return roupa;
}

std::uint32_t ArquivoDePersonagem::Soma(std::span<const std::uint8_t> dados, std::size_t n) {
    return FormatoDoArquivo::Soma(dados, n);
}

std::optional<ArquivoDePersonagem::Bytes> ArquivoDePersonagem::Comprimir(std::span<const std::uint8_t> bytes) {
    return FormatoDoArquivo::Comprimir(bytes, false);
}

std::optional<ArquivoDePersonagem::Bytes> ArquivoDePersonagem::Descomprimir(std::span<const std::uint8_t> dados,
                                                                            std::int32_t tamanho) {
    return FormatoDoArquivo::Descomprimir(dados, tamanho, false);
}

} // namespace KelsaPersonagem
