/*
 * Shows the Africa Twin's two screens from one sheet of art: a colour screen with a rev tape and,
 * placed relative to it, an LCD strip with lamps. Acompanhar advances the ignition cycle and adds
 * up trip, running time and total in state shared by the whole file, which therefore outlives a
 * single display. Desenhar only reads that state, together with the reading it is given, and
 * passes it to the tape, the lamps and the Escrita lines, which lay out glyph pictures made in
 * advance. The total is read from the settings on first use and written back by Gravar.
 */
#include "game/hud/panels/TelaDaAfrica.h"

#include "engine/platform/Settings.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "game/hud/panels/PainelDaMoto.h"

#include <limits>

namespace KelsaPainel {

namespace Glifos = GlifosDaAfrica;

namespace {

// The saved total is found by this key, so renaming it makes riders start again from 0.
constexpr const char* k_ChaveDoTotal = "KelsaPainel.Africa.total";
// In seconds of real time.
constexpr float k_EntreGravacoes = 120;
constexpr float k_FimDaEscala = 10000;
constexpr float k_CapDoLogo = 8.5f;
// Millimetres between two blocks of the tape, and between the time and its AM/PM mark.
constexpr float k_Vao = 0.45f, k_VaoAm = 0.485f;
constexpr Color k_Tinta{0.149, 0.157, 0.173}, k_TintaDoLcd{0.173, 0.196, 0.282};
constexpr Color k_Tampa{0.085, 0.085, 0.095}, k_Quente{0.84, 0.2, 0.17};
constexpr Color k_Escura{0.17, 0.18, 0.2}, k_Vermelha{0.82, 0.19, 0.16};

Static<CicloDeIgnicao> s_Ciclo;
// Kilometres, while s_Andando counts seconds. Both start again when the ignition cycle does.
Static<double> s_Trip;
Static<float> s_Andando;
Static<double> s_Total{-1}; // Not read yet.
Static<bool> s_TotalSujo;
Static<float> s_DesdeGravacao;

// Up to Arco the stretch is cut into quads at most 1 mm long, so that they follow the bend: 4.3 mm
// gives five. Beyond it one quad does, which suits only a straight run. An empty or reversed
// stretch draws nothing, and Desenhar relies on that.
void Pedaco(UiMesh& vh, float de, float ate, Color cor) {
    if (de >= ate) return;
    const int partes = de < Glifos::Arco ? math::ceilToInt(ate - de) : 1;
    for (int i = 0; i < partes; ++i) {
        const float a = math::lerp(de, ate, float(i) / partes), b = math::lerp(de, ate, float(i + 1) / partes);
        MeshXre::Quad(vh, Glifos::NaFita(a, Glifos::FitaDentro), Glifos::NaFita(a, Glifos::FitaFora),
                      Glifos::NaFita(b, Glifos::FitaFora), Glifos::NaFita(b, Glifos::FitaDentro), cor);
    }
}

/// The gear's letter, or a dash when the set has none for it.
std::string LetraDa(const std::string& marcha, const Glifos::Jogo& jogo) {
    // An empty marcha is allowed: index 0 of an empty std::string is the null character, which
    // ends as a dash unless the set lists it.
    return std::string(1, jogo.Letras.find(marcha[0]) == std::string_view::npos ? '-' : marcha[0]);
}

} // namespace

void FitaDaAfrica::Encher(float ate) {
    // Steps under 0.04 mm do not rebuild the mesh. The comparison is with the last accepted
    // length, so slow changes add up until they pass the limit.
    if (math::abs(ate - m_Ate) >= 0.04f) change(m_Ate, ate);
}

void FitaDaAfrica::Desenhar(UiMesh& vh, float ate, Color escura, Color vermelha) {
    // Twenty blocks of 500 rpm each; block 16 starts at 16 / 2 = 8 thousand, where the red begins.
    // Half a gap is taken from each side of a joint, and the first block starts flush at 0.
    for (int i = 0; i < 20; ++i) {
        const float inicio = i == 0 ? 0 : Glifos::Comprimento(i / 2.0f) + k_Vao / 2;
        const float fim = math::min(Glifos::Comprimento((i + 1) / 2.0f) - k_Vao / 2, ate);
        const Color cor = i < 16 ? escura : vermelha;
        // A block that crosses Arco is drawn in two parts, because Pedaco chooses its number of
        // quads from the start alone.
        Pedaco(vh, inicio, math::min(fim, Glifos::Arco), cor);
        Pedaco(vh, math::max(inicio, Glifos::Arco), fim, cor);
    }
}

void FitaDaAfrica::buildMesh(UiMesh& vh) {
    // The graphic's own colour is multiplied in, so fading the graphic also fades both tape
    // colours.
    if (m_Ate > 0.01f) Desenhar(vh, m_Ate, k_Escura * color(), k_Vermelha * color());
}

// Sprites are stored in the order of the set's glyphs, so one index serves both. The set is kept
// by pointer and must outlive this object. The pictures are made here once, and maximo is the most
// that a text can use.
TelaDaAfrica::Escrita::Escrita(const TelaDaAfrica& tela, const char* nome, const SceneEntity* pai,
                               const Glifos::Jogo& jogo, float cap, int maximo, Color cor)
    : m_Jogo(&jogo), m_Escala(cap / jogo.Cap) {
    for (const Glifos::Glifo& glifo : jogo.Glifos) m_Sprites.push_back(tela.Peca(glifo.Peca));
    for (int i = 0; i < maximo; ++i) m_Imagens.push_back(Imagem(fmt::format("{} {}", nome, i), pai, {}, {}, cor));
}

float TelaDaAfrica::Escrita::Largura(std::string_view texto) const {
    float largura = 0;
    for (const char letra : texto)
        if (const size_t i = m_Jogo->Letras.find(letra); i != std::string_view::npos)
            largura += m_Jogo->Glifos[i].Avanco;
    return largura * m_Escala;
}

void TelaDaAfrica::Escrita::Escrever(std::string_view texto, Vec2 pena, Alinhamento alinhamento) {
    // Alignment is not part of this comparison, so a line should keep to one alignment.
    if (texto == m_Escrito && pena == m_Pena) return;
    m_Escrito = texto;
    // Stored before the shift below, since the next call compares it with the pen as the caller
    // passes it.
    m_Pena = pena;
    // The enum's values 0, 1 and 2 become shifts of none, half and the full width: a text 12 wide
    // moves by 0, 6 or 12.
    pena.x -= Largura(texto) * float(alinhamento) / 2;
    size_t usadas = 0;
    for (const char letra : texto) {
        const size_t i = m_Jogo->Letras.find(letra);
        if (i == std::string_view::npos || usadas == m_Imagens.size()) continue;
        const Glifos::Glifo& glifo = m_Jogo->Glifos[i];
        const Ref<Picture> imagem = m_Imagens[usadas++];
        imagem->setSprite(m_Sprites[i]);
        imagem->get<UiRect>()->place(Placement::centered(pena + (glifo.Peca.size() / 2 + glifo.Desvio) * m_Escala,
                                                         glifo.Peca.size() * m_Escala));
        pena.x += glifo.Avanco * m_Escala;
    }
    // Switches off pictures left over from a longer text.
    for (size_t i = 0; i < m_Imagens.size(); ++i) m_Imagens[i]->setEnabled(i < usadas);
}

std::shared_ptr<TelaDaAfrica> TelaDaAfrica::Criar(const Lugar& lugar, const Pose& lcd) {
    if (Asset<Texture> folha = Resources::load<Texture>(Glifos::k_Folha))
        return std::make_shared<TelaDaAfrica>(lugar, lcd, std::move(folha));
    Log::warning("[Painel] sem Resources/PainelAfrica/Painel: a Africa Twin fica com o TFT desenhado.");
    return nullptr;
}

double TelaDaAfrica::Total() {
    // After this first read the value in memory leads, and Gravar overwrites whatever the setting
    // holds.
    if (s_Total < 0) s_Total = Settings::getFloatWithin(k_ChaveDoTotal, 0, 0, std::numeric_limits<float>::max());
    return s_Total;
}

void TelaDaAfrica::Gravar() {
    // The interval restarts even when there is nothing to write.
    s_DesdeGravacao = 0;
    // The flag is set only after Total() has been read, so the unread marker -1 is never saved.
    if (!std::exchange(*s_TotalSujo, false)) return;
    Settings::setFloat(k_ChaveDoTotal, float(s_Total));
    Settings::save();
}

void TelaDaAfrica::Acompanhar(Ref<Moto> africaMontada) {
    if (s_Ciclo.Acompanhar(africaMontada)) {
        s_Trip = 0;
        s_Andando = 0;
    }
    // Without the bike this saves what is pending; later calls cost little because the flag is
    // then clear.
    if (!s_Ciclo.DaMoto) return Gravar();
    // Ignores the slight drift of a standing bike, and frames in which no game time passes.
    if (const float kmh = PainelDaMoto::Kmh(africaMontada); kmh > 0.5f && Time::delta() > 0) {
        // At 90 km/h a frame of 0.02 s adds 90 * 0.02 / 3600 = 0.0005 km.
        const double km = double(kmh) * Time::delta() / 3600;
        s_Trip += km;
        // Total() rather than s_Total, so that the saved distance is loaded before the first
        // addition.
        s_Total = Total() + km;
        s_TotalSujo = true;
        if (kmh > 1) s_Andando += Time::delta();
    }
    s_DesdeGravacao += Time::unscaledDelta();
    if (s_DesdeGravacao >= k_EntreGravacoes) Gravar();
}

Asset<Sprite> TelaDaAfrica::Peca(Rect area) const {
    return Recortar(m_Folha, area, {Glifos::Lado, Glifos::Lado});
}

TelaDaAfrica::TelaDaAfrica(const Lugar& lugar, const Pose& lcd, Asset<Texture> folha)
    : Mostrador("Painel da Africa Twin (primeira pessoa)", lugar), m_Folha(std::move(folha)) {
    const Color branco = Color::white();
    Imagem("TFT (fundo)", m_Raiz, {}, Glifos::FaceTft, branco, Peca(Glifos::Tft));
    m_Fita = Grafico<FitaDaAfrica>("Giro", m_Raiz, {}, Glifos::FaceTft, branco);
    // The last number is the most glyphs the line can hold, and it must agree with the limits in
    // Desenhar: five fit 12:59, and the seven of the trip fit 99999.9.
    m_Relogio = {*this, "Relogio", m_Raiz, Glifos::LetraLeve(), 5.955, 5, branco};
    m_MeioDia = {*this, "AM/PM", m_Raiz, Glifos::MeioDia(), 2.316, 1, branco};
    m_Velocidade = {*this, "Velocidade", m_Raiz, Glifos::LetraNegrita(), 16.762, 3, k_Tinta};
    m_Marcha = {*this, "Marcha", m_Raiz, Glifos::LetraDaMarcha(), 8.381, 1, branco};
    m_Trip = {*this, "TRIP A", m_Raiz, Glifos::LetraRegular(), 2.978, 7, k_Tinta};
    m_Media = {*this, "AVG. SPD.", m_Raiz, Glifos::LetraRegular(), 2.978, 3, k_Tinta};
    for (int i = 0; i < 6; ++i)
        m_Temperatura.push_back(Imagem(fmt::format("Temperatura {}", i), m_Raiz, Glifos::Temperatura(i).center(),
                                       Glifos::Temperatura(i).size(), k_Quente));

    const Ref<UiRect> baixo = Plano("LCD de baixo", m_Raiz, {}, Glifos::FaceLcd);
    // Both poses share a parent, so this gives the strip's pose as seen from the main screen. The
    // position is then divided by k_Mm because the children are laid out in millimetres.
    const Pose relativa = lugar.local.inverse() * lcd;
    baixo->transform()->setLocalPose(relativa.position / k_Mm, relativa.rotation);
    Imagem("LCD (fundo)", baixo, {}, Glifos::FaceLcd, branco, Peca(Glifos::Lcd));
    m_VelocidadeLcd = {*this, "Velocidade", baixo, Glifos::LetraDeSegmentos(), 15.6, 3, k_TintaDoLcd};
    m_Total = {*this, "TOTAL", baixo, Glifos::LetraDeSegmentos(), 4.408, 6, k_TintaDoLcd};
    m_MarchaLcd = {*this, "Marcha", baixo, Glifos::LetraDeSegmentos(), 8.395, 1, k_TintaDoLcd};
    for (const Glifos::Luz& luz : Glifos::k_Luzes)
        m_Luzes.push_back(Imagem(fmt::format("Luz {}", luz.nome), baixo, luz.centro, {luz.tamanho, luz.tamanho},
                                 k_Tampa, Peca(Glifos::RLuz(int(m_Luzes.size())))));

    m_FundoDaAbertura = Imagem("Abertura (fundo)", m_Raiz, {}, Glifos::FaceTft, Color::black());
    m_Logo = Imagem("Abertura (logo)", m_Raiz, {}, Glifos::Logo.size() * (k_CapDoLogo / Glifos::LogoCap), branco,
                    Peca(Glifos::Logo));
}

void TelaDaAfrica::Desenhar(Ref<Moto> moto, const Leitura& leitura) {
    const CicloDeIgnicao& ciclo = s_Ciclo;
    const bool teste = ciclo.Teste();
    m_Suave = ciclo.Giro(m_Suave, k_FimDaEscala);
    // Comprimento takes thousands of rpm: 0.8 of the 10000 scale becomes 8, the start of the red.
    m_Fita->Encher(Glifos::Comprimento(m_Suave * 10));
    m_Fita->setAlpha(ciclo.Troca() ? 0.25f : 1);

    // Both screens are written when the strip's reading changes, so the colour screen holds still through the test.
    constexpr auto k_Centro = Escrita::Alinhamento::Centro;
    const int velocidade = leitura.Velocidade(299);
    const int naFaixa = teste ? 888 : velocidade;
    if (std::exchange(m_VelocidadeNaFaixa, naFaixa) != naFaixa || std::exchange(m_EmTeste, teste) != teste) {
        m_Velocidade.Escrever(std::to_string(velocidade), Glifos::Velocidade);
        m_VelocidadeLcd.Escrever(std::to_string(naFaixa), Glifos::VelocidadeLcd);
    }
    // In the test 8 lights the full digit. m_MarchaMostrada starts at 0, which differs from what
    // is shown here, so the first call writes both screens.
    const char mostrada = teste ? '8' : leitura.marcha.empty() ? '-' : leitura.marcha[0];
    if (std::exchange(m_MarchaMostrada, mostrada) != mostrada) {
        m_Marcha.Escrever(LetraDa(leitura.marcha, Glifos::LetraDaMarcha()), Glifos::Marcha, k_Centro);
        m_MarchaLcd.Escrever(LetraDa(std::string(1, mostrada), Glifos::LetraDeSegmentos()), Glifos::MarchaLcd,
                             k_Centro);
    }
    DesenharRelogio();

    // Works in tenths of a kilometre: 12.34 km gives 123, written as 12.3.
    const int64_t decimos = math::min(Contagem(s_Trip, 10), 999999);
    // Stays 0 for the first five seconds of riding, which avoids a division by zero and wild early
    // values. After that, 1.5 km in 90 s gives 1.5 / 0.025 = 60 km/h. Stops do not lower it, as
    // they add no running time.
    const double media = s_Andando > 5 ? s_Trip / (s_Andando / 3600) : 0;
    m_Trip.Escrever(fmt::format("{}.{}", decimos / 10, decimos % 10), Glifos::Trip);
    m_Media.Escrever(std::to_string(math::min(math::roundToInt(media), 299)), Glifos::Media);
    m_Total.Escrever(std::to_string(teste ? 888888 : math::min(Contagem(Total()), 999999)), Glifos::Total);
    for (const Ref<Picture>& barra : m_Temperatura) barra->setEnabled(leitura.estragado);

    // There is no fuel, cruise control or switching the traction control off: those lamps light only in the test.
    const bool acesas[] = {leitura.setaEsquerda,
                           leitura.setaDireita,
                           leitura.FarolAltoAceso(),
                           leitura.farol,
                           false,
                           leitura.neutro,
                           leitura.estragado || !ciclo.Rodando,
                           !ciclo.TcApagou,
                           false,
                           ciclo.AbsAceso(),
                           false,
                           !ciclo.Rodando || leitura.injecao,
                           leitura.estragado};
    // The loop follows the lamps made from k_Luzes, so acesas needs an entry for each of them in
    // the same order.
    for (size_t i = 0; i < m_Luzes.size(); ++i)
        m_Luzes[i]->setColor(teste || acesas[i] ? Glifos::k_Luzes[i].cor : k_Tampa);
    ciclo.MostrarAbertura(*m_FundoDaAbertura, *m_Logo);
}

void TelaDaAfrica::DesenharRelogio() {
    const int minuto = MinutosDoMundo();
    const std::string horas = Relogio12(minuto);
    // Noon is minute 720 and already counts as P; 719 is still A.
    const char* marca = minuto >= 720 ? "P" : "A";
    const float ateAMarca = m_Relogio.Largura(horas) + k_VaoAm;
    // The time changes width with its digits, so time, gap and mark are centred as one group. With
    // widths 10 and 2 the group is 12.485 wide and the pen starts about 6.24 left of the centre.
    const Vec2 pena = Glifos::Relogio - Vec2{(ateAMarca + m_MeioDia.Largura(marca)) / 2, 0};
    m_Relogio.Escrever(horas, pena, Escrita::Alinhamento::Esquerda);
    m_MeioDia.Escrever(marca, pena + Vec2{ateAMarca, 0}, Escrita::Alinhamento::Esquerda);
}

} // namespace KelsaPainel
