#pragma once

#include "engine/Prelude.h"
#include "engine/core/Json.h"

#include <map>

namespace Brivo_Pro {
class BrivoBikeController;
}

namespace KelsaBikeIntegration {

/// What the dyno keeps of one bike.
struct DadosDoDinamometro {
    int Versao = 1;
    bool Remapada = false;
    int Pipoco = 0; ///< The rev limiter's pop mode.
    std::vector<float> CurvaDeFabrica;
    std::vector<float> CurvaRemapada;
    float RpmInicial = 0;
    float RpmFinal = 0;
    float KmhFinal = 0;
    int Marchas = 0;
    float PicoDeFabrica = 0;
    float TorqueDeFabrica = 0;
    float RpmDoPicoDeFabrica = 0;
    float PicoRemapado = 0;
    float TorqueRemapado = 0;
    float RpmDoPicoRemapado = 0;

    bool TemFabrica() const { return CurvaDeFabrica.size() > 1; }
    bool TemRemap() const { return CurvaRemapada.size() > 1; }

    void fields(JsonFields& field) {
        field("Versao", Versao);
        field("Remapada", Remapada);
        field("Pipoco", Pipoco);
        field("CurvaDeFabrica", CurvaDeFabrica);
        field("CurvaRemapada", CurvaRemapada);
        field("RpmInicial", RpmInicial);
        field("RpmFinal", RpmFinal);
        field("KmhFinal", KmhFinal);
        field("Marchas", Marchas);
        field("PicoDeFabrica", PicoDeFabrica);
        field("TorqueDeFabrica", TorqueDeFabrica);
        field("RpmDoPicoDeFabrica", RpmDoPicoDeFabrica);
        field("PicoRemapado", PicoRemapado);
        field("TorqueRemapado", TorqueRemapado);
        field("RpmDoPicoRemapado", RpmDoPicoRemapado);
    }
};

/// Names bikes, keeps their dyno records and is the only writer of a bike's acceleration and top speed: the remap,
/// the engine-control module and a broken engine multiply the values the bike came with.
class RemapDaMoto {
public:
    using Moto = Ref<Brivo_Pro::BrivoBikeController>;

    static constexpr float Ganho = 0.18f;
    static constexpr float GanhoDeVelocidade = 0.04f;
    static constexpr std::string_view k_Chave = "KelsaDino.v1.";

    struct DeFabrica {
        float Aceleracao = 0;
        float VelocidadeMaxima = 0; ///< m/s
    };

    /// The values each bike had when first asked, before anything multiplied them.
    static inline Static<std::map<Moto, DeFabrica>> s_Fabrica;

    /// The id that keys a bike's stored settings; empty without a bike.
    static std::string Nome(Moto moto);
    /// Never fails: a fresh record when nothing (or nothing readable) is stored. Read from the store every time.
    static DadosDoDinamometro Carregar(std::string_view id);
    /// Stores the record and saves at once.
    static void Salvar(std::string_view id, const DadosDoDinamometro& dados);
    static DeFabrica Fabrica(Moto moto);
    static float AceleracaoDeFabrica(Moto moto) { return Fabrica(moto).Aceleracao; }
    static float VelocidadeDeFabrica(Moto moto) { return Fabrica(moto).VelocidadeMaxima; }
    /// Sets acceleration and top speed from the factory values and every factor in force; the module's map acts on
    /// the acceleration only.
    static void Aplicar(Moto moto, bool remapada);
    static void NoBoot();
};

} // namespace KelsaBikeIntegration
