/*
 * Builds and drives the dyno's two displays: a glass panel standing in the world with the graph
 * and table, and a HUD overlay with buttons, a status board and a throttle pedal. The dyno calls
 * in to announce each phase of a run, and the buttons call back into the dyno, which owns the
 * measured data. Criar must run first, since it builds both displays and leaves them asleep until
 * Mostrar wakes them. The flag m_NoLimitador is shared by the phase methods: while it is set the
 * board is kept for the release warning and onUpdate makes it pulse.
 */
#include "game/bike/tuning/TelaDoDinamometro.h"

#include "engine/input/Keyboard.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Ui.h"
#include "game/ads/Anuncios.h"
#include "game/bike/tuning/Dinamometro.h"
#include "game/boot/Pausa.h"
#include "game/boot/language/Idioma.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/controls/BotaoDeToque.h"
#include "game/hud/HudNq2.h"
#include "game/hud/TelasPorCima.h"
#include "game/jobs/services/RecursosDaConclusao.h"

namespace KelsaBikeIntegration {

using KelsaIdioma::Idioma;

namespace {

constexpr const char* k_DicaNoLimitador = "NO LIMITADOR DA 5ª — SOLTE O ACELERADOR PARA FECHAR A PASSADA.";
constexpr const char* k_PlacarNoLimitador = "<color=#FFC71F>NO LIMITADOR DA 5ª</color>   SOLTE O ACELERADOR";

constexpr Color k_Fundo{0.05f, 0.06f, 0.08f, 0.96f};
// Desenhar takes only the alpha of this colour, to mix the grid lines into the background.
constexpr Color k_Linha{1, 1, 1, 0.12f};
constexpr Color k_Fabrica{0.85f, 0.88f, 0.95f, 1};
constexpr Color k_Remap{1, 0.78f, 0.12f, 1};
constexpr Color k_Verde{0.3f, 0.85f, 0.45f, 1};
constexpr Color k_PlacarParado{0.05f, 0.06f, 0.08f, 0.85f};
constexpr Color k_PlacarNoCorte{0.62f, 0.22f, 0.02f, 0.95f};
constexpr Color k_Escala{0.62f, 0.66f, 0.74f, 1};
constexpr Color k_PipocoEscolhido{0.95f, 0.52f, 0.1f, 1};
constexpr Color k_PipocoApagado{0.18f, 0.18f, 0.21f, 1};
// Alpha 0 keeps the halo invisible at rest; onUpdate raises it while the limiter warning is on.
constexpr Color k_Halo{1, 0.45f, 0.1f, 0};

constexpr std::string_view k_Convite = "TOQUE EM <color=#4CD972>INICIAR</color>";

Placement NoTopo(Vec2 onde, Vec2 tamanho) {
    return Placement::at(anchor::kTopLeft, anchor::kTopLeft, onde, tamanho);
}

/// Halves to even, as the readout rounds.
long Redondo(float valor) {
    return std::lrint(valor);
}

std::string Linha(float cv, float nm, float rpm) {
    return Idioma::Decimal(fmt::format("{:.1f} cv @ {}\n{:.0f} Nm\n", cv, Redondo(rpm), nm));
}

// Works byte by byte, and the cast matters because toupper is undefined for negative char values,
// which accented UTF-8 text can contain.
std::string Maiusculas(std::string_view texto) {
    std::string grande(texto);
    for (char& c : grande) c = char(std::toupper(static_cast<unsigned char>(c)));
    return grande;
}

// Integer line drawing with an error term, two pixels thick because each point also paints y + 1.
// From (0,0) to (4,2) it visits (0,0), (1,1), (2,1), (3,2) and (4,2). Points outside the image are
// skipped, and the step cap bounds the loop.
void Linha(Image& imagem, int x0, int y0, int x1, int y1, Color32 cor) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int erro = dx + dy;
    const auto pintar = [&](int x, int y) {
        if (x >= 0 && x < imagem.width() && y >= 0 && y < imagem.height()) imagem.at(x, y) = cor;
    };
    for (int passo = 0; passo < 4096; ++passo) {
        pintar(x0, y0);
        pintar(x0, y0 + 1);
        if (x0 == x1 && y0 == y1) break;
        // Doubled once before both tests, so the y decision uses the same error as the x decision
        // even after the first branch has changed erro.
        const int dobro = 2 * erro;
        if (dobro >= dy) {
            erro += dy;
            x0 += sx;
        }
        if (dobro <= dx) {
            erro += dx;
            y0 += sy;
        }
    }
}

} // namespace

