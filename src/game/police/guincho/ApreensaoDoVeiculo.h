#pragma once

#include "engine/Prelude.h"
#include "game/police/guincho/DadosDaRemocao.h"

namespace KelsaGuincho {

class CenaDaApreensao;

/// Whether a vehicle must go to the impound yard, and the start of its cut-scene as the police arrest routine.
class ApreensaoDoVeiculo {
public:
    static constexpr std::string_view DescricaoDaInfracao = "Veiculo com financiamento atrasado";

    /// The first live garage vehicle being ridden or driven.
    static Ref<KelsaVeiculos::VeiculoDaGaragem> Pilotado();
    /// An instalment behind, or a contract blocked by them.
    static bool Atrasado(std::string_view id);
    static bool Atrasado(const Ref<KelsaVeiculos::VeiculoDaGaragem>& veiculo);
    /// Stolen in the police's eyes, or behind on an instalment.
    static bool PrecisaRemover(const Ref<KelsaVeiculos::VeiculoDaGaragem>& veiculo);
    /// The stolen half of `PrecisaRemover`; the road block asks it once, before `Comecar`.
    static bool Roubada(const Ref<KelsaVeiculos::VeiculoDaGaragem>& veiculo);
    /// The impound under way took this vehicle as a stolen bike: the road block's one decision, for whoever meets
    /// the vehicle later in the impound, once the registry no longer calls it stolen.
    static bool ApreendidaComoRoubada(const Ref<KelsaVeiculos::VeiculoDaGaragem>& veiculo);
    static std::string Nome(const Ref<KelsaVeiculos::VeiculoDaGaragem>& veiculo);
    static bool TemCnhPara(const Ref<KelsaVeiculos::VeiculoDaGaragem>& veiculo);

    /// Starts the impound; true once the arrest routine has taken the scene, whatever fails after that.
    static bool Comecar(std::shared_ptr<DadosDaRemocao> d);
    static void Terminou(const CenaDaApreensao* cena);
    static std::shared_ptr<CenaDaApreensao> CenaAtual();

    /// The arrest routine moved the vehicle to the yard.
    static void AoLevarAoPatio(Ref<KelsaVeiculos::VeiculoDaGaragem> veiculo);
    /// Lists the vehicle in the yard and tells the player why.
    static void Marcar(const Ref<KelsaVeiculos::VeiculoDaGaragem>& veiculo, std::string_view nome,
                       bool roubada = false);
    /// The notice of a vehicle taken to the yard.
    static std::string Aviso(std::string_view nome, bool roubada);

    static void Zerar();
    static void Assinar();
};

} // namespace KelsaGuincho
