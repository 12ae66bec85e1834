// Sending a vehicle's look in a share file and taking one in: the share block of both start pages, the bike's preview
// of what a file brings and its apply, which stores the file's pictures one a frame, and the car's direct apply.
#include "game/workshop/screen/PainelDaVadarez.h"

#include "engine/core/Text.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/scene/Routine.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiRect.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/tuning/ModuloZevova.h"
#include "game/boot/language/FalhaDeArquivo.h"
#include "game/boot/language/Idioma.h"
#include "game/boot/sound/Som.h"
#include "game/workshop/ImagensDaVadarez.h"
#include "game/workshop/TuningDoCarro.h"
#include "game/workshop/parts/PecasDaMoto.h"
#include "game/workshop/share/ArquivoDeCarro.h"
#include "game/workshop/share/ArquivoDeCustomizacao.h"
#include "game/workshop/share/ArquivosDoAparelho.h"

#include <chrono>

namespace KelsaVadarez {
namespace {

using KelsaZevova::ModuloZevova;

void Tocar(std::string_view som) {
    KelsaSom::Som::Tocar(som, KelsaSom::CategoriaDeSom::Interface, 1);
}

constexpr std::string_view k_IgualAASalva = "Customização aplicada: é igual à que está salva, nada para gravar.";

// On the real clock, because IgnorandoCliques compares the mark with Time::real(). Used when a
// picker or share sheet replies, so a tap meant for it does not land on the page behind.
float IgnorarAte() {
    return static_cast<float>(Time::real()) + 0.35f;
}

// The plural text carries its own leading space: 3 with " peças" gives "3 peças".
std::string Contagem(int n, std::string_view zero, std::string_view um, std::string_view varios) {
    if (n == 0) return std::string(zero);
    if (n == 1) return std::string(um);
    return std::to_string(n) + std::string(varios);
}

} // namespace

// From 1048576 bytes up it shows megabytes with one decimal, so 1572864 gives 1.5 MB. Below that
// it rounds to whole kilobytes, never under one: 300 bytes rounds to 0 and is shown as 1 KB.
std::string PainelDaVadarez::Tamanho(int64_t bytes) {
    if (bytes >= 1048576) return KelsaIdioma::Idioma::Decimal(fmt::format("{:.1f}", bytes / 1048576.0)) + " MB";
    return std::to_string(std::max(1, math::roundToInt(bytes / 1024.0))) + " KB";
}

// Turns the file's date into day/month/year, or gives an empty string for anything malformed, in
// which case the import page leaves the date out.
std::string PainelDaVadarez::Data(std::string_view data) {
    // Exactly "yyyy-MM-dd" and a real day.
    if (data.size() != 10 || data[4] != '-' || data[7] != '-') return {};
    // Every position but the two dashes must be a digit, which also keeps std::stoi below from
    // throwing.
    for (const std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (data[i] < '0' || data[i] > '9') return {};
    const int ano = std::stoi(std::string(data.substr(0, 4)));
    const int mes = std::stoi(std::string(data.substr(5, 2)));
    const int dia = std::stoi(std::string(data.substr(8, 2)));
    if (ano < 1 || mes < 1 || mes > 12 || dia < 1) return {};
    const std::chrono::year_month_day dataReal{std::chrono::year(ano), std::chrono::month(mes), std::chrono::day(dia)};
    // Catches days the month does not have, such as 30 February or 31 April, which pass the range
    // tests above.
    if (!dataReal.ok()) return {};
    return std::string(data.substr(8, 2)) + "/" + std::string(data.substr(5, 2)) + "/" + std::string(data.substr(0, 4));
}

// Goes through the car's file id, the same one an import is matched against, and the name lookup
// shared with the bikes. Empty when no car is open.
std::string PainelDaVadarez::NomeDoCarroAberto() const {
    if (!m_Tuning) return {};
    return NomeDaMoto(ArquivoDeCarro::IdDoCarro(m_Tuning->Nome()));
}

// Draws nothing where the device cannot exchange files. Both buttons are disabled while an export,
// a file pick or an apply is running, so these never overlap.
void PainelDaVadarez::BlocoDoCompartilhar() {
    if (!ArquivosDoAparelho::Disponivel() || !m_Moto) return;
    Titulo("Compartilhar");
    const Ref<GridLayout> grade = Grade(2, 64, 2);
    const bool livre = !m_AbrindoArquivo && !m_Aplicando;
    Botao(
        grade.get(), m_Exportando ? "EXPORTANDO..." : "EXPORTAR", false, !m_Exportando && livre,
        [this] { ExportarCustomizacao(); }, 25, &k_Destaque);
    Botao(
        grade.get(), m_AbrindoArquivo ? "ABRINDO..." : "IMPORTAR", false, !m_Exportando && livre,
        [this] { ImportarCustomizacao(); }, 25, &k_Destaque);
    Nota("Mande sua moto num arquivo ou use a de um amigo. Só vale para a " + NomeDaMoto(m_Moto.get()) + ".");
}

void PainelDaVadarez::BlocoDoCompartilharCarro() {
    if (!ArquivosDoAparelho::Disponivel() || !m_Tuning) return;
    Titulo("Compartilhar");
    const Ref<GridLayout> grade = Grade(2, 64, 2);
    // There is no m_Aplicando test as on the bike's block, because a car import is applied in one
    // go inside the picker's reply.
    const bool livre = !m_Exportando && !m_AbrindoArquivo;
    Botao(
        grade.get(), m_Exportando ? "EXPORTANDO..." : "EXPORTAR", false, livre, [this] { ExportarCarro(); }, 25,
        &k_Destaque);
    Botao(
        grade.get(), m_AbrindoArquivo ? "ABRINDO..." : "IMPORTAR", false, livre, [this] { ImportarCarro(); }, 25,
        &k_Destaque);
    Nota("Mande seu carro num arquivo, use o de um amigo ou publique a pintura para a turma. Só vale para o " +
             NomeDoCarroAberto() + ".",
         k_TextoApagado);
}

// Gathers the look, writes it to the temporary folder and hands that file to Compartilhar. Any
// failure before that ends with a notice and leaves m_Exportando untouched, so the buttons stay
// usable.
void PainelDaVadarez::ExportarCustomizacao() {
    if (m_Exportando || !m_Moto) return;
    const Ref<KelsaBikeIntegration::LqmBikeDriveSource> ponte = PonteDaMotoAberta();
    // Stays empty when the bike has no bridge; the rest of the look is exported all the same.
    std::optional<std::string> zevova = ponte ? ModuloZevova::AjusteParaExportar(ponte) : std::nullopt;
    const std::string nome = NomeDaMoto(m_Moto.get());
    std::optional<PacoteDeCustomizacao> pacote = ArquivoDeCustomizacao::Montar(m_Moto, nome, std::move(zevova));
    if (!pacote) {
        Avisar("A moto está original: nada para exportar.", k_Aviso, 3);
        Tocar("ui.erro");
        return;
    }
    const std::string caminho =
        Files::join(ArquivosDoAparelho::PastaTemporaria(), ArquivoDeCustomizacao::NomeDoArquivo(nome));
    std::string erro;
    if (!ArquivoDeCustomizacao::Gravar(*pacote, caminho, erro)) {
        Avisar("Não deu para criar o arquivo: " + KelsaIdioma::FalhaDeArquivo(erro), k_Aviso, 6);
        Tocar("ui.erro");
        return;
    }
    Compartilhar(caminho, "Customização " + nome, Tamanho(pacote->Tamanho));
}

// The car's version of ExportarCustomizacao, with no module settings to gather.
void PainelDaVadarez::ExportarCarro() {
    if (m_Exportando || !m_Tuning) return;
    const std::string nome = NomeDoCarroAberto();
    std::optional<PacoteDeCarro> pacote = ArquivoDeCarro::Montar(m_Tuning->Nome(), nome, &m_Tuning->Config);
    if (!pacote) {
        Avisar("O carro está original: nada para exportar.", k_Aviso, 3);
        Tocar("ui.erro");
        return;
    }
    const std::string caminho = Files::join(ArquivosDoAparelho::PastaTemporaria(), ArquivoDeCarro::NomeDoArquivo(nome));
    std::string erro;
    if (!ArquivoDeCarro::Gravar(*pacote, caminho, erro)) {
        Avisar("Não deu para criar o arquivo: " + KelsaIdioma::FalhaDeArquivo(erro), k_Aviso, 6);
        Tocar("ui.erro");
        return;
    }
    Compartilhar(caminho, "Customização " + nome, Tamanho(pacote->Tamanho));
}

void PainelDaVadarez::Compartilhar(const std::string& caminho, const std::string& titulo, const std::string& tamanho) {
    // Set before the call, because the reply may come inside it. Setting it afterwards would
    // overwrite the reply's false and leave the export buttons disabled.
    m_Exportando = true;
    const Ref<PainelDaVadarez> painel(this);
    const Ref<Behaviour> veiculo = Veiculo();
    // The reply can come much later, so it carries the vehicle that was open at the start and
    // checks that the panel still exists.
    ArquivosDoAparelho::Compartilhar(caminho, titulo, [painel, veiculo, tamanho](bool ok, std::string erro) {
        if (painel) painel->AoCompartilhar(veiculo, tamanho, ok, erro);
    });
    // A file gone missing is answered at once.
    if (m_Exportando) Avisar("Preparando o arquivo (" + tamanho + ")...", k_TextoApagado, 3);
}

void PainelDaVadarez::AoCompartilhar(const Ref<Behaviour>& veiculo, const std::string& tamanho, bool ok,
                                     const std::string& erro) {
    // Cleared ahead of the vehicle test: the export is over whichever vehicle is open now.
    m_Exportando = false;
    m_IgnorarCliquesAte = IgnorarAte();
    // A reply for a vehicle that is no longer the open one says nothing, as its notice would
    // appear on the wrong page.
    if (!m_Aberto || !veiculo || veiculo != Veiculo()) return;
    if (ok) {
        // Where the device only writes the file, the notice tells the player the folder to find it
        // in.
        if (ArquivosDoAparelho::SoGrava())
            Avisar("Salvo (" + tamanho + ") em Documentos/" + Device::current().facts.productName + "/Customizacoes.",
                   k_Verde, 6);
        else
            Avisar("Arquivo pronto (" + tamanho + "). Mande para quem quiser.", k_Verde, 5);
    } else {
        Avisar("Não deu para compartilhar: " + KelsaIdioma::FalhaDeArquivo(erro), k_Aviso, 6);
        Tocar("ui.erro");
    }
    Redesenhar(false);
}

// The bike open now travels with the request, so ReceberArquivo can tell whether it is still the
// one on show.
void PainelDaVadarez::ImportarCustomizacao() {
    if (m_AbrindoArquivo || !m_Moto) return;
    PedirArquivo("Escolha o arquivo da customização...", "Importar customização da moto",
                 ArquivoDeCustomizacao::Extensao,
                 [this, moto = m_Moto](const std::string& caminho, const std::string& erro) {
                     ReceberArquivo(moto, caminho, erro, false);
                 });
}

// Shared by the bike and car imports. The picked file arrives as a copy that someone must delete:
// this method does so if the panel is gone, otherwise the job passes to `receber`.
void PainelDaVadarez::PedirArquivo(const std::string& aviso, std::string_view titulo, std::string_view extensao,
                                   std::function<void(const std::string& caminho, const std::string& erro)> receber) {
    m_AbrindoArquivo = true;
    Avisar(aviso, k_TextoApagado, 3);
    const Ref<PainelDaVadarez> painel(this);
    ArquivosDoAparelho::Abrir(
        [painel, receber = std::move(receber)](std::optional<std::string> caminho, std::string erro) {
            if (!painel) {
                if (caminho) ArquivosDoAparelho::ApagarCopia(*caminho);
                return;
            }
            // Lowered before `receber` runs, because it redraws the page and the share buttons are
            // drawn from this flag.
            painel->m_AbrindoArquivo = false;
            painel->m_IgnorarCliquesAte = IgnorarAte();
            // A missing path is passed on as an empty string; with an empty error as well, it
            // means the player cancelled.
            receber(caminho.value_or(""), erro);
        },
        titulo, extensao);
}

// Checks a picked file and, if it fits the open bike, opens the preview page; nothing is applied
// to the bike here. `guardado` marks a copy kept from before the game was closed, which gets
// gentler treatment: it is not deleted merely because another bike is open.
void PainelDaVadarez::ReceberArquivo(Ref<PecasDaMoto> moto, const std::string& caminho, const std::string& erro,
                                     bool guardado) {
    if (!m_Aberto || !moto || moto != m_Moto) {
        // A kept copy stays on disk so it can be offered again later.
        if (!guardado && !caminho.empty()) ArquivosDoAparelho::ApagarCopia(caminho);
        return;
    }
    if (caminho.empty()) {
        // Cancelled by the player: the empty notice just takes away the "choose the file" one.
        if (erro.empty()) {
            Avisar("", k_TextoApagado, 3);
        } else {
            Avisar(FormatoDoArquivo::AvisoDoEscolhido(erro), k_Aviso, 6);
            Tocar("ui.erro");
        }
        Redesenhar(false);
        return;
    }
    std::string falha;
    std::optional<PacoteDeCustomizacao> pacote = ArquivoDeCustomizacao::Ler(caminho, falha);
    if (!pacote) {
        // Deleted even when it is a kept copy, or the same unreadable file would be offered again
        // and again.
        ArquivosDoAparelho::ApagarCopia(caminho);
        Avisar(FormatoDoArquivo::AvisoDoRecusado(falha), k_Aviso, 6);
        Tocar("ui.erro");
        Redesenhar(false);
        return;
    }
    const CustomizacaoDaMoto& dados = pacote->Dados;
    // Ids are compared without regard to case.
    if (text::lower(dados.Moto) != text::lower(moto->Id())) {
        const std::string nome = !dados.NomeDaMoto.empty() ? dados.NomeDaMoto : NomeDaMoto(dados.Moto);
        if (guardado) {
            // The kept file waits for its own bike, and the player is told about it only once per
            // file instead of at each offer.
            if (!ArquivosDoAparelho::JaAvisado(caminho)) {
                ArquivosDoAparelho::MarcarAvisado(caminho);
                Avisar("A customização que você escolheu antes de o jogo fechar é da " + nome +
                           ": abra a oficina com ela.",
                       k_Aviso, 8);
            }
            Redesenhar(false);
            return;
        }
        ArquivosDoAparelho::ApagarCopia(caminho);
        Avisar("Esta customização é da " + nome + ": só pode ser importada nela.", k_Aviso, 7);
        Tocar("ui.erro");
        Redesenhar(false);
        return;
    }
    // The contents now live in the package, so the copy is no longer needed; the preview and the
    // apply work from m_Importacao.
    ArquivosDoAparelho::ApagarCopia(caminho);
    m_Importacao = std::make_shared<PacoteDeCustomizacao>(std::move(*pacote));
    const CustomizacaoDaMoto& lido = m_Importacao->Dados;
    // Each switch starts on only if the file brings something of that kind. The module's settings
    // also need the module to be owned for this bike.
    m_ImportarPintura = lido.PecasPintadas() > 0;
    m_ImportarPecas = lido.PecasTrocadas() > 0;
    m_ImportarAdesivos = !lido.Adesivos.empty();
    m_ImportarZevova = lido.TemZevova() && ZevovaComprado();
    Tocar("ui.notificacao");
    Avisar("", k_TextoApagado, 3);
    Ir(Pagina::MotoImportar);
    if (guardado) Avisar("O celular fechou o jogo enquanto você escolhia: o arquivo ficou guardado.", k_Verde, 7);
}

// Offers a kept file only when nothing else is going on. The m_Importacao test keeps it from
// replacing a preview that is already open.
void PainelDaVadarez::OferecerGuardado() {
    if (!m_Moto || m_AbrindoArquivo || m_Aplicando || m_Importacao) return;
    if (const std::optional<std::string> caminho = ArquivosDoAparelho::Guardado(ArquivoDeCustomizacao::Extensao))
        ReceberArquivo(m_Moto, *caminho, "", true);
}

// Shows what the file brings with one switch per kind. The switches only change the m_Importar
// flags; AplicarImportacao reads them when the green button is tapped. While the apply runs
// everything is disabled, CANCELAR included.
void PainelDaVadarez::MotoImportar() {
    if (!m_Importacao) {
        Nota("Nenhum arquivo aberto.");
        return;
    }
    const CustomizacaoDaMoto& dados = m_Importacao->Dados;
    const std::string nome = !dados.NomeDaMoto.empty() ? dados.NomeDaMoto : NomeDaMoto(dados.Moto);
    const std::string data = Data(dados.Data);
    NotaAlta("Customização da " + nome + (data.empty() ? "" : ", feita em " + data) + ". Escolha o que aplicar:",
             k_Texto, 60);

    const bool livre = !m_Aplicando;
    const int pintadas = dados.PecasPintadas();
    const int trocadas = dados.PecasTrocadas();
    const int adesivos = static_cast<int>(dados.Adesivos.size());
    Escolha("PINTURA", Contagem(pintadas, "Tudo original", "1 peça", " peças"), m_ImportarPintura, livre,
            [this] { m_ImportarPintura = !m_ImportarPintura; });
    Escolha("PEÇAS", Contagem(trocadas, "Todas originais", "1 trocada", " trocadas"), m_ImportarPecas, livre,
            [this] { m_ImportarPecas = !m_ImportarPecas; });
    Escolha("ADESIVOS", Contagem(adesivos, "Nenhum", "1 adesivo", " adesivos"), m_ImportarAdesivos, livre,
            [this] { m_ImportarAdesivos = !m_ImportarAdesivos; });
    // Asked on each draw. Without the module the row is still shown, disabled, so the player
    // learns why those settings will not come along.
    const bool comprado = ZevovaComprado();
    if (dados.TemZevova()) {
        const std::string rotulo = "AJUSTE DO " + text::upper(ModuloZevova::NomeDeExibicao);
        if (comprado)
            Escolha(rotulo, "Corte, pops, mapa", m_ImportarZevova, livre,
                    [this] { m_ImportarZevova = !m_ImportarZevova; });
        else
            Escolha(rotulo, "Compre o módulo", false, false, [] {});
    }
    Espaco(8);
    // At least one choice must have an effect. The module's switch counts only if the file has the
    // settings and the module is owned, since the flag alone does not prove either.
    const bool algo = m_ImportarPintura || m_ImportarPecas || m_ImportarAdesivos ||
                      (m_ImportarZevova && dados.TemZevova() && comprado);
    Botao(
        m_Conteudo.get(), m_Aplicando ? "APLICANDO..." : "APLICAR NA MOTO", false, livre && algo,
        [this] { AplicarImportacao(); }, 27, &k_Verde, 64);
    Botao(
        m_Conteudo.get(), "CANCELAR", false, livre,
        [this] {
            // Dropping the package is all that cancelling takes, as nothing has been stored or
            // applied yet.
            m_Importacao.reset();
            Ir(Pagina::MotoPrincipal);
        },
        23, &k_Botao, 52);
    if (m_ImportarAdesivos && adesivos > 0) Nota("Os adesivos do arquivo substituem os desta moto.");
}

// A normal button dressed up as a checkbox row: its own label moves left to make room for the box,
// and the value goes on the right.
void PainelDaVadarez::Escolha(std::string_view rotulo, std::string_view valor, bool ligado, bool habilitado,
                              Acao acao) {
    const Ref<SceneObject> botao =
        Botao(m_Conteudo.get(), rotulo, ligado, habilitado, std::move(acao), 25, &k_Botao, 62);
    if (!botao) return;
    // Done before the value label is added, so the search can only find the button's own label.
    // The insets leave 62 on the left for the box and 170 on the right.
    if (const Ref<Label> texto = botao->getInChildren<Label>(Inactive::Include)) {
        texto->setAlign(TextAlign::Left);
        Encaixar(texto->uiRect(), {0, 0}, {1, 1}, {62, 0}, {-170, 0});
    }
    const Ref<UiRect> caixa = Retangulo("Caixa", botao.get());
    // Anchored to the middle of the left edge, which makes a box of 30 by 30; the mark inside is
    // inset by 4 on each side, so 22 by 22.
    Encaixar(caixa, {0, 0.5f}, {0, 0.5f}, {17, -15}, {47, 15});
    const Ref<Picture> fundo = caixa->object()->add<Picture>();
    fundo->setColor(habilitado ? Color::white() : k_TextoApagado);
    // The box and its mark must not take touches, or a tap on them would not reach the button.
    fundo->setTouchable(false);
    const Ref<UiRect> marca = Retangulo("Marca", caixa.get());
    Encaixar(marca, {0, 0}, {1, 1}, {4, 4}, {-4, -4});
    const Ref<Picture> miolo = marca->object()->add<Picture>();
    // When off, the mark is painted in the panel's background colour, which leaves the box looking
    // hollow.
    miolo->setColor(ligado ? k_Verde : k_Fundo);
    miolo->setTouchable(false);
    const Ref<Label> texto =
        Texto("Valor", botao.get(), valor, 21, habilitado ? k_Texto : k_TextoApagado, TextAlign::Right);
    texto->setOverflow(TextOverflow::Ellipsis);
    Encaixar(texto->uiRect(), {0.5f, 0}, {1, 1}, {0, 0}, {-16, 0});
}

// Starts the routine with the choices as they are now. The module's ownership is checked again
// here, and m_Aplicando goes up first because the routine is what takes it down.
void PainelDaVadarez::AplicarImportacao() {
    if (m_Aplicando || !m_Importacao || !m_Moto) return;
    const bool zevova = m_ImportarZevova && m_Importacao->Dados.TemZevova() && ZevovaComprado();
    m_Aplicando = true;
    m_Aplicacao =
        startRoutine(Aplicar(m_Importacao, m_Moto, m_ImportarPintura, m_ImportarPecas, m_ImportarAdesivos, zevova));
}

// Stores the chosen pictures one a frame, swaps the file's picture ids for the stored ones,
// returns to the main page, then applies the look and the module's settings. The arguments are
// taken by value because they must outlive each wait, and the shared pointer keeps the package
// alive after m_Importacao is reset.
Routine PainelDaVadarez::Aplicar(std::shared_ptr<PacoteDeCustomizacao> pacote, Ref<PecasDaMoto> moto, bool pintura,
                                 bool pecas, bool adesivos, bool zevova) {
    // Only the pictures the chosen kinds need, so switching paint and stickers off avoids storing
    // images for nothing.
    const std::vector<std::string> usadas = ArquivoDeCustomizacao::ImagensUsadas(*pacote, pintura, adesivos);
    std::map<std::string, std::string> ids;
    const int total = static_cast<int>(usadas.size());
    for (int i = 0; i < total; i++) {
        // Set before the wait, so the count is on screen while the picture is being stored.
        Avisar("Guardando as imagens: " + std::to_string(i + 1) + " de " + std::to_string(total) + "...",
               k_TextoApagado, 30);
        co_await nextFrame();
        // Repeated after the waits, because the panel may have closed or another bike may have
        // been opened meanwhile. Leaving early must also lower m_Aplicando, or the buttons would
        // stay disabled.
        if (!m_Aberto || !moto || moto != m_Moto) {
            m_Aplicacao = {};
            m_Aplicando = false;
            co_return;
        }
        const ImagensDoPacote::Bytes* bytes = pacote->Imagens.Achar(usadas[i]);
        std::string erro;
        // The store decodes a picture before it gives it an id, so a refusal here is a picture that would not show.
        std::optional<std::string> guardada =
            bytes ? ImagensDaVadarez::GuardarBytes(*bytes, erro, "", true) : std::nullopt;
        // A refused picture does not stop the import. It just gets no entry in `ids`, which is how
        // TrocarImagens knows it is missing.
        if (guardada && !guardada->empty())
            ids[usadas[i]] = *guardada;
        else
            Log::warning("[Vadarez] imagem do arquivo recusada: {}", bytes ? erro : "sem os bytes");
    }
    co_await nextFrame();
    if (!m_Aberto || !moto || moto != m_Moto) {
        m_Aplicacao = {};
        m_Aplicando = false;
        co_return;
    }
    // A picture the reader already set aside, as one that did not store, is counted and told.
    const ArquivoDeCustomizacao::DeFora deFora =
        ArquivoDeCustomizacao::TrocarImagens(pacote->Dados, ids, pintura, adesivos);
    const int falhas = deFora.Imagens;
    // Lowered before the page changes, so the share buttons on the main page are drawn enabled.
    // The reset of m_Importacao then keeps a second apply from starting on the same file.
    m_Aplicando = false;
    m_Importacao.reset();
    m_IgnorarCliquesAte = IgnorarAte();
    Ir(Pagina::MotoPrincipal);

    // The main page shows before the heavy re-application.
    co_await nextFrame();
    co_await nextFrame();
    // m_Aplicando is already down by now, so only the handle needs clearing.
    if (!m_Aberto || !moto || moto != m_Moto) {
        m_Aplicacao = {};
        co_return;
    }
    // Skipped when only the module's settings were chosen, so the look is left alone. The bike's
    // current configuration goes in too, as the base for ParaAplicar.
    if (pintura || pecas || adesivos) {
        const ConfiguracaoDaMoto importada = ArquivoDeCustomizacao::ParaAplicar(pacote->Dados, deFora, moto->Config());
        moto->AplicarImportado(&importada, pintura, pecas, adesivos);
    }
    std::string erroDoModulo;
    // A failure here does not undo the look applied above; the reason is kept and told at the end.
    if (zevova) {
        const Ref<KelsaBikeIntegration::LqmBikeDriveSource> ponte = PonteDaMotoAberta();
        if (!ponte)
            erroDoModulo = "moto sem módulo";
        else if (std::string erro; !ModuloZevova::ImportarAjuste(ponte, pacote->Dados.Zevova, erro))
            erroDoModulo = erro.empty() ? "moto sem módulo" : erro;
    }
    m_Aplicacao = {};
    Tocar("ui.notificacao");
    Redesenhar(false);
    // A file the same as the saved look leaves nothing to save, and the footer then shows no SALVAR to tap.
    const bool mudou = Pendente();
    // Only one notice is shown, by priority: a module error hides the count of pictures left out.
    // With no failure and no look chosen, only the module's settings can have been applied, since
    // the button needs at least one choice.
    if (!erroDoModulo.empty())
        Avisar("Aplicado, menos o ajuste do módulo: " + erroDoModulo, k_Aviso, 6);
    else if (falhas == 0 && (pintura || pecas || adesivos))
        Avisar(mudou ? "Customização aplicada! Toque em SALVAR para gravar." : k_IgualAASalva, k_Verde, 6);
    else if (falhas == 0)
        Avisar("Ajuste do módulo aplicado.", k_Verde, 5);
    else
        AvisarDeFora(falhas, mudou);
}

// Expects at least one picture; both callers come here only with a count above zero. The SALVAR
// hint appears only when there is a difference to save.
void PainelDaVadarez::AvisarDeFora(int imagens, bool mudou) {
    if (mudou)
        Avisar(imagens == 1
                   ? "Aplicado. 1 imagem não abriu. Toque em SALVAR para gravar."
                   : "Aplicado. " + std::to_string(imagens) + " imagens não abriram. Toque em SALVAR para gravar.",
               k_Aviso, 6);
    else
        Avisar(imagens == 1
                   ? "Aplicado. 1 imagem não abriu. Nada mudou do que está salvo."
                   : "Aplicado. " + std::to_string(imagens) + " imagens não abriram. Nada mudou do que está salvo.",
               k_Aviso, 6);
}

// Like the bike's import, but with no kept-file case, so every copy is deleted once it has been
// handled.
void PainelDaVadarez::ImportarCarro() {
    if (m_AbrindoArquivo || !m_Tuning) return;
    PedirArquivo("Escolha o arquivo do carro...", "Importar customização do carro", ArquivoDeCarro::Extensao,
                 [this, carro = m_Tuning](const std::string& caminho, const std::string& erro) {
                     ReceberArquivoDeCarro(carro, caminho, erro);
                 });
}

// Unlike the bike's, this has no preview: a file that passes the checks is applied at once and
// whole. Each refusal returns before the car's configuration is touched.
void PainelDaVadarez::ReceberArquivoDeCarro(Ref<TuningDoCarro> carro, const std::string& caminho,
                                            const std::string& erro) {
    if (!m_Aberto || !carro || carro != m_Tuning) {
        if (!caminho.empty()) ArquivosDoAparelho::ApagarCopia(caminho);
        return;
    }
    if (caminho.empty()) {
        if (erro.empty()) {
            Avisar("", k_TextoApagado, 3);
        } else {
            Avisar(FormatoDoArquivo::AvisoDoEscolhido(erro), k_Aviso, 6);
            Tocar("ui.erro");
        }
        Redesenhar(false);
        return;
    }
    std::string falha;
    std::optional<PacoteDeCarro> pacote = ArquivoDeCarro::Ler(caminho, falha);
    // Deleted straight after reading, whether or not the file was accepted, so the exits below
    // need not think about it.
    ArquivosDoAparelho::ApagarCopia(caminho);
    if (!pacote) {
        Avisar(FormatoDoArquivo::AvisoDoRecusado(falha), k_Aviso, 6);
        Tocar("ui.erro");
        Redesenhar(false);
        return;
    }
    const CustomizacaoDoCarro& dados = pacote->Dados;
    // The file's id is compared, without regard to case, with the one made from the car's name.
    if (text::lower(dados.Carro) != text::lower(ArquivoDeCarro::IdDoCarro(carro->Nome()))) {
        const std::string nome = !dados.NomeDoCarro.empty() ? dados.NomeDoCarro : NomeDaMoto(dados.Carro);
        Avisar("Esta customização é do " + nome + ": só pode ser importada nele.", k_Aviso, 7);
        Tocar("ui.erro");
        Redesenhar(false);
        return;
    }
    std::string erroDoGuardar;
    int deFora = 0;
    // Stores the file's pictures and returns the configuration to use. A filled error text means
    // nothing is taken; pictures merely left out are counted in `deFora` and the import goes on.
    ConfiguracaoDoCarro config = ArquivoDeCarro::Guardar(*pacote, erroDoGuardar, &deFora);
    if (!erroDoGuardar.empty()) {
        Avisar("Esse arquivo não entrou: " + erroDoGuardar + ".", k_Aviso, 6);
        Redesenhar(false);
        return;
    }
    // Copied field by field into the car's own configuration. A field missing from this list keeps
    // the car's value, so a new setting has to be added here to be imported.
    ConfiguracaoDoCarro& destino = carro->Config;
    destino.Versao = config.Versao;
    destino.Rodas = config.Rodas;
    destino.Pintar = config.Pintar;
    destino.Cor = config.Cor;
    destino.Acabamento = config.Acabamento;
    destino.Altura = config.Altura;
    destino.CambagemFrente = config.CambagemFrente;
    destino.CambagemTras = config.CambagemTras;
    destino.Som = config.Som;
    destino.Adesivos = config.Adesivos;
    carro->AplicarTudo();
    Tocar("ui.notificacao");
    // Pendente is asked only after the copy, so it judges the imported look and not the earlier
    // one.
    if (deFora > 0)
        AvisarDeFora(deFora, Pendente());
    else
        Avisar(Pendente() ? "Customização aplicada no carro. Toque em SALVAR para manter." : k_IgualAASalva, k_Verde,
               6);
    Redesenhar(false);
}

// Puts the share state back to idle. A stopped routine never reaches its own clean-up, so the
// flags and the package are cleared here. A picker or share sheet still open cannot be called
// back; its late reply is sorted out by the vehicle checks in the receiving methods.
void PainelDaVadarez::FecharCompartilhar() {
    if (m_Aplicacao) m_Aplicacao.stop();
    m_Aplicacao = {};
    m_Importacao.reset();
    m_Exportando = false;
    m_AbrindoArquivo = false;
    m_Aplicando = false;
}

} // namespace KelsaVadarez