// The screen is created beside the machine, under the same parent. The references are set before
// Montar, which places the glass from m_Maquina, and Dormir comes last because it switches off
// what the two builders made.
Ref<TelaDoDinamometro> TelaDoDinamometro::Criar(Ref<Transform> maquina, Ref<Dinamometro> dino) {
    const Ref<SceneObject> objeto =
        SceneObject::create("Tela do Dinamometro", maquina ? maquina->parent().get() : nullptr);
    const Ref<TelaDoDinamometro> tela = objeto->add<TelaDoDinamometro>();
    tela->m_Dino = dino;
    tela->m_Maquina = maquina;
    tela->Montar();
    tela->MontarOHud();
    tela->Dormir();
    return tela;
}

void TelaDoDinamometro::Montar() {
    m_Fonte = KelsaTrabalhos::RecursosDaConclusao::Fonte();
    m_Escrita.reserve(160);
    m_Vidro = ui::worldCanvas(this, "Vidro", {k_Largura, k_Altura}, 1);
    if (m_Maquina) {
        const Ref<Transform> vidro = m_Vidro->transform();
        // Seen from before its face, which looks along the machine's -x, with the machine's z up.
        vidro->setPose(m_Maquina->transformPoint(k_VidroNoDino), Quat::look(m_Maquina->right(), m_Maquina->forward()));
        // Dividing by the parent's world scale keeps one canvas pixel at k_MetrosPorPixel in the
        // world: under a parent scaled by 2 the local scale is halved. The lower bound avoids a
        // division by zero.
        const float escala = k_MetrosPorPixel / std::max(0.0001f, transform()->worldScale().x);
        vidro->setLocalScale(Vec3::one() * escala);
    }
    const auto rotulo = [&](std::string nome, Placement onde, float tamanho, Color cor, TextAlign alinhamento) {
        const Ref<Label> label = ui::label(m_Vidro, std::move(nome), onde, "", tamanho, cor, alinhamento, m_Fonte);
        label->setMarkup(true);
        label->setWrap(true);
        return label;
    };
    ui::panel(m_Vidro, "Fundo", NoTopo({0, 0}, {k_Largura, k_Altura}), k_Fundo);
    m_Titulo = rotulo("Titulo", NoTopo({40, -28}, {1000, 70}), 54, Color::white(), TextAlign::TopLeft);
    m_AoVivo = rotulo("AoVivo", Placement::at(anchor::kTopRight, anchor::kTopRight, {-40, -28}, {760, 70}), 48, k_Verde,
                      TextAlign::TopRight);
    m_Textura = Texture::create(k_LarguraDoGrafico, k_AlturaDoGrafico,
                                {.filter = TextureFilter::Bilinear, .wrap = TextureWrap::Clamp});
    m_Grafico = ui::picture(m_Vidro, "Grafico", NoTopo({40, -120}, {1040, 700}), Sprite::create(m_Textura));
    // The texture is stretched to fill the 1040 by 700 frame whatever its own proportions.
    m_Grafico->setKeepsAspect(false);
    m_Tabela = rotulo("Tabela", Placement::at(anchor::kTopRight, anchor::kTopRight, {-40, -120}, {500, 700}), 40,
                      Color::white(), TextAlign::TopLeft);
    m_EscalaX = rotulo("EscalaX", NoTopo({40, -828}, {1040, 46}), 32, k_Escala, TextAlign::TopLeft);
    m_EscalaY = rotulo("EscalaY", NoTopo({40, -92}, {1040, 40}), 30, k_Escala, TextAlign::TopLeft);
    m_Dica = rotulo("Dica", Placement::at(anchor::kBottomLeft, anchor::kBottomLeft, {40, 30}, {1500, 60}), 38,
                    {0.7f, 0.74f, 0.8f, 1}, TextAlign::BottomLeft);
}

