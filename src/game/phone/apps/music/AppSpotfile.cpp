/*
 * Finds the stereo of the car being driven, or the nearest one when the player is on foot, shows
 * what it plays and passes presses and settings on. Atualizar looks the stereo up anew, and the
 * button handlers act on the one it left in m_Som. The list holds either the game's radio or the
 * player's library, and its rows are rewritten when marked dirty or when a hash of the contents
 * changes. Loads, imports and links end in callbacks that then play the track or change the
 * screen.
 */
#include "game/phone/apps/music/AppSpotfile.h"

#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "game/boot/language/FalhaDeArquivo.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/character/JogadorAtivo.h"
#include "game/phone/Celular.h"
#include "game/phone/apps/Numeros.h"
#include "game/phone/apps/music/EstiloDoSpotfile.h"
#include "game/phone/shell/PecasDoMolejo.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/workshop/TuningDoCarro.h"
#include "game/workshop/Vadarez.h"
#include "game/workshop/stereo/AjusteDoSom.h"
#include "game/workshop/stereo/BibliotecaDeMusicas.h"
#include "game/workshop/stereo/GraveDaCaixa.h"
#include "game/workshop/stereo/SeletorDeAudio.h"
#include "game/workshop/stereo/SomAutomotivo.h"

#include <filesystem>

