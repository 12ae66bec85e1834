/*
 * Runs an LCD panel with warning lamps and two physical keys. ControlesVevir polls the keys and
 * turns clicks and holds into calls to the static methods of TelaDaVevir, which change the
 * EstadoDaVevir of a bike after PodeMexer has granted access to it. Desenhar then reads that state
 * together with the live reading. Settings are edited in separate fields and reach the clock
 * offset or the brightness through Confirmar.
 */
#include "game/hud/panels/TelaDaVevir.h"

#include "engine/input/Keyboard.h"
#include "engine/platform/Settings.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/controls/ModoPC.h"

namespace KelsaPainel {

namespace {

using CoresDaVevir::Branco;
using Passo = EstadoDaVevir::Passo;
using Tipo = SimboloXre::Tipo;

constexpr Vec2 k_Grade{400, 140};
constexpr Vec2 k_TamanhoDoLcd{108.42857, 34.714287};
constexpr float k_MilPartida = 2;
// Seconds without a key press before an open setting is dropped.
constexpr float k_AjusteEsquecido = 30;
// Seconds that both keys must stay down to open the settings.
constexpr float k_ApertoDuplo = 2;
constexpr float k_PrimeiraRepeticao = 0.6f, k_Repeticao = 0.25f;
constexpr Color k_Verde{0.14, 1, 0.2}, k_Ambar{1, 0.56, 0.015}, k_Azul{0.05, 0.25, 1};
constexpr const char* k_Modos[] = {"TOTAL", "TRIP A", "TRIP B"};

} // namespace

void EstadoDaVevir::Ler() {
    EstadoDoPainel::Ler();
    // The clock is saved as a distance from world time and not as an hour, so it keeps running
    // with the world between sessions.
    OffsetMinutos = ModuloDia(Settings::getInt(Chave + ".offset"));
    Brilho = Settings::getIntWithin(Chave + ".brilho", 5, 1, 5);
}

void EstadoDaVevir::Escrever() const {
    EstadoDoPainel::Escrever();
    Settings::setInt(Chave + ".offset", OffsetMinutos);
    Settings::setInt(Chave + ".brilho", Brilho);
}

// Must run while PassoAjuste still names the step, because any step other than Brilho writes the
// clock. Setting 14:30 gives 870 minutes; with the world at 800 the offset becomes 70, and
// MinutoDoRelogio adds it back.
void EstadoDaVevir::Confirmar() {
    if (PassoAjuste == Passo::Brilho)
        Brilho = BrilhoEmAjuste;
    else
        OffsetMinutos = ModuloDia(HoraEmAjuste * 60 + MinutoEmAjuste - MinutosDoMundo());
    Sujo = true;
}

// Switching off in the middle of a setting keeps the value being edited, unlike the timeout in
// Conferir. Confirmar comes before the step is cleared because it reads the step to choose what to
// store.
void EstadoDaVevir::AoDesligar() {
    if (!EmAjuste()) return;
    Confirmar();
    PassoAjuste = Passo::Nenhum;
    if (GravarEstado()) Settings::save();
}

void EstadoDaVevir::Conferir(float kmh) {
    // Leaves the setting without Confirmar, so the pending edit is lost. Values already confirmed
    // by AvancarAjuste remain. Unscaled time keeps the 30 seconds independent of the game's time
    // scale.
    if (Time::unscaledNow() - UltimaAcaoAjuste >= k_AjusteEsquecido) PassoAjuste = Passo::Nenhum;
    EstadoDoPainel::Conferir(kmh);
}

void TelaDaVevir::SelecionarInformacao(Ref<Moto> moto) {
    Estado* e = PodeMexer(moto);
    if (!e) return;
    // While a setting is open SEL raises the value being edited, and the information mode stays as
    // it was.
    if (e->EmAjuste()) return IncrementarAjuste(moto);
    e->ModoInformacao = (e->ModoInformacao + 1) % 3;
}

void TelaDaVevir::SelecionarOdometro(Ref<Moto> moto) {
    Estado* e = PodeMexer(moto);
    if (!e) return;
    if (e->EmAjuste()) return AvancarAjuste(moto);
    e->ModoOdometro = (e->ModoOdometro + 1) % 3;
}

void TelaDaVevir::ZerarTrip(Ref<Moto> moto) {
    // Refused while a setting is open, when SET belongs to the step sequence. The save happens
    // only if Zerar reports that it did something.
    if (Estado* e = PodeMexer(moto); e && !e->EmAjuste() && e->Zerar(e->ModoOdometro)) Gravar();
}

void TelaDaVevir::EntrarAjuste(Ref<Moto> moto) {
    Estado* e = PodeMexer(moto);
    if (!e || e->EmAjuste()) return;
    // Edits begin from what the clock shows now: minute 870 of the day splits into 14 and 30. The
    // stored offset and brightness stay untouched until Confirmar.
    e->HoraEmAjuste = e->MinutoDoRelogio() / 60;
    e->MinutoEmAjuste = e->MinutoDoRelogio() % 60;
    e->BrilhoEmAjuste = e->Brilho;
    e->PassoAjuste = Passo::Hora;
    e->UltimaAcaoAjuste = Time::unscaledNow();
}

void TelaDaVevir::IncrementarAjuste(Ref<Moto> moto) {
    Estado* e = PodeMexer(moto);
    if (!e) return;
    if (e->PassoAjuste == Passo::Hora) e->HoraEmAjuste = (e->HoraEmAjuste + 1) % 24;
    // Minutes wrap from 59 to 0 without carrying into the hour, as the two fields are set apart.
    if (e->PassoAjuste == Passo::Minuto) e->MinutoEmAjuste = (e->MinutoEmAjuste + 1) % 60;
    // Brightness cycles through 1 to 5: 4 % 5 + 1 gives 5, and 5 % 5 + 1 gives 1.
    if (e->PassoAjuste == Passo::Brilho) e->BrilhoEmAjuste = e->BrilhoEmAjuste % 5 + 1;
    e->UltimaAcaoAjuste = Time::unscaledNow();
}

void TelaDaVevir::AvancarAjuste(Ref<Moto> moto) {
    Estado* e = PodeMexer(moto);
    if (!e || !e->EmAjuste()) return;
    // Leaving the hour stores nothing, because hour and minute form one offset that is confirmed
    // when the minute step ends. Confirmar has to run before the step changes below.
    if (e->PassoAjuste != Passo::Hora) {
        e->Confirmar();
        Gravar();
    }
    // Relies on the order of the enum: Hora, Minuto, Brilho, then (3 + 1) % 4 = 0, which is Nenhum
    // and closes the settings.
    e->PassoAjuste = Passo((int(e->PassoAjuste) + 1) % 4);
    e->UltimaAcaoAjuste = Time::unscaledNow();
}

void ControlesVevir::Preparar(Ref<Moto> moto, Ref<Graphic> sel, Ref<Graphic> set) {
    m_Moto = moto;
    Sel = Botao(sel, {this, &ControlesVevir::ClicouSel});
    Set = Botao(set, {this, &ControlesVevir::ClicouSet});
    SelLongo = sel->add<KelsaControles::ApertoLongo>();
    SetLongo = set->add<KelsaControles::ApertoLongo>();
    // Only SET gets a hold callback. Holding SEL is polled in onUpdate, where it repeats the
    // increment.
    SetLongo->AoSegurar = {this, &ControlesVevir::SegurouSet};
}

// In PC mode Shift stands in for SEL in the two-key hold, so a single pointer can make it.
bool ControlesVevir::ShiftSegurado() {
    return KelsaControles::ModoPC::Ativo() && Keyboard::shiftHeld();
}

void ControlesVevir::ClicouSel() {
    // Both marks are consumed on each click, whatever the outcome. Read inside a short-circuited
    // condition, one could survive and swallow a later click.
    const bool longo = SelLongo->GastarOClique();
    if (!std::exchange(m_GastarSel, false) && !longo) TelaDaVevir::SelecionarInformacao(m_Moto);
}

void ControlesVevir::ClicouSet() {
    const bool longo = SetLongo->GastarOClique();
    if (!std::exchange(m_GastarSet, false) && !longo) TelaDaVevir::SelecionarOdometro(m_Moto);
}

void ControlesVevir::SegurouSet() {
    // With SEL or Shift down the hold belongs to the settings combination and must not zero the
    // trip. m_ComboDisparou extends that until both keys have been released.
    if (!SelLongo->Segurando() && !ShiftSegurado() && !m_ComboDisparou) TelaDaVevir::ZerarTrip(m_Moto);
}

// Also called by onUpdate when the bike can't be operated, so a half-finished hold doesn't resume
// later. The value -1 means that no time is set.
void ControlesVevir::onDisable() {
    m_GastarSel = m_GastarSet = m_ComboDisparou = m_SelAnterior = false;
    m_ComboDesde = m_ProximoSel = -1;
}

void ControlesVevir::onUpdate() {
    const EstadoDaVevir* estado = TelaDaVevir::PodeMexer(m_Moto);
    // Runs before the early return so that the buttons are switched off too when there is no state
    // to change.
    for (const Ref<Button>& botao : {Sel, Set}) LigarBotao(*botao, estado);
    if (!estado) return onDisable();

    const float agora = Time::unscaledNow();
    const bool sel = SelLongo->Segurando(), set = SetLongo->Segurando();
    // The hold is timed from the first frame with both keys down: begun at 10.0, it opens the
    // settings at 12.0. Releasing either key restarts the count.
    if (set && (sel || ShiftSegurado())) {
        if (m_ComboDesde < 0) m_ComboDesde = agora;
        if (!m_ComboDisparou && agora - m_ComboDesde >= k_ApertoDuplo) {
            TelaDaVevir::EntrarAjuste(m_Moto);
            m_ComboDisparou = m_GastarSet = true;
            // The click that follows the release of SEL is discarded only if SEL itself was held.
            // With Shift no such click comes, and the mark would eat the next real one.
            m_GastarSel |= sel;
        }
    } else {
        m_ComboDesde = -1;
        // Cleared only with both keys up, so letting go of one and pressing it again neither
        // reopens the settings nor starts the repeat.
        if (!sel && !set) m_ComboDisparou = false;
    }

    const bool repete = !m_ComboDisparou && sel && !set && estado->EmAjuste();
    // The first repeat waits 0.6 seconds and later ones 0.25: SEL held from 5.0 steps at about
    // 5.6, 5.85 and 6.1, to the nearest frame.
    if (repete && !m_SelAnterior) m_ProximoSel = agora + k_PrimeiraRepeticao;
    if (repete && agora >= m_ProximoSel) {
        TelaDaVevir::IncrementarAjuste(m_Moto);
        // Drops the click on release, which would otherwise add one more step after the repeats.
        m_GastarSel = true;
        m_ProximoSel = agora + k_Repeticao;
    }
    // Stores the whole repeat condition and not just the key, so the long first delay applies
    // again whenever the condition restarts.
    m_SelAnterior = repete;
}

TelaDaVevir::TelaDaVevir(Ref<Moto> moto, const Lugar& lugar) : Mostrador("Painel da Vevir (primeira pessoa)", lugar) {
    MontarLcd();
    MontarLuzes();
    const auto moldura = Grafico<BotaoVevirGraphic>("Moldura unica SEL/SET", m_Raiz, {-78, 3.5}, {17, 29}, Branco);
    moldura->Moldura = true;
    moldura->Chanfro = 2.5f;
    Avancar(moldura, 0.3f);
    const Ref<Graphic> sel = Tecla("SEL", {-78, 10}), set = Tecla("SET", {-78, -3});
    m_Raiz->add<ControlesVevir>()->Preparar(moto, sel, set);
}

Ref<Graphic> TelaDaVevir::Tecla(const std::string& legenda, Vec2 centro) {
    const auto tecla = Grafico<BotaoVevirGraphic>(legenda + " (botao fisico)", m_Raiz, centro, {14, 12.5}, Branco);
    Avancar(tecla, 0.4f);
    Texto(legenda + " impresso", legenda, tecla, {}, {9, 4}, {2.35, {0.01, 0.012, 0.015}, true});
    return tecla;
}

void TelaDaVevir::MontarLcd() {
    const Ref<UiRect> encaixe = Grade("LCD (encaixe medido)", m_Raiz, k_Grade, k_TamanhoDoLcd);
    encaixe->setPosition({-0.142857, -2.714286});
    // Converts 0.4 panel units into grid units, about 1.48 across and 1.61 up, since the grid is
    // scaled differently on each axis. The dark plate thus extends 0.2 units past the lit area on
    // every side.
    const Vec2 sobra{0.4f * k_Grade.x / k_TamanhoDoLcd.x, 0.4f * k_Grade.y / k_TamanhoDoLcd.y};
    Imagem("LCD apagado", encaixe, {}, k_Grade + sobra, {0.001, 0.002, 0.004});
    // The lit content is a group apart from the dark plate, so an opacity of 0 leaves a blank LCD
    // in view.
    m_Conteudo = Plano("LCD ligado", encaixe, {}, k_Grade)->add<UiGroup>();

    const SceneEntity* lcd = m_Conteudo;
    Imagem("Iluminacao azul", lcd, {}, k_Grade, {0.012, 0.055, 0.26});
    m_Fita = Grafico<FitaRpmVevir>("Conta-giros", lcd, {}, k_Grade, Branco);
    for (int i = 0; i <= 11; ++i)
        Texto(fmt::format("RPM {}", i), std::to_string(i), lcd, FitaRpmVevir::PosicaoNumero(i), {17, 12},
              {9, i < 10 ? Branco : Color{1, 0.08, 0.025}, true});
    Texto("Unidade RPM", "x1000r/min", lcd, {132, 32}, {74, 9}, {6.5, Branco});
    Grafico<AcabamentoVevir>("Molduras combustivel e marcha", lcd, {}, k_Grade, Branco);
    Texto("Combustivel F", "F", lcd, {-161, 54}, {12, 10}, {8, Branco});
    Texto("Combustivel E", "E", lcd, {-161, 3}, {12, 10}, {8, Branco});
    Simbolo("Bomba no LCD", lcd, Tipo::Bomba, {-180, 27}, {12, 17}, Branco);
    for (int i = 0; i < 8; ++i)
        m_Combustivel[i] =
            Imagem(fmt::format("Nivel combustivel {}", i), lcd, {-161, 10 + 5.0f * i}, {12, 3.6}, Branco);
    Texto("Legenda marcha", "GEAR", lcd, {-161, -12}, {46, 11}, {8.5, Branco});
    m_Marcha = Texto("Marcha atual", "N", lcd, {-160, -42}, {51, 45}, {35, Branco, true});
    m_Velocidade = Grafico<NumeroVevir>("Velocidade", lcd, {-28, -19}, {151, 72}, Branco);
    Texto("Unidade velocidade", "km/h", lcd, {23, -62}, {38, 11}, {8, Branco});
    m_Relogio = Grafico<DigitosVevir>("Relogio ou consumo", lcd, {125, 17}, {102, 20}, Branco);
    m_Relogio->PrimeiroEhUm = true;
    m_ModoInformacao = Texto("Informacao AVG/ajuste", "", lcd, {87, 2}, {44, 10}, {7.4, Branco});
    m_UnidadeInformacao = Texto("Unidade consumo", "", lcd, {167, 1}, {35, 10}, {7, Branco});
    m_ModoOdometro = Texto("Modo odometro", k_Modos[0], lcd, {105, -20}, {91, 11}, {9, Branco});
    m_Odometro = Grafico<DigitosVevir>("Odometro", lcd, {125, -43}, {110, 22}, Branco);
    Texto("Unidade odometro", "km", lcd, {175, -61}, {22, 10}, {7, Branco});
}

void TelaDaVevir::MontarLuzes() {
    // Places a dark lens and returns its centre, so the lamp built later sits on the same point.
    // The upper limit follows a slightly sloping line: about 26.5 at x = -60.3 and 27.5 at x =
    // 50.5.
    const auto tampa = [this](const std::string& nome, Vec2 centro, Vec2 tamanho) {
        Grafico<TampaVevir>("Lente " + nome, m_Raiz, centro, tamanho, {0.004, 0.005, 0.006})->LimiteSuperior =
            0.00875f * centro.x + 27.07f;
        return centro;
    };
    const Vec2 esquerda = tampa("Seta esquerda", {-60.2857, 21.6429}, {14, 11});
    const Vec2 abs = tampa("ABS", {-40.7857, 21.8571}, {14, 10});
    const Vec2 farol = tampa("Farol alto", {-20.7857, 21.6429}, {20, 12});
    const Vec2 neutro = tampa("Neutro", {17.9286, 22}, {16, 12});
    const Vec2 injecao = tampa("Injecao", {35.5, 21.4}, {11, 11});
    const Vec2 direita = tampa("Seta direita", {50.5, 22.2143}, {14, 11});
    m_SetaEsquerda = Seta<SetaVevir>("Seta esquerda real", m_Raiz, esquerda, {7, 5.4}, k_Verde, false);
    m_SetaDireita = Seta<SetaVevir>("Seta direita real", m_Raiz, direita, {7, 5.4}, k_Verde, true);
    m_Abs = Simbolo("ABS verificacao inicial", m_Raiz, Tipo::Abs, abs, {8.5, 7}, k_Ambar);
    m_TextoAbs = Texto("ABS letras", "ABS", m_Raiz, abs, {5, 3}, {2.05, k_Ambar});
    m_FarolAlto = Simbolo("Farol alto real", m_Raiz, Tipo::FarolAlto, farol, {8, 6.5}, k_Azul);
    m_N = Texto("Neutro real", "N", m_Raiz, neutro, {8, 8}, {7, k_Verde, true});
    m_Mil = Simbolo("Injecao verificacao inicial", m_Raiz, Tipo::Motor, injecao, {7.7, 6.3}, k_Ambar);
}

void TelaDaVevir::Desenhar(Ref<Moto> moto, const Leitura& leitura) {
    const Estado& e = EstadoDe(moto);
    const float t = e.DesdeIgnicao();
    const bool teste = e.Ligada && t < k_Varredura;
    // Shows the brightness being edited at once, before it is confirmed.
    const int brilho = e.PassoAjuste == Passo::Brilho ? e.BrilhoEmAjuste : e.Brilho;
    // Level 1 gives an opacity of 0.35, level 3 gives 0.675 and level 5 gives 1.
    m_Conteudo->setOpacity(e.Ligada ? math::lerp(0.35f, 1, float(brilho - 1) / 4) : 0);

    // Smoothing goes on during the start-up sweep, so the tape takes up the current engine speed
    // when the sweep ends.
    m_RpmSuave = AmortecerGiro(m_RpmSuave, FracaoDoGiro(e.Som, 11000));
    m_Fita->SetFracao(teste ? Varredura(t) : m_RpmSuave);
    m_Velocidade->SetValor(teste ? math::roundToInt(math::lerp(188, 0, t / k_Varredura)) : leitura.Velocidade(999));
    m_Marcha->setText(teste ? "8" : leitura.neutro ? "N" : leitura.marcha);
    // The bars follow the sweep during the test. Afterwards all eight stay lit, as no fuel level
    // is read here.
    const int barras = teste ? math::ceilToInt(Varredura(t) * 8) : 8;
    for (int i = 0; i < 8; ++i) m_Combustivel[i]->setEnabled(i < barras);
    AtualizarInformacao(e, teste);

    const int modo = e.ModoOdometro;
    // The total counts whole kilometres and the trips count tenths, both wrapping at six digits. A
    // trip count of 1234 is padded to five places and printed as 123.4.
    const int64_t contagem = Contagem(e.Distancia(modo), modo == 0 ? 1 : 10) % 1'000'000;
    m_ModoOdometro->setText(teste ? "TOTAL TRIP A B" : k_Modos[modo]);
    m_Odometro->SetTexto(teste       ? "888888.8"
                         : modo == 0 ? fmt::format("{:6}", contagem)
                                     : fmt::format("{:5}.{}", contagem / 10, contagem % 10));

    // The lamps sit outside the LCD group, so its opacity doesn't hide them and they test Ligada
    // themselves.
    for (const Ref<Graphic>& abs : {m_Abs, m_TextoAbs}) abs->setEnabled(e.Ligada && !e.AbsConcluido);
    m_Mil->setEnabled(e.Ligada && (t < k_MilPartida || leitura.injecao));
    m_N->setEnabled(e.Ligada && leitura.neutro);
    m_FarolAlto->setEnabled(e.Ligada && leitura.FarolAltoAceso());
    m_SetaEsquerda->setEnabled(e.Ligada && leitura.setaEsquerda);
    m_SetaDireita->setEnabled(e.Ligada && leitura.setaDireita);
}

// The first case that applies wins: start-up test, brightness step, consumption, clock.
// Consumption is skipped while a setting is open, so the hour and minute are visible whatever the
// information mode.
void TelaDaVevir::AtualizarInformacao(const Estado& e, bool teste) {
    const auto mostrar = [this](const std::string& digitos, const char* legenda = "", const char* unidade = "") {
        m_Relogio->SetTexto(digitos);
        m_ModoInformacao->setText(legenda);
        m_UnidadeInformacao->setText(unidade);
    };
    if (teste) return mostrar("18:88", "AVG", "km/L");
    if (e.PassoAjuste == Passo::Brilho) return mostrar(std::to_string(e.BrilhoEmAjuste), "BRILHO");
    if (!e.EmAjuste() && e.ModoInformacao != 0) return mostrar("--.-", e.ModoInformacao == 2 ? "AVG" : "", "km/L");

    const int minuto = e.EmAjuste() ? e.HoraEmAjuste * 60 + e.MinutoEmAjuste : e.MinutoDoRelogio();
    // Padding to five characters keeps the hour at positions 0 and 1 and the minutes at 3 and 4,
    // which the replacement below depends on.
    std::string relogio = fmt::format("{:>5}", Relogio12(minuto));
    // Blinks the field being set, half a second each way: at 12.5 the product is 25, an odd
    // number, so dashes show. For 2:30 the hour step gives --:30 and the minute step leaves the
    // hour beside two dashes.
    if (e.EmAjuste() && math::floorToInt(Time::unscaledNow() * 2) % 2 == 1)
        relogio.replace(e.PassoAjuste == Passo::Hora ? 0 : 3, 2, "--");
    mostrar(relogio);
}

} // namespace KelsaPainel