// The label also names the object, as "Botao " plus the text. MontarOHud finds the pop buttons by
// that name and the remap button is recognised by its text, so changing a label means changing
// those places too.
void TelaDoDinamometro::Botao(std::string_view rotulo, Vec2 onde, Vec2 tamanho, Color cor, Callback<> acao) {
    const Ref<Picture> fundo = ui::panel(m_PainelDoHud, "Botao " + std::string(rotulo), NoTopo(onde, tamanho), cor);
    ui::makeButton(fundo, std::move(acao));
    const Ref<Label> texto =
        ui::label(fundo, "Rotulo", Placement::fill(), rotulo, 30, Color::white(), TextAlign::Center, m_Fonte);
    if (rotulo == "FAZER REMAP") m_TextoDoRemap = texto;
}

void TelaDoDinamometro::MontarOHud() {
    // Over the touch controls and the HUD's buttons, but under the phone, which opens over it from the side.
    m_Hud = ui::overlay("Canvas do Dinamometro", 69, CanvasScaling::blend({1920, 1080}, 1), this);
    const Ref<UiRect> area = KelsaUI::AreaSegura::Criar(m_Hud.get());
    m_PainelDoHud = ui::panel(area, "Painel", Placement::at(anchor::kBottom, anchor::kBottom, {0, 24}, {980, 190}),
                              {0.05f, 0.06f, 0.08f, 0.85f});
    m_FundoDoPlacar =
        ui::panel(area, "Placar", Placement::at(anchor::kBottom, anchor::kBottom, {0, 222}, {980, 96}), k_PlacarParado);
    // Both members point to the same panel: one is used to switch it on and off, the other to
    // colour it.
    m_Placar = m_FundoDoPlacar;
    m_TextoDoPlacar =
        ui::label(m_FundoDoPlacar, "Linha", Placement::fill(), "", 52, Color::white(), TextAlign::Center, m_Fonte);
    m_TextoDoPlacar->setMarkup(true);
    m_TextoDoPlacar->setAutoSize(34, 52);

    // Asks for the opposite of the current state, read at the moment of the tap rather than when
    // the button is built.
    Botao("FAZER REMAP", {20, -20}, {300, 76}, {0.2f, 0.45f, 0.75f, 1}, [this] {
        if (!m_Dino) return;
        const DadosDoDinamometro* dados = DadosDoDono();
        m_Dino->TrocarRemap(!dados || !dados->Remapada);
    });
    Botao("INICIAR", {340, -20}, {300, 76}, {0.16f, 0.62f, 0.32f, 1}, [this] {
        if (m_Dino) m_Dino->PedirPassada();
    });
    Botao("SAIR", {660, -20}, {300, 76}, {0.3f, 0.32f, 0.36f, 1}, [this] { Sair(); });
    // The order is the meaning: the index goes to TrocarPipoco as the mode and is compared with
    // the record's Pipoco in Mostrar. 0 gives no pops, 1 a single burst on the coast-down and 2
    // repeated pops.
    constexpr std::array<std::string_view, 3> k_Modos{"DESLIGADO", "NA REDUZIDA", "RAJADÃO"};
    for (int i = 0; i < 3; ++i) {
        Botao(k_Modos[i], {250 + 240.f * float(i), -110}, {230, 60}, k_PipocoApagado, [this, i] {
            if (m_Dino) m_Dino->TrocarPipoco(i);
        });
        m_Pipocos[i] = m_PainelDoHud->transform()->find("Botao " + std::string(k_Modos[i]))->get<Picture>();
    }
    ui::label(m_PainelDoHud, "Pipoco", NoTopo({20, -110}, {240, 60}), "PIPOCO", 34, {0.75f, 0.78f, 0.84f, 1},
              TextAlign::Left, m_Fonte);

    const Placement doGas = Placement::at(anchor::kBottomRight, anchor::kCenter, {-150, 190}, {190, 190});
    // Same centre as the pedal but 46 larger each way, so the halo shows 23 beyond it on every
    // side.
    Placement doHalo = doGas;
    doHalo.size += Vec2{46, 46};
    m_HaloDoGas = ui::picture(area, "Halo do Acelerador", doHalo, KelsaHud::HudNq2::Sprite("acelerar_moto"), k_Halo);
    m_Acelerador = ui::panel(area, "Botao Dinamometro", doGas, {1, 1, 1, 0.9f});
    m_Acelerador->setTouchable(true);
    m_ToqueDoAcelerador = m_Acelerador->object()->add<KelsaControles::BotaoDeToque>();
    m_ToqueDoAcelerador->Preencher(0, 0, m_Acelerador);
    KelsaHud::HudNq2::VestirAgora(m_Acelerador->transform());
    m_AvisoNoGas =
        ui::label(area, "Solte", Placement::at(anchor::kBottomRight, anchor::kBottom, {-150, 301}, {520, 80}), "SOLTE!",
                  54, Color::white(), TextAlign::Center, m_Fonte);
    m_AvisoNoGas->setBold(true);
    // Switched on and off rather than its object, whose waking allocates on the frame the limiter is reached.
    m_AvisoNoGas->setEnabled(false);
}

