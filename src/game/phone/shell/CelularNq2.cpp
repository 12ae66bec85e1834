/*
 * Puts the artwork on the current phone and lays its icons out again whenever they change.
 * onUpdate follows the phone instance: a new one is dressed through VestirAgora unless its marker
 * is recent enough, and on later frames the cached grid is compared with the last one seen. The
 * phone's GradeArrumada event reaches the same layout through AoArrumarAGrade. Measures are
 * artwork pixels times a scale, taken from the body's height for the frame and from the home
 * screen's width for the grid.
 */
#include "game/phone/shell/CelularNq2.h"

#include "engine/core/Text.h"
#include "engine/render/Texture.h"
#include "engine/ui/Masks.h"
#include "engine/ui/ScrollView.h"
#include "game/boot/SistemaDaCidade.h"
#include "game/phone/Celular.h"
#include "game/phone/shell/CelularJaVestido.h"
#include "game/phone/shell/PecasDoMolejo.h"

namespace KelsaCelular {
namespace {

using namespace PecasDoMolejo;

constexpr const char* k_Janela = "Janela dos apps";
constexpr const char* k_GradeDosApps = "Grade dos apps";
constexpr std::string_view k_PrefixoDoIcone = "Icone ";
constexpr Color k_Texto{1, 1, 1, 0.92f};
constexpr Color k_TextoFraco{1, 1, 1, 0.75f};

// In the artwork's pixels.
constexpr float k_RaioDaTela = 36;
constexpr float k_VoltarA = 58;
constexpr float k_SubidaDoDisparo = 74;
// The grid's measures below belong to a home screen this wide, so their scale differs from the one
// used for the body.
constexpr float k_DesenhoL = 549;
constexpr float k_FimDaGrade = 887;
constexpr float k_TopoDaGrade = 104;
constexpr float k_LadoDoIcone = 120;
constexpr float k_NomeA = 52;
constexpr float k_PrimeiraColuna = 47;
constexpr float k_PassoDaColuna = 169;
constexpr float k_PassoDaLinha = 195;
constexpr float k_PeDaGrade = 18;

constexpr int k_Colunas = 3;
// Twelve icons make four rows, which take 879 of the window's 887 artwork pixels at full size.
constexpr int k_IconesSemEncolher = 12;
constexpr float k_MenorEscala = 0.8f;
constexpr int k_FaixaReta = 8; ///< Pixels between the corners of a rounded sprite.

constexpr std::pair<std::string_view, std::string_view> k_Icones[] = {
    {"Banco", "app_banco"},         {"Câmera", "app_camera"},       {"Camera", "app_camera"},
    {"Mensagens", "app_mensagens"}, {"Trabalhos", "app_trabalhos"}, {"Ajustes", "app_ajustes"},
    {"Telefone", "app_telefone"},   {"Spotfile", "app_spotfile"},   {"Mapa", "app_mapa"},
    {"Perfil", "app_perfil"},       {"EntregaJá", "app_nqburguer"}, {"EntregaJa", "app_nqburguer"}};

Static<Ref<CelularNq2>> s_Instancia;
// The fallback mask, kept so that later dressings share one generated sprite.
Static<Asset<Sprite>> s_MascaraFeitaAqui;
// Scratch for the grid's signature, kept so that checking it allocates nothing once warm.
Static<std::vector<std::string>> s_NomesNovos;
Static<std::vector<bool>> s_AtivosNovos;

bool EhIcone(const Transform* t) {
    return t->name().starts_with(k_PrefixoDoIcone);
}

// A strip stretched across the parent's top edge. Y grows upwards, hence the minus sign on the
// distance below that edge.
Placement NoTopo(float altura, float abaixo = 0) {
    return {anchor::kTopLeft, anchor::kTopRight, anchor::kTop, {0, -abaixo}, {0, altura}};
}

void Pintar(const Ref<Picture>& imagem, Asset<Sprite> arte) {
    if (!imagem) return;
    imagem->setSprite(std::move(arte));
    imagem->setMode(Picture::Mode::Simple);
    imagem->setColor(Color::white());
}

// daDireita runs from the bar's right edge to the picture's left edge. The signal at 126, 32 wide,
// ends 94 from the right, which leaves 10 before the battery at 84.
void PorNaBarra(UiRect& barra, const char* nome, const char* arte, float daDireita, float largura, float escala) {
    Ref<Picture> imagem = Filho<Picture>(&barra, nome);
    // An existing picture is reused, so dressing the same bar twice adds no duplicate.
    if (!imagem) imagem = ui::picture(&barra, nome, {}, nullptr);
    imagem->setSprite(CelularNq2::Arte(arte));
    Por(imagem->uiRect(), barra.width() - daDireita * escala, 16 * escala, largura * escala, 20 * escala);
}

void VestirABarra(UiRect& barra, float escala) {
    PorNaBarra(barra, "Sinal Nq2", "sinal", 126, 32, escala);
    PorNaBarra(barra, "Bateria Nq2", "bateria", 84, 50, escala);
    for (const char* nome : {"Sinal 1", "Sinal 2", "Sinal 3", "Carcaca", "Bateria"})
        Ligar(barra.transform()->find(nome), false);
    Cor(Filho<Label>(&barra, "Hora"), k_Texto);
}

void ArredondarATela(UiRect& conteudo, float raio, Asset<Sprite> mascara) {
    // The caller's mask comes first, then the one in Resources, then a generated one.
    if (!mascara) mascara = Resources::load<Sprite>(CelularNq2::MascaraEmResources);
    if (!mascara && !s_MascaraFeitaAqui)
        s_MascaraFeitaAqui = CelularNq2::CantoRedondo(CelularNq2::RaioDaMascara, false);
    const Ref<Picture> imagem = conteudo.getOrAdd<Picture>();
    // The mask's corners have a radius of 64 pixels, and the ratio brings them to raio: for 32 it
    // is 2. The lower bound of 1 avoids a division by zero.
    imagem->setSliced(mascara ? mascara : *s_MascaraFeitaAqui, CelularNq2::RaioDaMascara / std::max(raio, 1.0f));
    imagem->setColor(Color::white());
    imagem->setTouchable(false);
    conteudo.getOrAdd<SpriteMask>()->setShowsPicture(false);
}

void AjustarACamera(const UiRect& aparelho, float subida) {
    const Ref<UiRect> app = CelularNq2::Achar(&aparelho, "App Camera");
    if (const Ref<UiRect> visor = CelularNq2::Achar(app, "Visor"))
        for (const Transform* filho : visor->transform()->children())
            if (filho->name().starts_with("Canto ")) Ligar(filho, false);
    // The move is relative to the present position, so each call with a non-zero subida shifts the
    // button again. The caller passes 0 for a phone that carries the marker.
    if (const Ref<UiRect> disparo = CelularNq2::Achar(app, "Disparo"))
        disparo->setPosition(disparo->position() + Vec2(0, subida));
}

Ref<UiRect> CriarGrade(UiRect& inicial) {
    const auto filhos = inicial.transform()->children();
    // Taken before the window is added: the window then gets the first icon's place among the
    // siblings and keeps its drawing order. Without icons this is the number of children.
    const int lugar = int(std::ranges::find_if(filhos, EhIcone) - filhos.begin());
    const Ref<Picture> janela = ui::panel(&inicial, k_Janela, NoTopo(inicial.height()), Color::clear());
    janela->setTouchable(true); // So that a drag may start between the icons.
    janela->add<RectClip>();
    janela->transform()->setSiblingIndex(lugar);
    const Ref<UiRect> grade = ui::node(janela, k_GradeDosApps, NoTopo(inicial.height()));
    janela->add<ScrollView>()->setContent(grade);
    return grade;
}

void PermitirRolagem(ScrollView& rolagem, bool rola) {
    rolagem.vertical = rola;
    // A grid that stops scrolling must return to its start, or it would stay displaced with no way
    // to drag it back.
    if (rola || rolagem.content()->position() == Vec2()) return;
    rolagem.stop();
    rolagem.content()->setPosition({});
}

/// Pixels past the straight band, towards either end.
float AlemDaFaixa(int pixel, int raio) {
    // With raio 6 the side is 20 pixels: 6 to 13 give 0, while pixel 0 and pixel 19 both give 6.
    return float(std::max({raio - pixel, pixel - raio - (k_FaixaReta - 1), 0}));
}

} // namespace

void CelularNq2::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Celular (arte Nq2)", CriarSozinho);
}

