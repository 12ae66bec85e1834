#pragma once

#include "engine/Prelude.h"
#include "engine/core/Json.h"

namespace KelsaBikeIntegration::GasEFreio {

enum class ParteDoGasEFreio : int32_t { Gas = 0, Freio = 1 };

/// How an item's value reads.
enum class JeitoDoItem : int32_t { Tempo = 0, Curva = 1, Porcento = 2, LigaDesliga = 3 };

/// The stored feel. Each part is either left alone ("ORIGINAL") or shaped.
struct ConfigDoGasEFreio {
    bool GasOriginal = true;
    std::string PerfilDoGas = "ORIGINAL";
    float GasAbrir = 0.25f; ///< Seconds from closed to fully open.
    float GasCurva = 0;     ///< -100..100: negative bites early, positive late.
    float GasMaximo = 100;  ///< Percent.
    float GasFechar = 0.1f;
    bool FreioOriginal = true;
    std::string PerfilDoFreio = "ORIGINAL";
    float FreioApertar = 0.3f;
    float FreioCurva = 0;
    float FreioMaximo = 100; ///< Percent of the force at speed.
    float FreioSoltar = 0.15f;
    float FreioTrava = 0; ///< On from 0.5.

    void fields(JsonFields& field) {
        field("GasOriginal", GasOriginal);
        field("PerfilDoGas", PerfilDoGas);
        field("GasAbrir", GasAbrir);
        field("GasCurva", GasCurva);
        field("GasMaximo", GasMaximo);
        field("GasFechar", GasFechar);
        field("FreioOriginal", FreioOriginal);
        field("PerfilDoFreio", PerfilDoFreio);
        field("FreioApertar", FreioApertar);
        field("FreioCurva", FreioCurva);
        field("FreioMaximo", FreioMaximo);
        field("FreioSoltar", FreioSoltar);
        field("FreioTrava", FreioTrava);
    }
};

/// One editable number of the record.
class ItemDoGasEFreio {
public:
    std::string Id;
    ParteDoGasEFreio Parte = ParteDoGasEFreio::Gas;
    std::string Rotulo;
    float Minimo = 0;
    float Maximo = 1;
    float Passo = 1;
    JeitoDoItem Jeito = JeitoDoItem::Tempo;
    float ConfigDoGasEFreio::*Campo = nullptr; ///< Both the reader and the writer.

    bool LigaDesliga() const { return Jeito == JeitoDoItem::LigaDesliga; }
    float Ler(const ConfigDoGasEFreio& c) const { return Campo ? c.*Campo : 0; }
    void Escrever(ConfigDoGasEFreio& c, float v) const {
        if (Campo) c.*Campo = v;
    }

    /// Finite, on the step grid and within range; a named preset's own value stays as it is.
    float Limitar(float valor) const;
    std::string Formatar(float valor) const;
    static std::string FormatarTempo(float segundos);
    static std::string FormatarCurva(float curva);
};

class CatalogoDoGasEFreio {
public:
    static constexpr int PorParte = 6;
    static constexpr const char* Original = "ORIGINAL";
    static constexpr const char* Personalizado = "PERSONALIZADO";
    static constexpr std::array<const char*, PorParte> PerfisDoGas{"ORIGINAL",  "SUAVE",   "NORMAL",
                                                                   "ESPORTIVO", "NO TALO", "CHUVA"};
    static constexpr std::array<const char*, PorParte> PerfisDoFreio{"ORIGINAL", "SUAVE",         "NORMAL",
                                                                     "FORTE",    "TRAVA NA HORA", "CHUVA"};
    /// Abrir, Curva, Maximo, Fechar.
    static constexpr float k_Gas[PorParte][4] = {{0.25f, 0, 100, 0.1f},  {1.2f, 60, 100, 0.25f},
                                                 {0.5f, 20, 100, 0.15f}, {0.2f, -20, 100, 0.08f},
                                                 {0, 0, 100, 0},         {1.5f, 80, 70, 0.3f}};
    /// Apertar, Curva, Maximo, Soltar, Trava.
    static constexpr float k_Freio[PorParte][5] = {{0.3f, 0, 100, 0.15f, 0},  {1.0f, 50, 100, 0.25f, 0},
                                                   {0.4f, 15, 100, 0.15f, 0}, {0.15f, -25, 100, 0.1f, 0},
                                                   {0, 0, 100, 0.05f, 1},     {1.2f, 70, 65, 0.3f, 0}};

    static std::vector<ItemDoGasEFreio> Criar();
    static std::span<const char* const> Perfis(ParteDoGasEFreio parte);
    static void Aplicar(ConfigDoGasEFreio& c, ParteDoGasEFreio parte, int indice);
    /// The preset 1..5 that the part's values equal, else -1. "ORIGINAL" is never matched.
    static int Casar(const ConfigDoGasEFreio& c, ParteDoGasEFreio parte);
    static bool Perto(float a, float b) { return std::abs(a - b) < 0.001f; }
};

/// The player's settings for how the throttle and the brake feel. The bike's input provider and the touch controls
/// shape with them every frame.
class AjusteDoGasEFreio {
public:
    static constexpr const char* k_Chave = "KelsaGasEFreio.v1.cfg";
    static constexpr float k_ApertoQueTrava = 0.95f;

    /// After every change of the record.
    static Static<Event<>> AoMudar;

    /// The record in use, not a copy.
    static ConfigDoGasEFreio& Config();
    static bool MoldaOGas();
    static bool MoldaOFreio();
    static std::span<const ItemDoGasEFreio> Itens();
    static std::span<const ItemDoGasEFreio* const> DaParte(ParteDoGasEFreio parte);
    static float Valor(const ItemDoGasEFreio* item);
    static void Mudar(const ItemDoGasEFreio* item, float valor);
    static void UsarPerfil(ParteDoGasEFreio parte, int indice);
    static std::string PerfilAtual(ParteDoGasEFreio parte);
    /// Writes the record when it changed since the last successful write.
    static void Gravar();
    static std::string Exportar();
    static void Importar(std::string_view json);

    /// Moves the grip towards the request, and returns the throttle that it gives.
    static float MoldarGas(float& punho, float pedido, float dt);
    /// The same for the lever. `trava` asks for a locked rear wheel.
    static float MoldarFreio(float& aperto, float toque, bool tecla, float dt, float velocidade, bool& trava);

    static float Rampa(float atual, float alvo, float tempo, float dt);
    /// A full press from rest, let go at `soltou`.
    static float NaLinhaDoTempo(ParteDoGasEFreio parte, float t, float soltou);
    /// Seconds until the shaped value reaches that fraction of its maximum.
    static float TempoAte(ParteDoGasEFreio parte, float fracao);
    static float Expoente(float curva);

    static void Zerar();

private:
    static void Carregar();
    static void Validar(ConfigDoGasEFreio& c);
    static void Recalcular();
    static void Mudou();
};

} // namespace KelsaBikeIntegration::GasEFreio
