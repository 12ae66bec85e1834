// The helmet tab's files: a picture as a new paint, deleting one, the built-in texture to paint over elsewhere, and
// helmet share files out and in. Every reply may come after the tab closed, and checks that first.
#include "game/menu/AbaDeCapacetes.h"

#include "engine/core/Text.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScrollView.h"
#include "game/boot/language/FalhaDeArquivo.h"
#include "game/character/outfit/ArquivoDeCapacete.h"
#include "game/character/outfit/PinturasDoCapacete.h"
#include "game/menu/showcase/PreviaDeCapacete.h"
#include "game/workshop/DownloadDeTextura.h"
#include "game/workshop/share/ArquivosDoAparelho.h"
#include "game/workshop/share/FormatoDoArquivo.h"

#include <filesystem>

namespace KelsaMenu {
namespace {

using KelsaPersonagem::AdesivosDoCapacete;
using KelsaPersonagem::ArquivoDeCapacete;
using KelsaPersonagem::ModeloDeCapacete;
using KelsaPersonagem::PacoteDeCapacete;
using KelsaPersonagem::PinturasDoCapacete;
using KelsaVadarez::ArquivosDoAparelho;

// Shared by the paint import and the helmet file import.
constexpr std::string_view k_NaoImporta = "IMPORTAR NÃO FUNCIONA NESTE APARELHO";

} // namespace

void AbaDeCapacetes::AoImportar() {
    const ModeloDeCapacete* modelo = ModeloVisto();
    // A second import cannot start until the first has replied.
    if (!modelo || m_Importando) return;
    if (!PinturasDoCapacete::PodeImportar()) return Avisar(k_NaoImporta, k_Laranja);
    // The reply compares this copied id with the helmet then in view, since the tab may have moved
    // on to another in the meantime.
    const std::string id = modelo->Id;
    m_Importando = true;
    const Ref<AbaDeCapacetes> eu(this);
    PinturasDoCapacete::Importar(id, [eu, id](std::optional<std::string> pintura, std::string erro, bool jaTinha) {
        if (!eu) return;
        // Lowered before any of the early returns below, or a failed or abandoned import would
        // block the next one.
        eu->m_Importando = false;
        if (!pintura) {
            // No paint and no error ends without a notice.
            if (!erro.empty()) eu->Avisar(text::upper(KelsaIdioma::FalhaDeArquivo(erro)), k_Laranja);
            return;
        }
        // Moved on to another helmet: the paint is stored, and waits in that helmet's strip.
        const ModeloDeCapacete* visto = eu->ModeloVisto();
        if (!eu->Aberta() || !visto || visto->Id != id) return;
        // The strip is rebuilt before the paint is shown, so that its tile exists for the
        // scrolling below.
        eu->MontarMiniaturas(visto);
        eu->VerPintura(*pintura);
        // Names the button the player will find: one wording for the helmet in use, another for
        // one still to be put on.
        const std::string_view toque = eu->EmUso(id) ? "APLICAR" : "USAR CAPACETE";
        if (!jaTinha) {
            eu->m_RolagemDasPinturas->setHorizontalFraction(1);
            return eu->Avisar("PINTURA IMPORTADA: TOQUE EM " + std::string(toque), k_Verde);
        }
        // The same picture again is the paint he already has: shown in its place, nothing added.
        for (const Miniatura& miniatura : eu->m_Miniaturas)
            if (miniatura.Pintura == *pintura) eu->m_RolagemDasPinturas->reveal(*miniatura.Moldura->uiRect());
        // Nothing is left to apply only if this helmet is in use, its stored paint is this very
        // one and no sticker change is waiting. Otherwise the notice points to the button.
        const bool nadaMuda =
            eu->EmUso(id) && Catalogo::PinturaDe(eu->m_Dono, id) == *pintura && !eu->m_AdesivosMudaram;
        eu->Avisar(nadaMuda ? std::string("ESSA PINTURA JÁ ESTÁ NO CAPACETE")
                            : "ESSA PINTURA JÁ ESTÁ NA LISTA: TOQUE EM " + std::string(toque),
                   k_Laranja);
    });
}

void AbaDeCapacetes::AoApagar() {
    const ModeloDeCapacete* modelo = ModeloVisto();
    // Only imported paints can be deleted; for any other the call does nothing.
    if (!modelo || !PinturasDoCapacete::EhImportada(m_PinturaVista)) return;
    // The preview lets go of the paint's texture before the paint is deleted. On failure
    // VerPintura puts the same paint back on view.
    if (m_Previa) m_Previa->Mostrar(modelo, nullptr);
    // Copied because m_PinturaVista is a member that can change under the calls that follow, while
    // the failure path still needs the old name.
    const std::string pintura = m_PinturaVista;
    if (!PinturasDoCapacete::Apagar(modelo->Id, pintura)) {
        VerPintura(pintura);
        return Avisar("NÃO DEU PARA APAGAR", k_Laranja);
    }
    MontarMiniaturas(modelo);
    // Goes back to the paint stored for this helmet. If that was the one just deleted, Existe
    // refuses it and an empty name is passed instead.
    const std::string guardada = Catalogo::PinturaDe(m_Dono, modelo->Id);
    VerPintura(PinturasDoCapacete::Existe(modelo, guardada) ? guardada : std::string());
    Avisar("PINTURA APAGADA", k_Laranja);
}

void AbaDeCapacetes::BaixarTextura() {
    const ModeloDeCapacete* modelo = ModeloVisto();
    if (!modelo) return;
    const Ref<AbaDeCapacetes> eu(this);
    // Offers the game's own paint at index 0, whichever paint is on view. On failure the text that
    // came with the reply is shown as it is.
    KelsaVadarez::DownloadDeTextura::Baixar(PinturasDoCapacete::Textura(*modelo, PinturasDoCapacete::DoJogo(0)),
                                            "Capacete_" + modelo->Id, [eu](bool ok, std::string texto) {
                                                if (!eu) return;
                                                if (ok)
                                                    eu->Avisar("TEXTURA PRONTA PARA SALVAR", k_Verde);
                                                else
                                                    eu->Avisar(texto, k_Laranja);
                                            });
}

void AbaDeCapacetes::AoExportar() {
    const ModeloDeCapacete* modelo = ModeloVisto();
    // Export and file import shut each other out, so a single exchange with the device is open at
    // a time.
    if (!modelo || m_Exportando || m_AbrindoArquivo) return;
    if (!ArquivosDoAparelho::Disponivel()) return Avisar("EXPORTAR NÃO FUNCIONA NESTE APARELHO", k_Laranja);
    // Leaving the editor first ends any gesture and settles a pending projection before the
    // stickers are packed.
    SairDosAdesivos();
    // What is on screen, applied or not.
    std::optional<PacoteDeCapacete> pacote = ArquivoDeCapacete::Montar(modelo, m_PinturaVista, m_Adesivos);
    if (!pacote) return;
    // A helmet without a name lends its id to both the file and the share title.
    const std::string nome = modelo->Nome.empty() ? modelo->Id : modelo->Nome;
    const std::string caminho =
        (std::filesystem::path(ArquivosDoAparelho::PastaTemporaria()) / ArquivoDeCapacete::NomeDoArquivo(nome))
            .string();
    std::string erro;
    // The file must be complete on disk before its path is handed over. A failure here needs no
    // clean-up of m_Exportando, which is raised only afterwards.
    if (!ArquivoDeCapacete::Gravar(*pacote, caminho, erro)) {
        Log::warning("[Capacete] o arquivo nao foi gravado: {}", erro);
        return Avisar("NÃO DEU PARA CRIAR O ARQUIVO", k_Laranja);
    }
    m_Exportando = true;
    Atualizar();
    const Ref<AbaDeCapacetes> eu(this);
    ArquivosDoAparelho::Compartilhar(caminho, "Capacete " + nome, [eu](bool ok, std::string) {
        if (!eu) return;
        eu->m_Exportando = false;
        if (!ok)
            eu->Avisar("NÃO DEU PARA COMPARTILHAR", k_Laranja);
        else if (ArquivosDoAparelho::SoGrava())
            eu->Avisar("ARQUIVO SALVO NA PASTA DOCUMENTOS", k_Verde);
        else
            eu->Avisar("ARQUIVO PRONTO. MANDE PARA QUEM QUISER.", k_Verde);
        eu->Atualizar();
    });
}

void AbaDeCapacetes::AoImportarArquivo() {
    if (m_AbrindoArquivo || m_Exportando) return;
    if (!ArquivosDoAparelho::Disponivel()) return Avisar(k_NaoImporta, k_Laranja);
    // Raised before Atualizar so that the refresh sees it; AoAbrirArquivo lowers it first thing,
    // on success and failure alike.
    m_AbrindoArquivo = true;
    Atualizar();
    const Ref<AbaDeCapacetes> eu(this);
    ArquivosDoAparelho::Abrir(
        [eu](std::optional<std::string> caminho, std::string erro) {
            if (eu) eu->AoAbrirArquivo(std::move(caminho), std::move(erro));
        },
        "Importar capacete", ArquivoDeCapacete::Extensao);
}

void AbaDeCapacetes::AoAbrirArquivo(std::optional<std::string> caminho, std::string erro) {
    m_AbrindoArquivo = false;
    if (!caminho) {
        // Why the picked file never came in: a pipe, a device, one too large, a device that would not read it.
        if (!erro.empty()) Avisar(text::upper(KelsaVadarez::FormatoDoArquivo::AvisoDoEscolhido(erro)), k_Laranja);
        // Without a path or an error the picker ends silently, but the controls still need
        // refreshing now that the flag is down.
        return Atualizar();
    }
    std::string motivo;
    std::optional<PacoteDeCapacete> pacote = ArquivoDeCapacete::Ler(*caminho, motivo);
    // The copy is removed as soon as it has been read and before the result is examined, so a
    // refused file does not stay behind either.
    ArquivosDoAparelho::ApagarCopia(*caminho);
    if (!pacote) {
        Log::warning("[Capacete] arquivo recusado: {}", motivo);
        // The reader's reason, as the workshop gives it: rubbish, damaged, too new or of no helmet.
        Avisar(text::upper(KelsaVadarez::FormatoDoArquivo::AvisoDoRecusado(motivo)), k_Laranja);
        return Atualizar();
    }
    // If the tab closed while the picker was open, the package is dropped and nothing changes.
    if (Aberta()) AplicarPacote(*pacote);
}

// Takes up a file that ArquivosDoAparelho has kept for this extension, if there is one. No one
// picked it just now, so a refusal goes to the log and not to a notice; the copy is removed either
// way.
void AbaDeCapacetes::AbrirGuardado() {
    const std::optional<std::string> caminho = ArquivosDoAparelho::Guardado(ArquivoDeCapacete::Extensao);
    if (!caminho) return;
    std::string motivo;
    std::optional<PacoteDeCapacete> pacote = ArquivoDeCapacete::Ler(*caminho, motivo);
    ArquivosDoAparelho::ApagarCopia(*caminho);
    if (!pacote) return Log::warning("[Capacete] arquivo guardado recusado: {}", motivo);
    AplicarPacote(*pacote);
}

void AbaDeCapacetes::AplicarPacote(PacoteDeCapacete& pacote) {
    const ModeloDeCapacete* modelo = m_Catalogo ? m_Catalogo->Achar(pacote.Dados.Capacete) : nullptr;
    // The helmet must be in the catalogue and have its mould. The test comes before anything is
    // touched, so a refusal leaves the tab's current helmet, paint and stickers alone.
    if (!modelo || !modelo->Molde) {
        Avisar(ArquivoDeCapacete::NaoExisteAqui(pacote), k_Laranja);
        return Atualizar();
    }
    // The editor has to be left before m_Adesivos is replaced, or its selection and pending
    // projection would refer to the old list.
    SairDosAdesivos();
    const std::string id = modelo->Id;
    bool pinturaDeFora = false;
    int adesivosDeFora = 0;
    // The helmet's stored paint goes in as well, and the two out values record whether the paint
    // and how many stickers had to be left out. SemOQue words the notice from them.
    const std::string pintura =
        ArquivoDeCapacete::PinturaDoPacote(pacote, *modelo, Catalogo::PinturaDe(m_Dono, id), &pinturaDeFora);
    ListaDeAdesivos adesivos = ArquivoDeCapacete::AdesivosDoPacote(pacote, &adesivosDeFora);

    // Called before the members are set, so that the package's paint and stickers are what stand
    // after the change of helmet. Nothing is saved here: they stay a proposal until the button is
    // pressed.
    Ver(id);
    m_PinturaVista = pintura;
    m_Adesivos = std::move(adesivos);
    // Both lists are compared in their written form, so separate sticker objects with the same
    // content count as unchanged.
    m_AdesivosMudaram =
        AdesivosDoCapacete::Json(m_Adesivos) != AdesivosDoCapacete::Json(AdesivosDoCapacete::Ler(m_Dono, id));
    if (m_Previa) m_Previa->Mostrar(modelo, PinturasDoCapacete::Textura(*modelo, pintura));
    MontarMiniaturas(modelo);
    CarregarDecalques();
    // What a broken picture kept out is said, and the rest still waits for the button; where nothing is left that
    // the helmet in use lacks, the button reads EM USO and the notice asks for no tap.
    const bool nadaMuda = EmUso(id) && Catalogo::PinturaDe(m_Dono, id) == pintura && !m_AdesivosMudaram;
    const std::string_view depois = nadaMuda    ? ": NADA MUDOU NO CAPACETE"
                                    : EmUso(id) ? ": TOQUE EM APLICAR"
                                                : ": TOQUE EM USAR CAPACETE";
    // A loss is reported ahead of the other outcomes, with the next step appended. Only a complete
    // import can reach the two plain notices.
    if (const std::string sem = ArquivoDeCapacete::SemOQue(pinturaDeFora, adesivosDeFora); !sem.empty())
        Avisar("IMPORTADO SEM " + sem + std::string(depois), k_Laranja);
    else if (nadaMuda)
        Avisar("O ARQUIVO NÃO MUDA NADA NO CAPACETE", k_Laranja);
    else
        Avisar(EmUso(id) ? "CAPACETE IMPORTADO: TOQUE EM APLICAR" : "CAPACETE IMPORTADO: TOQUE EM USAR CAPACETE",
               k_Verde);
    Atualizar();
}

} // namespace KelsaMenu