void CelularNq2::onEnable() {
    Celular::GradeArrumada.add(this, &CelularNq2::AoArrumarAGrade);
}

void CelularNq2::onDisable() {
    Celular::GradeArrumada.remove(this, &CelularNq2::AoArrumarAGrade);
}

void CelularNq2::onUpdate() {
    const Ref<Celular> celular = Celular::Instancia();
    // Everything cached belongs to one phone, so a different instance, or none, drops the
    // references and the signature together.
    if (celular != m_CelularVisto) {
        m_CelularVisto = celular;
        m_Aparelho = m_TelaInicial = m_Grade = nullptr;
        m_Vestido = m_TemAssinatura = false;
    }
    if (!celular) return;
    // The flag is set before the attempt, so each phone is tried once here whatever VestirAgora
    // returns. The grid is first looked at on the following frame.
    if (!std::exchange(m_Vestido, true)) {
        const Ref<CelularJaVestido> marca = celular->get<CelularJaVestido>();
        if (!marca || marca->Versao < Versao) VestirAgora(celular, nullptr);
        return;
    }
    if (!m_Aparelho) m_Aparelho = Achar(celular, "Aparelho");
    if (!m_TelaInicial) m_TelaInicial = Achar(m_Aparelho, "Tela Inicial");
    // This also builds the grid when there is none, as may happen with a phone that came already
    // dressed.
    if (!m_Grade && m_TelaInicial) m_Grade = GradeDosIcones(m_TelaInicial);
    if (m_Grade && GradeMudou()) VestirOsIcones(m_Aparelho);
}

