#pragma once

#include "engine/Prelude.h"
#include "game/bike/stunts/PivoDaGuinada.h"

namespace Brivo_Pro {
class BikeInputProvider;
class BikerAnimationController;
} // namespace Brivo_Pro

namespace KelsaBikeIntegration {

class LqmBikeDriveSource;
class RLDaMoto;

/// From a standstill, hand brake, throttle and left steering spin the bike about the rider's planted left foot.
class DriftComPeNoChao : public Behaviour {
public:
    static constexpr int kOrder = -14; // After the burnout, which rests some of the same levers.

    /// The player's multipliers of `balancoDoCorpo` and `corpoParaFrente`.
    static Static<float> EscalaDoBalancoDoCorpo;
    static Static<float> EscalaDoCorpoParaFrente;

    float velocidadeParaEntrar = 0.2f;
    float guidaoParaEntrar = 0.35f;
    float guidaoParaSoltar = 0.15f;
    float giroNoPe = 160;     ///< deg/s
    float anguloMaximo = 0;   ///< The turn at which the spin has died away; 0 is no limit.
    float faixaDeParada = 25; ///< Degrees over which it does.
    float tempoParaEntrar = 0.15f;
    float tempoParaSair = 0.25f;
    float desaceleracaoNoPe = 22;
    float seguirARodaDaFrente = 12; ///< rad/s at which the bike's motion turns to where the front wheel points.
    float inclinacaoNoPe = 25;
    float balancoDoCorpo = 0.2f; ///< The share of his usual lean that the rider keeps.
    float corpoParaFrente = 15;  ///< Degrees.
    bool rodaDeTrasGira = true;
    float rodaDeTrasFritando = 10; ///< m/s of the tread.
    float derrapagem = 1;
    float peParaFrente = 0.1f;
    float peParaFora = 0.1f;
    // The pivot while the foot is not down, in metres to the left of and ahead of the bike's centre.
    float pivoLado = 0.45f;
    float pivoFrente = -0.3f;
    bool SeguradoPorCodigo = false;

    /// The controller's own, added when it has none.
    static Ref<DriftComPeNoChao> Garantir(Ref<Brivo_Pro::BrivoBikeController> moto);
    static void ZerarEscalas();

    Ref<Brivo_Pro::BrivoBikeController> Moto() const { return m_Moto; }
    bool Ativo() const { return m_Ativo; }
    float Peso() const { return m_Peso; }
    /// Degrees since it began, positive to the left.
    float Girou() const { return -m_Girou; }
    void Sair() { m_Ativo = false; }

    void onCreate();
    void onUpdate();
    void onPhysicsStep();
    void onDisable();
    void onDestroy();

private:
    bool Comando() const;
    bool Possivel() const;
    void SeguirOComando(bool comando);
    void AplicarGanchos();
    void PorOPivo();
    void EscreverNaBrivo();
    void SoltarTudo();

    Ref<Brivo_Pro::BrivoBikeController> m_Moto;
    Ref<Brivo_Pro::BikeInputProvider> m_Entrada;
    Ref<LqmBikeDriveSource> m_Ponte;
    Ref<RLDaMoto> m_Rl;
    Ref<Brivo_Pro::BikerAnimationController> m_Boneco;
    Ref<Transform> m_Pivo;
    PivoDaGuinada m_PivoLigado;
    bool m_Ativo = false;
    float m_Peso = 0;
    bool m_ComandoAntes = false;
    bool m_GanchoNaPonte = false;
    bool m_GanchosNaBrivo = false;
    float m_YawAntes = 0;
    float m_Girou = 0;
};

} // namespace KelsaBikeIntegration