// Wakes both displays and refreshes everything that depends on the record. An empty name keeps the
// previous one, and a pop mode outside 0 to 2 leaves the three buttons unlit.
void TelaDoDinamometro::Mostrar(std::string_view moto, const DadosDoDinamometro& dados) {
    if (m_Vidro) m_Vidro->object()->setActive(true);
    for (const Ref<Picture>& parte : {m_PainelDoHud, m_Placar, m_Acelerador}) parte->object()->setActive(true);
    if (!moto.empty()) m_NomeDaMoto = moto;
    m_Titulo->setText("DINAMÔMETRO  <color=#8A93A6>" + Maiusculas(m_NomeDaMoto) + "</color>");
    m_AoVivo->setText("");
    if (m_TextoDoRemap) m_TextoDoRemap->setText(dados.Remapada ? "TIRAR REMAP" : "FAZER REMAP");
    for (int i = 0; i < 3; ++i) m_Pipocos[i]->setColor(i == dados.Pipoco ? k_PipocoEscolhido : k_PipocoApagado);
    Escrever(&dados);
    Desenhar(&dados);
}

// Objects are switched off, not destroyed, so Mostrar can bring them back. The warning is cleared
// as well, otherwise it would still be pulsing at the next waking. With the pedal inactive,
// Acelerador reads 0.
void TelaDoDinamometro::Dormir() {
    if (m_Vidro) m_Vidro->object()->setActive(false);
    for (const Ref<Picture>& parte : {m_PainelDoHud, m_Placar, m_Acelerador})
        if (parte) parte->object()->setActive(false);
    ApagarOAviso();
}

// There is no separate sleep flag: the glass object's own active state is the answer.
bool TelaDoDinamometro::Dormindo() const {
    return !m_Vidro || !m_Vidro->object()->activeSelf();
}

bool TelaDoDinamometro::Medindo() const {
    return m_Dino && m_Dino->Medindo();
}

// Points into the dyno's own record, so read it on the spot instead of keeping it; null when there
// is no dyno.
const DadosDoDinamometro* TelaDoDinamometro::DadosDoDono() const {
    return m_Dino ? &m_Dino->Dados() : nullptr;
}

