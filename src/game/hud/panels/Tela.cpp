/*
 * Builds and drives a plain digital dash from flat pictures and labels: warning lamps, a rev gauge
 * that turns a corner, a three-digit speed, a fuel row, the odometer and a clock. The constructor
 * lays the parts out once, in shares of the face that become millimetres, and keeps handles to
 * those that change. Desenhar then writes the current reading into these handles. When the engine
 * comes on it also runs a timed self-test through the same parts, with the lamps lit, 888 as the
 * speed and a sweep of the revs.
 */
#include "game/hud/panels/Tela.h"

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/hud/panels/PainelDaMoto.h"

namespace KelsaPainel {

namespace {

constexpr Color k_Moldura{0.035, 0.037, 0.043}, k_Lcd{0.02, 0.043, 0.075};
constexpr Color k_Branco{0.93, 0.97, 1}, k_Apagado = k_Branco.withAlpha(0.06), k_Risco = k_Branco.withAlpha(0.3);
constexpr Color k_Verde{0.22, 1, 0.36}, k_VerdeAzul{0.33, 1, 0.78}, k_Amarelo{1, 0.78, 0.1}, k_Vermelho{1, 0.28, 0.22};
constexpr float k_SimboloV = 0.085f;
// One horizontal place per lamp, indexed by Luz, so the two orders must stay the same.
constexpr float k_Simbolou[] = {0.17, 0.255, 0.34, 0.425, 0.51, 0.615, 0.72};
// In thousands of rpm. The column covers 0 to 3 and the bar 3 to 11, so the bend sits at 3/11,
// about 0.27 of the revs.
constexpr int k_PrimeiroNumero = 3, k_VermelhoDesde = 10, k_EscalaAte = 11;
/// The share of the revs that the upright column shows.
constexpr float k_FimDaColuna = float(k_PrimeiroNumero) / k_EscalaAte;

bool Entre(float valor, float de, float ate) {
    return valor > de && valor < ate;
}

// The head starts at u 0.42 with a half-height of 0.86 * 0.58, about 0.5, and narrows to a point
// at u 1. The shaft behind it has a half-height of 0.17.
bool NaSetaDireita(float u, float v) {
    const float d = math::abs(v - 0.5f);
    return u > 0.42f ? d <= 0.86f * (1 - u) : d <= 0.17f && u > 0.08f;
}

bool NaSetaEsquerda(float u, float v) {
    return NaSetaDireita(1 - u, v);
}

// Three beams on the left and the right half of an ellipse as the lens: the test on u cuts off the
// other half.
bool NoFarol(float u, float v) {
    const auto noFeixe = [v](float y) { return math::abs(v - y) < 0.055f; };
    return (Entre(u, 0.06, 0.56) && (noFeixe(0.28) || noFeixe(0.5) || noFeixe(0.72))) ||
           (u >= 0.62f && math::square((u - 0.62f) / 0.34f) + math::square((v - 0.5f) / 0.4f) <= 1);
}

bool NaBomba(float u, float v) {
    const bool janela = Entre(u, 0.22, 0.54) && Entre(v, 0.58, 0.8);
    return (Entre(u, 0.14, 0.62) && Entre(v, 0.1, 0.86) && !janela) || (Entre(u, 0.62, 0.76) && Entre(v, 0.3, 0.66)) ||
           (Entre(u, 0.7, 0.84) && Entre(v, 0.58, 0.7));
}

bool NoMotor(float u, float v) {
    const bool tampa = Entre(u, 0.26, 0.4) || Entre(u, 0.46, 0.6) || Entre(u, 0.66, 0.78);
    return (Entre(u, 0.16, 0.84) && Entre(v, 0.18, 0.68)) || (Entre(u, 0.28, 0.72) && Entre(v, 0.1, 0.18)) ||
           (tampa && Entre(v, 0.68, 0.82));
}

/// Painted once.
template <bool (*Dentro)(float u, float v)> Asset<Sprite> Icone() {
    // Each shape function makes its own instance of the template, and so has its own sprite,
    // shared by the displays that use it.
    static Static<Asset<Sprite>> s_Icone;
    if (*s_Icone) return *s_Icone;
    Image imagem(32, 32);
    // Dividing by 31 rather than 32 makes the first and last pixels fall exactly on 0 and 1.
    for (int i = 0; i < 32; ++i)
        for (int j = 0; j < 32; ++j) imagem.at(j, i) = Color32(255, 255, 255, Dentro(j / 31.0f, i / 31.0f) ? 255 : 0);
    return *s_Icone = Sprite::create(Texture::create(
               imagem, {.filter = TextureFilter::Bilinear, .wrap = TextureWrap::Clamp, .keepPixels = false}));
}

} // namespace

// Bars are moved in by half their thickness to stay inside the box: a place at x 1 has its centre
// at (width - t) / 2, so the outer edge lands on width / 2. The minimum of 0.7 keeps the bars of
// small digits visible.
Tela::Digito::Digito(const SceneEntity* pai, Vec2 centro, Vec2 tamanho) {
    const float t = math::max(0.7f, 0.13f * tamanho.y);
    for (int i = 0; i < 7; ++i) {
        const Vec2 lugar = MeshXre::k_Segmentos[i];
        const bool deitado = lugar.x == 0;
        m_Segmentos[i] =
            Imagem(fmt::format("Seg {}", i), pai, centro + lugar * (tamanho - Vec2{t, deitado ? t : 0}) / 2,
                   deitado ? Vec2{tamanho.x - 2 * t, t} : Vec2{t, tamanho.y / 2 - t}, k_Apagado);
    }
}

// The range is tested first, so the -1 that stands for a blank digit never reaches Aceso.
void Tela::Digito::Mostrar(int valor) const {
    for (int i = 0; i < 7; ++i)
        m_Segmentos[i]->setColor(valor >= 0 && valor <= 9 && MeshXre::Aceso(valor, i) ? k_Branco : k_Apagado);
}

// On a face 100 mm wide, shares 0.3 to 0.68 become -20 to 18.
Rect Tela::Caixa(float x0, float x1, float y0, float y1) const {
    return Rect::fromMinMax(Vec2{x0 - 0.5f, y0 - 0.5f} * m_Face, Vec2{x1 - 0.5f, y1 - 0.5f} * m_Face);
}

Ref<Label> Tela::Escrever(const std::string& texto, Vec2 centro, Vec2 caixa, float corpo, Color cor) const {
    return Texto("Texto " + texto, texto, m_Conteudo, centro, caixa, {corpo, cor});
}

Tela::Tela(const Lugar& lugar) : Mostrador("Painel (primeira pessoa)", lugar) {
    Imagem("Moldura", m_Raiz, {}, m_Face, k_Moldura);
    Imagem("LCD", m_Raiz, {}, m_Face, k_Lcd);
    // Must exist before the Montar calls and Escrever, which use it as the parent of what they
    // create.
    m_Conteudo = ui::node(m_Raiz, "Conteudo");
    MontarLuzes();
    MontarGiro();

    const Rect digitos = Caixa(0.3, 0.68, 0.27, 0.6);
    const float coluna = digitos.width / 3;
    for (int i = 0; i < 3; ++i)
        m_Velocidade[i] = {
            m_Conteudo, digitos.center() + Vec2{coluna * float(i - 1), 0}, {0.8f * coluna, 0.94f * digitos.height}};

    // The text size follows the height of the box, while folga only enlarges the label's area
    // around the same centre, so that the words have room.
    const auto naCaixa = [this](const char* texto, Rect caixa, Vec2 folga, float corpo, Color cor) {
        return Escrever(texto, caixa.center(), caixa.size() * folga, corpo * caixa.height, cor);
    };
    naCaixa("x1000 r/min", Caixa(0.15, 0.36, 0.6, 0.67), {1.4, 1}, 0.62, k_Risco);
    naCaixa("km/h", Caixa(0.43, 0.55, 0.19, 0.25), {1.6, 1.6}, 1.15, k_Branco);
    naCaixa("TOTAL", Caixa(0.2, 0.36, 0.885, 0.955), {1.5, 1.4}, 0.95, k_Risco);
    m_TotalNum = naCaixa("0", Caixa(0.4, 0.56, 0.875, 0.965), {1.3, 1.4}, 1.05, k_Branco);
    naCaixa("km", Caixa(0.565, 0.62, 0.88, 0.95), {1.8, 1.4}, 0.95, k_Branco);
    MontarCombustivel();
    m_Relogio2 = naCaixa("00:00", Caixa(0.78, 0.96, 0.04, 0.13), {1.4, 1.4}, 1.05, k_Branco);
}

void Tela::MontarLuzes() {
    // The narrowest gap between lamps limits their size on a tall face. At 100 by 60 mm the height
    // allows 9.6 but the gap only 0.62 * 8.5, about 5.3, so 5.3 is used.
    const float base = math::min(0.16f * m_Face.y, 0.62f * m_Face.x * (k_Simbolou[1] - k_Simbolou[0]));
    const auto centro = [this](Luz luz) { return Vec2{k_Simbolou[luz] - 0.5f, k_SimboloV - 0.5f} * m_Face; };
    const auto icone = [&](Luz luz, Asset<Sprite> sprite, float escala, Color cor) {
        m_Luzes[luz] = Imagem(fmt::format("Simbolo {}", int(luz)), m_Conteudo, centro(luz), Vec2{base, base} * escala,
                              cor, std::move(sprite));
    };
    const auto letras = [&](Luz luz, const char* texto, float escala) {
        m_Luzes[luz] = Texto(fmt::format("Simbolo {}", int(luz)), texto, m_Conteudo, centro(luz),
                             Vec2{3, 1.6} * base * escala, {base * escala, k_Verde});
    };
    // Desenhar sets the alpha of each entry of m_Luzes without a null check, so a new Luz needs
    // its picture or label here.
    icone(SetaEsq, Icone<NaSetaEsquerda>(), 1.05, k_Verde);
    letras(Neutro, "N", 1.5);
    icone(Alto, Icone<NoFarol>(), 1.15, k_VerdeAzul);
    icone(Bomba, Icone<NaBomba>(), 1, k_Amarelo);
    icone(Injecao, Icone<NoMotor>(), 1.1, k_Amarelo);
    letras(Eco, "ECO", 1.1);
    icone(SetaDir, Icone<NaSetaDireita>(), 1.05, k_Verde);
}

void Tela::MontarGiro() {
    // Shares its horizontal limits with the bar below, which keeps each number over the point that
    // the fill reaches at those revs: 7 stands at (7 - 3) / (11 - 3), the middle.
    const Rect escala = Caixa(0.128, 0.93, 0.8, 0.87);
    const Rect coluna = Caixa(0.08, 0.128, 0.2, 0.78), barra = Caixa(0.128, 0.93, 0.7, 0.78);
    const float corpo = 0.95f * escala.height;
    for (int n = k_PrimeiroNumero; n <= k_EscalaAte; ++n) {
        const float x = escala.x + escala.width * math::inverseLerp(k_PrimeiroNumero, k_EscalaAte, float(n));
        Escrever(std::to_string(n), {x, escala.center().y}, {0.14f * escala.width, 1.5f * corpo}, corpo,
                 n < k_VermelhoDesde ? k_Branco : k_Vermelho);
    }
    Escrever("0", {coluna.center().x, coluna.y - 0.7f * escala.height}, escala.size() * Vec2{0.14, 1.4}, corpo,
             k_Branco);

    Imagem("Trilho da coluna", m_Conteudo, coluna.center(), coluna.size() * Vec2{0.3, 1}, k_Risco);
    m_Coluna = Imagem("Coluna do giro", m_Conteudo, coluna.center(), coluna.size(), k_Branco, Sprite::white());
    m_Coluna->setFill(Fill::from(Fill::Origin::Bottom));
    Imagem("Trilho da faixa", m_Conteudo, barra.center(), barra.size() * Vec2{1, 0.22}, k_Risco);
    m_Barra = Imagem("Giro", m_Conteudo, barra.center(), barra.size(), k_Branco, Sprite::white());
    m_Barra->setFill(Fill::from(Fill::Origin::Left));
}

void Tela::MontarCombustivel() {
    const Rect caixa = Caixa(0.74, 0.94, 0.4, 0.47);
    const float y = caixa.center().y, passo = 0.68f * caixa.width / 6;
    Escrever("E", {caixa.x, y}, caixa.size() * Vec2{0.3, 1.4}, 1.1f * caixa.height, k_Branco);
    Escrever("F", {caixa.xMax(), y}, caixa.size() * Vec2{0.3, 1.4}, 1.1f * caixa.height, k_Branco);
    // Subtracting 2.5 centres the six bars between E and F. No handles are kept, so this row is a
    // fixed picture.
    for (int i = 0; i < 6; ++i)
        Imagem(fmt::format("Combustivel {}", i), m_Conteudo, {caixa.center().x + passo * (float(i) - 2.5f), y},
               {0.72f * passo, 0.55f * caixa.height}, k_Branco);
}

void Tela::Desenhar(Ref<Moto> moto, const Leitura& leitura) {
    const Ref<SomDoMotor> som = PainelDaMoto::RodaDoGiro(moto);
    // A bike without an engine sound counts as switched on.
    const bool ligada = !som || som->Ligada() || som->Partindo();
    // Only the change from off to on starts the test. m_EstavaLigada begins false, so a display
    // first drawn with the engine running does it too.
    if (ligada && !m_EstavaLigada) m_AutotesteAte = Time::now() + k_Varredura;
    m_EstavaLigada = ligada;
    const bool teste = ligada && Time::now() < m_AutotesteAte;

    // Distance is added while drawing, so this must run just once per frame or the odometer counts
    // the same stretch twice.
    PainelDaMoto::Hodometro::Somar(leitura.kmh, Time::delta());
    const int velocidade = teste ? 888 : leitura.Velocidade(999);
    // Leading zeros are blanked but the units always show: 47 gives blank, 4, 7, and 0 gives a
    // single 0. The tens compare the whole speed, so 105 keeps its middle 0.
    m_Velocidade[0].Mostrar(velocidade >= 100 ? velocidade / 100 : -1);
    m_Velocidade[1].Mostrar(velocidade >= 10 ? velocidade / 10 % 10 : -1);
    m_Velocidade[2].Mostrar(velocidade % 10);

    // The sweep is given the time elapsed since the test began. Afterwards SeguirGiro carries on
    // from the last value in m_Suave. The floor of 1000 keeps a zero scale out of FracaoDoGiro,
    // also when there is no sound.
    m_Suave = teste ? Varredura(k_Varredura - (m_AutotesteAte - Time::now()))
                    : SeguirGiro(m_Suave, FracaoDoGiro(som, math::max(som ? som->Teto() : 0, 1000)));
    // The column fills over the first 3/11 of the revs and the bar over the rest, so they read as
    // one gauge.
    m_Coluna->setFillAmount(math::inverseLerp(0, k_FimDaColuna, m_Suave));
    m_Barra->setFillAmount(math::inverseLerp(k_FimDaColuna, 1, m_Suave));
    for (const Ref<Picture>& faixa : {m_Coluna, m_Barra})
        faixa->setColor(m_Suave > float(k_VermelhoDesde) / k_EscalaAte ? k_Vermelho : k_Branco);

    // In the order of Luz. The fuel lamp lights only in the test, and ECO also lights at a
    // standstill if a gear is engaged.
    const bool acesas[k_Luzes] = {
        leitura.setaEsquerda, leitura.neutro, leitura.alto, false, leitura.injecao, leitura.kmh < 60 && !leitura.neutro,
        leitura.setaDireita};
    for (int i = 0; i < k_Luzes; ++i) m_Luzes[i]->setAlpha(teste || acesas[i] ? 1 : 0.05f);

    m_TotalNum->setText(std::to_string(Contagem(PainelDaMoto::Hodometro::Km())));
    m_Relogio2->setText(Relogio24(MinutosDoMundo()));
}

} // namespace KelsaPainel
