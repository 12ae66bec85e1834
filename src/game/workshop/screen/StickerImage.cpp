// The sticker image page: the pictures a new sticker (or the selected one) can take, the import from the device,
// and the sticker that the chosen picture becomes in the middle of what is shown.
#include "game/workshop/screen/PainelDaVadarez.h"

#include "engine/platform/Window.h"
#include "engine/render/Texture.h"
#include "engine/ui/GridLayout.h"
#include "game/boot/language/FalhaDeArquivo.h"
#include "game/boot/sound/Som.h"
#include "game/workshop/AdesivosDaMoto.h"
#include "game/workshop/ImagensDaVadarez.h"
#include "game/workshop/camera/CameraDaVadarez.h"

namespace KelsaVadarez {
namespace {

using Pagina = PainelDaVadarez::Pagina;

} // namespace

// Serves two cases told apart by m_TrocandoImagem: picking the picture of a new sticker, or
// another one for the selected sticker. Both end in UsarImagem, which reads the same flag.
void PainelDaVadarez::MotoAdesivoImagem() {
    Nota(m_TrocandoImagem ? "Escolha a nova imagem do adesivo."
                          : "Escolha a imagem do adesivo. PNG com fundo transparente fica melhor.");
    // The button stays off while a pick or a load is pending, since both finish in a callback that
    // changes this page.
    if (ImagensDaVadarez::PodeImportar())
        Botao(
            m_Conteudo.get(), m_Importando ? "ESCOLHENDO A IMAGEM..." : "+ IMPORTAR IMAGEM", false,
            !m_Importando && !m_CarregandoAdesivo, [this] { ImportarAdesivo(); }, 25, &k_Verde, 58);
    const std::vector<ImagemDaVadarez> imagens =
        ImagensDaVadarez::Lista(IdDoVeiculo(), false, ImagensDaVadarez::SecaoAdesivo);
    if (imagens.empty()) {
        Nota("Nenhuma imagem ainda: importe uma do aparelho.");
        return;
    }
    // Only a swap has a current picture to highlight. For a new sticker this stays empty and no
    // thumbnail is marked.
    const std::string atual = m_TrocandoImagem && m_AdesivoAtual ? m_AdesivoAtual->Imagem : std::string();
    const Ref<GridLayout> grade = Grade(2, 124, int(imagens.size()));
    // The id is copied into the callback because the list of images dies when this method returns.
    for (const ImagemDaVadarez& imagem : imagens)
        Miniatura(grade, imagem, !atual.empty() && imagem.Id == atual, [this, id = imagem.Id] { UsarImagem(id); });
}

void PainelDaVadarez::ImportarAdesivo() {
    if (m_Importando) return;
    m_Importando = true;
    const Ref<Behaviour> veiculo = Veiculo();
    Avisar("Escolha a imagem...", k_TextoApagado, 3);
    // The pick ends later, when the panel may be gone or show another vehicle, so the callback
    // tests both handles before it does anything with the result.
    const Ref<PainelDaVadarez> tela = this;
    ImagensDaVadarez::Importar(
        [tela, veiculo](std::string id, std::string erro) {
            if (!tela) return;
            PainelDaVadarez& eu = *tela;
            // Cleared before the vehicle test below: a pick made for another vehicle is dropped,
            // yet importing must become possible again.
            eu.m_Importando = false;
            eu.m_IgnorarCliquesAte = float(Time::real()) + 0.35f;
            if (!veiculo || veiculo != eu.Veiculo()) return;
            // An id means success and goes on to UsarImagem. With no id, an empty error only wipes
            // the message, while a filled one is shown with the error sound.
            if (!id.empty()) return eu.UsarImagem(id);
            if (erro.empty()) {
                eu.Avisar("", k_TextoApagado, 3);
            } else {
                eu.Avisar(fmt::format("Não deu para usar essa imagem: {}", KelsaIdioma::FalhaDeArquivo(erro)), k_Aviso,
                          3);
                KelsaSom::Som::Tocar("ui.erro", KelsaSom::CategoriaDeSom::Interface, 1);
            }
            eu.Redesenhar(false);
        },
        ImagensDaVadarez::SecaoAdesivo);
}

void PainelDaVadarez::UsarImagem(const std::string& id) {
    if (id.empty() || m_CarregandoAdesivo) return;
    ListaDeAdesivos* lista = ListaDoVeiculo();
    // A swap adds nothing to the list, so the limit is checked only for a new sticker.
    if (m_TrocandoImagem) {
        if (!m_AdesivoAtual) return;
    } else if (!lista || int(lista->size()) >= k_MaximoDeAdesivos) {
        Avisar(NoCarro() ? fmt::format("Este carro já tem {} adesivos.", k_MaximoDeAdesivos)
                         : fmt::format("Esta moto já tem {} adesivos.", k_MaximoDeAdesivos),
               k_Aviso, 3);
        return;
    }
    m_CarregandoAdesivo = true;
    Avisar("Carregando a imagem...", k_TextoApagado, 3);
    const Ref<Behaviour> veiculo = Veiculo();
    const int geracao = m_GeracaoDosAdesivos;
    // The sticker to change is fixed now, so a selection made during the load cannot redirect the
    // picture to another one.
    const std::shared_ptr<AdesivoDaMoto> trocado = m_TrocandoImagem ? m_AdesivoAtual : nullptr;
    const Ref<PainelDaVadarez> tela = this;
    ImagensDaVadarez::CarregarAdesivo(id, [tela, veiculo, geracao, id, trocado](Asset<Texture> textura) {
        if (!tela) return;
        PainelDaVadarez& eu = *tela;
        // ReiniciarAdesivos raises the generation and clears m_CarregandoAdesivo, so a load from
        // before it has to leave here without touching the flag, which may already belong to a
        // newer load.
        if (geracao != eu.m_GeracaoDosAdesivos || !veiculo || veiculo != eu.Veiculo()) return;
        eu.m_CarregandoAdesivo = false;
        // If the player left the page, the picture is dropped. The list page is redrawn to bring
        // back its new-sticker button, except during a gesture or while a slider is held.
        if (eu.m_Pagina != Pagina::MotoAdesivoImagem) {
            if (eu.m_Pagina == Pagina::MotoAdesivos && !eu.AdesivoOcupado()) eu.Redesenhar(false);
            return;
        }
        if (!textura) {
            eu.Avisar("Não deu para abrir essa imagem.", k_Aviso, 3);
            KelsaSom::Som::Tocar("ui.erro", KelsaSom::CategoriaDeSom::Interface, 1);
            eu.Redesenhar(false);
            return;
        }
        ListaDeAdesivos* todos = eu.ListaDoVeiculo();
        const Ref<AdesivosDaMoto> adesivos = eu.AdesivosDoVeiculo();
        if (!todos || !adesivos) return;
        const float proporcao = float(textura->width()) / float(std::max(textura->height(), 1));
        eu.TerminarGesto();
        // The sticker being changed may have been deleted during the load. In that case, as when
        // there was none, the picture becomes a new sticker.
        const bool aindaLa = trocado && std::ranges::find(*todos, trocado) != todos->end();
        if (aindaLa) {
            trocado->Imagem = id;
            trocado->Proporcao = proporcao;
            eu.m_AdesivoAtual = trocado;
        } else {
            const auto novo = std::make_shared<AdesivoDaMoto>();
            novo->Imagem = id;
            novo->Proporcao = proporcao;
            novo->Vista = int(eu.m_VistaDosAdesivos);
            novo->Centro = eu.PontoParaONovo();
            const Rect& lataria = eu.m_LatariaDaVista;
            // The size starts at 45% of the shorter side of the bodywork in this view. A side of
            // 0.5 gives 0.225; a side of 1.5 gives 0.675 on a car, but is cut to 0.35 on a bike.
            novo->Tamanho =
                std::clamp(0.45f * std::min(lataria.width, lataria.height), 0.06f, eu.NoCarro() ? 0.8f : 0.35f);
            todos->push_back(novo);
            eu.m_AdesivoAtual = novo;
        }
        eu.m_ForaDaLataria = adesivos->Atualizar(eu.m_AdesivoAtual) == 0;
        adesivos->Camadas();
        eu.m_TrocandoImagem = false;
        eu.Avisar(eu.NoCarro() ? "Arraste o adesivo no carro. Toque em SALVAR para gravar."
                               : "Arraste o adesivo na moto. Toque em SALVAR para gravar.",
                  k_TextoApagado, 3);
        KelsaSom::Som::Tocar("ui.notificacao", KelsaSom::CategoriaDeSom::Interface, 1);
        eu.Ir(Pagina::MotoAdesivos);
    });
    Redesenhar(false);
}

// Picks where a new sticker lands: the middle of what the player sees, or the centre of the
// bodywork when there is no camera or the screen point cannot be converted.
Vec2 PainelDaVadarez::PontoParaONovo() const {
    const Rect& r = m_LatariaDaVista;
    const Ref<CameraDaVadarez> cam = CameraDosAdesivos();
    const Vec2 tela = Window::size();
    Vec2 p;
    // The middle is that of the screen left of the panel. With FatiaDaTela at 0.4 and a width of
    // 2000, x is 0.6 * 2000 / 2 = 600.
    if (!cam || !cam->TelaParaVista({(1 - std::clamp(FatiaDaTela, 0.0f, 0.6f)) * tela.x / 2, tela.y / 2}, p))
        return r.center();
    // When the camera is panned away, the point is pulled back to the nearest edge of the bodywork
    // rectangle.
    return {std::clamp(p.x, r.x, r.xMax()), std::clamp(p.y, r.y, r.yMax())};
}

} // namespace KelsaVadarez