// Gate for messages that must not cover a running readout. They are dropped during a run unless
// mesmoMedindo is set, and dropped at the limiter even then. Phase methods such as Ajustando and
// Comecar write to the board directly because they announce the phase itself.
void TelaDoDinamometro::NoPlacar(std::string_view texto, bool mesmoMedindo) {
    if (m_NoLimitador || (!mesmoMedindo && Medindo())) return;
    m_TextoDoPlacar->setText(texto);
}

void TelaDoDinamometro::Convidar() {
    m_Dica->setText("TOQUE EM INICIAR: A MOTO SE AJUSTA NO ROLO E DEPOIS VOCÊ ACELERA.");
    const DadosDoDinamometro* dados = DadosDoDono();
    // The invitation goes on the board only when nothing has been measured, so an earlier result
    // is not wiped.
    if (!dados || (!dados->TemFabrica() && !dados->TemRemap())) NoPlacar(k_Convite);
}

void TelaDoDinamometro::PedirOInicio() {
    m_Dica->setText("TOQUE EM INICIAR ANTES: A MOTO PRECISA SE AJUSTAR NO ROLO.");
    NoPlacar(k_Convite);
}

void TelaDoDinamometro::Recado(std::string_view texto) {
    m_Dica->setText(texto);
    NoPlacar(texto);
}

void TelaDoDinamometro::Ajustando() {
    ApagarOAviso();
    m_MarchaAtual = 0;
    m_Dica->setText("AJUSTANDO A MOTO NO ROLO…");
    m_TextoDoPlacar->setText("AJUSTANDO A MOTO NO ROLO…");
}

void TelaDoDinamometro::Armada() {
    m_Dica->setText("MOTO PRONTA NO ROLO — SEGURE O ACELERADOR PARA MEDIR.");
    m_TextoDoPlacar->setText("<color=#4CD972>PRONTA</color>   SEGURE O ACELERADOR");
}

void TelaDoDinamometro::Comecar() {
    ApagarOAviso();
    m_MarchaAtual = 0;
    m_Dica->setText("PASSADA CORRENDO: DA 1ª À 5ª, SEGURE O ACELERADOR ATÉ BATER NO LIMITADOR.");
    m_TextoDoPlacar->setText("PASSADA CORRENDO…");
}

void TelaDoDinamometro::AoVivo(float rpm, float kmh, float cv, float nm) {
    // Written into buffers kept from one readout to the next, so that a run allocates nothing.
    m_Escrita.clear();
    fmt::format_to(std::back_inserter(m_Escrita), "{} RPM   {} KM/H   {:.1f} CV   {:.0f} NM", Redondo(rpm),
                   Redondo(kmh), cv, nm);
    // A plain replacement is enough because the only points in the text are decimal ones; the same
    // holds for the colour tag in the second string.
    std::replace(m_Escrita.begin(), m_Escrita.end(), '.', Idioma::SeparadorDecimal());
    m_AoVivo->setText(m_Escrita);
    // At the limiter the glass keeps its live figures, but the board stays with the release
    // warning.
    if (m_NoLimitador) return;
    m_Escrita.clear();
    // The gear is 0 until Marcha is first called in a run, and the clamp shows that as 1.
    fmt::format_to(std::back_inserter(m_Escrita), "<color=#FFC71F>{}ª</color>   {} RPM   {} KM/H   {:.1f} CV",
                   std::clamp(m_MarchaAtual, 1, 6), Redondo(rpm), Redondo(kmh), cv);
    std::replace(m_Escrita.begin(), m_Escrita.end(), '.', Idioma::SeparadorDecimal());
    m_TextoDoPlacar->setText(m_Escrita);
}

// PassoDaPassada calls this on each step spent at the limiter, so the latch makes only the first
// call touch the labels. ApagarOAviso releases it.
void TelaDoDinamometro::NoLimitador() {
    if (m_NoLimitador) return;
    m_NoLimitador = true;
    m_AvisoNoGas->setEnabled(true);
    m_Dica->setText(k_DicaNoLimitador);
    m_TextoDoPlacar->setText(k_PlacarNoLimitador);
}

