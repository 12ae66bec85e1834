#pragma once

#include "engine/Prelude.h"
#include "engine/input/Key.h"
#include "game/bike/stunts/PivoDaGuinada.h"

namespace engine {
class ParticleSystem;
}

namespace Brivo_Pro {
class BikeInputProvider;
class SkidmarkController;
} // namespace Brivo_Pro

namespace KelsaBikeIntegration {

class LqmBikeDriveSource;

/// Turns a standing burnout into a show: the rider stands, and the bike creeps on with its tail wagging.
class BorrachaoEmMovimento : public Behaviour {
public:
    static constexpr int kOrder = -15; // Before the controller, whose levers it writes.

    Key tecla = Key::Up;
    bool analogicoParaCima = true; ///< Pushing the round touch stick up asks for it too.
    float velocidade = 2.5f;       ///< m/s at a full request.
    float tempoParaFicarDePe = 0.35f;
    float tempoParaSentar = 0.3f;
    float soltaOFreioDepoisDe = 0.25f; ///< Seconds of standing before the bike rolls.
    float aceleracaoAoSoltar = 1.8f;
    float desaceleracaoAoVoltar = 3;
    // The stance: metres up and forward, and degrees of lean.
    float subirODePe = 0.26f;
    float avancoDePe = 0.08f;
    float troncoDePe = 45;
    float derrapagem = 0.9f;
    float abano = 6; ///< Degrees to each side.
    float ritmoDoAbano = 0.7f;
    float larguraDaMarca = 0.09f;
    float fumaca = 1.6f; ///< Times the tyre's usual smoke.
    bool SeguradoPorCodigo = false;
    float IntensidadePorCodigo = 1;

    /// The controller's own, added when it has none.
    static Ref<BorrachaoEmMovimento> Garantir(Ref<Brivo_Pro::BrivoBikeController> moto);
    static void NoBoot();

    Ref<Brivo_Pro::BrivoBikeController> Moto() const { return m_Moto; }
    bool Pedindo() const { return m_Pedindo; }
    /// The last request above zero, 0..1.
    float Intensidade() const { return m_Intensidade; }
    bool NoBorrachao() const { return m_NoBorrachao; }
    float PesoDePe() const { return m_PesoDePe; }
    bool Rolando() const { return m_Rolando; }
    /// The speed that it is rolling towards.
    float Alvo() const { return m_Alvo; }
    /// Degrees that the wag has turned the bike from its heading.
    float Abano() const { return m_Abano; }

    void onCreate();
    void onUpdate();
    void onPhysicsStep();
    void onDisable();

private:
    void LerOPedido();
    float LerOAnalogico();
    void MedirOGiro();
    bool ComandosDoBorrachao() const;
    void AtualizarOAlvo();
    void HerdarOGiro();
    void Parar();
    void Abanar(float dt);
    void PararDeAbanar();
    void AlargarAMarca(bool mostrando);
    void EngrossarAFumaca(bool mostrando);

    Ref<Brivo_Pro::BrivoBikeController> m_Moto;
    Ref<Brivo_Pro::BikeInputProvider> m_Entrada;
    Ref<LqmBikeDriveSource> m_Ponte;

    bool m_Pedindo = false;
    bool m_AnalogicoArmado = false;
    float m_Intensidade = 1;
    bool m_NoBorrachao = false;
    float m_UltimoBorrachao = -10;
    float m_PesoDePe = 0;
    bool m_Rolando = false;
    float m_Alvo = 0;
    float m_AlvoZerouEm = -1;

    float m_Abano = 0;
    float m_TempoDoAbano = 0;
    float m_Semente = 0;
    float m_GiroHerdado = 0; ///< deg/s left over from the spin on the spot.
    float m_TaxaDeGiro = 0;
    std::optional<float> m_YawAntes;
    float m_DtAntes = 0;
    PivoDaGuinada m_PivoMeu;

    // What the effects were before the roll, while they are changed.
    Ref<Brivo_Pro::SkidmarkController> m_Marcas;
    std::optional<float> m_LarguraAntes;
    Ref<ParticleSystem> m_Fumaca;
    bool m_ProcurouFumaca = false;
    std::optional<float> m_FumacaAntes;
};

} // namespace KelsaBikeIntegration
