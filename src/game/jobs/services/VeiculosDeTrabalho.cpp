/*
 * Spawns, tracks and gives back the vehicles that jobs lend, using maps shared by the static
 * methods: live vehicles by job, pending template loads by template, and when each template was
 * last wanted. PreCarregar starts a load that Garantir later picks up. Liberar and DevolverAgora
 * only mark a vehicle for return; the caretaker's update destroys it later, and also calls
 * SoltarModelosSemUso to drop idle templates. Reiniciar empties the maps and resets the event
 * handlers.
 */
#include "game/jobs/services/VeiculosDeTrabalho.h"

#include "game/jobs/services/LogDeRotina.h"
#include "game/jobs/services/NomeNoTexto.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/jobs/services/VagaDeVeiculoDeTrabalho.h"
#include "game/jobs/services/VeiculoDeTrabalho.h"
#include "game/jobs/services/ZeladorDosVeiculosDeTrabalho.h"

#include "engine/scene/TemplateUse.h"

namespace KelsaTrabalhos {
namespace {

// A load request with the scene that was active when it began, so that it can be dropped with that
// scene or replaced in another.
struct PreCarga {
    std::shared_ptr<ResourceLoad<Ref<SceneObject>>> Pedido;
    Scene Cena;
};

// The transparent comparator lets a string_view be looked up without building a string. An entry
// may hold a null Ref, which counts as no vehicle.
Static<std::map<std::string, Ref<VeiculoDeTrabalho>, std::less<>>> s_Vivos;
Static<std::map<std::string, PreCarga>> s_PreCarga;
/// When each template built for a job was last asked for; a job online keeps asking.
Static<std::map<std::string, float, std::less<>>> s_QueridoEm;
Static<bool> s_Ouvindo;

// Liberar ignores the job that holds the lock, so this works only if Trabalhos::Dono() already
// gives the new owner when the event fires.
void AoMudarDono(const std::string& anterior, const std::string& novo) {
    if (!anterior.empty() && anterior != novo) VeiculosDeTrabalho::Liberar(anterior);
}

// Exchanging the flag subscribes the handler once, however often Garantir runs, until Reiniciar
// removes it and clears the flag.
void Ouvir() {
    if (!std::exchange(*s_Ouvindo, true)) Trabalhos::AoMudarDono.add(AoMudarDono);
}

void SoltarPreCargaDaCena(Scene cena) {
    std::erase_if(*s_PreCarga, [&](const auto& entrada) { return entrada.second.Cena == cena; });
}

/// Null while it is still loading.
Ref<SceneObject> ModeloPreCarregado(const std::string& modelo) {
    // Extracting removes the entry even when its load has not finished; the result is then null
    // and Garantir loads the template itself.
    const auto entrada = s_PreCarga.extract(modelo);
    return entrada ? entrada.mapped().Pedido->result : nullptr;
}

/// The copy wakes only once it stands where it should.
Ref<SceneObject> Nascer(const SceneObject& modelo, const VagaDeVeiculoDeTrabalho& vaga) {
    const Ref<SceneObject> berco = SceneObject::create("Veiculo de trabalho (nascendo)");
    berco->setActive(false);
    const Ref<SceneObject> copia = clone(&modelo, vaga.Posicao(), vaga.Rotacao(), berco);
    // The copy leaves the inactive parent before that parent is destroyed, or it would be
    // destroyed with it.
    copia->transform()->setParent(nullptr);
    destroy(berco);
    copia->setActive(true);
    return copia;
}

} // namespace

Ref<SceneObject> VeiculosDeTrabalho::Garantir(std::string_view emprego) {
    Ouvir();
    // A vehicle already out is reused where it stands, and both return flags are cleared so that
    // the caretaker leaves it alone.
    if (const Ref<VeiculoDeTrabalho> vivo = Vivo(emprego)) {
        vivo->SaidaPedida = vivo->SairAoDescer = false;
        return vivo->object();
    }
    const Ref<VagaDeVeiculoDeTrabalho> vaga = VagaDeVeiculoDeTrabalho::De(emprego);
    if (!vaga) return nullptr;
    const std::string caminho = PastaNoResources + vaga->Modelo;
    Ref<SceneObject> modelo = ModeloPreCarregado(vaga->Modelo);
    if (!modelo) modelo = Resources::loadTemplate(caminho);
    if (!modelo) {
        Log::warning("[VeiculosDeTrabalho] a vaga de {} pede o modelo {}, que nao existe.", emprego, caminho);
        return nullptr;
    }

    // Stamped before the copy exists, so the template counts as wanted from the moment it is used.
    s_QueridoEm[vaga->Modelo] = Time::now();
    const Ref<SceneObject> copia = Nascer(*modelo, *vaga);
    const Ref<VeiculoDeTrabalho> veiculo = copia->getOrAdd<VeiculoDeTrabalho>();
    // Drops any entry this component already has before its Emprego changes, so that one vehicle
    // never sits under two jobs.
    Tirar(veiculo);
    veiculo->Emprego = emprego;
    veiculo->SaidaPedida = false;
    s_Vivos[veiculo->Emprego] = veiculo;
    ZeladorDosVeiculosDeTrabalho::Garantir();
    LogDeRotina::Info("[VeiculosDeTrabalho] " + copia->name() + " nasceu para o trabalho de " + veiculo->Emprego + ".");
    return copia;
}

// Meant to be called repeatedly: each call renews the template's stamp, even while the vehicle is
// out and nothing needs loading, and that keeps SoltarModelosSemUso from dropping it.
void VeiculosDeTrabalho::PreCarregar(std::string_view emprego) {
    const Ref<VagaDeVeiculoDeTrabalho> vaga = VagaDeVeiculoDeTrabalho::De(emprego);
    if (!vaga || vaga->Modelo.empty()) return;
    if (const auto querido = s_QueridoEm.find(vaga->Modelo); querido != s_QueridoEm.end())
        querido->second = Time::now();
    else
        s_QueridoEm[vaga->Modelo] = Time::now();
    // The caretaker lets go of it once the job stops asking.
    ZeladorDosVeiculosDeTrabalho::Garantir();
    if (Vivo(emprego)) return;
    PreCarga& carga = s_PreCarga[vaga->Modelo];
    // A request made in the active scene is kept, finished or not; one made in another scene is
    // replaced.
    if (carga.Pedido && carga.Cena == Scenes::active()) return;
    carga = {Resources::loadTemplateAsync(PastaNoResources + vaga->Modelo), Scenes::active()};
}

bool VeiculosDeTrabalho::TemVaga(std::string_view emprego) {
    return bool(VagaDeVeiculoDeTrabalho::De(emprego));
}

Ref<VeiculoDeTrabalho> VeiculosDeTrabalho::Vivo(std::string_view emprego) {
    const auto entrada = s_Vivos.find(emprego);
    return entrada != s_Vivos.end() ? entrada->second : nullptr;
}

std::vector<Ref<VeiculoDeTrabalho>> VeiculosDeTrabalho::Todos() {
    std::vector<Ref<VeiculoDeTrabalho>> todos;
    for (const auto& [emprego, veiculo] : s_Vivos)
        if (veiculo) todos.push_back(veiculo);
    return todos;
}

// Only asks for the exit. The vehicle stays until the caretaker finds it unused and far enough
// away, or has waited long enough.
void VeiculosDeTrabalho::Liberar(std::string_view emprego) {
    const Ref<VeiculoDeTrabalho> veiculo = Vivo(emprego);
    if (veiculo && Trabalhos::Dono() != emprego) veiculo->PedirSaida();
}

// Unlike Liberar, this does not look at the lock. SairAoDescer makes the caretaker skip its lock,
// distance and time tests, so the vehicle goes at the first check that finds it unused.
void VeiculosDeTrabalho::DevolverAgora(std::string_view emprego) {
    const Ref<VeiculoDeTrabalho> veiculo = Vivo(emprego);
    if (!veiculo) return;
    veiculo->PedirSaida();
    veiculo->SairAoDescer = true;
    veiculo->MandarOMotoristaSair();
}

bool VeiculosDeTrabalho::PodeUsar(Ref<SceneObject> veiculo, std::string& motivo) {
    motivo.clear();
    // The search goes up through the parents, so a part of the vehicle gives the same answer as
    // its root. Objects without the mark, or with an empty Emprego, are open to everyone.
    const Ref<VeiculoDeTrabalho> marca = veiculo ? veiculo->getInParent<VeiculoDeTrabalho>() : nullptr;
    if (!marca || marca->Emprego.empty() || marca->Emprego == Trabalhos::Dono()) return true;
    motivo = "Esse veículo é do trabalho de " + std::string(NomeNoTexto(marca->Emprego)) +
             (Trabalhos::Ocupado() ? ". " + Trabalhos::Recusa() : ". Inicie esse trabalho para usar.");
    return false;
}

void VeiculosDeTrabalho::SoltarModelosSemUso() {
    bool soltou = false;
    for (auto querido = s_QueridoEm.begin(); querido != s_QueridoEm.end();) {
        const std::string caminho = PastaNoResources + querido->first;
        // With a limit of 2, a template last wanted at 10.0 is kept at 11.9 and may go from 12.0
        // on, provided nothing still uses it.
        if (Time::now() - querido->second < k_SemUsoPor || Resources::templateInUse(caminho)) {
            ++querido;
            continue;
        }
        // The finished request holds a Ref to the template, so it goes before the template is
        // released.
        s_PreCarga.erase(querido->first);
        soltou |= Resources::releaseTemplate(caminho);
        LogDeRotina::Info("[VeiculosDeTrabalho] modelo " + caminho + " solto: nenhum trabalho o usa.");
        querido = s_QueridoEm.erase(querido);
    }
    // The template's objects are freed at the end of this frame, and only then is nothing else holding what they held.
    if (soltou) Resources::onNextFrame(&Resources::unloadUnused);
}

// The first vehicle registered for a job keeps the place; a second one is ignored unless the entry
// is null.
void VeiculosDeTrabalho::Registrar(Ref<VeiculoDeTrabalho> veiculo) {
    if (veiculo && !veiculo->Emprego.empty() && !Vivo(veiculo->Emprego)) s_Vivos[veiculo->Emprego] = veiculo;
}

// Searches by vehicle rather than by job, so it still works after Emprego has changed.
void VeiculosDeTrabalho::Tirar(Ref<VeiculoDeTrabalho> veiculo) {
    std::erase_if(*s_Vivos, [&](const auto& entrada) { return entrada.second == veiculo; });
}

void VeiculosDeTrabalho::Reiniciar() {
    s_Vivos.clear();
    s_PreCarga.clear();
    s_QueridoEm.clear();
    Trabalhos::AoMudarDono.remove(AoMudarDono);
    s_Ouvindo = false;
    // Removing before adding leaves the handler subscribed once, even when Reiniciar runs again.
    Scenes::unloaded.remove(SoltarPreCargaDaCena);
    Scenes::unloaded.add(SoltarPreCargaDaCena);
}

} // namespace KelsaTrabalhos
