/*
 * Keeps the boots in two lists and decides when each list runs. s_Sempre holds each registered
 * boot until a reset, and s_Pendentes those registered while Ativa was false. An early run, spread
 * over frames or in one go, works through the pending ones but leaves them listed, and the
 * scene-loaded handler then runs them again and empties the list. An entry that finds nothing
 * pending replays s_Sempre instead.
 */
#include "game/boot/CenaDeJogo.h"

#include "game/boot/Cenas.h"

namespace KelsaBoot {

namespace {

using Boots = std::vector<CenaDeJogo::Boot>;

// Matched by exact name; the packages' demo scenes are left out by prefix in EhDeJogo.
constexpr std::array<std::string_view, 6> k_ForaDoJogo = {
    k_CenaDoMenu,       k_CenaInicial, k_CenaDemoDoTrafego, k_CenaDoEnsaioDosPoliciais, k_CenaDoEnsaioDoDesmanche,
    k_CenaDoPerfilEmUso};

Static<Boots> s_Pendentes;
Static<Boots> s_Sempre;
Static<bool> s_Ouvindo;
Static<bool> s_Entrando;
// Tells the load handler that an early run has already raised AntesDeEntrar for this entry.
Static<bool> s_ChamouAntesDeEntrar;
Static<float> s_ProgressoDosBoots{1};
Static<int> s_Entradas{1};

void GuardarUmaVez(Boots& boots, const CenaDeJogo::Boot& boot) {
    if (std::ranges::find(boots, boot) == boots.end()) boots.push_back(boot);
}

/// One guard for the whole raise: the subscribers after a failing one miss it.
void AvisarAntesDeEntrar() {
    guarded("CenaDeJogo::AntesDeEntrar", [] { CenaDeJogo::AntesDeEntrar.raiseUnguarded(); });
}

} // namespace

Static<Event<>> CenaDeJogo::AntesDeEntrar;
Static<Event<>> CenaDeJogo::AoChegar;

bool CenaDeJogo::EhDeJogo(Scene cena) {
    return cena.isValid() && !cena.name().empty() &&
           std::ranges::find(k_ForaDoJogo, cena.name()) == k_ForaDoJogo.end() &&
           !cena.name().starts_with(k_PrefixoDasCenasDeDemo) && !cena.name().starts_with(k_PrefixoDasCenasDosKits);
}

bool CenaDeJogo::Ativa() {
    return s_Entrando || EhDeJogo(Scenes::active());
}

bool CenaDeJogo::AntesDaCidade() {
    return s_Entrando && !EhDeJogo(Scenes::active());
}

float CenaDeJogo::ProgressoDosBoots() {
    return s_ProgressoDosBoots;
}

void CenaDeJogo::AoEntrar(Boot boot) {
    if (!boot) return;
    // Listed even when it runs at once below, since later entries replay this list.
    GuardarUmaVez(s_Sempre, boot);
    if (!s_Ouvindo) {
        Scenes::loaded.add(AoCarregarCena);
        s_Ouvindo = true;
    }
    if (Ativa())
        boot();
    else
        GuardarUmaVez(s_Pendentes, boot);
}

// The flag s_Entrando is down while the routine waits between frames, and RodarUm raises it around
// one boot at a time. Otherwise the rest of the frame's code would see Ativa true with the city
// not there yet.
Routine CenaDeJogo::RodarBootsAdiadosEspalhado(double msPorQuadro, float tetoEmSegundos) {
    s_ProgressoDosBoots = 0;
    s_Entrando = true;
    AvisarAntesDeEntrar();
    s_ChamouAntesDeEntrar = true;
    s_Entrando = false;
    if (s_Pendentes.empty()) {
        s_ProgressoDosBoots = 1;
        co_return;
    }

    const Boots boots = s_Pendentes;
    const double prazo = Time::real() + tetoEmSegundos;
    Stopwatch relogioDoQuadro;
    int quadros = 1;
    for (size_t indice = 0; indice < boots.size(); ++indice) {
        // The first boot never waits. With 4 ms a frame and ten boots of which the first three
        // take 1, 2 and 2 ms, the check before the fourth finds 5 ms, publishes 0.3 and yields.
        if (indice > 0 && relogioDoQuadro.milliseconds() >= msPorQuadro && Time::real() < prazo) {
            s_ProgressoDosBoots = float(indice) / float(boots.size());
            co_await nextFrame();
            ++quadros;
            relogioDoQuadro.restart();
        }
        RodarUm(boots[indice]);
    }
    s_ProgressoDosBoots = 1;
    Log::info("[Boot] antes da cidade acordar (espalhado): {} sistemas em {} quadro(s).", boots.size(), quadros);
}

void CenaDeJogo::RodarBootsAdiados() {
    s_Entrando = true;
    const Finally sair([] { s_Entrando = false; });
    AvisarAntesDeEntrar();
    s_ChamouAntesDeEntrar = true;
    Rodar("antes da cidade acordar", false);
}

void CenaDeJogo::Reiniciar() {
    s_Pendentes.clear();
    s_Sempre.clear();
    AntesDeEntrar.clear();
    AoChegar.clear();
    s_Entrando = false;
    s_ChamouAntesDeEntrar = false;
    s_Entradas = 1;
    s_ProgressoDosBoots = 1;
    // AoEntrar subscribes again only when s_Ouvindo is false, so the handler and the flag go
    // together.
    if (s_Ouvindo) Scenes::loaded.remove(AoCarregarCena);
    s_Ouvindo = false;
}

void CenaDeJogo::AoCarregarCena(Scene cena, LoadMode modo) {
    if (modo != LoadMode::Replace || !EhDeJogo(cena)) return;
    // Without an early run the event has not been raised yet, so it is raised here, still ahead of
    // the boots.
    if (!s_ChamouAntesDeEntrar) AvisarAntesDeEntrar();
    s_ChamouAntesDeEntrar = false;

    if (s_Pendentes.empty())
        RodarDeNovoNaVolta();
    else
        Rodar("cidade no ar", true);
}

void CenaDeJogo::Rodar(std::string_view quando, bool ultimaChance) {
    if (s_Pendentes.empty()) return;
    const Boots boots = s_Pendentes; // a boot may register others
    // Cleared before the run, so that whatever a boot adds meanwhile stays for the next entry.
    if (ultimaChance) s_Pendentes.clear();
    RodarLista(boots, quando);
}

void CenaDeJogo::RodarUm(const Boot& boot) {
    s_Entrando = true;
    guarded("a boot", boot);
    s_Entrando = false;
}

void CenaDeJogo::RodarLista(const Boots& boots, std::string_view quando) {
    Log::info("[Boot] {}: {} sistemas.", quando, boots.size());
    const Stopwatch relogio;
    for (const Boot& boot : boots) guarded("a boot", boot);
    Log::info("[Boot] {}: pronto em {} ms.", quando, math::roundToInt(relogio.milliseconds()));
}

void CenaDeJogo::RodarDeNovoNaVolta() {
    if (s_Sempre.empty()) return;
    const Boots boots = s_Sempre;
    // Counting starts at 1, so the first replay is logged as entry 2.
    s_Entradas += 1;
    RodarLista(boots, fmt::format("a cidade voltou (entrada {})", *s_Entradas));
}

} // namespace KelsaBoot
