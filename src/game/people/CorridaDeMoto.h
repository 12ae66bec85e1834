#pragma once

#include "engine/Prelude.h"

namespace KelsaUber {

enum class EstadoDaCorrida : int32_t {
    Offline = 0,
    Procurando = 1,
    Oferta = 2,
    IndoBuscar = 3,
    Embarcando = 4,
    EmViagem = 5,
    Desembarcando = 6,
    Concluida = 7,
    Cancelada = 8,
    Encerrada = 9,
};

/// The rules of those states: which changes the job may make, and what the HUD tells the driver in each.
class Estados {
public:
    static bool Pode(EstadoDaCorrida de, EstadoDaCorrida para);
    static bool EmCorrida(EstadoDaCorrida estado);
    static bool Final(EstadoDaCorrida estado);
    static std::string Instrucao(EstadoDaCorrida estado, const std::string& nome);
    /// "Offline", "Procurando", ...; empty for a value out of the list.
    static std::string_view Nome(EstadoDaCorrida estado);
};

/// Creates the job's controller on every entry into the city, while its flag is on.
class BootDoUberMoto {
public:
    static void NoBoot();
    static void Criar();
};

/// A passenger's complaint.
struct Reporte {
    std::string Texto;
    float Peso = 0; ///< The stars that it costs.
    float Quando = 0;
};

/// One ride, from its offer to its rating. Money is in centavos.
struct CorridaDeMoto {
    int Id = 0;
    std::string Passageiro = "Passageiro";
    std::string Skin;
    float NotaDoPassageiro = 4.9f;
    Ref<Transform> PontoDeEmbarque;
    std::string EnderecoDeEmbarque;
    Ref<Transform> PontoDeDestino;
    std::string EnderecoDeDestino;
    float MetrosAteEmbarque = 0; ///< Flat, from the player when it was offered.
    float MetrosDaViagem = 0;    ///< Flat, from pick-up to drop-off.
    /// The straight line times this stands for the roads' length.
    static constexpr float k_VoltasDasRuas = 1.3f;
    int Minutos = 0;
    int CentavosBase = 0;
    float FatorDaNota = 1; ///< The driver's, when it was offered.
    float SubiuEm = -1;    ///< Game time the passenger sat down.
    std::vector<Reporte> Reportes;
    float Penalidade = 0;
    int EstrelasFinais = -1; ///< 0 for a ride the passenger ended.
    int CentavosPagos = 0;
    float BonusAplicado = 0;
    std::string Motivo; ///< Why it ended without pay; empty once completed.

    Vec3 Destino() const;
    Vec3 Embarque() const;
    /// Both places exist and are active.
    bool Valida() const;
    void Reportar(const std::string& texto, float peso);
    /// 1..5 while it runs: only an abandoned ride gets 0, and that is set directly.
    int EstrelasAgora() const;
    /// Always whole reais; the streak bonus counts only at five stars.
    int Valor(int estrelas, float bonus) const;
    /// What the offer shows: five stars with the bonus the next five-star ride would earn.
    int CentavosComCincoEstrelas() const;
    /// "1,2 km".
    static std::string Km(float metros);
    /// The trip's length by the roads, as the offer's card and its notice both tell it.
    std::string KmPelasRuas() const;
};

} // namespace KelsaUber