void TelaDoDinamometro::Descendo() {
    ApagarOAviso();
    m_Dica->setText("PASSADA CONCLUÍDA — A MOTO ESTÁ REDUZINDO.");
}

// Mostrar redraws the table and graph first, and the hint and board are written after it. Without
// data, or when LinhaDoResultado has nothing to say, the board keeps its text.
void TelaDoDinamometro::Resultado(const DadosDoDinamometro* dados) {
    if (dados) Mostrar(m_NomeDaMoto, *dados);
    ApagarOAviso();
    m_MarchaAtual = 0;
    m_Dica->setText("PASSADA CONCLUÍDA.");
    if (!dados) return;
    if (const std::string linha = LinhaDoResultado(*dados); !linha.empty()) m_TextoDoPlacar->setText(linha);
}

void TelaDoDinamometro::Cancelada() {
    ApagarOAviso();
    m_MarchaAtual = 0;
    m_AoVivo->setText("");
    m_Dica->setText("PASSADA CANCELADA — SEGURE O ACELERADOR DO INÍCIO AO FIM.");
    const DadosDoDinamometro* dados = DadosDoDono();
    // The cancel notice takes the board only if no curve exists; otherwise just the hint reports
    // it.
    if (!dados || (!dados->TemFabrica() && !dados->TemRemap()))
        m_TextoDoPlacar->setText("<color=#FF7A5A>PASSADA CANCELADA</color>");
}

void TelaDoDinamometro::Marcha(int marcha) {
    m_MarchaAtual = marcha;
    ApagarOAviso();
}

// Resets the colours as well as the flag, because onUpdate stops writing them once the flag is
// down and they would freeze in mid-pulse. The null checks allow a call before the HUD is built.
void TelaDoDinamometro::ApagarOAviso() {
    m_NoLimitador = false;
    if (m_AvisoNoGas) m_AvisoNoGas->setEnabled(false);
    if (m_HaloDoGas) m_HaloDoGas->setColor(k_Halo);
    if (m_FundoDoPlacar) m_FundoDoPlacar->setColor(k_PlacarParado);
}

// With a dyno, leaving is its decision, since it may have a run to close; the screen puts itself
// to sleep only when it stands alone.
void TelaDoDinamometro::Sair() {
    if (m_Dino)
        m_Dino->Sair();
    else
        Dormir();
}

void TelaDoDinamometro::onUpdate() {
    // The back key leaves as SAIR does, mid-run too; over the phone, the pause or an advert it is theirs.
    if (!Dormindo() && Keyboard::pressed(Key::Escape) && !KelsaControles::Pausa::Pausado() &&
        !KelsaHud::TelasPorCima::CelularAberto() && !KelsaAnuncios::Anuncios::MostrandoTelaCheia()) {
        // The press is consumed so that it does not also act as a back key elsewhere.
        Keyboard::consume(Key::Escape);
        return Sair();
    }
    if (!m_NoLimitador) return;
    // Swings between 0 and 1 about every 0.7 s (2π / 9). The unscaled clock keeps the pulse's pace
    // independent of the game's time scale. The halo's alpha runs from 0.25 to 0.90 and the text's
    // from 0.55 to 1.
    const float x = 0.5f + 0.5f * std::sin(9 * Time::unscaledNow());
    m_HaloDoGas->setColor({1, 0.45f, 0.1f, 0.25f + 0.65f * x});
    m_AvisoNoGas->setColor({1, 1, 1, 0.55f + 0.45f * x});
    m_FundoDoPlacar->setColor(lerp(k_PlacarParado, k_PlacarNoCorte, x));
}

