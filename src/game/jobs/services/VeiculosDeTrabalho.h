#pragma once

#include "engine/Prelude.h"

namespace KelsaTrabalhos {

class VeiculoDeTrabalho;

/// The vehicles that jobs lend, at most one a job.
class VeiculosDeTrabalho {
public:
    static constexpr const char* PastaNoResources = "VeiculosDeTrabalho/";

    /// The job's vehicle, spawned at its spot if need be; this cancels its return. Null without a spot or template.
    static Ref<SceneObject> Garantir(std::string_view emprego);
    static void PreCarregar(std::string_view emprego);
    static bool TemVaga(std::string_view emprego);
    static Ref<VeiculoDeTrabalho> Vivo(std::string_view emprego);
    static std::vector<Ref<VeiculoDeTrabalho>> Todos();

    /// Lets it go once the player is away. Ignored while the job holds the lock; releasing the lock does it too.
    static void Liberar(std::string_view emprego);
    /// Gets the player out, and then lets it go at once.
    static void DevolverAgora(std::string_view emprego);

    /// False, with the reason, for a vehicle of a job that the player is not doing.
    static bool PodeUsar(Ref<SceneObject> veiculo, std::string& motivo);

    /// Lets go of each job's template that no vehicle uses and no job has wanted for `k_SemUsoPor` seconds, and
    /// then of what only it held. The caretaker calls it.
    static void SoltarModelosSemUso();
    static constexpr float k_SemUsoPor = 2;

    static void Registrar(Ref<VeiculoDeTrabalho> veiculo);
    static void Tirar(Ref<VeiculoDeTrabalho> veiculo);
    static void Reiniciar();
};

} // namespace KelsaTrabalhos
