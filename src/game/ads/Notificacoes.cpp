/*
 * Replaces the phone's scheduled reminders when the game is paused or quit. Plano builds the list
 * from saved settings: the reward, reminders saved as text lines, and news spread over the coming
 * days. Reagendar compares the list's signature with the last one sent and leaves the service
 * alone when they match. Returning clears only what was delivered, while a fresh launch clears the
 * scheduled ones too. The permission is asked for once a session, after some smooth play outside
 * the menus.
 */
#include "game/ads/Notificacoes.h"

#include "engine/core/Text.h"
#include "engine/platform/Device.h"
#include "engine/platform/NotificationCentre.h"
#include "engine/platform/Settings.h"
#include "game/ads/TextosDasNotificacoes.h"

namespace KelsaNotificacoes {
namespace {

using Aviso = Notificacoes::Aviso;

constexpr const char* k_Canal = "kelsa";
constexpr const char* k_IconePequeno = "kelsa_pequeno";
constexpr const char* k_IconeGrande = "kelsa_grande";
// Ids must not overlap between kinds: news take 100 plus their index, 100 to 104 for the five
// days, and saved lines take 200 to 209.
constexpr int k_IdRecompensa = 1;
constexpr int k_IdNovidades = 100;
constexpr int k_IdBanco = 200;
constexpr int k_MaximoDoBanco = 10;
constexpr const char* k_ChaveDaRecompensa = "KelsaEconomia.anuncio.proximo";
constexpr const char* k_ChaveDoBanco = "KelsaBanco.lembretes";
constexpr const char* k_ChaveSemente = "KelsaNotificacoes.semente";
constexpr const char* k_ChavePediu = "KelsaNotificacoes.pediu";
constexpr int k_Sementes = 100'000;
constexpr int k_DesvioEmMinutos = 40;
// In seconds.
constexpr float k_MaximoPorQuadro = 0.1f;
constexpr float k_TetoReal = 120;
constexpr double k_AntecedenciaMinima = 30;
constexpr double k_AtrasoDaRecompensa = 5;

Static<Ref<Notificacoes>> s_Instancia;

NotificationCentre& Servico() {
    return Device::current().notifications();
}

/// Runs calls to the service; a failure becomes a warning.
template <class Chamadas> bool Tentar(std::string_view aviso, Chamadas chamadas) {
    // False can mean that only some of the calls went through, as a throw skips the rest.
    try {
        chamadas();
        return true;
    } catch (const std::exception& falha) {
        Log::warning("[Notificacoes] {}: {}", aviso, falha.what());
        return false;
    }
}

void TirarEntregues() {
    Servico().cancelDelivered();
    Servico().clearBadge();
}

/// The local time of stored UTC ticks, when they can be read and lie far enough ahead.
std::optional<DateTime> MomentoFuturo(std::string_view ticks) {
    // Nothing comes back for text that is no number, a value past the largest tick count or a time
    // at most 30 s away: at 12:00:00, 12:00:30 is refused and 12:00:31 kept.
    const std::optional<int64_t> lido = text::parseInt64(ticks);
    if (!lido || *lido > DateTime::kMaxTicks) return {};
    const DateTime momento = DateTime::fromTicks(*lido).toLocal();
    if (momento <= DateTime::localNow().plusSeconds(k_AntecedenciaMinima)) return {};
    return momento;
}

/// Returns the days that got a reminder.
std::set<DateTime> PlanejarBanco(std::vector<Aviso>& plano) {
    std::set<DateTime> dias;
    int quantos = 0;
    for (const std::string& linha : text::split(Settings::getString(k_ChaveDoBanco), "\n")) {
        // A line is ticks, a bar and the text. Only the first bar splits, so the text may hold
        // others.
        const size_t barra = linha.find('|');
        const std::optional<DateTime> momento =
            barra == std::string::npos ? std::nullopt : MomentoFuturo(linha.substr(0, barra));
        if (!momento) continue;
        plano.push_back({k_IdBanco + quantos, *momento, "Vidiz Uvo", linha.substr(barra + 1)});
        dias.insert(momento->date());
        // Only lines that passed are counted, so ids have no gaps and skipped lines do not use up
        // the ten.
        if (++quantos == k_MaximoDoBanco) break;
    }
    return dias;
}

int Semente() {
    // Drawn once and saved, since the news' times and texts must come out the same each time the
    // plan is built on a given day.
    if (Settings::getInt(k_ChaveSemente, -1) < 0) Settings::setInt(k_ChaveSemente, Random::rangeInt(0, k_Sementes));
    return Settings::getInt(k_ChaveSemente);
}

std::string Assinatura(const std::vector<Aviso>& plano) {
    std::string assinatura;
    for (const Aviso& aviso : plano)
        assinatura += fmt::format("{}@{}|{}|{}\n", aviso.id, aviso.quando.ticks(), aviso.titulo, aviso.texto);
    return assinatura;
}

} // namespace

void Notificacoes::NoBoot() {
    s_Instancia = nullptr;
}

void Notificacoes::CriarSozinho() {
    if (s_Instancia) return;
    const Ref<SceneObject> objeto = SceneObject::create("Notificacoes (sistema)");
    objeto->keepAcrossScenes();
    objeto->add<Notificacoes>();
}

void Notificacoes::onCreate() {
    // s_Instancia is set here, so a second component finds it taken and destroys its own object.
    if (s_Instancia) return destroy(object());
    s_Instancia = this;
    Iniciar();
    LimparTudo();
    Scenes::loaded.add(this, &Notificacoes::AoCarregarCena);
}

void Notificacoes::onDestroy() {
    Scenes::loaded.remove(this, &Notificacoes::AoCarregarCena);
}

void Notificacoes::onPause(bool pausado) {
    // Resuming leaves the scheduled ones in place, so m_PlanoAgendado still tells which plan was
    // sent.
    pausado ? Reagendar() : LimparEntregues();
}

void Notificacoes::Iniciar() {
    if (std::exchange(m_Iniciado, true)) return;
    Tentar("nao iniciou", [] {
        Servico().initialise(
            {k_Canal, Device::current().facts.productName, TextosDasNotificacoes::NoIdiomaSalvo().DescricaoDoCanal});
    });
}

void Notificacoes::LimparTudo() {
    // Forgotten first: otherwise Reagendar could find the same plan and leave the emptied service
    // empty.
    m_PlanoAgendado.reset();
    Tentar("nao consegui limpar", [] {
        Servico().cancelScheduled();
        TirarEntregues();
    });
}

void Notificacoes::LimparEntregues() {
    Tentar("nao consegui limpar", TirarEntregues);
}

void Notificacoes::AoCarregarCena(Scene cena, LoadMode modo) {
    if (text::containsAnyIgnoreCase(cena.name(), {"Menu", "Inicio"})) return;
    if (!std::exchange(m_PediuNestaSessao, true)) startRoutine(PedirPermissao());
}

Routine Notificacoes::PedirPermissao() {
    // Long frames count for little, so the question does not land in the middle of the city's loading.
    const double limite = Time::real() + k_TetoReal;
    float passou = 0;
    // A 2 s frame adds just 0.1 s, and the latest frame must be short too. After 120 s of real
    // time the question comes anyway.
    while ((passou < m_EsperaParaPedir || Time::unscaledDelta() > k_MaximoPorQuadro) && Time::real() < limite) {
        co_await nextFrame();
        passou += math::min(Time::unscaledDelta(), k_MaximoPorQuadro);
    }
    if (!Tentar("nao consegui pedir permissao", [] { Servico().requestPermission(); })) co_return;
    while (Servico().permission() == NotificationPermission::Pending) co_await nextFrame();
    Settings::setInt(k_ChavePediu, 1);
    Log::info("[Notificacoes] permissao: {}", nameOf(Servico().permission()));
}

std::vector<Aviso> Notificacoes::Plano() const {
    const TextosDasNotificacoes& textos = TextosDasNotificacoes::NoIdiomaSalvo();
    std::vector<Aviso> plano;
    if (const auto momento = MomentoFuturo(Settings::getString(k_ChaveDaRecompensa)))
        plano.push_back({k_IdRecompensa, momento->plusSeconds(k_AtrasoDaRecompensa), textos.TituloDaRecompensa,
                         textos.TextoDaRecompensa});
    // Comes before the news, which skip the days it returns.
    const std::set<DateTime> diasDoBanco = PlanejarBanco(plano);
    PlanejarNovidades(plano, diasDoBanco);
    std::ranges::stable_sort(plano, {}, &Aviso::quando);
    return plano;
}

void Notificacoes::PlanejarNovidades(std::vector<Aviso>& plano, const std::set<DateTime>& diasDoBanco) const {
    const std::span<const Novidade> novidades = TextosDasNotificacoes::NoIdiomaSalvo().Novidades;
    const DateTime hoje = DateTime::today();
    const uint64_t semente = Semente();
    // The day of the year changes the draw from one day to the next, while leaving twice in a day
    // gives the news the same times, so the plan can match.
    Rng sorteio(semente + hoje.dayOfYear());
    for (size_t i = 0; i < m_DiasDasNovidades.size(); ++i) {
        if (m_DiasDasNovidades[i] <= 0) continue;
        const DateTime dia = hoje.plusDays(m_DiasDasNovidades[i]);
        // Drawn also for a day that is skipped, so that the other days keep their times.
        const int minutos = sorteio.rangeInt(-k_DesvioEmMinutos, k_DesvioEmMinutos + 1);
        if (diasDoBanco.contains(dia)) continue;
        // Each index takes the next text and wraps: with seed 7 and, say, five texts the order is
        // 2, 3, 4, 0, 1.
        const Novidade& novidade = novidades[(semente + i) % novidades.size()];
        // With the hour at 19 and up to 40 minutes either way, it falls between 18:20 and 19:40.
        plano.push_back({k_IdNovidades + int(i),
                         dia.plusHours(math::clamp(m_HoraDasNovidades, 0, 23)).plusMinutes(minutos), novidade.titulo,
                         novidade.texto});
    }
}

void Notificacoes::Reagendar() {
    Iniciar();
    const std::vector<Aviso> plano = Plano();
    const std::string assinatura = Assinatura(plano);
    if (assinatura == m_PlanoAgendado) return;

    // A failure halfway leaves an unknown mix at the service, so the old signature must not
    // survive it; the next exit then schedules again.
    m_PlanoAgendado.reset();
    const bool agendou = Tentar("nao consegui agendar", [&] {
        Servico().cancelScheduled();
        for (const Aviso& aviso : plano)
            Servico().schedule(
                {aviso.id, k_Canal, aviso.titulo, aviso.texto, k_IconePequeno, k_IconeGrande, aviso.quando, 1, false});
    });
    if (!agendou) return;
    m_PlanoAgendado = assinatura;

    std::string lista;
    for (const Aviso& aviso : plano)
        lista += fmt::format("\n  {}  {}", aviso.quando.format("dd/MM HH:mm"), aviso.titulo);
    Log::info("[Notificacoes] agendadas {}:{}", plano.size(), lista);
}

} // namespace KelsaNotificacoes