float TelaDoDinamometro::Acelerador() const {
    // Checks the whole hierarchy, so a pedal hidden through a parent also reads as released.
    if (!m_ToqueDoAcelerador || !m_Acelerador->object()->activeInHierarchy()) return 0;
    return std::clamp(m_ToqueDoAcelerador->Valor(), 0.f, 1.f);
}

bool TelaDoDinamometro::ApertouAgora() {
    // A hidden pedal returns before the press is consumed.
    if (!m_ToqueDoAcelerador || !m_Acelerador->object()->activeInHierarchy()) return false;
    return m_ToqueDoAcelerador->ConsumirOAperto();
}

std::string TelaDoDinamometro::LinhaDoResultado(const DadosDoDinamometro& dados) {
    const float f = dados.PicoDeFabrica, r = dados.PicoRemapado;
    // With both curves the gain is shown relative to stock: 50 and 59 cv give +9.0 cv (18.0%),
    // while 50 and 45 give -5.0 cv (-10.0%). The 0.01 floor keeps the percentage from dividing by
    // zero.
    if (dados.TemFabrica() && dados.TemRemap() && f > 0.01f) {
        // A weaker run (a broken engine, another map) shows its own sign.
        return Idioma::Decimal(fmt::format("<color=#4CD972>GANHO  {:+.1f} cv ({:.1f}%)   {:+.0f} Nm</color>   {:.1f} → "
                                           "<color=#FFC71F>{:.1f} cv</color>",
                                           r - f, (r - f) / f * 100, dados.TorqueRemapado - dados.TorqueDeFabrica, f,
                                           r));
    }
    // A remapped figure alone is shown only while the remap is on, since the text tells the player
    // to remove it. A lone remap curve with the remap off falls through to the empty string.
    if (dados.Remapada && dados.TemRemap())
        return Idioma::Decimal(
            fmt::format("<color=#FFC71F>COM REMAP  {:.1f} cv</color>   TIRE O REMAP E MEÇA PARA COMPARAR", r));
    if (dados.TemFabrica())
        return Idioma::Decimal(fmt::format("DE FÁBRICA  {:.1f} cv   FAÇA O REMAP E MEÇA DE NOVO", f));
    return {};
}

// Unlike the board's single line, the table shows each half whatever the current remap state, with
// a dash for the one not measured.
std::string TelaDoDinamometro::TextoDaTabela(const DadosDoDinamometro* dados) {
    if (!dados || (!dados->TemFabrica() && !dados->TemRemap()))
        return "<color=#8A93A6>SEM MEDIDA AINDA</color>\n\nSuba na moto, segure o acelerador\ne faça a primeira passada.";
    const float f = dados->PicoDeFabrica, r = dados->PicoRemapado;
    std::string texto = "<color=#8A93A6>DE FÁBRICA</color>\n";
    texto += dados->TemFabrica() ? Linha(f, dados->TorqueDeFabrica, dados->RpmDoPicoDeFabrica) : "—\n";
    texto += "\n<color=#FFC71F>COM REMAP</color>\n";
    texto += dados->TemRemap() ? Linha(r, dados->TorqueRemapado, dados->RpmDoPicoRemapado) : "—\n";
    if (dados->TemFabrica() && dados->TemRemap() && f > 0.01f)
        texto += Idioma::Decimal(fmt::format("\n<color=#4CD972>GANHO</color>\n{:+.1f} cv  ({:.1f}%)\n{:+.0f} Nm\n",
                                             r - f, (r - f) / f * 100, dados->TorqueRemapado - dados->TorqueDeFabrica));
    return texto;
}

void TelaDoDinamometro::Escrever(const DadosDoDinamometro* dados) {
    m_Tabela->setText(TextoDaTabela(dados));
}