void CelularNq2::AoArrumarAGrade() {
    // Nothing to do before the dressing, which lays out the icons itself.
    if (!m_Vestido) return;
    if (m_Aparelho) return VestirOsIcones(m_Aparelho);
    // Without the body at hand the layout cannot run now. Dropping the signature makes GradeMudou
    // report a change once onUpdate has found the grid.
    m_TemAssinatura = false;
}

// Each frame compares references and flags only; names are read when the children change.
bool CelularNq2::GradeMudou() {
    const auto filhos = m_Grade->transform()->children();
    if (m_TemAssinatura && std::ranges::equal(filhos, m_Filhos, [](const Transform* t, const Ref<Transform>& visto) {
            return t == visto.get();
        })) {
        bool mudou = false;
        size_t icone = 0;
        for (size_t i = 0; i < filhos.size(); ++i) {
            // m_IconesAtivos has one entry per icon and not per child, so its index advances only
            // here. The loop does not stop at the first difference, because every flag has to be
            // recorded for the next frame.
            if (!m_EhIcone[i]) continue;
            const bool ativo = filhos[i]->object()->activeSelf();
            mudou |= m_IconesAtivos[icone] != ativo;
            m_IconesAtivos[icone++] = ativo;
        }
        return mudou;
    }
    m_Filhos.assign(filhos.begin(), filhos.end());
    m_EhIcone.clear();
    s_NomesNovos.clear();
    s_AtivosNovos.clear();
    for (const Transform* filho : filhos) {
        m_EhIcone.push_back(EhIcone(filho));
        if (!m_EhIcone.back()) continue;
        s_NomesNovos.push_back(filho->name());
        s_AtivosNovos.push_back(filho->object()->activeSelf());
    }
    // Children that are not icons do not count: adding one rebuilds the lists but reports no
    // change as long as the icons' names, order and visibility are the same.
    const bool mudou = !m_TemAssinatura || *s_NomesNovos != m_NomesDosIcones || *s_AtivosNovos != m_IconesAtivos;
    // Swapping instead of copying hands the old buffers to the scratch lists, which are cleared
    // before their next use.
    std::swap(m_NomesDosIcones, *s_NomesNovos);
    std::swap(m_IconesAtivos, *s_AtivosNovos);
    m_TemAssinatura = true;
    return mudou;
}

