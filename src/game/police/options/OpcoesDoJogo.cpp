/*
 * Keeps the player's choices for police, time of day, weather and traffic in Settings and pushes
 * them into the systems they govern. A setter stores a changed value, calls Aplicar and raises
 * AoMudar; Aplicar also runs at boot and after scene loads, so it must bear being repeated. The
 * police switch has a path of its own: turned off during a chase it only raises a pending flag,
 * and a watcher object kept across scenes completes it later. The traffic spawner and its original
 * limit are cached statically and forgotten when a scene loads.
 */
#include "game/police/OpcoesDoJogo.h"

#include "engine/platform/Settings.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/settings/ConfiguracoesGraficas.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/NivelDeProcura.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/vehicles/traffic/Qzt_TrafficSpawner.h"
#include "game/world/weather/SistemaClimatico.h"

namespace ZavivuvAzuv {
namespace {

using KelsaClima::SistemaClimatico;

// Indexed by the stored weather option. Option 0 fixes no weather, and Aplicar tests for it before
// reading the table, so the first entry only keeps the rest aligned: option 3 gives ChuvaLeve.
constexpr std::array<KelsaClima::TipoDeClima, 5> k_Climas{
    KelsaClima::TipoDeClima::Limpo, KelsaClima::TipoDeClima::Limpo, KelsaClima::TipoDeClima::NubladoDinamico,
    KelsaClima::TipoDeClima::ChuvaLeve, KelsaClima::TipoDeClima::ChuvaForte};

Static<bool> s_ViaturasLidas;
Static<bool> s_Viaturas{true};
Static<bool> s_DesligarAoDespistar;
Static<Ref<SceneObject>> s_Vigia;
Static<Ref<Qzt_TrafficSpawner>> s_Spawner;
Static<bool> s_SpawnerProcurado;
// -1 stands for no spawner found, which MaximoDoTrafego turns into a limit of 0.
Static<int> s_MaxOriginal{-1};

// Reads an option that is safe to use as a table index: with a maximum of 3, a stored 7 comes back
// as 3 and a stored -2 as 0.
int Ler(std::string_view chave, int padrao, int maximo) {
    const int lida = Settings::getInt(chave, padrao);
    const int valor = math::clamp(lida, 0, maximo);
    if (valor != lida) {
        // The game never stores an option out of range: anything else is damage, held to the range once.
        Log::warning("[Opcoes] {} guardava {}, fora de 0 a {}: fica {}.", chave, lida, maximo, valor);
        Settings::setInt(chave, valor);
    }
    return valor;
}

void Gravar(std::string_view chave, int valor) {
    Settings::setInt(chave, valor);
    Settings::save();
}

/// Stores a clamped option when it changes, then applies them all.
void Escrever(std::string_view chave, int padrao, int maximo, int valor) {
    valor = math::clamp(valor, 0, maximo);
    // Both sides are clamped, so choosing the option already in force neither saves nor raises
    // AoMudar.
    if (valor == Ler(chave, padrao, maximo)) return;
    Gravar(chave, valor);
    OpcoesDoJogo::Aplicar();
    OpcoesDoJogo::AoMudar.raise();
}

/// The city's spawner: the traffic's own demo ring keeps its settings.
Ref<Qzt_TrafficSpawner> Spawner() {
    if (!KelsaBoot::CenaDeJogo::EhDeJogo(Scenes::active())) return nullptr;
    // The original limit is read together with the spawner, before Aplicar overwrites
    // maximumActiveVehicles; read later, it would be the game's own adjusted value.
    if (!*s_SpawnerProcurado || !*s_Spawner) {
        *s_SpawnerProcurado = true;
        *s_Spawner = Find::first<Qzt_TrafficSpawner>(Inactive::Include);
        *s_MaxOriginal = *s_Spawner ? (*s_Spawner)->maximumActiveVehicles : -1;
    }
    return *s_Spawner;
}

void AoCarregar(Scene, LoadMode modo) {
    *s_Spawner = nullptr;
    *s_SpawnerProcurado = false;
    *s_MaxOriginal = -1;
    // The cache is emptied first because completing the switch-off can itself reach Aplicar, which
    // looks for the spawner again. Additive loads leave the pending switch-off waiting.
    if (modo == LoadMode::Replace) OpcoesDoJogo::ConcluirPendente("cena trocada");
    OpcoesDoJogo::Aplicar();
}

} // namespace

/// Completes a pending police switch-off once the chase is over.
class VigiaDoDesligamento : public Behaviour {
public:
    void onUpdate() {
        if (!*s_DesligarAoDespistar) {
            // Clears the shared reference only if it still points here, so a watcher made since
            // then is not forgotten.
            if (*s_Vigia == object()) *s_Vigia = nullptr;
            destroy(object().get());
            return;
        }
        // Unscaled time keeps this half-second check running while game time is slowed or stopped.
        const float agora = Time::unscaledNow();
        if (agora < m_Proxima) return;
        m_Proxima = agora + 0.5f;
        if (!OpcoesDoJogo::EmFuga()) OpcoesDoJogo::ConcluirPendente("despistou");
    }

private:
    float m_Proxima = 0;
};

// Settings is read on the first call only; afterwards the cached value answers, so whoever stores
// the key must update s_Viaturas too.
bool OpcoesDoJogo::ViaturasLigadas() {
    if (!*s_ViaturasLidas) {
        *s_ViaturasLidas = true;
        *s_Viaturas = Settings::getInt(k_ChaveViaturas, 1) != 0;
    }
    return *s_Viaturas;
}

void OpcoesDoJogo::SetViaturasLigadas(bool ligadas) {
    if (ligadas) {
        // Quietly, but the tab's row must stop saying it waits.
        if (*s_DesligarAoDespistar) {
            CancelarPendente();
            AoMudar.raise();
        }
    } else if (ViaturasLigadas() && EmFuga()) {
        // Asking again while it waits shows no second notice and creates no second watcher.
        if (*s_DesligarAoDespistar) return;
        *s_DesligarAoDespistar = true;
        if (!*s_Vigia) {
            *s_Vigia = SceneObject::create("Viaturas (desligar ao despistar)");
            (*s_Vigia)->keepAcrossScenes();
            (*s_Vigia)->add<VigiaDoDesligamento>();
        }
        KelsaTrabalhos::AvisoDeAcao::Segurar("VIATURAS DESLIGAM QUANDO VOCÊ DESPISTAR A POLÍCIA", 4);
        AoMudar.raise();
        return;
    }
    // A pending switch-off never touched the stored value, so switching on to cancel it ends here,
    // with nothing to save.
    if (ligadas == ViaturasLigadas()) return;
    Gravar(k_ChaveViaturas, ligadas ? 1 : 0);
    *s_Viaturas = ligadas;
    Aplicar();
    AoMudar.raise();
}

// The player's wish rather than the state in force: while a switch-off is pending, ViaturasLigadas
// is still true and this is already false.
bool OpcoesDoJogo::ViaturasEscolhidas() {
    return ViaturasLigadas() && !*s_DesligarAoDespistar;
}

bool OpcoesDoJogo::DesligamentoPendente() {
    return *s_DesligarAoDespistar;
}

// Any one of the three is enough, so a pending switch-off also waits for lit stars and for an
// arrest under way.
bool OpcoesDoJogo::EmFuga() {
    return CoordenadorDaPolicia::Perseguindo() || NivelDeProcura::Estrelas() > 0 || Captura::Prendendo();
}

int OpcoesDoJogo::Horario() {
    return Ler(k_ChaveHorario, 0, int(NomesDoHorario.size()) - 1);
}

void OpcoesDoJogo::SetHorario(int valor) {
    Escrever(k_ChaveHorario, 0, int(NomesDoHorario.size()) - 1, valor);
}

int OpcoesDoJogo::Clima() {
    return Ler(k_ChaveClima, 0, int(NomesDoClima.size()) - 1);
}

void OpcoesDoJogo::SetClima(int valor) {
    Escrever(k_ChaveClima, 0, int(NomesDoClima.size()) - 1, valor);
}

int OpcoesDoJogo::Trafego() {
    return Ler(k_ChaveTrafego, 2, int(NomesDoTrafego.size()) - 1);
}

void OpcoesDoJogo::SetTrafego(int valor) {
    Escrever(k_ChaveTrafego, 2, int(NomesDoTrafego.size()) - 1, valor);
}

// Held to 0..2 because it indexes the tables kept per graphics level.
int OpcoesDoJogo::NivelGrafico() {
    return math::clamp(KelsaUI::ConfiguracoesGraficas::Atual().Qualidade, 0, 2);
}

int OpcoesDoJogo::TetoDeCarros() {
    const int teto = TetoDeCarrosPorNivel[size_t(NivelGrafico())];
    return KelsaUI::ConfiguracoesGraficas::ModoLeve() ? math::min(teto, TetoDoModoLeve) : teto;
}

int OpcoesDoJogo::EstoquePorModelo(int modelos) {
    const int carros = math::min(CarrosDoTrafego.back(), TetoDeCarros()) + 2;
    // Division rounded up, with zero models counted as one: 22 cars over 5 models give (22 + 4) /
    // 5 = 5 of each.
    const int porModelo = (carros + math::max(modelos, 1) - 1) / math::max(modelos, 1);
    return math::max(porModelo, EstoquePorModeloPorNivel[size_t(NivelGrafico())]);
}

int OpcoesDoJogo::MaximoDoTrafego() {
    const Ref<Qzt_TrafficSpawner> spawner = Spawner();
    if (!spawner || *s_MaxOriginal < 0) return 0;
    const int carros = math::min(CarrosDoTrafego[size_t(Trafego())], TetoDeCarros());
    // The upper bound is the larger of the scene's own limit and the pool size, so an option above
    // both is cut down to it.
    return math::clamp(carros, 0, math::max(*s_MaxOriginal, spawner->maximumPooledVehicles));
}

void OpcoesDoJogo::Aplicar() {
    SistemaClimatico::FixarHora(HorasDoHorario[size_t(Horario())]);
    const int clima = Clima();
    if (clima == 0)
        SistemaClimatico::FixarClima();
    else
        SistemaClimatico::FixarClima(k_Climas[size_t(clima)]);

    // Must run even when the result goes unused: it calls Spawner, which fills the s_Spawner that
    // the next condition reads directly.
    const int maximo = MaximoDoTrafego();
    // During a chase the traffic is left to the chase's own rules.
    if (const Ref<Qzt_TrafficSpawner> spawner = *s_Spawner; spawner && PoliceChaseForKqoVehicleAI::Ativas().empty()) {
        spawner->maximumActiveVehicles = maximo;
        const float raio = RaioDoTrafegoPorNivel[size_t(NivelGrafico())];
        spawner->radius = KelsaUI::ConfiguracoesGraficas::ModoLeve() ? math::min(raio, 160.0f) : raio;
    }
    if (!ViaturasLigadas() && CoordenadorDaPolicia::Perseguindo())
        CoordenadorDaPolicia::EncerrarPerseguicao("viaturas desligadas", 1);
}

void OpcoesDoJogo::CancelarPendente() {
    *s_DesligarAoDespistar = false;
    if (*s_Vigia) destroy((*s_Vigia).get());
    *s_Vigia = nullptr;
}

void OpcoesDoJogo::ConcluirPendente(std::string_view porque) {
    // A second call finds the flag down and stops here, so the closing notice is not repeated.
    if (!*s_DesligarAoDespistar) return;
    CancelarPendente();
    SetViaturasLigadas(false);
    KelsaTrabalhos::AvisoDeAcao::Segurar("VIATURAS DESLIGADAS", 2.5f);
}

void OpcoesDoJogo::NoBoot() {
    // Removing before adding leaves a single handler if the boot runs again.
    Scenes::loaded.remove(AoCarregar);
    Scenes::loaded.add(AoCarregar);
    Aplicar();
}

// s_Viaturas may keep its old value, since clearing s_ViaturasLidas forces a fresh read.
void OpcoesDoJogo::Zerar() {
    *s_Spawner = nullptr;
    *s_SpawnerProcurado = false;
    *s_Vigia = nullptr;
    *s_MaxOriginal = -1;
    *s_ViaturasLidas = false;
    *s_DesligarAoDespistar = false;
}

} // namespace ZavivuvAzuv
