#pragma once

#include "engine/input/Key.h"
#include "game/ads/IProvedorDeAnuncio.h"

namespace KelsaAnuncios {

class ProvedorDoSdk;

/// Tells a wait whether its screen still wants it. Copies of one test are equal, and no two others: keep it in a
/// (Transient) field to cancel that wait later.
class TesteDeValidade {
public:
    TesteDeValidade() = default;
    TesteDeValidade(std::function<bool()> teste) : m_Teste(std::make_shared<std::function<bool()>>(std::move(teste))) {}

    explicit operator bool() const { return m_Teste != nullptr; }
    /// With no test, a wait is always valid.
    bool Vale() const { return !m_Teste || (*m_Teste)(); }
    bool operator==(const TesteDeValidade&) const = default;

private:
    std::shared_ptr<std::function<bool()>> m_Teste;
};

/// The one door through which the game shows adverts. Completions always run, at once or after the advert, even when
/// the provider fails or goes silent.
class Anuncios {
public:
    /// Seconds between two full-screen adverts that the player did not ask for.
    static constexpr float IntervaloMinimo = 60;
    static constexpr const char* MensagemDeFalha = "FALHOU AO CARREGAR O ANÚNCIO. TENTE NOVAMENTE.";

    static IProvedorDeAnuncio& Provedor();
    static void SetProvedor(std::shared_ptr<IProvedorDeAnuncio> provedor);
    /// Null when another provider is installed.
    static ProvedorDoSdk* ProvedorReal();

    /// A rewarded advert can be shown now.
    static bool Pronto();
    static bool MostrandoTelaCheia();
    /// The key was pressed for the game: over a full-screen advert a screen's keys, the back key above all, must not
    /// close or open it behind the advert.
    static bool TeclaParaOJogo(Key tecla);
    static bool AguardandoRecompensado();
    static bool AguardandoAbertura();
    /// An advert is showing or being waited for.
    static bool Ocupado();
    static bool FalhaNaUltimaExibicao();
    static int SessaoDaTelaCheia();
    static int SegundosRestantesDaEspera();
    static std::string TextoDeCarregamento();

    static bool TemNativo();
    static void MostrarNativo(bool mostrar, Rect area);
    static float PixelsPorDp();

    static void Preparar();
    static void MostrarRecompensado(Callback<bool> fim);
    /// Both return whether an advert started.
    static bool IntersticialOuSegue(Callback<> depois, bool ignorarIntervalo = false);
    static bool AberturaOuSegue(Callback<> depois, bool aoVoltar);

    /// Waits for a rewarded advert and shows it; `indisponivel` runs when none came.
    static Routine AguardarRecompensado(Callback<bool> fim, Callback<> indisponivel, TesteDeValidade valido,
                                        float esperaMaxima);
    /// The same for the app-open advert; `depois` runs either way, and `progresso` gets the whole seconds left.
    static Routine AguardarAbertura(Callback<> depois, Callback<> indisponivel, Callback<int> progresso,
                                    TesteDeValidade valido, float esperaMaxima);
    /// With a test, only the wait that was started with it is cancelled.
    static void CancelarEsperaRecompensado(const TesteDeValidade& valido = {});
    static void CancelarEsperaAbertura(const TesteDeValidade& valido = {});

    // Holding loads back, so that they do not compete with the city's.
    static bool PedidosSegurados();
    static void SegurarPedidos(float maximo);
    static void LiberarPedidos(float depoisDe);
    static void AnotarPendente();
    static void ConferirPendente();
    /// Frees the loaded adverts and returns how many.
    static int SoltarGuardados(float semCargaPor);

    // Reports of the provider. One that quotes an earlier show is ignored.
    static void OTelaCheiaAbriu(int sessao);
    static void OTelaCheiaFalhou(int sessao);
    static void OTelaCheiaFechou(int sessao);
    static void ORecompensaChegou(int sessao);

    static void OAppPausou();
    static void OAppVoltou();
    /// The watchdog: frees the game when the provider never reports that its advert closed.
    static void ConferirPrazoDoAnuncio();

    // Coming back from a system picker is not coming back to the game.
    static void SaindoParaEscolher();
    static void VoltouDaEscolha();
    /// As `EscolhaRecente`, but it also consumes the mark of having left.
    static bool VoltaDeEscolha();
    static bool EscolhaRecente();

    static void Reiniciar();
};

} // namespace KelsaAnuncios
