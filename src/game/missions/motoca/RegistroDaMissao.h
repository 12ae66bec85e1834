#pragma once

#include "engine/Prelude.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class JsonFields;
}

namespace KelsaMissaoMotoca {

/// The story mission's stored progress: one JSON record under "KelsaMissaoMotoca.v1", loaded on first use, and the
/// completion count under "KelsaMissaoMotoca.vezes", kept apart so that forgetting the mission keeps it.
class RegistroDaMissao {
public:
    static constexpr std::string_view k_Chave = "KelsaMissaoMotoca.v1";
    static constexpr std::string_view k_ChaveDasVezes = "KelsaMissaoMotoca.vezes";

    enum class Etapa : int32_t { NaoComecou = 0, Buscar = 1, Consertar = 2, Lavar = 3, Entregar = 4, Concluida = 5 };
    enum class Lugar : int32_t { Abandonada = 0, Chao = 1, Carretinha = 2, Bancada = 3, Rua = 4 };

    struct Pose {
        bool tem = false;
        Vec3 pos;
        float yaw = 0;

        void fields(JsonFields& field);
    };

    /// Members are stored under these exact names, in this order.
    struct Estado {
        int32_t etapa = 0;
        int32_t lugar = 0;
        Pose moto;
        /// 1: the player's own jet trailer holds the bike; 0: the mission's.
        int32_t carretinha = 0;
        std::string vaga = "D";
        Pose carro;
        Pose reboque;
        bool engatada = false;
        bool viuAMoto = false;
        bool levantou = false;
        bool maquinaLigada = false;
        std::vector<std::string> faltando;
        int32_t pecasPostas = 0;
        int32_t consertosAMao = 0;
        float sujeira = 0.82f;
        bool pago = false;
        bool iniciada = false;
        bool avisouNoApp = false;

        void fields(JsonFields& field);
    };

    static Estado& E();
    static void Gravar();
    static void NoBoot();

    static Etapa EtapaAtual();
    static void SetEtapaAtual(Etapa etapa);
    static Lugar LugarDaMoto();
    static void SetLugarDaMoto(Lugar lugar);
    static bool Concluida();
    /// The feature is on and the stage lies between the search and the delivery.
    static bool EmAndamento();

    static const Pose& Moto();
    static const Pose& Carro();
    static const Pose& Reboque();
    static void GuardarMoto(Vec3 pos, float yaw, bool gravar);
    static void GuardarCarro(Vec3 pos, float yaw);
    static void GuardarReboque(Vec3 pos, float yaw, bool engatada);
    static bool Engatada();

    static int32_t Carretinha();
    static void SetCarretinha(int32_t carretinha);
    static std::string Vaga();
    static void SetVaga(std::string_view vaga);
    static bool ViuAMoto();
    static void SetViuAMoto(bool sim);
    static bool Levantou();
    static void SetLevantou(bool sim);
    static bool MaquinaLigada();
    static void SetMaquinaLigada(bool sim);
    static const std::vector<std::string>& Faltando();
    static void DefinirFaltando(const std::vector<std::string>& ids);
    static int32_t PecasPostas();
    static void SetPecasPostas(int32_t n);
    static int32_t ConsertosAMao();
    static void SetConsertosAMao(int32_t n);
    static float Sujeira();
    static void SetSujeira(float nivel);
    static bool Pago();
    static void SetPago(bool sim);
    static bool Iniciada();
    static void SetIniciada(bool sim);
    static bool AvisouNoApp();
    static void SetAvisouNoApp(bool sim);
    static int32_t VezesConcluida();
    static void SetVezesConcluida(int32_t vezes);
    /// The raw stored text, or empty.
    static std::string Cru();
    static void SetCru(std::string_view texto);
    /// One line for the log.
    static std::string Resumo();

    /// A fresh record, the key deleted; the count stays.
    static void Esquecer();
    /// Starts again after a completion, keeping the count.
    static void Recomecar();

    static std::string_view NomeDaEtapa(Etapa etapa);
    /// The place's name; a stored value outside the places reads as its number.
    static std::string NomeDoLugar(int32_t lugar);

private:
    static inline Static<std::optional<Estado>> s_Estado;
};

} // namespace KelsaMissaoMotoca
