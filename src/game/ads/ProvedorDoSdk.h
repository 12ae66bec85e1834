#pragma once

#include "engine/core/DateTime.h"
#include "framework/ad_service/FullScreenAd.h"
#include "game/ads/AnuncioNativo.h"
#include "game/ads/IProvedorDeAnuncio.h"

namespace KelsaAnuncios {

/// The game's provider: keeps a few adverts loaded from the ad service, and backs off when loads fail.
class ProvedorDoSdk : public IProvedorDeAnuncio, public std::enable_shared_from_this<ProvedorDoSdk> {
public:
    static constexpr bool UsandoIdsDeTeste = false;
    static constexpr bool ForcarIdsDeTeste = false;
    /// For tests: megabytes that replace the device's when above 0.
    static Static<int> MemoriaDeTeste;

    // This platform's ad units, from the data file "Anuncios/Unidades".
    static std::string Id();
    static std::string IdIntersticial();
    static std::string IdNativo();
    static std::string IdDeAbertura();
    static void RegistrarConfiguracao();

    bool Pronto() override;
    void Preparar() override { PrepararCache(m_Premiados); }
    void MostrarRecompensado(Callback<bool> fim) override;
    bool IntersticialPronto() override;
    void PrepararIntersticial() override { PrepararCache(m_Intersticiais); }
    void MostrarIntersticial(Callback<> fim) override;
    bool TemNativo() override { return true; }
    void MostrarNativo(bool mostrar, Rect area) override { m_Nativo->MostrarNativo(mostrar, area); }

    /// A player is waiting: shortens the back-off and passes the load hold for a while.
    void PriorizarRecompensado();
    /// After a return to the foreground or of the network.
    void RetomarCarregamento();
    /// Nothing loaded under the old consent may be shown.
    void DescartarCarregados();
    /// To free memory. Returns how many adverts went.
    int SoltarGuardados(float semCargaPor);

    /// Never shortens a hold.
    static void SegurarCarga(float segundos);
    static bool CargaSegurada();
    static int QuantidadeEmCache();
    static bool PoucaMemoria();
    static void ConferirDns();
    static bool DnsBloqueado();
    static void ZerarDesempenho();

private:
    using Anuncio = ad_service::FullScreenAd::Handle;

    static constexpr float k_PrimeiraEspera = 5;

    struct Guardado {
        Anuncio anuncio;
        DateTime Expira; ///< UTC.
    };

    /// The loaded adverts of one kind, oldest first, and the state of its loading.
    struct Cache {
        ad_service::Format Tipo;
        const char* Formato; ///< Its name in the log.
        std::deque<Guardado> Anuncios;
        bool Carregando = false;
        int Pedido = 0; ///< Only the answer to the latest request counts.
        float InicioDoPedido = 0;
        float TentarEm = 0;
        float UltimaFalha = -1000;
        float Espera = k_PrimeiraEspera;
        int Falhas = 0;
        float PrioridadeAte = -1;

        Anuncio Tirar();
        void AbandonarPedido();
        void ZerarEspera();
    };

    void PrepararCache(Cache& cache);
    void Carregar(Cache& cache);
    void AoCarregar(Cache& cache, const Anuncio& anuncio, const ad_service::Error& erro, DateTime pedidoEm);
    static bool CachePronto(Cache& cache);
    static void AgendarFalha(Cache& cache, std::string_view erro);
    static void DescartarCache(Cache& cache);
    static void Esvaziar(Cache& cache);

    int m_Geracao = 0;
    Cache m_Premiados{ad_service::Format::Rewarded, "Premiado"};
    Cache m_Intersticiais{ad_service::Format::Interstitial, "Intersticial"};
    std::shared_ptr<AnuncioNativo> m_Nativo = std::make_shared<AnuncioNativo>();
};

} // namespace KelsaAnuncios