bool CelularNq2::VestirAgora(Ref<Celular> celular, Asset<Sprite> mascara) {
    const Ref<UiRect> aparelho = Achar(celular, "Aparelho");
    if (!aparelho) return false;
    // The height is kept and the width follows from it: a body 540 high has scale 0.5 and becomes
    // 388 wide.
    const float escala = aparelho->height() / k_CorpoA;
    aparelho->setWidth(k_CorpoL * escala);
    if (const Asset<Sprite> corpo = Arte("corpo")) Pintar(aparelho->get<Picture>(), corpo);
    Ligar(aparelho->transform()->find("Papel de Parede"), false);

    const Rect tela{Vec2(k_TelaX, k_TelaY) * escala, Vec2(k_TelaL, k_TelaA) * escala};
    const float barraA = k_BarraA * escala;
    if (const Ref<UiRect> barra = Achar(aparelho, "Barra de Status")) {
        Por(barra, tela.x, tela.y, tela.width, barraA);
        VestirABarra(*barra, escala);
    }
    // The content keeps the width that it was laid out for, and is scaled to the screen's.
    float ampliacao = 1;
    if (const Ref<UiRect> conteudo = Achar(aparelho, "Conteudo")) {
        // A width of 1 or less is taken as not laid out yet, and the screen's width stands in for
        // it.
        const float largura = conteudo->width() > 1 ? conteudo->width() : tela.width;
        ampliacao = tela.width / largura;
        // The height is divided by the magnification because the local scale multiplies it again.
        // At scale 1, content 410 wide is enlarged 1.3 times, so a height of about 711 fills the
        // 924 below the status bar.
        Por(conteudo, tela.x, tela.y + barraA, largura, (tela.height - barraA) / ampliacao);
        conteudo->transform()->setLocalScale({ampliacao, ampliacao, 1});
        ArredondarATela(*conteudo, k_RaioDaTela * escala / ampliacao, std::move(mascara));
    }
    if (const Ref<UiRect> voltar = Achar(aparelho, "Barra de Voltar")) {
        // Placed from the screen's bottom edge upwards, over the strip that the content also
        // reaches.
        Por(voltar, tela.x, tela.yMax() - k_VoltarA * escala, tela.width, k_VoltarA * escala);
        Cor(voltar->get<Picture>(), Color::clear());
        Pintar(Filho<Picture>(voltar, "Pilula"), Arte("barra_inferior"));
    }
    VestirOsIcones(aparelho);
    const bool jaSubiu = bool(celular->get<CelularJaVestido>());
    // The camera's pieces are moved in the content's enlarged coordinates, so dividing by the
    // magnification keeps the shift at 74 artwork pixels on the screen. The lower bound guards the
    // division.
    AjustarACamera(*aparelho, jaSubiu ? 0 : k_SubidaDoDisparo * escala / std::max(ampliacao, 0.01f));
    Log::info("[Celular] arte do PSD aplicada (corpo, barra de status, mascara da tela e icones).");
    return true;
}

Ref<UiRect> CelularNq2::GradeDosIcones(Ref<UiRect> inicial) {
    Ref<UiRect> grade = Filho<UiRect>(inicial->transform()->find(k_Janela), k_GradeDosApps);
    if (!grade) grade = CriarGrade(*inicial);
    // Reparenting changes the list of children, so the loop walks a copy. Icons already in the
    // grid are not direct children of the home screen and are left alone.
    for (const Ref<Transform>& filho : inicial->transform()->childrenCopy())
        if (EhIcone(filho.get())) filho->setParent(grade->transform(), Keep::Local);
    return grade;
}

