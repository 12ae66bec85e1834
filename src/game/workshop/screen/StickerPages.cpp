// The sticker pages: the list of the view shown, the controls of the selected sticker, the flat view they work in
// and the throttle that keeps projections to one every few frames.
#include "game/workshop/screen/PainelDaVadarez.h"

#include "engine/core/Text.h"
#include "engine/platform/Window.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RawPicture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"
#include "game/boot/sound/Som.h"
#include "game/workshop/AdesivosDaMoto.h"
#include "game/workshop/ImagensDaVadarez.h"
#include "game/workshop/TuningDoCarro.h"
#include "game/workshop/Vadarez.h"
#include "game/workshop/camera/CameraDaVadarez.h"
#include "game/workshop/parts/PecasDaMoto.h"
#include "game/workshop/screen/IconesDasPecas.h"

#include <cmath>

namespace KelsaVadarez {
namespace {

using Pagina = PainelDaVadarez::Pagina;

// The low end of the size slider: bar 0 gives exp of this, 0.03. TamanhoParaBarra clamps with
// AdesivoDaMoto::k_Menor instead, so the two have to agree for the bar to start at the smallest
// size.
constexpr float k_LnMenor = -3.506558f; // ln 0.03
// The width slider runs from a quarter to four times, that is from -ln 4 to +ln 4, a span of ln
// 16. Its middle is therefore exactly factor 1.
const float k_Ln4 = std::log(4.0f);
const float k_Ln16 = std::log(16.0f);

/// Refilled at every build of the controls, so that it allocates once.
Static<std::vector<AdesivosDaMoto::PecaParaEscolher>> s_PecasDoAdesivo;

// Compares addresses, not contents: a duplicate with the same picture and place is still another
// sticker.
bool NaLista(const ListaDeAdesivos& lista, const AdesivoDaMoto* adesivo) {
    return std::ranges::any_of(lista, [&](const auto& a) { return a.get() == adesivo; });
}

// Stickers on the sides have no middle line to sit on, so centring is off for them, and the notice
// about the copy on the other side is worded differently.
bool DeLado(const AdesivoDaMoto& a) {
    return a.QualVista() == int(VistaDoAdesivo::Esquerda) || a.QualVista() == int(VistaDoAdesivo::Direita);
}

} // namespace

// ---- What the pages edit ------------------------------------------------------------------------------------------

bool PainelDaVadarez::NoCarro() const {
    // The bike wins when both are set. The getters below test m_Moto first as well, so that id,
    // list and component belong to the same vehicle; keep that order in all of them.
    return !m_Moto && m_Tuning;
}

// Both size conversions of the slider use this limit, so the same bar position means a larger
// sticker on a car than on a bike if the two limits differ.
float PainelDaVadarez::TamanhoMaximo() const {
    return NoCarro() ? AdesivoDaMoto::k_MaiorNoCarro : AdesivoDaMoto::k_Maior;
}

std::string PainelDaVadarez::TextoFora() const {
    return NoCarro() ? "Fora da lataria: arraste o adesivo para cima do carro."
                     : "Fora da lataria: arraste o adesivo para cima da moto.";
}

// Callbacks keep this handle and compare it with a fresh call to find out whether the vehicle
// changed while they waited.
Ref<Behaviour> PainelDaVadarez::Veiculo() const {
    if (m_Moto) return m_Moto;
    if (m_Tuning) return m_Tuning;
    return nullptr;
}

std::string PainelDaVadarez::IdDoVeiculo() const {
    if (m_Moto) return m_Moto->Id();
    if (m_Tuning) return m_Tuning->Nome();
    return {};
}

Ref<AdesivosDaMoto> PainelDaVadarez::AdesivosDoVeiculo() const {
    if (m_Moto) return m_Moto->Adesivos();
    // A car that holds no sticker component yet gets it through DoCarro; a bike supplies its own.
    if (m_Tuning) return m_Tuning->Adesivos ? m_Tuning->Adesivos : AdesivosDaMoto::DoCarro(m_Tuning);
    return nullptr;
}

// Points straight into the vehicle's configuration, so changes through it take effect there at
// once. Null without a vehicle. The button callbacks ask for it again on each tap instead of
// keeping the pointer, which would outlive a change of vehicle.
ListaDeAdesivos* PainelDaVadarez::ListaDoVeiculo() const {
    if (m_Moto) return &m_Moto->Config().Adesivos;
    if (m_Tuning) return &m_Tuning->Config.Adesivos;
    return nullptr;
}

// A camera on the panel's own object comes before the workshop's.
Ref<CameraDaVadarez> PainelDaVadarez::CameraDosAdesivos() const {
    if (const Ref<CameraDaVadarez> aqui = get<CameraDaVadarez>()) return aqui;
    return m_Vadarez ? m_Vadarez->Camera() : nullptr;
}

// True while a gesture runs or a slider is held. Rebuilding the page at that moment would replace
// the controls under the player's finger.
bool PainelDaVadarez::AdesivoOcupado() const {
    return m_Gesto != GestoDoAdesivo::Nenhum || m_BarraApertada;
}

// ---- Opening, giving up, closing ----------------------------------------------------------------------------------

void PainelDaVadarez::ReiniciarAdesivos() {
    m_AdesivoAtual = nullptr;
    m_TrocandoImagem = false;
    m_CarregandoAdesivo = false;
    m_ForaDaLataria = false;
    m_VistaDosAdesivos = VistaDoAdesivo::Esquerda;
    m_ConfirmandoAdesivo = ConfirmacaoDoAdesivo::Nenhuma;
    m_BarraApertada = false;
    // The controls belong to a page that is going away. Refazer and SincronizarBarras test these
    // handles for null before writing to them.
    m_NotaFora = nullptr;
    m_BarraDoTamanho = m_BarraDaLargura = m_BarraDoGiro = nullptr;
    m_RefazerPendente = false;
    // Makes any image load still in flight stale: its callback compares generations and leaves.
    // That is what allows m_CarregandoAdesivo to be cleared above without waiting for it.
    ++m_GeracaoDosAdesivos;
    TerminarGesto();
}

void PainelDaVadarez::FecharAdesivos() {
    LigarEditorDeAdesivos(false);
    if (const Ref<AdesivosDaMoto> adesivos = AdesivosDoVeiculo()) adesivos->Esquecer();
    ReiniciarAdesivos();
}

// Returns true only when the 2D view is up with the vehicle in the picture. Each failure,
// exceptions included, ends in DesistirDosAdesivos with a reason for the log and, when the
// bodywork is the cause, a text for the player.
bool PainelDaVadarez::AbrirAVista2D() {
    std::string porque, aviso;
    try {
        const Ref<AdesivosDaMoto> adesivos = AdesivosDoVeiculo();
        const Ref<CameraDaVadarez> cam = CameraDosAdesivos();
        if (!adesivos || !ListaDoVeiculo()) {
            porque = "o veiculo nao tem os adesivos";
        } else if (!adesivos->TemLataria()) {
            porque = "nenhuma malha legivel na lataria (Read/Write)";
            aviso = NoCarro() ? "Não achei lataria neste carro para colar adesivo."
                              : "Não achei lataria nesta moto para colar adesivo.";
        } else if (!cam || !cam->Ativa()) {
            porque = "a oficina nao tomou a camera";
        } else {
            // The view is set up first, because the question that follows is about the picture the
            // camera now shows.
            MostrarVista2D();
            if (cam->VeiculoNaImagem(porque)) return true;
        }
    } catch (const std::exception& e) {
        porque = e.what();
    }
    DesistirDosAdesivos(porque, aviso);
    return false;
}

// Points the camera at the view in m_VistaDosAdesivos, so callers set that field first. It also
// stores the bodywork rectangle of that view, which gives a new sticker its size and place.
void PainelDaVadarez::MostrarVista2D() {
    const Ref<CameraDaVadarez> cam = CameraDosAdesivos();
    const Ref<AdesivosDaMoto> adesivos = AdesivosDoVeiculo();
    if (!cam || !adesivos) return;
    adesivos->ComecarAEditar();
    cam->Mostrar2D(adesivos->Quadro(), adesivos->EixosNoQuadro(), m_VistaDosAdesivos, adesivos->CaixaDaMoto());
    m_LatariaDaVista = adesivos->LatariaNaVista(int(m_VistaDosAdesivos));
    m_MolduraSuja = true;
}

// The single way out when the sticker pages cannot go on: leave the 2D view, let the component
// forget its editing, reset the state, go to the first page and tell the player. The reason goes
// to the log only; an empty notice becomes a general one.
void PainelDaVadarez::DesistirDosAdesivos(std::string_view porque, std::string_view aviso) {
    Log::warning("[Vadarez] os adesivos nao abriram em '{}': {}. Camera, personagem e veiculo de volta.", IdDoVeiculo(),
                 porque);
    // Caught on its own so that a camera that throws does not stop the rest of the retreat.
    try {
        if (const Ref<CameraDaVadarez> cam = CameraDosAdesivos()) cam->Sair2D();
    } catch (const std::exception& e) {
        Log::warning("[Vadarez] sair da vista 2D lancou: {}", e.what());
    }
    if (const Ref<AdesivosDaMoto> adesivos = AdesivosDoVeiculo()) adesivos->Esquecer();
    ReiniciarAdesivos();
    Ir(PaginaInicial());
    Avisar(aviso.empty() ? "Não deu para abrir os adesivos agora. Tente de novo." : aviso, k_Aviso, 4);
    KelsaSom::Som::Tocar("ui.erro", KelsaSom::CategoriaDeSom::Interface, 1);
}

// Returns false only after giving up, which happens when a sticker page is open and the camera has
// left 2D. Other pages, or no camera at all, count as fine.
bool PainelDaVadarez::AdesivosNaVista2D() {
    if (m_Pagina != Pagina::MotoAdesivos && m_Pagina != Pagina::MotoAdesivoImagem) return true;
    const Ref<CameraDaVadarez> cam = CameraDosAdesivos();
    if (!cam || cam->Em2D()) return true;
    DesistirDosAdesivos("a camera saiu da vista 2D", {});
    return false;
}

// Goes back one level per press: from the image page to the list, then from a selected sticker to
// none. False means there was nothing left to undo here and the key is still unused.
bool PainelDaVadarez::EscDosAdesivos() {
    if (m_Pagina == Pagina::MotoAdesivos) {
        if (!m_AdesivoAtual) return false;
        Selecionar(nullptr, true, false);
        return true;
    }
    if (m_Pagina == Pagina::MotoAdesivoImagem) {
        Ir(Pagina::MotoAdesivos);
        return true;
    }
    return false;
}

bool PainelDaVadarez::MontarPaginaDosAdesivos() {
    // An exception while building would leave half a page, so it ends in the same retreat as a
    // failed opening, and the caller learns of it by the false.
    try {
        if (m_Pagina == Pagina::MotoAdesivos)
            MotoAdesivos();
        else
            MotoAdesivoImagem();
        return true;
    } catch (const std::exception& e) {
        DesistirDosAdesivos(std::string("a pagina lancou: ") + e.what(), {});
        return false;
    }
}

// ---- The list page ------------------------------------------------------------------------------------------------

void PainelDaVadarez::MotoAdesivos() {
    // Builds one of two pages: with a sticker selected, the zoom row and its controls; without
    // one, the views, the new-sticker button, the thumbnails of this view and the button that
    // removes all.
    const Ref<AdesivosDaMoto> adesivos = AdesivosDoVeiculo();
    ListaDeAdesivos* lista = ListaDoVeiculo();
    if (!adesivos || !lista) return;
    if (!adesivos->TemLataria()) {
        Nota(NoCarro() ? "Não achei lataria neste carro para colar adesivo."
                       : "Não achei lataria nesta moto para colar adesivo.",
             k_Aviso);
        return;
    }
    // The selection may point to a sticker that has since left the list. Dropping it here also
    // guarantees AdesivoSelecionado a list that is not empty.
    if (m_AdesivoAtual && !NaLista(*lista, m_AdesivoAtual.get())) m_AdesivoAtual = nullptr;

    if (!m_AdesivoAtual) {
        Titulo("Vista");
        const Ref<GridLayout> vistas = Grade(5, 50, 5);
        // The index serves both as view and as position in k_NomesDasVistas, so the names have to
        // follow the order of VistaDoAdesivo, from 0 to 4.
        for (int i = 0; i < 5; ++i) {
            const auto vista = VistaDoAdesivo(i);
            Botao(
                vistas.get(), k_NomesDasVistas[i], vista == m_VistaDosAdesivos, true,
                [this, vista] { TrocarVista(vista); }, 18);
        }
    }
    const Ref<GridLayout> zoom = Grade(3, 48, 3);
    // 0.625 is 1 / 1.6, so one tap on minus undoes one tap on plus.
    Botao(
        zoom.get(), "–", false, true, [this] { ZoomPeloBotao(0.625f); }, 34);
    Botao(
        zoom.get(), NoCarro() ? "CARRO INTEIRO" : "MOTO INTEIRA", false, true,
        [this] {
            if (const Ref<CameraDaVadarez> cam = CameraDosAdesivos()) cam->Encaixar2D();
        },
        19);
    Botao(
        zoom.get(), "+", false, true, [this] { ZoomPeloBotao(1.6f); }, 34);

    if (m_AdesivoAtual) return AdesivoSelecionado(m_AdesivoAtual);

    Espaco(4);
    const int quantos = int(lista->size());
    const std::string novo = m_CarregandoAdesivo ? "CARREGANDO A IMAGEM..."
                                                 : fmt::format("+ NOVO ADESIVO   {}/{}", quantos, k_MaximoDeAdesivos);
    Botao(
        m_Conteudo.get(), novo, false, quantos < k_MaximoDeAdesivos && !m_CarregandoAdesivo,
        [this] {
            // Cleared here because EscDosAdesivos leaves the image page without touching it; a
            // leftover true would make the next picture replace one instead of adding a sticker.
            m_TrocandoImagem = false;
            Ir(Pagina::MotoAdesivoImagem);
        },
        25, &k_Verde, 64);
    if (quantos > 0)
        Nota(NoCarro() ? "Toque num adesivo no carro para mexer nele." : "Toque num adesivo na moto para mexer nele.");
    else
        Nota(NoCarro() ? "Crie um adesivo e arraste ele no carro." : "Crie um adesivo e arraste ele na moto.");

    // Holds shared owners, and each thumbnail's callback copies one, so a tap still has a valid
    // sticker to select. Empty entries are skipped.
    std::vector<std::shared_ptr<AdesivoDaMoto>> nestaVista;
    for (const auto& a : *lista)
        if (a && a->QualVista() == int(m_VistaDosAdesivos)) nestaVista.push_back(a);
    if (!nestaVista.empty()) {
        Titulo("Nesta vista");
        const Ref<GridLayout> grade = Grade(4, 92, int(nestaVista.size()));
        for (const auto& a : nestaVista)
            MiniaturaDoAdesivo(grade, a, false, [this, a] { Selecionar(a, false, false); });
    }

    if (!lista->empty()) {
        Espaco(12);
        // Read while building to choose text and colour, and read again on the tap, since the
        // three seconds may have run out with the red button still on screen.
        const bool confirmando = Confirmando(ConfirmacaoDoAdesivo::TirarTodos);
        Botao(
            m_Conteudo.get(), confirmando ? "CONFIRMAR: TIRAR TODOS?" : "TIRAR TODOS OS ADESIVOS", false, true,
            [this] {
                if (!Confirmando(ConfirmacaoDoAdesivo::TirarTodos))
                    return PedirConfirmacao(ConfirmacaoDoAdesivo::TirarTodos);
                m_ConfirmandoAdesivo = ConfirmacaoDoAdesivo::Nenhuma;
                m_ConfirmarAte = 0;
                if (ListaDeAdesivos* todos = ListaDoVeiculo()) todos->clear();
                Selecionar(nullptr, false, false);
                if (const Ref<AdesivosDaMoto> componente = AdesivosDoVeiculo()) componente->Montar(false);
                Avisar("Adesivos tirados. Toque em SALVAR para gravar.", k_TextoApagado, 3);
            },
            21, confirmando ? &k_Vermelho : &k_Apagado, 50);
    }
}

void PainelDaVadarez::AdesivoSelecionado(const std::shared_ptr<AdesivoDaMoto>& adesivo) {
    const Ref<AdesivosDaMoto> adesivos = AdesivosDoVeiculo();
    ListaDeAdesivos* lista = ListaDoVeiculo();
    if (!adesivos || !lista || !adesivo) return;
    // The parameter refers to m_AdesivoAtual itself when called from MotoAdesivos. The callbacks
    // capture this copy, so they stay with this sticker after the selection changes.
    const std::shared_ptr<AdesivoDaMoto> a = adesivo;

    Titulo("Colar em");
    s_PecasDoAdesivo.reserve(8);
    s_PecasDoAdesivo.clear();
    adesivos->PecasParaEscolher(a.get(), s_PecasDoAdesivo, 7);
    const std::string atual = adesivos->PecaDe(a.get());
    // One cell more than there are parts, for the button that covers the whole vehicle.
    const Ref<GridLayout> pecas = Grade(2, 50, int(s_PecasDoAdesivo.size()) + 1);
    Botao(
        pecas.get(), NoCarro() ? "CARRO TODO" : "MOTO TODA", !a->UmaPeca(), true,
        [this, a] { EscolherPeca(a, nullptr, true); }, 20);
    for (const AdesivosDaMoto::PecaParaEscolher& peca : s_PecasDoAdesivo) {
        // The key is captured by value because s_PecasDoAdesivo is emptied and refilled at the
        // next build.
        const Ref<SceneObject> botao = Botao(
            pecas.get(), peca.Nome, a->UmaPeca() && peca.Chave == atual, true,
            [this, a, chave = peca.Chave, debaixo = peca.Debaixo] { EscolherPeca(a, &chave, debaixo); }, 20);
        // Shown in capitals but translated as the part is named.
        if (const Ref<Label> rotulo = botao->getInChildren<Label>()) rotulo->setUpperCase(true);
    }

    const Ref<UiRect> linha = Linha(40);
    // Kept in a member so that Refazer can change its text and colour during a drag without
    // rebuilding the page.
    m_NotaFora = Texto("Situacao", linha.get(), TextoDoAdesivo(*a), 20, m_ForaDaLataria ? k_Aviso : k_TextoApagado,
                       TextAlign::Left);
    m_NotaFora->setWrap(true);
    m_NotaFora->setAutoSize(15, 20);
    m_NotaFora->setMargins({4, 0, 4, 0});

    m_BarraDoTamanho = Barra("Tamanho", TamanhoParaBarra(a->Tamanho));
    VigiarBarra(m_BarraDoTamanho);
    m_BarraDoTamanho->changed.add(this, [this, a](float v) {
        // A slider built for an earlier selection must not alter a sticker that is no longer the
        // selected one.
        if (m_AdesivoAtual != a) return;
        a->Tamanho = BarraParaTamanho(v);
        MudouOAdesivo();
    });
    m_BarraDaLargura = Barra("Largura", LarguraParaBarra(a->FatorDeLargura()));
    VigiarBarra(m_BarraDaLargura);
    m_BarraDaLargura->changed.add(this, [this, a](float v) {
        if (m_AdesivoAtual != a) return;
        a->Esticar = BarraParaLargura(v);
        MudouOAdesivo();
    });
    // Maps -180..180 degrees to 0..1, so no rotation sits in the middle and 90 degrees at 0.75.
    m_BarraDoGiro = Barra("Giro", (Normalizar(a->Giro) + 180) / 360);
    VigiarBarra(m_BarraDoGiro);
    m_BarraDoGiro->changed.add(this, [this, a](float v) {
        if (m_AdesivoAtual != a) return;
        // Snaps within 3 degrees of a multiple of 45: a bar at 0.63 is 46.8 degrees and becomes
        // 45, while 0.64 is 50.4 and stays.
        a->Giro = Imantar(std::clamp(v, 0.0f, 1.0f) * 360 - 180, 3);
        MudouOAdesivo();
    });

    const bool cabe = int(lista->size()) < k_MaximoDeAdesivos;
    const Ref<GridLayout> acoes = Grade(3, 52, 6);
    Botao(
        acoes.get(), "ESPELHAR", a->Espelhar, true,
        [this, a] {
            // A single tap has no stream of changes to hold back, so Refazer is told to project at
            // once.
            a->Espelhar = !a->Espelhar;
            Refazer(true);
        },
        19);
    Botao(
        acoes.get(), "DUPLICAR", false, cabe,
        [this, a] {
            ListaDeAdesivos* todos = ListaDoVeiculo();
            const Ref<AdesivosDaMoto> componente = AdesivosDoVeiculo();
            if (!todos || !componente) return;
            const std::shared_ptr<AdesivoDaMoto> copia = a->Copia();
            // Shifts the copy on both axes so that it does not hide the original. With
            // MeiaMedida().y at 0.1, d is 0.07 and a centre of (0.5, 0.3) becomes (0.57, 0.23).
            const float d = a->MeiaMedida().y / 2 + 0.02f;
            copia->Centro = {a->Centro.x + d, a->Centro.y - d};
            todos->push_back(copia);
            componente->Atualizar(copia);
            componente->Camadas();
            Selecionar(copia, false, false);
        },
        19);
    Botao(
        acoes.get(), "OUTRO LADO", false, cabe,
        [this, a] {
            ListaDeAdesivos* todos = ListaDoVeiculo();
            const Ref<AdesivosDaMoto> componente = AdesivosDoVeiculo();
            if (!todos || !componente) return;
            // Unlike DUPLICAR, this leaves the original selected; the notice tells the player that
            // the copy exists.
            const std::shared_ptr<AdesivoDaMoto> outro = a->NoOutroLado();
            todos->push_back(outro);
            componente->Atualizar(outro);
            componente->Camadas();
            const char* aviso = !DeLado(*a)
                                    ? "Copiado do outro lado da linha do meio. Seta ou chama? Use ESPELHAR na cópia."
                                : NoCarro() ? "Copiado no outro lado do carro. Seta ou chama? Use ESPELHAR na cópia."
                                            : "Copiado no outro lado da moto. Seta ou chama? Use ESPELHAR na cópia.";
            Avisar(aviso, k_TextoApagado, 5);
        },
        19);
    Botao(
        acoes.get(), "CENTRALIZAR", false, !DeLado(*a),
        [this, a] {
            // In the top view the middle line of the vehicle is y = 0; in the other views where
            // this button works it is x = 0.
            if (a->QualVista() == int(VistaDoAdesivo::Cima))
                a->Centro.y = 0;
            else
                a->Centro.x = 0;
            Refazer(true);
        },
        19);
    // The order of the list is the stacking order, with the last sticker on top. For A, B, C,
    // raising B gives A, C, B and lowering it gives B, A, C. Camadas then applies the new order,
    // with no new projection asked for here.
    Botao(
        acoes.get(), "POR CIMA", false, lista->back() != a,
        [this, a] {
            ListaDeAdesivos* todos = ListaDoVeiculo();
            if (!todos) return;
            std::erase(*todos, a);
            todos->push_back(a);
            if (const Ref<AdesivosDaMoto> componente = AdesivosDoVeiculo()) componente->Camadas();
        },
        19);
    Botao(
        acoes.get(), "POR BAIXO", false, lista->front() != a,
        [this, a] {
            ListaDeAdesivos* todos = ListaDoVeiculo();
            if (!todos) return;
            std::erase(*todos, a);
            todos->insert(todos->begin(), a);
            if (const Ref<AdesivosDaMoto> componente = AdesivosDoVeiculo()) componente->Camadas();
        },
        19);

    const Ref<GridLayout> fim = Grade(3, 58, 3);
    Botao(
        fim.get(), "TROCAR IMAGEM", false, true,
        [this] {
            // Makes UsarImagem put the picture into this sticker, which keeps its place, size and
            // rotation.
            m_TrocandoImagem = true;
            Ir(Pagina::MotoAdesivoImagem);
        },
        21);
    const bool apagando = Confirmando(ConfirmacaoDoAdesivo::Apagar);
    Botao(
        fim.get(), apagando ? "CONFIRMAR?" : "APAGAR", false, true,
        [this, a] {
            if (!Confirmando(ConfirmacaoDoAdesivo::Apagar)) return PedirConfirmacao(ConfirmacaoDoAdesivo::Apagar);
            m_ConfirmandoAdesivo = ConfirmacaoDoAdesivo::Nenhuma;
            m_ConfirmarAte = 0;
            // Erased before Selecionar is called below: that call flushes a pending projection,
            // and DescarregarRefazer skips a sticker that is off the list. Otherwise the deleted
            // sticker would be projected again. The captured owner keeps it alive for Desmontar.
            if (ListaDeAdesivos* todos = ListaDoVeiculo()) std::erase(*todos, a);
            if (const Ref<AdesivosDaMoto> componente = AdesivosDoVeiculo()) {
                componente->Desmontar(a.get());
                componente->Camadas();
            }
            Selecionar(nullptr, false, false);
        },
        21, apagando ? &k_Vermelho : &k_Botao);
    Botao(
        fim.get(), "PRONTO", false, true, [this] { Selecionar(nullptr, false, false); }, 21, &k_Destaque);
}

// Being off the bodywork comes first, since the player has to act on it; after that the text tells
// whether the sticker covers the whole vehicle or one part. The result depends on m_ForaDaLataria,
// so refresh that before calling.
std::string PainelDaVadarez::TextoDoAdesivo(const AdesivoDaMoto& adesivo) {
    if (!TemVeiculo()) return {};
    if (m_ForaDaLataria)
        return adesivo.UmaPeca() ? "Fora da peça: arraste o adesivo para cima dela, ou escolha outra em COLAR EM."
                                 : TextoFora();
    if (!adesivo.UmaPeca())
        return NoCarro() ? "No carro todo: passa por cima de todas as peças que aparecem nesta vista."
                         : "Na moto toda: passa por cima de todas as peças que aparecem nesta vista.";
    const Ref<AdesivosDaMoto> adesivos = AdesivosDoVeiculo();
    const std::string nome = adesivos ? adesivos->NomeDaPecaDe(&adesivo) : std::string();
    if (nome.empty()) return {};
    // PecaFixa separates a part the player chose from one found by how much the sticker covers it.
    return adesivo.PecaFixa ? fmt::format("Colado só em: {}", nome)
                            : fmt::format("Colado só em: {} (a peça que ele mais cobre)", nome);
}

void PainelDaVadarez::EscolherPeca(const std::shared_ptr<AdesivoDaMoto>& adesivo, const std::string* chave,
                                   bool debaixo) {
    // A null key means the whole vehicle; otherwise the sticker is tied to that part. When debaixo
    // is false, it is also moved to the centre of the part in its view, if one is found; when true
    // it stays where it is.
    if (!adesivo || !TemVeiculo()) return;
    if (chave) {
        adesivo->Peca = *chave;
        adesivo->Onde = 0;
        adesivo->PecaFixa = true;
        Vec2 centro;
        if (!debaixo)
            if (const Ref<AdesivosDaMoto> adesivos = AdesivosDoVeiculo();
                adesivos && adesivos->CentroDaPeca(*chave, adesivo->QualVista(), centro))
                adesivo->Centro = centro;
    } else {
        adesivo->PecaFixa = false;
        adesivo->Onde = 1;
    }
    Refazer(true);
    m_SalvarMotoAte = Time::unscaledNow() + 0.05f;
}

// Both confirmations share one field and one deadline, so asking for one cancels the other.
// Unscaled time keeps the three seconds real when the game is slowed or paused.
void PainelDaVadarez::PedirConfirmacao(ConfirmacaoDoAdesivo qual) {
    m_ConfirmandoAdesivo = qual;
    m_ConfirmarAte = Time::unscaledNow() + 3;
}

// Setting m_ConfirmarAte to 0, as Selecionar and TrocarVista do, is enough to call off a pending
// question.
bool PainelDaVadarez::Confirmando(ConfirmacaoDoAdesivo qual) const {
    return m_ConfirmandoAdesivo == qual && Time::unscaledNow() < m_ConfirmarAte;
}

void PainelDaVadarez::MiniaturaDoAdesivo(const Ref<GridLayout>& grade, const std::shared_ptr<AdesivoDaMoto>& adesivo,
                                         bool selecionado, Acao acao) {
    const Ref<UiRect> celula = Retangulo("Adesivo", grade.get());
    const Ref<Picture> fundo = celula->object()->add<Picture>();
    fundo->setColor(selecionado ? k_Destaque : k_Botao);
    ui::makeButton(fundo, {this, [this, acao = std::move(acao)] { Clique(acao); }});

    // An imported picture uses its small preview; failing that, the texture the component has for
    // this sticker. With neither, the cell shows a word so that it can still be tapped.
    Asset<Texture> figura =
        ImagensDaVadarez::EhImportada(adesivo->Imagem) ? ImagensDaVadarez::Miniatura(adesivo->Imagem) : nullptr;
    if (!figura)
        if (const Ref<AdesivosDaMoto> adesivos = AdesivosDoVeiculo()) figura = adesivos->TexturaDe(adesivo.get());
    if (!figura) {
        Texto("Texto", celula.get(), "ADESIVO", 18, k_Texto, TextAlign::Center);
        return;
    }
    const Ref<UiRect> caixa = Retangulo("Caixa", celula.get());
    Encaixar(caixa, {0, 0}, {1, 1}, {6, 6}, {-6, -6});
    const Ref<UiRect> quadro = Retangulo("Miniatura", caixa.get());
    const Ref<RawPicture> imagem = quadro->object()->add<RawPicture>();
    imagem->setTexture(figura);
    // Lets taps through to the background, which is the button.
    imagem->setTouchable(false);
    // Starting at 1 with a width of -1 reads the texture from right to left, so the thumbnail is
    // mirrored like the sticker.
    imagem->setUv(adesivo->Espelhar ? Rect(1, 0, -1, 1) : Rect(0, 0, 1, 1));
    const Ref<FitAspect> proporcao = quadro->object()->add<FitAspect>();
    proporcao->mode = FitAspect::Mode::InsideParent;
    proporcao->ratio = float(figura->width()) / float(std::max(figura->height(), 1));
}

void PainelDaVadarez::ItemDosAdesivos() {
    const ListaDeAdesivos* lista = ListaDoVeiculo();
    const std::size_t quantos = lista ? lista->size() : 0;
    const std::string valor = quantos == 0   ? std::string("Nenhum")
                              : quantos == 1 ? std::string("1 adesivo")
                                             : fmt::format("{} adesivos", quantos);
    Item(
        "ADESIVOS", valor,
        [this] {
            // Deselecting first makes the page open on the list instead of on the controls of an
            // old selection.
            Selecionar(nullptr, false, false);
            Ir(Pagina::MotoAdesivos);
        },
        IconesDasPecas::Carregar("adesivo", {}));
}

// ---- Selection, views and the projection throttle -----------------------------------------------------------------

void PainelDaVadarez::Selecionar(std::shared_ptr<AdesivoDaMoto> adesivo, bool redesenhar, bool noGesto) {
    // A projection still owed belongs to the old selection, so it is flushed before m_AdesivoAtual
    // changes. With noGesto true both steps are skipped and the gesture in progress goes on.
    if (!noGesto) {
        DescarregarRefazer();
        TerminarGesto();
    }
    m_AdesivoAtual = std::move(adesivo);
    m_ConfirmarAte = 0;
    if (m_AdesivoAtual) {
        // Selecting a sticker of another view brings that view up, so the selected one is always
        // in the view being edited.
        if (m_AdesivoAtual->QualVista() != int(m_VistaDosAdesivos)) {
            m_VistaDosAdesivos = VistaDoAdesivo(m_AdesivoAtual->QualVista());
            MostrarVista2D();
        }
        if (const Ref<AdesivosDaMoto> adesivos = AdesivosDoVeiculo(); adesivos && TemVeiculo())
            m_ForaDaLataria = adesivos->Atualizar(m_AdesivoAtual) == 0;
    } else {
        m_ForaDaLataria = false;
    }
    m_MolduraSuja = true;
    if (redesenhar) Redesenhar(false);
}

void PainelDaVadarez::TrocarVista(VistaDoAdesivo vista) {
    if (vista == m_VistaDosAdesivos) return;
    // Same order as in Selecionar: finish the work of the old view and sticker, then change the
    // fields, then move the camera.
    DescarregarRefazer();
    TerminarGesto();
    m_VistaDosAdesivos = vista;
    m_ConfirmarAte = 0;
    // A sticker belongs to one view, so it cannot stay selected in another.
    if (m_AdesivoAtual && m_AdesivoAtual->QualVista() != int(vista)) m_AdesivoAtual = nullptr;
    m_ForaDaLataria = false;
    MostrarVista2D();
    std::string porque;
    if (const Ref<CameraDaVadarez> cam = CameraDosAdesivos(); cam && !cam->VeiculoNaImagem(porque))
        DesistirDosAdesivos(porque, {});
}

// Zooms around the middle of the area left of the panel instead of the middle of the screen: with
// a 2000 by 1000 window and FatiaDaTela at 0.4, around (600, 500). The share is held to 0..0.6.
void PainelDaVadarez::ZoomPeloBotao(float fator) {
    const Ref<CameraDaVadarez> cam = CameraDosAdesivos();
    if (!cam) return;
    const Vec2 tela = Window::size();
    cam->Aproximar2D(fator, {(1 - std::clamp(FatiaDaTela, 0.0f, 0.6f)) * tela.x / 2, tela.y / 2});
}

// Holds projections back while a slider or drag sends changes. A call before m_RefazerEm only
// marks one as pending; a later one projects the sticker as it then is, so the steps between are
// skipped. Passing true ignores the wait but starts a new one.
void PainelDaVadarez::Refazer(bool agora) {
    m_MolduraSuja = true;
    const float hora = Time::unscaledNow();
    if (!agora && hora < m_RefazerEm) {
        m_RefazerPendente = true;
        return;
    }
    m_RefazerPendente = false;
    m_RefazerEm = hora + k_RefazerACada;
    const Ref<AdesivosDaMoto> adesivos = AdesivosDoVeiculo();
    if (!adesivos || !m_AdesivoAtual || !TemVeiculo()) return;
    // A result of 0 from Atualizar is taken as the sticker lying off the bodywork, and the note
    // below turns into a warning.
    m_ForaDaLataria = adesivos->Atualizar(m_AdesivoAtual) == 0;
    if (m_NotaFora) {
        m_NotaFora->setText(TextoDoAdesivo(*m_AdesivoAtual));
        m_NotaFora->setColor(m_ForaDaLataria ? k_Aviso : k_TextoApagado);
    }
}

// Carries out a held-back projection so that the last change of a drag is not lost. The mark is
// cleared first, so a request for a sticker that is gone or no longer listed is dropped for good.
void PainelDaVadarez::DescarregarRefazer() {
    if (!m_RefazerPendente) return;
    m_RefazerPendente = false;
    const Ref<AdesivosDaMoto> adesivos = AdesivosDoVeiculo();
    const ListaDeAdesivos* lista = ListaDoVeiculo();
    if (!adesivos || !lista || !m_AdesivoAtual || !NaLista(*lista, m_AdesivoAtual.get())) return;
    m_ForaDaLataria = adesivos->Atualizar(m_AdesivoAtual) == 0;
}

void PainelDaVadarez::MudouOAdesivo() {
    Refazer(false);
    // Each change moves this half a second ahead again, while EscolherPeca, a single tap, uses
    // only 0.05.
    m_SalvarMotoAte = Time::unscaledNow() + 0.5f;
}

// ---- The sliders ---------------------------------------------------------------------------------------------------

float PainelDaVadarez::TamanhoParaBarra(float tamanho) const {
    // The scale is logarithmic, so equal steps of the bar multiply the size by equal amounts. With
    // a maximum of 1.2, say, the middle of the bar would be the square root of 0.03 * 1.2, about
    // 0.19, and not 0.6.
    const float maior = std::log(TamanhoMaximo());
    const float t = std::log(std::clamp(tamanho, AdesivoDaMoto::k_Menor, TamanhoMaximo()));
    return std::clamp((t - k_LnMenor) / (maior - k_LnMenor), 0.0f, 1.0f);
}

// The inverse of TamanhoParaBarra; both have to use the same ends, or a sticker would change size
// as soon as its slider is touched.
float PainelDaVadarez::BarraParaTamanho(float valor) const {
    valor = std::clamp(valor, 0.0f, 1.0f);
    return std::exp(valor * (std::log(TamanhoMaximo()) - k_LnMenor) + k_LnMenor);
}

float PainelDaVadarez::LarguraParaBarra(float fator) {
    // Factor 1 gives 0.5, factor 2 gives 0.75 and factor 4 gives 1. The inner clamp also keeps
    // zero and negative factors away from the logarithm.
    return std::clamp((std::log(std::clamp(fator, 0.25f, 4.0f)) + k_Ln4) / k_Ln16, 0.0f, 1.0f);
}

float PainelDaVadarez::BarraParaLargura(float valor) {
    valor = std::clamp(valor, 0.0f, 1.0f);
    // A band around the middle returns exactly 1, so the natural width is easy to find again. Just
    // outside it, at 0.525, the factor is already about 1.07.
    if (std::abs(valor - 0.5f) < 0.025f) return 1;
    return std::exp(valor * k_Ln16 - k_Ln4);
}

float PainelDaVadarez::Normalizar(float graus) {
    // fmod keeps the sign of its input, hence the two corrections: 270 becomes -90 and -200
    // becomes 160. Both 180 and -180 stay as they are, so the same angle can come out in two
    // forms.
    float g = std::fmod(graus, 360.0f);
    if (g > 180) g -= 360;
    if (g < -180) g += 360;
    return g;
}

float PainelDaVadarez::Imantar(float graus, float folga) {
    const float g = Normalizar(graus);
    // The nearest multiple of 45. With a tolerance of 3, 43 snaps to 45, while 40 is 5 away and is
    // returned unchanged.
    const float q = std::nearbyint(g / 45) * 45;
    return std::abs(g - q) <= folga ? Normalizar(q) : g;
}

// Brings the sliders in line with a sticker changed by other means. The silent setter avoids the
// changed callbacks, which would write the value back through the conversions, with their clamps
// and snapping, and ask for another projection.
void PainelDaVadarez::SincronizarBarras(const AdesivoDaMoto& adesivo) {
    if (m_BarraDoTamanho) m_BarraDoTamanho->setValueSilently(TamanhoParaBarra(adesivo.Tamanho));
    if (m_BarraDaLargura) m_BarraDaLargura->setValueSilently(LarguraParaBarra(adesivo.FatorDeLargura()));
    if (m_BarraDoGiro) m_BarraDoGiro->setValueSilently((Normalizar(adesivo.Giro) + 180) / 360);
}

} // namespace KelsaVadarez