void TelaDoDinamometro::Desenhar(const DadosDoDinamometro* dados) {
    // Mostrar also runs for changes that do not touch the graph, and this key spares the repaint.
    // It includes the final revs and speed because the axis labels at the end are skipped by the
    // same early return. Without data the key is "-", which no record can produce.
    const std::string chave =
        dados ? fmt::format("{:.2f}/{:.2f}/{}/{}/{:.0f}/{:.0f}", dados->PicoDeFabrica, dados->PicoRemapado,
                            dados->CurvaDeFabrica.size(), dados->CurvaRemapada.size(), dados->RpmFinal, dados->KmhFinal)
              : "-";
    if (chave == m_CurvaDesenhada) return;
    m_CurvaDesenhada = chave;
    constexpr int w = k_LarguraDoGrafico, h = k_AlturaDoGrafico;
    Image& imagem = m_Textura->editImage();
    const Color32 fundo(Color{0.08f, 0.09f, 0.12f, 1});
    std::ranges::fill(imagem.pixels(), fundo);
    const float a = k_Linha.a;
    // Pixels are overwritten, not blended, so the grid colour is mixed by hand: white at 0.12 over
    // 0.08 gives 0.08 + 0.92 × 0.12 = 0.19.
    const Color32 grade(Color{0.08f + 0.92f * a, 0.09f + 0.91f * a, 0.12f + 0.88f * a, 1});
    for (int k = 1; k <= 5; ++k)
        for (int y = 0; y < h; ++y) imagem.at(w * k / 6, y) = grade;
    for (int k = 1; k <= 4; ++k)
        for (int x = 0; x < w; ++x) imagem.at(x, h * k / 5) = grade;
    float topo = 1.15f;
    if (dados) {
        float maior = 1;
        for (const std::vector<float>* curva : {&dados->CurvaDeFabrica, &dados->CurvaRemapada})
            for (const float v : *curva) maior = std::max(maior, v);
        // Both curves share one vertical scale, which makes them comparable, with 15% of headroom:
        // a highest value of 60 puts the top edge at 69. Starting maior at 1 keeps the divisor
        // positive for flat or empty curves.
        topo = 1.15f * maior;
        for (const auto& [curva, cor] :
             {std::pair{&dados->CurvaDeFabrica, k_Fabrica}, {&dados->CurvaRemapada, k_Remap}}) {
            const size_t n = curva->size();
            // A single point has no segment and would make n - 1 zero in ponto.
            if (n < 2) continue;
            const auto ponto = [&](size_t i) {
                // The first point lands on column 0 and the last on w - 1, whatever the number of
                // points; zero power falls on row 0.
                const int x = std::clamp(int(Redondo(float(i) / float(n - 1) * (w - 1))), 0, w - 1);
                const int y = std::clamp(int(Redondo((*curva)[i] / topo * (h - 1))), 0, h - 1);
                return std::pair{x, y};
            };
            for (size_t i = 1; i < n; ++i) {
                const auto [x0, y0] = ponto(i - 1);
                const auto [x1, y1] = ponto(i);
                Linha(imagem, x0, y0, x1, y1, Color32(cor));
            }
        }
    }

    std::string escalaX;
    // Speed is the preferred axis. A record without a useful top speed falls back on the rev
    // range, provided it ends above where it starts, and otherwise the label is blank.
    if (dados && dados->KmhFinal > 1) {
        escalaX = fmt::format("VELOCIDADE  0 a {} KM/H", Redondo(dados->KmhFinal));
        if (dados->Marchas >= 2) escalaX += fmt::format("   (1ª À {}ª)", dados->Marchas);
    } else if (dados && dados->RpmFinal > std::max(dados->RpmInicial, 0.f) && dados->RpmFinal > 0) {
        escalaX = fmt::format("GIRO  {} a {} RPM", Redondo(std::max(dados->RpmInicial, 0.f)), Redondo(dados->RpmFinal));
    }
    m_EscalaX->setText(escalaX);
    // Labels the graph's top edge, not the peak, so a 60 cv curve reads 69. With no curve topo
    // stays at 1.15 and the label is empty.
    m_EscalaY->setText(topo > 1.5f ? fmt::format("{} cv", Redondo(topo)) : "");
}

} // namespace KelsaBikeIntegration