void CelularNq2::VestirOsIcones(Ref<UiRect> aparelho) {
    const Ref<UiRect> inicial = Achar(aparelho, "Tela Inicial");
    if (!inicial) return;
    const Ref<UiRect> grade = GradeDosIcones(inicial);
    const Ref<UiRect> janela = grade->parentRect();
    const auto filhos = grade->transform()->children();
    const int ativos =
        int(std::ranges::count_if(filhos, [](const Transform* t) { return EhIcone(t) && t->object()->activeSelf(); }));

    const float escala = inicial->width() / k_DesenhoL;
    // A home screen without a real height yet sets no limit, and the artwork's measure is used
    // alone.
    const float janelaA = std::min(k_FimDaGrade * escala, inicial->height() > 1 ? inicial->height() : math::kInfinity);
    const float topo = k_TopoDaGrade * escala;
    // Rounds up: 13 icons need 5 rows. The span below counts the steps between row tops, one fewer
    // than the rows.
    const int linhas = (ativos + k_Colunas - 1) / k_Colunas;
    const float vao = k_PassoDaLinha * escala * float(std::max(0, linhas - 1));
    const float lado = k_LadoDoIcone * escala;
    const float linhaA = lado + k_NomeA * escala;
    // The icons shrink as far as the rows, their names and the foot fit the window: a fixed 155 in place of the last
    // row's icon and name left that row cut at the window's edge.
    const float fixo = topo + k_PeDaGrade * escala;
    // At scale 1, 13 icons give (887 - 122) / (780 + 172), about 0.804, and just fit. With 16
    // icons the quotient is 0.667, so the reduction stops at 0.8 and the grid has to scroll.
    const float reducao =
        ativos > k_IconesSemEncolher ? math::clamp((janelaA - fixo) / (vao + linhaA), k_MenorEscala, 1) : 1;
    const float conteudoA = fixo + (linhaA + vao) * reducao;
    // Icons shrunk to fit make the content equal to the window, so one pixel of tolerance keeps
    // rounding from switching the scrolling on.
    const bool rola = conteudoA > janelaA + 1;

    // The window starts below the home screen's title, so that icons scrolled up are cut off there rather than
    // drawn over it. A grid that scrolls ends its window in the gap below the last whole row, so that no row rests
    // cut at the bottom.
    float vista = janelaA - topo;
    if (rola) {
        const float passo = k_PassoDaLinha * escala * reducao;
        // With 16 icons at scale 1 the step is 156 and a row 137.6 high: five whole rows fit in
        // 783, and the window ends at 770.8, halfway through the gap after the fifth.
        const float inteiras = std::max(1.0f, std::floor((vista - linhaA * reducao) / passo) + 1);
        vista = std::min(vista, (inteiras - 1) * passo + (linhaA * reducao + passo) / 2);
    }
    janela->place(NoTopo(vista, topo));
    // At least as high as the unshortened window. The top margin is subtracted because the window
    // already starts below it.
    grade->setHeight(std::max(janelaA, conteudoA) - topo);
    if (const Ref<ScrollView> rolagem = janela->get<ScrollView>()) PermitirRolagem(*rolagem, rola);

    // Counts only the visible icons, so a hidden one leaves no hole in the grid.
    int postos = 0;
    for (const Transform* filho : filhos) {
        const Ref<UiRect> icone = filho->get<UiRect>();
        if (!icone || !EhIcone(filho)) continue;
        if (filho->object()->activeSelf()) {
            const float coluna = (k_PrimeiraColuna + k_PassoDaColuna * float(postos % k_Colunas)) * escala;
            const float linha = k_PassoDaLinha * escala * float(postos / k_Colunas);
            // The columns keep their distance while the rows draw closer. Half of the lost width
            // is added to centre the icon in its column: 12 artwork pixels at a reduction of 0.8.
            Por(icone, lado * (1 - reducao) / 2 + coluna, linha * reducao, lado, lado);
            icone->transform()->setLocalScale({reducao, reducao, 1});
            ++postos;
        }
        // Hidden icons are dressed too, ready for when they appear. A title without art keeps its
        // glyph.
        if (Asset<Sprite> arte = ArteDoApp(text::trim(filho->name().substr(k_PrefixoDoIcone.size()))))
            VestirIcone(*icone, std::move(arte));
    }
}

