#pragma once

#include "engine/platform/Device.h"
#include "framework/ad_service/AdService.h"

namespace KelsaAnuncios {

/// Asks for consent, starts the ad service and keeps adverts loaded. Until both have succeeded every advert is off.
/// It also shows the app-open advert when the player comes back to the game (VoltaDoApp.cpp).
class InicioDosAnuncios : public Behaviour {
public:
    /// Once the terms of use are accepted: creates the object and starts the consent sequence, each only once.
    static void Garantir();
    /// For the start screen: ends with the first consent pass.
    static Routine AguardarConsentimentoInicial();

    /// Adverts may be requested and shown.
    static bool Liberado();
    static bool PodePedirAnuncios();
    static void EsquecerConsentimento();
    /// The settings must offer the privacy button.
    static bool PrivacidadeObrigatoria();
    static bool PrivacidadeAberta();
    static void AbrirPrivacidade();

    /// From any thread.
    static void NoProximoQuadro(std::function<void()> acao);
    static void DaquiA(float segundos, std::function<void()> acao);
    /// Asks for an extra round of loads; an earlier request wins.
    static void TentarDeNovoEm(float segundos);
    void RetomarPedidos();

    static void Reiniciar();
    static void NoBoot();

    void onCreate();
    void onUpdate();
    void onPause(bool pausado);
    void onFocus(bool comFoco);
    void onDestroy();

private:
    struct Tentativa;

    void AoMudarCena(Scene anterior, Scene atual);
    void RodarFila();
    void ConferirRede();
    void ManterCarregados();
    bool FormularioAberto() const { return m_PrivacidadeAberta || m_FormularioDeConsentimentoAberto; }

    // Consent.
    Routine Consentir();
    void AoAtualizarConsentimento(const std::shared_ptr<Tentativa>& tentativa, const ad_service::Error& erro);
    void AoFecharFormulario(const std::shared_ptr<Tentativa>& tentativa, const ad_service::Error& erro);
    void AoFecharPrivacidade(const ad_service::Error& erro);
    void Falhar(Tentativa& tentativa, std::string_view aviso);
    void IniciarSdkSeAutorizado();
    void AoIniciarSdk(bool confirmou);

    // Coming back to the foreground.
    void LigarVoltaDoAndroid();
    void ConferirVoltaDoAndroid();
    void AoMudarEstado(bool emPrimeiroPlano);
    void MarcarRetomada();
    void AoRetomar();
    void CancelarVolta(std::string_view motivo);
    void ConferirVolta();
    bool AlgoNaFrente() const;

    Transient<std::vector<std::function<void()>>> m_Fila;
    float m_TentarEm = -1;
    float m_RetomarEm = -1; ///< When the consent sequence starts again.
    int m_Tentativa = 0;
    bool m_SdkPedido = false;
    bool m_SdkIniciado = false;
    // Read on the ad service's thread, when it tells of a return to the foreground.
    std::atomic<bool> m_PrivacidadeAberta = false;
    std::atomic<bool> m_FormularioDeConsentimentoAberto = false;
    bool m_ConsentimentoConsultado = false;
    bool m_ConsentimentoInicialConcluido = false;
    float m_SdkTentarEm = 0;
    float m_ProximaPreparacao = 0;
    Reachability m_Rede = Reachability::None;
    bool m_EmInicioOuMenu = false;
    float m_ProximaAbertura = 0;
    float m_ProximaRede = 0;

    bool m_VoltaPendente = false;
    float m_VoltaDesde = 0;
    int m_QuadroDaVolta = 0;
    float m_EstavelDesde = 0;
    int m_QuadroEstavel = 0;
    bool m_SemFoco = false;
    bool m_VoltaDoApp = false; ///< The phone's own counter of returns is connected.
    int m_VoltasVistas = 0;
};

} // namespace KelsaAnuncios