namespace KelsaCelular {
namespace {

using namespace EstiloDoSpotfile;
using namespace KelsaSomAutomotivo;
using namespace PecasDoMolejo;
using Faixa = BibliotecaDeMusicas::Faixa;

// How near a car's stereo must be for a player on foot to control it.
constexpr float k_RaioAPe = 15;
// A clip no longer than this shows no total time and an empty bar, which also keeps a zero length
// out of the division.
constexpr float k_MenorDuracao = 0.5f;
constexpr float k_FrequenciaDoGrave = 80;

// Returns null when no car is being driven. A car without a drive bridge among its children counts
// as driven; one with a bridge counts when the bridge says so.
Ref<SceneObject> CarroDirigido() {
    const Ref<Vekt_SceneManager> gerente = Vekt_SceneManager::Existing();
    const Ref<Vekt_CarController> carro = gerente ? gerente->activePlayerVehicle : nullptr;
    if (!carro) return nullptr;
    const auto ponte = carro->getInChildren<KelsaCarIntegration::VektDriveSource>();
    return !ponte || ponte->Dirigindo() ? carro->object() : nullptr;
}

// A driven car is asked for its own stereo and the search ends there, so a louder neighbour is
// never picked up from the driver's seat.
Ref<SomAutomotivo> AcharOSom(const Ref<SceneObject>& carro) {
    if (carro) return SomAutomotivo::DoVeiculo(carro);
    const Ref<Transform> jogador = KelsaPersonagem::JogadorAtivo::Raiz();
    return jogador ? SomAutomotivo::MaisPerto(jogador->position(), k_RaioAPe) : nullptr;
}

/// A flat filter, through which the bass and treble sliders act.
void GarantirEqualizador(SomAutomotivo& som) {
    using KelsaVadarez::GraveDaCaixa;
    // Runs at each refresh, so the filter is added just when the stereo lacks one.
    if (!som.get<GraveDaCaixa>()) som.add<GraveDaCaixa>()->Configurar(0, k_FrequenciaDoGrave, 0, 0);
}

std::string NomeDe(const Asset<SoundClip>& clipe) {
    return clipe ? text::replace(clipe->name(), "_", " ") : "-";
}

// The order is the precedence: loading hides an earlier error, and an error hides the link mark. A
// link whose clip is loaded has no mark.
const char* Marca(const Faixa& faixa) {
    if (faixa.Carregando) return "  (abrindo...)";
    if (!faixa.Erro.empty()) return "  (erro)";
    return faixa.EhLink() && !faixa.Clipe ? "  (link)" : "";
}

// Rows keep their index for life while the library can shrink, so the index is checked against the
// present size and null is returned outside it.
std::shared_ptr<Faixa> FaixaEm(int indice) {
    const auto& faixas = BibliotecaDeMusicas::Faixas();
    return indice >= 0 && indice < std::ssize(faixas) ? faixas[indice] : nullptr;
}

// Packs each track's flags into three bits: clip 1, loading 2, error 4. One loaded track gives h =
// 1 * 31 + 1 = 32, and the result is 1 + 32 * 31 = 993. Names do not enter it.
uint32_t Assinatura(const std::vector<std::shared_ptr<Faixa>>& faixas) {
    uint32_t h = 1; // Wraps, as a hash does.
    for (const auto& faixa : faixas)
        h = h * 31 + uint32_t(bool(faixa->Clipe)) + 2 * uint32_t(faixa->Carregando) +
            4 * uint32_t(!faixa->Erro.empty());
    return uint32_t(faixas.size()) + h * 31;
}

void PintarAba(const Button& aba, bool escolhida) {
    Cor(aba.get<Picture>(), escolhida ? k_Verde : k_Apagado);
    // BotaoComTexto gives its label this name, and the two must stay the same.
    Cor(Filho<Label>(&aba, "Texto"), escolhida ? k_Fundo : k_TextoFraco);
}

} // namespace

void AppSpotfile::Instalar() {
    const Ref<Celular> celular = CelularSem<AppSpotfile>();
    if (!celular) return;
    const Ref<AppSpotfile> app = NovoApp<AppSpotfile>(*celular, "App Spotfile", "Spotfile", k_Fundo);
    // Built before it is registered, since AoAbrir uses the widgets without testing them.
    app->Montar(celular);
    celular->RegistrarApp(app, k_Verde, Desenhos::Nota());
}

// Negative and non-finite times show as 0:00. For 125.7 the whole seconds are 125, so 125 / 60 = 2
// and 125 % 60 = 5 give 2:05.
std::string AppSpotfile::Relogio(float segundos) {
    const int inteiros = std::isfinite(segundos) ? std::max(0, math::floorToInt(segundos)) : 0;
    return text::format("{0}:{1:00}", inteiros / 60, inteiros % 60);
}

// The sign is chosen after rounding: 0.4 becomes 0 and gets no plus, while a negative number
// brings its own minus.
std::string AppSpotfile::Db(float db) {
    const int inteiro = math::roundToInt(db);
    return (inteiro > 0 ? "+" : "") + std::to_string(inteiro) + " dB";
}

void AppSpotfile::AoHospedar() {
    // A change in the library just marks the list; the rows are rewritten at the next Atualizar.
    BibliotecaDeMusicas::AoMudar.add(this, &AppSpotfile::MarcarLista);
}

void AppSpotfile::AoAbrir() {
    Ligar(m_JanelaDoLink, false);
    // Set silently because a change event would run AoMudarSlider, which stores all three sliders,
    // including those that do not yet hold their saved values.
    m_Volume->setValueSilently(AjusteDoSom::Volume());
    m_Grave->setValueSilently(AjusteDoSom::Grave());
    m_Agudo->setValueSilently(AjusteDoSom::Agudo());
    EscreverAjustes();
    MarcarLista();
    BibliotecaDeMusicas::Prontas(); // Starts loading his tracks.
    Atualizar();
    m_Rolagem->setVerticalFraction(1);
}

void AppSpotfile::AoFechar() {
    // Keeps what the sliders and tabs set while the app was open.
    AjusteDoSom::Salvar();
}

void AppSpotfile::Atualizar() {
    const Ref<SceneObject> carro = CarroDirigido();
    m_Som = AcharOSom(carro);
    if (m_Som) GarantirEqualizador(*m_Som);
    const Asset<SoundClip> clipe = m_Som ? m_Som->FaixaNoRadio() : nullptr;
    EscreverTocando(clipe, bool(carro));
    PintarAba(*m_AbaRadio, !AjusteDoSom::MinhasMusicas());
    PintarAba(*m_AbaMinhas, AjusteDoSom::MinhasMusicas());
    Ligar(m_BotaoArquivo, SeletorDeAudio::Disponivel());
    EscreverLista(clipe);
}

void AppSpotfile::EscreverTocando(const Asset<SoundClip>& clipe, bool dirigindo) {
    const bool ligado = m_Som && m_Som->Ligado();
    const std::string onde = dirigindo ? "Som do seu carro" : "Som do carro aqui perto";
    Escrever(m_Situacao,
             m_Som ? onde + (ligado ? "  -  LIGADO" : "  -  DESLIGADO") : "Entre num carro com som para tocar");
    // A stereo with no clip reads "Nada tocando"; no stereo at all gives the dash from NomeDe.
    Escrever(m_NomeDaFaixa, m_Som && !clipe ? "Nada tocando" : NomeDe(clipe));
    Escrever(m_Origem, AjusteDoSom::MinhasMusicas() ? "MINHAS MÚSICAS" : "RÁDIO DO JOGO");

    // A clip implies a stereo, because Atualizar takes the clip from it. A caller that passes a
    // clip without m_Som would break this line.
    const float agora = clipe ? m_Som->TempoDaFaixa() : 0;
    const bool temDuracao = clipe && clipe->length() > k_MenorDuracao;
    Escrever(m_TempoAgora, Relogio(agora));
    Escrever(m_TempoTotal, temDuracao ? Relogio(clipe->length()) : "--:--");
    // The fill's right anchor is the share already played: 30 seconds into a clip of 120 puts it
    // at 0.25.
    m_Progresso->uiRect()->setAnchors({0, 0}, {temDuracao ? math::clamp01(agora / clipe->length()) : 0, 1});
    m_IconeDoPlay->setSprite(ligado && m_Som->FaixaAtual() ? Desenhos::Pausa() : Desenhos::Play());
}

uint32_t AppSpotfile::LerORadio() {
    m_Radio.clear();
    if (m_Som) {
        // With a stereo the tab shows that stereo's own list; without one it shows the default
        // list, less its empty entries.
        m_Radio = m_Som->Lista();
    } else if (const auto padrao = MusicasDoSomAutomotivo::Padrao()) {
        for (const Asset<SoundClip>& clipe : padrao->Musicas)
            if (clipe) m_Radio.push_back(clipe);
    }
    // The seed differs from the one in Assinatura, so an empty radio gives 62 and an empty library
    // 31, and a change between the two is still noticed.
    uint32_t h = 2; // Wraps, as a hash does.
    // Hashes addresses, so the same clips in another order count as a new list.
    for (const Asset<SoundClip>& clipe : m_Radio) h = h * 31 + uint32_t(reinterpret_cast<uintptr_t>(clipe.get()));
    return uint32_t(m_Radio.size()) + h * 31;
}

// Works in two passes: texts and visibility when the contents changed, then colours when the rows
// were rewritten or another clip is playing. If neither happened, it returns without touching a
// row.
void AppSpotfile::EscreverLista(const Asset<SoundClip>& tocando) {
    const bool minhas = AjusteDoSom::MinhasMusicas();
    // Gives the reference below something empty to bind to on the radio tab.
    static const std::vector<std::shared_ptr<Faixa>> nenhuma;
    const auto& faixas = minhas ? BibliotecaDeMusicas::Faixas() : nenhuma;
    const uint32_t assinatura = minhas ? Assinatura(faixas) : LerORadio();
    const size_t n = minhas ? faixas.size() : m_Radio.size();
    // The exchange stands first so that it runs each time. Behind the comparison, a changed
    // signature would skip it and leave the flag set for a needless second rebuild.
    const bool refazer = std::exchange(m_ListaSuja, false) || assinatura != m_AssinaturaDaLista;
    if (refazer) {
        m_AssinaturaDaLista = assinatura;
        while (m_Linhas.size() < n) m_Linhas.push_back(NovaLinha(int(m_Linhas.size())));
        // Goes over the whole pool, not just the first n, so that rows left from a longer list are
        // hidden.
        for (size_t i = 0; i < m_Linhas.size(); ++i) {
            const Linha& linha = m_Linhas[i];
            Ligar(linha.Fundo, i < n);
            if (i >= n) continue;
            Ligar(linha.Remover, minhas);
            linha.Nome->uiRect()->setWidth(minhas ? k_LarguraAoLadoDoRemover : k_LarguraDoNome);
            Escrever(linha.Nome, minhas ? faixas[i]->Nome + Marca(*faixas[i]) : NomeDe(m_Radio[i]));
        }
        // The scroll range follows the rows in use: three tracks make 3 * 58 = 174.
        m_Rolagem->content()->setHeight(float(n) * k_AlturaDaLinha);
        Ligar(m_ListaVazia, n == 0);
        Escrever(m_ListaVazia, minhas ? text::format("Nenhuma música ainda.\nToque em + ARQUIVO para trazer do celular "
                                                     "ou do PC ({0}), ou em + LINK.",
                                                     BibliotecaDeMusicas::FormatosAceitos)
                                      : "O rádio do jogo está sem músicas.");
    }
    // Fresh rows may still wear the colours of what played before.
    if (!refazer && tocando == m_FaixaMostrada) return;
    m_FaixaMostrada = tocando;
    for (size_t i = 0; i < n; ++i) {
        const Asset<SoundClip>& clipe = minhas ? faixas[i]->Clipe : m_Radio[i];
        // Without the null test, silence would light up each library track that is not loaded,
        // since its clip is null too.
        const bool toca = tocando && tocando == clipe;
        Cor(m_Linhas[i].Nome, toca ? k_Verde : k_Texto);
        Cor(m_Linhas[i].Fundo, toca ? k_CartaoTocando : k_CartaoClaro);
    }
}

// One handler serves all three sliders, so it ignores the value it is given and stores all of
// them.
void AppSpotfile::AoMudarSlider(float) {
    AjusteDoSom::SetVolume(m_Volume->value());
    AjusteDoSom::SetGrave(m_Grave->value());
    AjusteDoSom::SetAgudo(m_Agudo->value());
    EscreverAjustes();
}

void AppSpotfile::EscreverAjustes() {
    Escrever(m_ValorVolume, Numeros::Porcento(m_Volume->value()));
    Escrever(m_ValorGrave, Db(m_Grave->value()));
    Escrever(m_ValorAgudo, Db(m_Agudo->value()));
}

void AppSpotfile::TocarOuPausar() {
    if (!m_Som) return AvisarNoCelular("Entre num carro com som");
    // A stereo fitted in the workshop is switched there, so that the car remembers it.
    const auto tuning = m_Som->Veiculo() ? m_Som->Veiculo()->get<KelsaVadarez::TuningDoCarro>() : nullptr;
    // The workshop's record must hold this very stereo; otherwise the stereo is switched directly.
    if (tuning && tuning->m_Som && tuning->m_Som->m_Som == m_Som)
        KelsaVadarez::Vadarez::AlternarSom(tuning);
    else
        m_Som->Alternar();
    // Shows the new state at once instead of at the next refresh.
    Atualizar();
}

void AppSpotfile::Pular(int passo) {
    if (!m_Som) return AvisarNoCelular("Entre num carro com som");
    // Moves by one track whatever the size of the step; zero goes back, like a negative step.
    passo < 1 ? m_Som->Anterior() : m_Som->Proxima();
}

void AppSpotfile::EscolherAba(bool minhas) {
    // A press on the tab that is already open must not restart the music.
    if (minhas == AjusteDoSom::MinhasMusicas()) return;
    // Set before the restart, so the new choice is in place when the stereo begins its list again.
    AjusteDoSom::SetMinhasMusicas(minhas);
    if (m_Som) m_Som->RecomecarALista();
    MarcarLista();
    m_Rolagem->setVerticalFraction(1);
    Atualizar();
}

void AppSpotfile::TocarLinha(int indice) {
    if (!m_Som) return AvisarNoCelular("Entre num carro com som para tocar");
    if (!AjusteDoSom::MinhasMusicas()) {
        // Looks the row up in the list as last shown, which is what the player pressed.
        if (indice >= 0 && indice < std::ssize(m_Radio)) m_Som->TocarFaixa(m_Radio[indice]);
        return;
    }
    const std::shared_ptr<Faixa> faixa = FaixaEm(indice);
    if (!faixa) return;
    // A loaded track plays at once; the rest of the method deals with tracks that must be opened
    // first.
    if (faixa->Clipe) {
        m_Som->TocarFaixa(faixa->Clipe);
        return;
    }
    AvisarNoCelular(faixa->EhLink() && !faixa->Carregando ? "Carregando o link..." : "Abrindo a música...");
    // A load under way is not started twice; the press just shows the notice.
    if (faixa->Carregando) return;
    // Holds the stereo of the moment of the press, so the track plays there even if m_Som has
    // changed by the time it is loaded. Phone and stereo are tested because the answer can come
    // later.
    const auto aoCarregar = [celular = m_Celular, som = m_Som, faixa](const std::string& erro) {
        if (!erro.empty() && celular) celular->Avisar("Não tocou: " + erro);
        if (erro.empty() && som) som->TocarFaixa(faixa->Clipe);
    };
    BibliotecaDeMusicas::Carregar(faixa, aoCarregar);
}

void AppSpotfile::RemoverLinha(int indice) {
    const std::shared_ptr<Faixa> faixa = FaixaEm(indice);
    if (!faixa || !AjusteDoSom::MinhasMusicas()) return;
    // Noted before the removal, so the answer does not depend on what Remover does to the track.
    const bool estavaNoRadio = m_Som && faixa->Clipe && faixa->Clipe == m_Som->FaixaNoRadio();
    BibliotecaDeMusicas::Remover(faixa);
    if (estavaNoRadio && m_Som) m_Som->RecomecarALista();
    AvisarNoCelular("Música removida");
    Atualizar();
}

void AppSpotfile::MostrarAsMinhas(const std::string& aviso) {
    AvisarNoCelular(aviso);
    EscolherAba(true);
    // EscolherAba returns early when the library tab is already open, so the list is marked here
    // as well.
    MarcarLista();
}

void AppSpotfile::ImportarArquivo() {
    // The flag stays up until the picker answers, so a second press meanwhile opens nothing.
    if (!std::exchange(m_Importando, true)) SeletorDeAudio::Escolher({this, &AppSpotfile::AoEscolherArquivo});
}

void AppSpotfile::AoEscolherArquivo(const std::string& caminho, const std::string& nome, const std::string& erro) {
    m_Importando = false;
    // No path means no file: an error is shown, and without one, as when the player gives up,
    // nothing is said.
    if (caminho.empty()) {
        if (!erro.empty()) AvisarNoCelular("Não abriu: " + KelsaIdioma::FalhaDeArquivo(erro));
        return;
    }
    BibliotecaDeMusicas::Importar(caminho, nome, [app = Ref<AppSpotfile>(this), caminho](const std::string& falha) {
        // Comes before the test of the app, so the copy goes whether the import worked or failed,
        // and even if the app no longer exists.
        ApagarACopia(caminho);
        if (app) falha.empty() ? app->MostrarAsMinhas("Música importada") : app->AvisarNoCelular(falha);
    });
}

void AppSpotfile::ApagarACopia(const std::string& caminho) {
    std::error_code semPasta, semArquivo;
    // The canonical form resolves links and "..", so the comparison below is between real places.
    // It fails for a path that does not exist, and then nothing is deleted.
    const std::filesystem::path pasta = std::filesystem::canonical(Files::cachePath(SeletorDeAudio::Pasta), semPasta);
    const std::filesystem::path arquivo = std::filesystem::canonical(caminho, semArquivo);
    // Joining an empty name adds the final separator, without which a folder "abc" would also
    // match a file in "abcd".
    if (semPasta || semArquivo || !arquivo.string().starts_with((pasta / "").string())) return;
    Files::remove(arquivo.string()); // A copy left behind only wastes cache.
}

void AppSpotfile::EscreverNoLink(std::string_view mensagem, bool erro) {
    Escrever(m_MensagemDoLink, mensagem);
    Cor(m_MensagemDoLink, erro ? k_Erro : k_TextoFraco);
}

void AppSpotfile::AbrirJanelaDoLink() {
    m_CampoDoLink->setText("");
    EscreverNoLink("Link direto de arquivo de áudio (.mp3). Link do YouTube não funciona.", false);
    // The button may still be disabled from an earlier link whose window was closed before the
    // answer.
    Interativo(m_BotaoAdicionar, true);
    Ligar(m_JanelaDoLink, true);
    m_CampoDoLink->focus();
}

void AppSpotfile::ColarLink() {
    // An empty clipboard leaves what was already typed.
    if (const std::string copiado = Device::current().clipboard(); !copiado.empty())
        m_CampoDoLink->setText(text::trim(copiado));
}

void AppSpotfile::AdicionarLink() {
    // Disabled until the answer comes, so that quick presses do not add the link twice.
    Interativo(m_BotaoAdicionar, false);
    EscreverNoLink("Abrindo o link...", false);
    const auto aoAbrir = [this](const std::string& erro) {
        Interativo(m_BotaoAdicionar, true);
        // On failure the window stays open with its text, ready to be corrected.
        if (!erro.empty()) return EscreverNoLink(erro, true);
        Ligar(m_JanelaDoLink, false);
        MostrarAsMinhas("Link adicionado");
    };
    BibliotecaDeMusicas::AdicionarLink(m_CampoDoLink->text(), {this, aoAbrir});
}

} // namespace KelsaCelular