void CelularNq2::VestirIcone(UiRect& icone, Asset<Sprite> arte) {
    Pintar(icone.get<Picture>(), std::move(arte));
    Ligar(icone.transform()->find("Glifo"), false);
    Cor(Filho<Label>(&icone, "Nome"), k_TextoFraco);
}

Ref<UiRect> CelularNq2::Achar(const SceneEntity* t, std::string_view nome) {
    if (!t) return nullptr;
    // A match without a UiRect counts as not found: its own children are not searched, and the
    // search goes on with its siblings.
    if (t->name() == nome) return t->get<UiRect>();
    for (const Transform* filho : t->transform()->children())
        if (const Ref<UiRect> achado = Achar(filho, nome)) return achado;
    return nullptr;
}

bool CelularNq2::NaPrimeiraAbertura(std::string_view nome) {
    static constexpr std::string_view k_DoAparelho[] = {"corpo",   "barra_inferior", "sinal",
                                                        "bateria", "marca",          "botao"};
    return nome.starts_with("app_") || std::ranges::find(k_DoAparelho, nome) != std::end(k_DoAparelho);
}

Asset<Sprite> CelularNq2::Arte(std::string_view nome) {
    Asset<Sprite> arte = Resources::load<Sprite>(std::string(PastaDaArte) + "/" + std::string(nome));
    // A missing picture is only logged, and the caller receives null.
    if (!arte) Log::warning("[Celular] sem a arte Resources/CelularNq2/{}", nome);
    return arte;
}

Asset<Sprite> CelularNq2::ArteDoApp(std::string_view titulo) {
    // Some titles are listed with and without their accent, and both spellings lead to the same
    // picture.
    for (const auto& [app, arte] : k_Icones)
        if (text::equalsIgnoreCase(app, titulo)) return Arte(arte);
    return nullptr;
}

Asset<Texture> CelularNq2::TexturaDoCanto(int raio, bool topoReto) {
    raio = std::clamp(raio, 6, 120);
    // Two corners and the straight band between them: a radius of 64 gives a side of 136.
    const int lado = 2 * raio + k_FaixaReta;
    Image imagem(lado, lado);
    for (int y = 0; y < lado; ++y) {
        // With topoReto, rows from raio onwards count no vertical distance, so only the two
        // corners at low y are rounded.
        const float dy = topoReto && y >= raio ? 0 : AlemDaFaixa(y, raio);
        for (int x = 0; x < lado; ++x) {
            // Smooths the edge over one pixel: for a radius of 64, a distance of 63.5 is opaque,
            // 64 is half covered and 64.5 is empty.
            const float cobertura = math::clamp01(float(raio) - Vec2(AlemDaFaixa(x, raio), dy).length() + 0.5f);
            imagem.at(x, y) = Color32(255, 255, 255, math::roundToInt(cobertura * 255));
        }
    }
    const Asset<Texture> textura = Texture::create(
        std::move(imagem),
        {.filter = TextureFilter::Bilinear, .wrap = TextureWrap::Clamp, .mipmaps = false, .keepPixels = false});
    textura->setName("Canto da tela");
    return textura;
}

Asset<Sprite> CelularNq2::CantoRedondo(int raio, bool topoReto) {
    // The insets equal the radius, so slicing stretches the straight band and leaves the corners
    // undistorted.
    return Sprite::create(TexturaDoCanto(raio, topoReto), Insets::all(float(raio)));
}

} // namespace KelsaCelular
