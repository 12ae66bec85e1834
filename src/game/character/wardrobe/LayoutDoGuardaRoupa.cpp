// The wardrobe's widgets, built once when the screen is made, and the page area rebuilt on every redraw.

#include "engine/core/Text.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/RawPicture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Ui.h"
#include "game/ads/Anuncios.h"
#include "game/boot/sound/Som.h"
#include "game/boot/ui/AjusteDoBloco.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/character/TelaDoGuardaRoupa.h"
#include "game/character/outfit/AcessoriosDoBase.h"
#include "game/jobs/services/RecursosDaConclusao.h"
#include "game/menu/showcase/ArrastarParaGirar.h"
#include "game/workshop/share/ArquivosDoAparelho.h"

namespace KelsaPersonagem {
namespace {

constexpr int k_Ordem = 950;
constexpr Color k_Apertado{0.82f, 0.82f, 0.82f, 1};
// The size tag works only because Montar turns markup on for this label; Texto and NovoBotao leave
// it off.
constexpr std::string_view k_RotuloSalvar = "SALVAR E VESTIR  <size=70%>ANÚNCIO</size>";
constexpr float k_TituloDeSecao = 36;
constexpr float k_LarguraDaPeca = 378, k_AlturaDaPeca = 100;

} // namespace

// Starts with no size or place, so the caller has to follow with Pos.
Ref<UiRect> TelaDoGuardaRoupa::Novo(std::string nome, const SceneEntity* pai) {
    return ui::node(pai, std::move(nome), Placement::topLeft(0, 0, 0, 0));
}

void TelaDoGuardaRoupa::Pos(UiRect& rt, float x, float y, float w, float h) {
    rt.place(Placement::topLeft(x, y, w, h));
}

void TelaDoGuardaRoupa::Esticar(UiRect& rt) {
    rt.stretch();
}

// Fills its parent until the caller places it. Rounded corners need m_Arredondado, so an image
// made before that sprite exists comes out square.
Ref<Picture> TelaDoGuardaRoupa::Imagem(std::string nome, const SceneEntity* pai, Color cor, bool arredondado) {
    const Ref<Picture> imagem = ui::panel(pai, std::move(nome), Placement::fill(), cor);
    Esticar(*imagem->uiRect());
    if (arredondado && m_Arredondado) imagem->setSliced(m_Arredondado);
    return imagem;
}

Ref<Label> TelaDoGuardaRoupa::Texto(std::string nome, const SceneEntity* pai, std::string_view conteudo,
                                    TextAlign alinhamento, float tamanho, Color cor, float x, float y, float w,
                                    float h) {
    const Ref<Label> texto =
        ui::label(pai, std::move(nome), Placement::topLeft(x, y, w, h), conteudo, tamanho, cor, alinhamento, m_Fonte);
    // Without markup a "<" in the text is shown as it is. Without wrapping a long line runs past
    // its box instead of being cut; callers with whole paragraphs turn wrapping on themselves.
    texto->setMarkup(false);
    texto->setWrap(false);
    texto->setOverflow(TextOverflow::Spill);
    return texto;
}

TelaDoGuardaRoupa::Botao TelaDoGuardaRoupa::NovoBotao(std::string nome, const SceneEntity* pai, float x, float y,
                                                      float w, float h, Color cor, std::string_view rotulo,
                                                      std::function<void()> acao) {
    Botao botao;
    botao.Fundo = Imagem(std::move(nome), pai, cor, true);
    Pos(*botao.Fundo->uiRect(), x, y, w, h);
    botao.Componente = ui::makeButton(botao.Fundo);
    botao.Componente->tints.pressed = k_Apertado;
    // White leaves the background as it is. That colour tells which tab or piece is chosen, so
    // selecting or disabling the button must not tint it.
    botao.Componente->tints.selected = botao.Componente->tints.disabled = Color::white();
    botao.Componente->clicked.add(this, [this, acao = std::move(acao)] {
        // Comes before the lock test, so even an ignored tap leaves no button selected.
        Pointers::select(nullptr);
        if (Travado()) return;
        KelsaSom::Som::Tocar("ui.clique");
        acao();
    });
    botao.Rotulo = ui::label(botao.Fundo, "Rotulo", Placement::fill({18, 0, 18, 0}), rotulo, 46, k_Texto,
                             TextAlign::Center, m_Fonte);
    botao.Rotulo->setMarkup(false);
    // Long captions, such as the one that confirms a full restore, shrink down to 24 before they
    // outgrow the button.
    botao.Rotulo->setAutoSize(24, 46);
    return botao;
}

// Draws a white square with rounded corners, to be tinted by each image that uses it. dx and dy
// count how far a pixel lies inside a corner's zone, and are 0 along the straight middle. With
// side 96 and radius 22, columns 22 to 73 have dx 0, column 21 has 1 and column 0 has 22.
Asset<Sprite> TelaDoGuardaRoupa::CriarArredondado(int lado, int raio) {
    Image imagem(lado, lado);
    for (int i = 0; i < lado; ++i)
        for (int j = 0; j < lado; ++j) {
            const int dx = std::max({0, raio - j, j + raio + 1 - lado});
            const int dy = std::max({0, raio - i, i + raio + 1 - lado});
            float alfa = 1;
            // Only pixels in a corner zone on both axes are rounded; the half pixel added softens
            // the edge. At column 0, row 21 the distance is about 22.02, which gives an alpha near
            // 0.48, stored as 122; the outermost corner pixel falls below 0 and is clear.
            if (dx >= 1 && dy >= 1) alfa = math::clamp01(float(raio) - std::sqrt(float(dx * dx + dy * dy)) + 0.5f);
            imagem.at(j, i) = Color32(255, 255, 255, math::roundToInt(alfa * 255));
        }
    const Asset<Texture> textura =
        Texture::create(std::move(imagem), {.filter = TextureFilter::Bilinear, .mipmaps = false, .keepPixels = false});
    textura->setName("Arredondado do guarda-roupa");
    // Borders of 24 for radius 22 hold the whole curve, so slicing stretches only the 48 pixels in
    // the middle and the corners keep their shape.
    return Sprite::create(textura, Insets::all(float(raio + 2)));
}

// The children are listed first because destroying them changes the list being walked. They go at
// once, so the new page is not built beside the old one within the same redraw.
void TelaDoGuardaRoupa::Limpar(UiRect& rt) {
    std::vector<Ref<SceneObject>> filhos;
    for (Transform* filho : rt.transform()->children()) filhos.push_back(filho->object());
    for (auto filho = filhos.rbegin(); filho != filhos.rend(); ++filho) destroyNow(*filho);
}

// Font and rounded sprite come first because every later Texto, Imagem and NovoBotao reads them.
void TelaDoGuardaRoupa::Montar() {
    using enum TextAlign;
    m_Fonte = KelsaTrabalhos::RecursosDaConclusao::Fonte();
    m_Arredondado = CriarArredondado(96, 22);

    const Ref<Canvas> canvas =
        ui::overlay("Tela do Guarda-roupa", k_Ordem, CanvasScaling::blend(ui::kReferenceSize), this);
    m_Tela = canvas->object();
    // Built hidden; nothing here shows it.
    m_Tela->setActive(false);
    // Nothing behind the screen can be touched.
    ui::panel(canvas, "Fundo", Placement::fill(), k_Fundo)->setTouchable(true);
    // The widgets hang from this adjusted root inside the safe area, while the background above
    // hangs from the canvas itself and so covers the whole screen.
    m_Raiz = KelsaUI::AjusteDoBloco::Criar(KelsaUI::AreaSegura::Criar(canvas));

    const Ref<Picture> moldura = Imagem("Moldura da vitrine", m_Raiz, k_Painel, true);
    Pos(*moldura->uiRect(), 40, 40, 900, 1000);
    const Ref<UiRect> vitrine = Novo("Vitrine", moldura);
    // Leaves 12 of frame on each side: 900 - 24 is 876 and 1000 - 24 is 976.
    Pos(*vitrine, 12, 12, 876, 976);
    m_Vitrine = vitrine->add<RawPicture>();
    m_Vitrine->setColor(Color::white());
    // The dragging component on this same object needs the touches.
    m_Vitrine->setTouchable(true);
    m_Vitrine->add<KelsaMenu::ArrastarParaGirar>();
    Texto("Dica", moldura, "ARRASTE PARA GIRAR", Center, 34, k_Apagado, 0, 930, 900, 50);

    Texto("Titulo", m_Raiz, "GUARDA-ROUPA", Left, 92, k_Texto, 990, 26, 800, 110);
    m_Subtitulo = Texto("Subtitulo", m_Raiz, "PERSONAGEM PADRÃO", Right, 38, k_Apagado, 1560, 56, 600, 60);
    constexpr std::array<std::string_view, 3> k_Abas = {"PEÇAS", "TEXTURAS", "ARQUIVO"};
    for (int i = 0; i < 3; ++i) {
        // The index becomes an Aba, so the captions must stay in the order of that enum. Tabs
        // start at 990, 1382 and 1774, with 14 between them.
        m_Abas[i] = NovoBotao("Aba " + std::string(k_Abas[i]), m_Raiz, 990 + 392 * float(i), 150, 378, 92, k_Botao,
                              k_Abas[i], [this, i] { IrPara(Aba(i)); })
                        .Fundo;
    }
    // The only part that Redesenhar empties. Pages use coordinates from its corner, and what has
    // to outlive a redraw belongs outside it.
    m_Conteudo = Novo("Pagina", m_Raiz);
    Pos(*m_Conteudo, 990, 262, 1170, 610);
    m_Aviso = Texto("Aviso", m_Raiz, "", Center, 38, k_Aviso, 990, 870, 1170, 60);
    m_Aviso->setWrap(true);

    const Botao salvar = NovoBotao("Salvar", m_Raiz, 990, 940, 700, 110, k_Verde, k_RotuloSalvar, [this] { Salvar(); });
    salvar.Rotulo->setMarkup(true);
    // Background and label are kept because the footer is repainted in place, not rebuilt.
    m_Salvar = salvar.Fundo;
    m_RotuloSalvar = salvar.Rotulo;
    const Botao sair = NovoBotao("Sair", m_Raiz, 1710, 940, 450, 110, k_Botao, "SAIR", [this] { Sair(); });
    m_Sair = sair.Fundo;
    m_RotuloSair = sair.Rotulo;
}

void TelaDoGuardaRoupa::Redesenhar() {
    // Callbacks and buttons may ask for a redraw at any time, so a screen that is closed or not
    // yet built simply ignores it.
    if (!m_Conteudo || !m_Aberta) return;
    for (int i = 0; i < 3; ++i)
        if (m_Abas[i]) m_Abas[i]->setColor(int(m_Aba) == i ? k_Ligado : k_Botao);
    PintarRodape();
    Limpar(*m_Conteudo);
    switch (m_Aba) {
    // Accessories are not tabs of their own: a flag picks the second page inside the tab, and that
    // flag keeps its value when another tab is shown.
    case Aba::Pecas: return m_Acessorios ? PaginaDeAcessorios() : PaginaDePecas();
    case Aba::Texturas: return m_TexturasDosAcessorios ? PaginaDeTexturasDosAcessorios() : PaginaDeTexturas();
    case Aba::Arquivo: return PaginaDeArquivo();
    }
}

// Turns the state flags into what the two lower buttons show. It changes only colours and texts,
// so it can run without rebuilding the page.
void TelaDoGuardaRoupa::PintarRodape() {
    if (m_RotuloSair) m_RotuloSair->setText(m_ConfirmandoSair ? "SAIR SEM SALVAR?" : "SAIR");
    if (m_Sair) m_Sair->setColor(m_ConfirmandoSair ? k_Vermelho : k_Botao);
    if (m_Salvar) m_Salvar->setColor(m_EsperandoAnuncio ? k_Botao : k_Verde);
    if (m_RotuloSalvar)
        m_RotuloSalvar->setText(m_EsperandoAnuncio ? KelsaAnuncios::Anuncios::TextoDeCarregamento()
                                                   : std::string(k_RotuloSalvar));
    // Keeps the number of seconds that goes with the text just painted, with -1 when there is no
    // wait.
    m_SegundosDoAnuncio = m_EsperandoAnuncio ? KelsaAnuncios::Anuncios::SegundosRestantesDaEspera() : -1;
}

void TelaDoGuardaRoupa::PaginaDePecas() {
    using enum TextAlign;
    const auto titulo = [&](std::string nome, std::string_view texto, float y) {
        Texto(std::move(nome), m_Conteudo, texto, Left, k_TituloDeSecao, k_Apagado, 0, y, 600, 50);
    };
    const auto peca = [&](std::string nome, std::string_view rotulo, int coluna, float y, bool escolhida,
                          std::function<void()> acao) {
        // Columns start at 0, 392 and 784, the same step as the tabs above, so the pieces line up
        // under them.
        NovoBotao(std::move(nome), m_Conteudo, 392 * float(coluna), y, k_LarguraDaPeca, k_AlturaDaPeca,
                  escolhida ? k_Ligado : k_Botao, rotulo, std::move(acao));
    };
    // The highlighted piece comes from PecasDeCima, not from m_Editando, and is read afresh on
    // each redraw. The two sections below do the same with their own classes.
    const PecaDeCima cima = PecasDeCima::Escolhida();
    titulo("Em cima", "EM CIMA", 0);
    peca("Camiseta", "CAMISETA", 0, 54, cima == PecaDeCima::Camiseta, [this] { VestirEmCima(PecaDeCima::Camiseta); });
    peca("Jaqueta", "JAQUETA", 1, 54, cima == PecaDeCima::Jaqueta, [this] { VestirEmCima(PecaDeCima::Jaqueta); });
    peca("Sem camiseta", "SEM CAMISETA", 2, 54, cima == PecaDeCima::SemCamiseta,
         [this] { VestirEmCima(PecaDeCima::SemCamiseta); });
    const PecaDeBaixo baixo = PecasDeBaixo::Escolhida();
    titulo("Embaixo", "EMBAIXO", 174);
    peca("Calca", "CALÇA", 0, 228, baixo == PecaDeBaixo::Calca, [this] { VestirEmBaixo(PecaDeBaixo::Calca); });
    peca("Bermuda", "BERMUDA", 1, 228, baixo == PecaDeBaixo::Bermuda, [this] { VestirEmBaixo(PecaDeBaixo::Bermuda); });
    const PecaDoPe pe = PecasDoPe::Escolhida();
    titulo("No pe", "NO PÉ", 348);
    peca("Tenis", "TÊNIS", 0, 402, pe == PecaDoPe::Tenis, [this] { VestirNoPe(PecaDoPe::Tenis); });
    peca("Chinelo", "CHINELO", 1, 402, pe == PecaDoPe::Chinelo, [this] { VestirNoPe(PecaDoPe::Chinelo); });
    // Sits just under the last row, which ends at 502, and ends at 608 on a page 610 high.
    NovoBotao("Acessorios", m_Conteudo, 0, 528, 1160, 80, k_Botao, "BONÉS, CHAPÉUS E BOLSAS", [this] {
        m_Acessorios = true;
        Redesenhar();
    });
}

void TelaDoGuardaRoupa::PaginaDeAcessorios() {
    using enum TextAlign;
    NovoBotao("Voltar pecas", m_Conteudo, 0, 0, 1160, 80, k_Botao, "VOLTAR ÀS PEÇAS", [this] {
        m_Acessorios = false;
        Redesenhar();
    });
    for (int k = 0; k < 2; ++k) {
        const bool cabeca = k == 0;
        // The head's row starts at 110 and the bag's at 310; its controls end 160 further down, at
        // 470, above the button at 530.
        const float y0 = 110 + 200 * float(k);
        Texto("Parte acessorio", m_Conteudo, cabeca ? "BONÉ / CHAPÉU" : "BOLSAS", Left, 36, k_Apagado, 0, y0, 1100, 50);
        // Makes the click action for one direction. It captures by value because the button is
        // pressed long after this loop has ended.
        const auto passo = [this, cabeca](int direcao) {
            return [this, cabeca, direcao] {
                AcessoriosDoBase::Avancar(cabeca, direcao);
                Redesenhar();
            };
        };
        NovoBotao(cabeca ? "Anterior cabeca" : "Anterior bolsa", m_Conteudo, 0, y0 + 60, 120, 100, k_Botao, "‹",
                  passo(-1));
        // Null when nothing is worn there, which the label shows as "SEM ACESSÓRIO".
        const AcessoriosDoBase::Item* item =
            AcessoriosDoBase::Buscar(cabeca ? AcessoriosDoBase::Cabeca() : AcessoriosDoBase::Bolsa());
        Texto("Nome acessorio", m_Conteudo, item ? std::string_view(item->nome) : "SEM ACESSÓRIO", Center, 36, k_Texto,
              130, y0 + 60, 900, 100);
        NovoBotao(cabeca ? "Proximo cabeca" : "Proximo bolsa", m_Conteudo, 1040, y0 + 60, 120, 100, k_Botao, "›",
                  passo(1));
    }
    NovoBotao("Tirar acessorios", m_Conteudo, 0, 530, 1160, 80, k_Botao, "TIRAR ACESSÓRIOS", [this] {
        AcessoriosDoBase::Escolher("", "", false);
        Redesenhar();
    });
}

void TelaDoGuardaRoupa::PaginaDeTexturas() {
    const Ref<Label> como = Texto("Como", m_Conteudo,
                                  "BAIXE A TEXTURA DA PEÇA, PINTE POR CIMA NO SEU APP DE DESENHO E IMPORTE A IMAGEM: "
                                  "ELA VALE SÓ NAQUELA PEÇA.",
                                  TextAlign::TopLeft, 30, k_Apagado, 0, 0, 1160, 76);
    como->setWrap(true);
    // Clothes take the first PecasDaRoupa entries of the texture list. Rows are 66 apart, so a
    // seventh would run from 474 to 534, just above the button at 548.
    for (int i = 0; i < CustomizacaoDoPersonagem::PecasDaRoupa; ++i) LinhaDeTextura(i, 78 + 66 * float(i), 60);
    NovoBotao("Texturas acessorios", m_Conteudo, 0, 548, 1160, 60, k_Botao, "TEXTURAS DOS ACESSÓRIOS", [this] {
        m_TexturasDosAcessorios = true;
        Redesenhar();
    });
}

void TelaDoGuardaRoupa::PaginaDeTexturasDosAcessorios() {
    NovoBotao("Voltar texturas", m_Conteudo, 0, 0, 1160, 80, k_Botao, "VOLTAR ÀS TEXTURAS DA ROUPA", [this] {
        m_TexturasDosAcessorios = false;
        Redesenhar();
    });
    const Ref<Label> como =
        Texto("Como acessorios", m_Conteudo,
              "A TEXTURA DE UM ACESSÓRIO VALE EM TODOS OS MODELOS DELE (TODOS OS BONÉS, TODOS OS CHAPÉUS...).",
              TextAlign::TopLeft, 30, k_Apagado, 0, 92, 1160, 80);
    como->setWrap(true);
    const int total = int(CustomizacaoDoPersonagem::PecasComTextura.size());
    // Goes on in the same list where the clothes stop, and subtracts that start so the first
    // accessory sits at 176. With a step of 84, a fifth row ends at 588.
    for (int i = CustomizacaoDoPersonagem::PecasDaRoupa; i < total; ++i)
        LinhaDeTextura(i, 176 + 84 * float(i - CustomizacaoDoPersonagem::PecasDaRoupa), 76);
}

// Draws one piece's row for both texture pages. The index reads two lists, the piece's key and its
// shown name, so these must keep the same order.
void TelaDoGuardaRoupa::LinhaDeTextura(int indice, float y, float h) {
    const std::string peca(CustomizacaoDoPersonagem::PecasComTextura[indice]);
    const bool importada = !m_Editando.Textura(peca).empty();
    Texto("Peca " + peca, m_Conteudo, CustomizacaoDoPersonagem::NomesDasTexturas[indice], TextAlign::Left, 38,
          importada ? k_Aviso : k_Texto, 0, y, 290, h);
    // Each action holds its own copy of the key, since it runs after this method has returned.
    NovoBotao("Baixar " + peca, m_Conteudo, 300, y, 260, h, k_Botao, "BAIXAR",
              [this, peca] { BaixarTexturaDaPeca(peca); });
    NovoBotao("Importar " + peca, m_Conteudo, 572, y, 320, h, k_Verde, "IMPORTAR",
              [this, peca] { ImportarTexturaDaPeca(peca); });
    // Only a piece with an imported texture gets the way back, and its name is drawn in another
    // colour.
    if (importada)
        NovoBotao("Original " + peca, m_Conteudo, 904, y, 256, h, k_Vermelho, "ORIGINAL",
                  [this, peca] { TirarTextura(peca); });
}

void TelaDoGuardaRoupa::PaginaDeArquivo() {
    const Ref<Label> como =
        Texto("Como", m_Conteudo,
              fmt::format("EXPORTE A ROUPA NUM ARQUIVO .NQ2PERSONAGEM PARA MANDAR AOS AMIGOS OU PUBLICAR NO APP {}. "
                          "IMPORTAR TRAZ A ROUPA DE OUTRA PESSOA PARA A TELA (SÓ VESTE NO SALVAR).",
                          text::upper(k_NomeDoAppDeSkins)),
              TextAlign::TopLeft, 36, k_Apagado, 0, 0, 1160, 170);
    como->setWrap(true);
    // Without file support on the device both buttons are left out, and restoring stays available.
    if (KelsaVadarez::ArquivosDoAparelho::Disponivel()) {
        // The caption shows the busy state at the time of drawing. It does not block the tap;
        // Exportar and Importar refuse it themselves.
        NovoBotao("Exportar", m_Conteudo, 0, 190, 570, 110, k_Ligado, m_Ocupado ? "AGUARDE..." : "EXPORTAR",
                  [this] { Exportar(); });
        NovoBotao("Importar", m_Conteudo, 590, 190, 570, 110, k_Ligado, m_Ocupado ? "AGUARDE..." : "IMPORTAR",
                  [this] { Importar(); });
    }
    // Both the first press and the confirming one go to Restaurar(); m_ConfirmandoRestaurar
    // decides here only the colour and the caption.
    NovoBotao("Restaurar", m_Conteudo, 0, 340, 1160, 96, m_ConfirmandoRestaurar ? k_Vermelho : k_Botao,
              m_ConfirmandoRestaurar ? "CONFIRMAR: VOLTAR TUDO AO ORIGINAL?" : "RESTAURAR TUDO",
              [this] { Restaurar(); });
}

} // namespace KelsaPersonagem
