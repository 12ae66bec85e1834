// What the wardrobe does with files: the share file out and in, a piece's texture out to paint, and a painted image in.

#include "engine/core/Text.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/render/Texture.h"
#include "engine/ui/Label.h"
#include "game/boot/language/FalhaDeArquivo.h"
#include "game/boot/sound/Som.h"
#include "game/character/TelaDoGuardaRoupa.h"
#include "game/character/outfit/TexturaDoPersonagem.h"
#include "game/character/wardrobe/ArquivoDePersonagem.h"
#include "game/workshop/DownloadDeTextura.h"
#include "game/workshop/images/SeletorDeImagem.h"
#include "game/workshop/share/ArquivosDoAparelho.h"
#include "game/workshop/share/FormatoDoArquivo.h"

namespace KelsaPersonagem {
namespace {

using KelsaSom::Som;
using KelsaVadarez::ArquivosDoAparelho;
using KelsaVadarez::FormatoDoArquivo;

// Seconds of real time that Baixar waits for the download's answer.
constexpr float k_EsperaDoDownload = 120;
constexpr std::string_view k_PrefixoDaCopia = "importar_";

/// The reader's sentences are lower case; a notice starts with a capital and ends with a full stop.
std::string Frase(std::string_view erro) {
    // Decodes one whole character rather than one byte, so an accented first letter is raised
    // correctly. "o arquivo está estragado" becomes "O arquivo está estragado."
    std::string frase;
    size_t resto = 0;
    if (!erro.empty()) text::append(frase, text::upper(text::decodeNext(erro, resto)));
    return frase + std::string(erro.substr(resto)) + ".";
}

/// A copy that the picker made for the game, which nobody else will delete.
bool EhCopiaDoSeletor(const std::string& caminho) {
    // Both tests are needed: a player's own picture outside the cache folder may carry the same
    // prefix, and must not be deleted.
    return ArquivosDoAparelho::DentroDe(caminho, Files::cacheFolder()) &&
           Files::nameOf(caminho).starts_with(k_PrefixoDaCopia);
}

/// The notice of an image that will stretch over its piece; empty when it has the shape of the piece's own picture,
/// which is what a player who painted over the downloaded one brings back.
std::string ForaDoFormato(int largura, int altura, const Asset<Texture>& daPeca) {
    // A piece without a picture counts as 1 by 1, so a square image is expected for it.
    const int w = daPeca ? daPeca->width() : 1, h = daPeca ? daPeca->height() : 1;
    // Cross-multiplying compares the shapes without rounding, and 64 bits hold the products. For
    // 2048×1024 against 1024×512 both sides are 1,048,576, so size alone brings no notice;
    // 1000×999 against a square one does.
    if (std::int64_t(largura) * h == std::int64_t(altura) * w) return {};
    if (w == h) return "A textura entrou, mas a imagem não é quadrada: a da peça é quadrada.";
    return fmt::format("A textura entrou, mas a imagem não tem o formato da peça: a da peça tem {}×{}.", w, h);
}

} // namespace

void TelaDoGuardaRoupa::Exportar() {
    if (m_Ocupado) return;
    std::string erro;
    // Exports the outfit on the screen, with changes that were not saved yet.
    std::optional<PacoteDePersonagem> pacote = ArquivoDePersonagem::Montar(&m_Editando);
    const std::string caminho =
        Files::join(ArquivosDoAparelho::PastaTemporaria(), ArquivoDePersonagem::NomeDoArquivo("Minha roupa"));
    if (!pacote)
        erro = "a roupa está original: nada para exportar";
    else
        ArquivoDePersonagem::Gravar(*pacote, caminho, erro);
    // An empty `erro` is the only sign of success here, since Gravar's return value is not used.
    if (!erro.empty()) {
        Avisar(Frase(erro), k_Aviso, 5);
        Som::Tocar("ui.erro");
        return;
    }
    // Raised only once the file is written, so the failures above have no flag to lower.
    m_Ocupado = true;
    Avisar("Preparando o arquivo...", k_Apagado, 4);
    // The answer may come after the screen is gone, so the callback holds a Ref and tests it
    // before touching anything.
    const Ref<TelaDoGuardaRoupa> tela(this);
    ArquivosDoAparelho::Compartilhar(caminho, "Roupa do personagem", [tela](bool ok, std::string detalhe) {
        if (!tela) return;
        // Lowered before the test for an open screen; otherwise a screen closed during sharing
        // would still refuse every file action when opened again.
        tela->m_Ocupado = false;
        tela->m_IgnorarAte = Time::real() + k_TravaDoToque;
        if (!tela->m_Aberta) return;
        if (!ok) {
            tela->Avisar("Não deu para compartilhar: " + KelsaIdioma::FalhaDeArquivo(detalhe), k_Vermelho, 6);
            Som::Tocar("ui.erro");
        } else if (ArquivosDoAparelho::SoGrava()) {
            tela->Avisar(fmt::format("Salvo em Documentos/{}/Customizacoes. Publique no app {}!",
                                     Device::current().facts.productName, k_NomeDoAppDeSkins),
                         k_Verde, 7);
        } else {
            tela->Avisar(
                fmt::format("Arquivo pronto. Mande para quem quiser ou publique no app {}.", k_NomeDoAppDeSkins),
                k_Verde, 6);
        }
        // The file page picks "AGUARDE..." or "EXPORTAR" from m_Ocupado as it is drawn, so it has
        // to be drawn again.
        tela->Redesenhar();
    });
}

void TelaDoGuardaRoupa::Importar() {
    if (m_Ocupado) return;
    m_Ocupado = true;
    Avisar("Escolha o arquivo da roupa (.nq2personagem)...", k_Apagado, 4);
    const Ref<TelaDoGuardaRoupa> tela(this);
    ArquivosDoAparelho::Abrir(
        [tela](std::optional<std::string> caminho, std::string erro) {
            if (!tela) {
                // With no screen left to read it, the chosen file's copy has to be deleted here.
                if (caminho) ArquivosDoAparelho::ApagarCopia(*caminho);
                return;
            }
            tela->m_Ocupado = false;
            tela->m_IgnorarAte = Time::real() + k_TravaDoToque;
            tela->ReceberArquivo(std::move(caminho), std::move(erro));
        },
        "Importar roupa do personagem", ArquivoDePersonagem::Extensao);
}

void TelaDoGuardaRoupa::ReceberArquivo(std::optional<std::string> caminho, std::string erro) {
    if (!m_Aberta) {
        if (caminho) ArquivosDoAparelho::ApagarCopia(*caminho);
        return;
    }
    if (!caminho) {
        // No path and no error means that nothing went wrong, so the request to choose a file is
        // simply cleared, without a sound.
        if (erro.empty()) return Avisar("", k_Apagado, 0);
        Avisar(FormatoDoArquivo::AvisoDoEscolhido(erro), k_Vermelho, 6);
        Som::Tocar("ui.erro");
        return;
    }
    std::string motivo;
    std::optional<PacoteDePersonagem> pacote = ArquivoDePersonagem::Ler(*caminho, motivo);
    // The package already holds everything in memory. Deleting before the result is judged covers
    // refused files too.
    ArquivosDoAparelho::ApagarCopia(*caminho);
    if (!pacote) {
        Avisar(FormatoDoArquivo::AvisoDoRecusado(motivo), k_Vermelho, 6);
        Som::Tocar("ui.erro");
        return;
    }
    int deFora = 0;
    // The edit on the screen goes in as `atual`, to fill pieces whose texture failed. It is not
    // changed unless a record comes back.
    std::optional<CustomizacaoDoPersonagem> roupa =
        ArquivoDePersonagem::Guardar(&*pacote, motivo, &m_Editando, &deFora);
    if (!roupa) {
        Avisar("Esse arquivo não entrou: " + motivo + ".", k_Vermelho, 6);
        Som::Tocar("ui.erro");
        return;
    }
    // Only the edit is replaced; the player still has to press SALVAR to wear it.
    m_Editando = std::move(*roupa);
    Som::Tocar("ui.notificacao");
    if (deFora == 0)
        Avisar("Roupa importada. Toque em SALVAR para vestir.", k_Verde, 6);
    else if (deFora == 1)
        Avisar("Roupa importada sem 1 textura, que não abriu: a peça ficou com a sua. Toque em SALVAR para vestir.",
               k_Aviso, 8);
    else
        Avisar(fmt::format("Roupa importada sem {0} texturas, que não abriram: as peças ficaram com as suas. Toque em "
                           "SALVAR para vestir.",
                           deFora),
               k_Aviso, 8);
    Atualizar();
}

void TelaDoGuardaRoupa::BaixarTexturaDaPeca(std::string peca) {
    if (m_Ocupado) return;
    m_Ocupado = true;
    Avisar("Preparando a textura...", k_Apagado, 4);
    m_Download = startRoutine(Baixar(std::move(peca)));
}

Routine TelaDoGuardaRoupa::Baixar(std::string peca) {
    // A screen closed mid-way must not stay busy.
    const Finally livre([this] { m_Ocupado = false; });
    // Passes the edited outfit, so the texture asked for is the one of this edit, before any
    // saving.
    const Asset<Texture> textura = TexturaDoPersonagem::TexturaParaBaixar(&m_Editando, peca);
    if (!textura) {
        Avisar("Não deu para preparar a textura.", k_Vermelho, 6);
        co_return;
    }
    // Gives the "Preparando" notice a frame to appear before the download starts.
    co_await nextFrame();
    // Shared with the callback, which may run after this routine has ended; a plain local would be
    // gone by then.
    auto respondeu = std::make_shared<bool>(false);
    const Ref<TelaDoGuardaRoupa> tela(this);
    KelsaVadarez::DownloadDeTextura::Baixar(textura, "Textura " + peca, [tela, respondeu](bool ok, std::string texto) {
        *respondeu = true;
        if (!tela) return;
        tela->m_Ocupado = false;
        tela->m_IgnorarAte = Time::real() + k_TravaDoToque;
        if (!tela->m_Aberta) return;
        if (ok)
            tela->Avisar("Textura pronta. Pinte por cima e use IMPORTAR.", k_Verde, 6);
        else
            tela->Avisar("Não deu para baixar: " + KelsaIdioma::FalhaDeArquivo(texto), k_Vermelho, 6);
    });
    // The routine stays alive, and the screen busy, until the answer or the limit. Started at 300
    // s, it gives up at 420 s, and `livre` lowers the flag on either way out.
    const double limite = Time::real() + k_EsperaDoDownload;
    while (!*respondeu && Time::real() < limite) co_await nextFrame();
}

void TelaDoGuardaRoupa::ImportarTexturaDaPeca(std::string peca) {
    if (m_Ocupado) return;
    m_Ocupado = true;
    Avisar("Escolha a imagem da textura (PNG ou JPG)...", k_Apagado, 4);
    const Ref<TelaDoGuardaRoupa> tela(this);
    KelsaVadarez::SeletorDeImagem::Escolher([tela, peca](std::optional<std::string> caminho, std::string erro) {
        // The busy flag is not lowered here as in Importar, because ReceberImagem does it first
        // thing.
        if (!tela) return;
        tela->ReceberImagem(peca, std::move(caminho), std::move(erro));
    });
}

void TelaDoGuardaRoupa::ReceberImagem(std::string peca, std::optional<std::string> caminho, std::string erro) {
    m_Ocupado = false;
    m_IgnorarAte = Time::real() + k_TravaDoToque;
    if (!m_Aberta) return;
    if (!caminho) {
        if (erro.empty()) return Avisar("", k_Apagado, 0);
        return Avisar("Não deu para abrir a imagem: " + KelsaIdioma::FalhaDeArquivo(erro), k_Vermelho, 6);
    }
    Result<std::vector<std::uint8_t>> bytes = Files::readBytes(*caminho);
    // Done whether or not the read worked, as the bytes are in memory or lost by now. A failed
    // delete does not stop the import.
    if (EhCopiaDoSeletor(*caminho)) (void)Files::remove(*caminho);
    if (!bytes)
        return Avisar("Não deu para ler a imagem: " + KelsaIdioma::FalhaDeArquivo(bytes.error()), k_Vermelho, 6);

    std::string falha;
    const std::optional<std::string> arquivo = CustomizacaoDoPersonagem::GuardarTextura(*bytes, falha);
    if (!arquivo) {
        Avisar("Essa imagem não serve: " + falha + ".", k_Vermelho, 6);
        Som::Tocar("ui.erro");
        return;
    }
    // The picture is applied before its shape is looked at: a wrong shape brings a notice, never a
    // refusal.
    m_Editando.DefinirTextura(peca, *arquivo);
    int largura = 0, altura = 0;
    std::string fora;
    // Asks with no outfit, because m_Editando already names the new picture and could only be
    // compared with itself. If the sides cannot be read, the ordinary success notice is shown.
    if (KelsaVadarez::FormatoDoArquivo::Lados(*bytes, largura, altura))
        fora = ForaDoFormato(largura, altura, TexturaDoPersonagem::TexturaParaBaixar(nullptr, peca));
    if (!fora.empty())
        Avisar(fora, k_Aviso, 7);
    else
        Avisar("Textura aplicada. Toque em SALVAR para manter.", k_Verde, 5);
    Atualizar();
}

void TelaDoGuardaRoupa::TirarTextura(std::string peca) {
    // An empty name stands for no imported texture, which also makes LinhaDeTextura leave out the
    // ORIGINAL button. No file is deleted here.
    m_Editando.DefinirTextura(peca, "");
    Avisar("Textura original de volta. Toque em SALVAR para manter.", k_Apagado, 4);
    Atualizar();
}

} // namespace KelsaPersonagem
