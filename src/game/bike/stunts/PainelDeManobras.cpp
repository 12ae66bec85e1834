/*
 * Runs the on-screen trick button and its grid of icons, shown while a rider is mounted. The
 * single instance either adopts a stored interface in LigarOGravado or builds one in Construir.
 * The selection itself lives in ManobrasDaMoto: clicks and number keys change it there, and its
 * event brings control back to Redesenhar to recolour the button and cells. m_Linhas and
 * m_IndiceDaLinha run in parallel, with index -1 for the cell that selects no trick.
 */
#include "game/bike/stunts/PainelDeManobras.h"

#include "engine/core/Text.h"
#include "engine/input/Keyboard.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Ui.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/stunts/CatalogoDeManobras.h"
#include "game/bike/stunts/ManobrasDaMoto.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/Pausa.h"
#include "game/boot/ui/InterfacePronta.h"
#include "game/boot/ui/Pictogramas.h"
#include "game/controls/CursorComF1.h"
#include "game/controls/ModoPC.h"
#include "game/hud/HudNq2.h"
#include "game/workshop/Vadarez.h"

namespace KelsaBikeIntegration {
namespace {

Static<Ref<PainelDeManobras>> s_Instancia;

constexpr Color k_CorDoBotao{0.1f, 0.1f, 0.12f, 0.85f};
constexpr Color k_CorDaGrade{0.07f, 0.07f, 0.09f, 0.92f};
constexpr Color k_CorDaCasa{0.16f, 0.16f, 0.19f, 0.95f};
constexpr Color k_CorArmada{0.2f, 0.45f, 0.75f, 0.98f};

// Both anchors are the same point, so the rectangle keeps its given size and is placed by its
// centre.
Placement Retangulo(Vec2 ancora, Vec2 posicao, Vec2 tamanho) {
    return {ancora, ancora, anchor::kCenter, posicao, tamanho};
}

Ref<Label> Texto(const SceneEntity* pai, std::string_view conteudo, float tamanho, Color cor) {
    const Ref<Label> texto =
        ui::label(pai, "Texto", Placement::fill({10, 4, 10, 4}), conteudo, tamanho, cor, TextAlign::Center);
    texto->setMarkup(true);
    return texto;
}

} // namespace

Ref<PainelDeManobras> PainelDeManobras::Instancia() {
    return *s_Instancia;
}

void PainelDeManobras::NoBoot() {
    *s_Instancia = nullptr;
}

void PainelDeManobras::CriarSozinho() {
    // Outside a game scene it registers itself to run again on entering one. The instance check
    // below makes repeated calls harmless.
    if (!KelsaBoot::CenaDeJogo::Ativa()) return KelsaBoot::CenaDeJogo::AoEntrar(CriarSozinho);
    if (*s_Instancia) return;
    *s_Instancia = KelsaUI::InterfacePronta::Criar<PainelDeManobras>("PainelDeManobras", "Painel de Manobras");
}

void PainelDeManobras::FecharSeAberto() {
    if (*s_Instancia && (*s_Instancia)->m_Aberto) (*s_Instancia)->Fechar();
}

void PainelDeManobras::onEnable() {
    // Paired with the removal in onDisable, so the shared event does not call a panel that is
    // disabled.
    ManobrasDaMoto::AoMudarSelecao.add(this, &PainelDeManobras::Redesenhar);
}

void PainelDeManobras::onDisable() {
    ManobrasDaMoto::AoMudarSelecao.remove(this, &PainelDeManobras::Redesenhar);
}

void PainelDeManobras::onDestroy() {
    // Clears the slot only if it still points here, so destroying an old panel does not drop a
    // newer one.
    if (*s_Instancia == Ref(this)) *s_Instancia = nullptr;
    if (m_SoltouOCursor) KelsaControles::CursorComF1::Liberar(false);
    m_SoltouOCursor = false;
}

void PainelDeManobras::onStart() {
    // Must come before the build: it may discard a stale stored interface, which leaves m_Raiz
    // null and makes Construir run.
    LigarOGravado();
    if (!m_Raiz) Construir();
    if (m_Raiz) m_Raiz->setActive(false);
}

// Drops the stored interface and all references into it together, so Construir starts from
// nothing. The zero in m_MontagemGravada marks that nothing stored is left to adopt.
void PainelDeManobras::Esquecer() {
    if (m_Raiz) destroy(m_Raiz.get());
    m_Raiz = m_Painel = nullptr;
    m_Botao = nullptr;
    m_TextoDoBotao = nullptr;
    m_NomesDasLinhas.clear();
    m_Linhas.clear();
    m_IndiceDaLinha.clear();
    m_MontagemGravada = 0;
}

void PainelDeManobras::LigarOGravado() {
    // m_Ligado keeps the handlers from being added twice. With two of them, one click on the
    // button would open the grid and close it again.
    if (m_Ligado || m_MontagemGravada == 0 || !m_Raiz) return;
    m_Ligado = true;
    const Asset<CatalogoDeManobras> catalogo = CatalogoDeManobras::Carregar();
    // Another layout number, a lost reference or a changed trick list makes the stored interface
    // unusable, and it is thrown away to be built again.
    if (m_MontagemGravada != k_Montagem || !m_Botao || !m_Painel || !catalogo || !MesmasManobras(*catalogo))
        return Esquecer();
    KelsaUI::InterfacePronta::Soltar(m_Raiz);
    m_Botao->clicked.add(this, &PainelDeManobras::Alternar);
    KelsaHud::HudNq2::VestirAgora(m_Botao->transform());
    for (size_t i = 0; i < m_Linhas.size() && i < m_IndiceDaLinha.size(); ++i) {
        const int indice = m_IndiceDaLinha[i];
        m_Linhas[i]->clicked.add(this, [this, indice] { Escolher(indice); });
    }
}

// Names must match in order and in number, combinations aside. The last comparison catches stored
// names left over when the catalogue has become shorter. The empty choice has no entry in
// m_NomesDasLinhas, so it is not compared.
bool PainelDeManobras::MesmasManobras(const CatalogoDeManobras& catalogo) const {
    size_t k = 0;
    for (const ManobraDeMoto& manobra : catalogo.Manobras) {
        if (ManobrasDaMoto::EhCombinacao(manobra.Nome)) continue;
        if (k >= m_NomesDasLinhas.size() || m_NomesDasLinhas[k] != manobra.Nome) return false;
        ++k;
    }
    return k == m_NomesDasLinhas.size();
}

// Centre of cell n measured from the grid's centre, filling rows from the top left with y pointing
// up. With 4 columns, n = 5 is column 1 of row 1, both counted from zero.
Vec2 PainelDeManobras::Casa(int n, int colunas, float largura, float altura) {
    const float metade = k_Lado / 2;
    return {-largura / 2 + k_Espaco + metade + float(n % colunas) * (k_Lado + k_Espaco),
            altura / 2 - k_Espaco - metade - float(n / colunas) * (k_Lado + k_Espaco)};
}

void PainelDeManobras::Construir() {
    const Asset<CatalogoDeManobras> catalogo = CatalogoDeManobras::Carregar();
    // Without a catalogue nothing is created and m_Raiz stays null, so a later call can try again.
    if (!catalogo) return;
    const Ref<Canvas> canvas = ui::overlay("Canvas das Manobras", 900, CanvasScaling::blend({1920, 1080}, 0.5f));
    m_Raiz = canvas->object();
    m_Raiz->keepAcrossScenes();

    const Ref<Picture> botao =
        ui::panel(canvas, "Botao das Manobras", Retangulo(m_Ancora, m_Posicao, m_TamanhoDoBotao), k_CorDoBotao);
    m_Botao = ui::makeButton(botao, {this, &PainelDeManobras::Alternar});
    m_TextoDoBotao = Texto(botao, "MANOBRAS", 26, {0.95f, 0.95f, 0.95f, 1});
    KelsaHud::HudNq2::VestirAgora(botao->transform());

    // Starts at 1 for the cell that selects no trick.
    int n = 1;
    for (const ManobraDeMoto& manobra : catalogo->Manobras)
        if (!ManobrasDaMoto::EhCombinacao(manobra.Nome)) ++n;
    const int colunas = math::max(1, math::min(n, k_PorLinha));
    // Rounds up, so 10 cells in 4 columns take 3 rows.
    const int linhas = (n + colunas - 1) / colunas;
    const float largura = float(colunas) * k_Lado + float(colunas + 1) * k_Espaco;
    const float altura = float(linhas) * k_Lado + float(linhas + 1) * k_Espaco;
    // The grid lines up with the button's outer edge and grows towards the middle of the screen.
    // On a right-hand anchor, a grid 500 wide over a button 200 wide has its centre 150 further
    // left. Its bottom edge sits 12 above the button.
    const float lado = m_Ancora.x >= 0.5f ? -1.0f : 1.0f;
    const Vec2 centro{m_Posicao.x + lado * (largura - m_TamanhoDoBotao.x) / 2,
                      m_Posicao.y + altura / 2 + m_TamanhoDoBotao.y / 2 + 12};
    m_Painel = ui::panel(canvas, "Painel das Manobras", Retangulo(m_Ancora, centro, {largura, altura}), k_CorDaGrade)
                   ->object();

    m_NomesDasLinhas.clear();
    m_Linhas.clear();
    m_IndiceDaLinha.clear();
    CriarIcone(m_Painel, "Nenhuma", KelsaUI::Pictogramas::Nenhuma(), -1, Casa(0, colunas, largura, altura));
    int k = 1;
    for (size_t i = 0; i < catalogo->Manobras.size(); ++i) {
        const std::string& nome = catalogo->Manobras[i].Nome;
        if (ManobrasDaMoto::EhCombinacao(nome)) continue;
        // The cell number and the catalogue index part ways after a skipped combination: if entry
        // 2 is one, entry 3 goes into cell 3 instead of 4. The button keeps the catalogue index,
        // which is what ManobrasDaMoto is given.
        CriarIcone(m_Painel, nome, IconeDaManobra(nome, int(i)), int(i), Casa(k++, colunas, largura, altura));
        m_NomesDasLinhas.push_back(nome);
    }
    m_Painel->setActive(false);
}

void PainelDeManobras::CriarIcone(Ref<SceneObject> grade, std::string rotulo, Asset<Sprite> icone, int indice,
                                  Vec2 centro) {
    const Ref<Picture> casa =
        ui::panel(grade, "Manobra " + rotulo, Retangulo(anchor::kCenter, centro, {k_Lado, k_Lado}), k_CorDaCasa);
    const Ref<Button> botao = ui::makeButton(casa, {this, [this, indice] { Escolher(indice); }});
    ui::picture(casa, "Icone", Placement::centered({}, {88, 88}), icone);
    // Both lists grow in the same call, which keeps a button and its index at the same position.
    m_Linhas.push_back(botao);
    m_IndiceDaLinha.push_back(indice);
}

// Looks for a sprite, then for a plain texture to wrap in one, and falls back to a drawn
// pictogram, so a trick without artwork still gets an icon.
Asset<Sprite> PainelDeManobras::IconeDaManobra(std::string_view nome, int indice) {
    const std::string caminho = "IconesDeManobra/" + ArquivoDe(nome);
    if (const Asset<Sprite> sprite = Resources::load<Sprite>(caminho)) return sprite;
    if (const Asset<Texture> textura = Resources::load<Texture>(caminho)) return Sprite::create(textura);
    return KelsaUI::Pictogramas::Manobra(indice);
}

// Makes a file name from a trick name: "Mão no Chão!" becomes "mao_no_chao". Decoding to whole
// characters first means a symbol of several bytes gives a single underscore. Underscores are
// trimmed at the ends, but runs inside the name stay.
std::string PainelDeManobras::ArquivoDe(std::string_view nome) {
    std::string saida;
    for (const char32_t c : text::decode(text::lower(text::withoutAccents(nome))))
        text::append(saida, text::isLetterOrDigit(c) ? c : U'_');
    return text::trim(saida, "_");
}

void PainelDeManobras::Redesenhar() {
    const Asset<CatalogoDeManobras> catalogo = CatalogoDeManobras::Carregar();
    const ManobraDeMoto* escolhida = catalogo ? catalogo->Manobra(ManobrasDaMoto::Selecionada()) : nullptr;
    if (m_TextoDoBotao) m_TextoDoBotao->setText(escolhida ? text::upper(escolhida->Nome) : "MANOBRAS");
    // The HUD skin hides the label and tints its round icon with the button's colour, so an armed trick shows there.
    if (const Ref<Picture> fundo = m_Botao ? m_Botao->get<Picture>() : nullptr)
        fundo->setColor(escolhida ? k_CorArmada : k_CorDoBotao);
    for (size_t i = 0; i < m_Linhas.size() && i < m_IndiceDaLinha.size(); ++i) {
        if (!m_Linhas[i]) continue;
        const int indice = m_IndiceDaLinha[i];
        // The cell with index -1 lights up when nothing is selected. The others ask Armou instead
        // of comparing indices, so more than one can be lit.
        const bool armada = indice < 0 ? ManobrasDaMoto::Selecionada() < 0 : ManobrasDaMoto::Armou(indice);
        if (const Ref<Picture> face = m_Linhas[i]->get<Picture>()) face->setColor(armada ? k_CorArmada : k_CorDaCasa);
    }
}

void PainelDeManobras::Alternar() {
    m_Aberto ? Fechar() : Abrir();
}

void PainelDeManobras::Abrir() {
    if (!m_Raiz) Construir();
    // With no catalogue there is no panel, and returning here keeps m_Aberto false.
    if (!m_Painel) return;
    m_Aberto = true;
    PorAoLadoDoBotao();
    m_Painel->setActive(true);
    Redesenhar();
    // Remembers that this panel freed the cursor, so Fechar and onDestroy take back only a release
    // made here.
    if (KelsaControles::ModoPC::Ativo() && !m_SoltouOCursor) {
        KelsaControles::CursorComF1::Liberar(true);
        m_SoltouOCursor = true;
    }
}

/// Above the button wherever the HUD has put it, and clear of the column of round buttons it may stand in.
void PainelDeManobras::PorAoLadoDoBotao() {
    const Ref<UiRect> botao = m_Botao ? m_Botao->get<UiRect>() : nullptr;
    const Ref<UiRect> grade = m_Painel->get<UiRect>();
    const Ref<UiRect> area = grade ? grade->parentRect() : nullptr;
    if (!botao || !area || area->width() <= 0) return;
    const Rect tela = area->screenRect();
    // Screen pixels per canvas unit: an area 1920 wide drawn over 2880 pixels gives 1.5, so the
    // gap of 12 becomes 18 pixels. Positions are worked out in pixels, and the final placement
    // divides by the scale again.
    const float escala = tela.width / area->width();
    const Rect dele = botao->screenRect();
    const Vec2 tamanho = grade->rect().size() * escala;
    const float folga = 12 * escala;
    const bool aDireita = dele.center().x >= tela.center().x;
    // Opens on the side of the button that faces the middle of the screen.
    const float x = aDireita ? dele.x - folga - tamanho.x : dele.xMax() + folga;
    // The bottom edge starts just above the button, but is lowered if the top would leave the
    // screen. If the grid is too tall for both, the next line lets the bottom edge win.
    const float y = math::min(dele.yMax() + folga, tela.yMax() - folga - tamanho.y);
    const Vec2 canto = Vec2(math::clamp(x, tela.x + folga, tela.xMax() - folga - tamanho.x), math::max(y, tela.y));
    grade->place(Placement::at(anchor::kBottomLeft, (canto - tela.min()) / escala, grade->rect().size()));
}

// Also runs when the grid is already closed or was never built, since every dismount calls it.
void PainelDeManobras::Fechar() {
    m_Aberto = false;
    if (m_Painel) m_Painel->setActive(false);
    if (m_SoltouOCursor) KelsaControles::CursorComF1::Liberar(false);
    m_SoltouOCursor = false;
}

void PainelDeManobras::Escolher(int indice) {
    ManobrasDaMoto::Alternar(indice);
    Fechar();
}

// Digits count catalogue entries, not cells: 3 picks entry 2, and 0 clears the selection. A digit
// past the end of the catalogue does nothing.
void PainelDeManobras::EscolherPeloNumero(int numero) {
    if (numero == 0) return ManobrasDaMoto::Selecionar(-1);
    const Asset<CatalogoDeManobras> catalogo = CatalogoDeManobras::Carregar();
    if (numero >= 1 && catalogo && catalogo->Manobra(numero - 1)) ManobrasDaMoto::Alternar(numero - 1);
}

void PainelDeManobras::onUpdate() {
    bool montado = false;
    for (const Ref<LqmBikeDriveSource>& moto : LqmBikeDriveSource::Ativas())
        if (moto && moto->Montado()) montado = true;
    // The interface is shown, hidden or built only when the mounted state changes. On a dismount
    // the grid closes first, which gives the cursor back before the root is hidden. On a mount
    // Redesenhar catches up with the current selection, and the keys below already work in that
    // frame.
    if (montado != m_Montado) {
        m_Montado = montado;
        if (!montado) Fechar();
        if (montado && !m_Raiz) Construir();
        if (m_Raiz) m_Raiz->setActive(montado);
        if (!montado) return;
        Redesenhar();
    } else if (!montado) {
        return;
    }
    // Behind the pause screen a key would arm a trick unseen.
    if (KelsaVadarez::Vadarez::Aberta() || KelsaControles::Pausa::Pausado()) return;
    // Escape closes the grid as every screen a click opens is closed, with no pause behind it.
    if (m_Aberto && Keyboard::pressed(Key::Escape)) {
        Keyboard::consume(Key::Escape);
        return Fechar();
    }
    if (Keyboard::pressed(m_Tecla)) Alternar();
    // Relies on the ten digit keys being consecutive in Key, on the main row and on the keypad. If
    // several are pressed in one frame, the lowest wins.
    for (int d = 0; d <= 9; ++d)
        if (Keyboard::pressed(Key(int(Key::Digit0) + d)) || Keyboard::pressed(Key(int(Key::Keypad0) + d)))
            return EscolherPeloNumero(d);
}

} // namespace KelsaBikeIntegration
