#pragma once

#include "engine/Prelude.h"

namespace engine {
class Shader;
}

namespace KelsaBikeIntegration {

/// The path that a free hand or foot follows.
enum class TrajetoriaDoMembro : int32_t {
    Direta,          ///< Straight out along its direction.
    PernaCruzada,    ///< The left foot swings over the seat to the other side.
    RasparMaoNoChao, ///< The left hand goes down and scrapes the road.
    PesNoBanco,      ///< The foot stands on the seat.
    ChuteNoVento,    ///< Kicks out and back, over and over.
};

/// What one hand or foot does in a trick. Directions are in the leaning bike body's frame.
struct MembroDaManobra {
    bool Solto = false;   ///< Leaves the grip or the peg.
    bool Arminha = false; ///< A free hand makes a finger gun.
    TrajetoriaDoMembro Trajetoria = TrajetoriaDoMembro::Direta;
    Vec3 Direcao{0, 1, 0};
    float Alcance = 0.9f; ///< Share of the limb's length, used within 0.5..0.98.
    float Atraso = 0;     ///< Share of the trick's weight before this limb moves, 0..0.9.
    float Amplitude = 0;  ///< Metres of waving; 0 is still.
    float Frequencia = 2; ///< Waves or kicks a second of the trick's clock.
    Vec3 EixoDoMovimento{1, 0, 0};
    Vec3 SolaNaMoto; ///< Where a sole rests on the seat; zero is the default.
    Vec3 OffsetNoBanco;
};

/// One trick.
struct ManobraDeMoto {
    std::string Nome = "Manobra";
    bool Ligada = true;
    bool SomenteDepoisDoEquilibrio = false; ///< Starts only past the balance angle by the margin below.
    float MargemDepoisDoEquilibrio = 1;
    float TempoNoGrauProprio = -1;        ///< Seconds; negative takes the catalogue's.
    float MargemAntesDaQuedaPropria = -1; ///< Degrees under the crash angle; negative takes the catalogue's.
    bool SomenteAndando = false;          ///< Done on both wheels.
    float GrauMaximoAndando = 5;
    MembroDaManobra MaoEsquerda, MaoDireita, PeEsquerdo, PeDireito;
    float TroncoParaTras = 0; ///< Degrees; negative leans forward.
    float TroncoDeLado = 0;   ///< Degrees to the rider's right.
    float GiroDoTronco = 0;   ///< Degrees of twist to the rider's right.
    float CabecaParaCima = 0;
    float Entrada = 0.45f; ///< Seconds to full weight.
    float Saida = 0.3f;

    // Standing on the seat
    float PernaEsticada = 0.88f;
    float BracoEsticado = 0.97f;
    float DobraNoQuadril = 50;
    float InclinacaoDosPes = 8;
    float PontaDoPe = 40;
    float EncaixeDoQuadril = 25;
    float QuadrilNaCurva = 0.18f;
    float OmbrosNaCurva = 0.35f;
    float RasparPeAcimaDe = 84;
    float RasparPeFaixa = 6;
    float RasparTrocaDeLado = 0.25f;
    float RasparPeAtras = 0.18f;
    float RasparPeFora = 0.12f;
    float RasparDescidaMaxima = 0.45f;
    bool PoeiraNoPe = true;

    // A hand on the road
    float MaoNoChaoAcimaDe = 70;
    float MaoNoChaoFaixa = 22;
    float PreparoNaRaspada = 5;
    bool CotoveloNoChao = true;
    float DeslizarParaTrasNaRaspada = 0.45f;
    float BundaAntesDoFimDoBancoNaRaspada = 0.06f;
    float QuadrilAcimaDoChaoNaRaspada = 0.3f;
    float DirecaoDaQuedaNaRaspada = -20;
    float DirecaoMaximaNaRaspada = 0;
    float DirecaoNoGrauAltoNaRaspada = -45;
    float GrauAltoNaRaspada = 100;
    float FracaoDaPelveNaRaspada = 0.35f;
    float GiroDoTroncoNaRaspada = -10;
    float InclinacaoPreferidaNaRaspada = 40;
    float InclinacaoNoGrauAltoNaRaspada = 65;
    float PernaNoEstriboNaRaspada = 0.97f;
    float FolgaDaPernaNaRaspada = 0.13f;
    float InclinacaoMaximaNaRaspada = 84;
    float GuidaoMaximoNaRaspada = 60;
    float MaoParaForaNaRaspada = 0.12f;
    bool PoeiraNaMao = true;

    /// 0 left hand, 1 right hand, 2 left foot, 3 right foot.
    const MembroDaManobra& Membro(int indice) const;
    MembroDaManobra& Membro(int indice);
};

/// The rider's tricks and the timing that all of them share. Read-only once loaded.
class CatalogoDeManobras : public Resource {
public:
    static constexpr std::string_view CaminhoNoResources = "CatalogoDeManobras";
    static constexpr int32_t VersaoAtualDosPadroes = 17;

    static constexpr Vec3 PeNoBancoEsquerdo{-0.075f, -0.07f, -0.68f};
    static constexpr Vec3 PeNoBancoDireito{0.075f, -0.07f, -0.68f};
    static constexpr Vec3 SolaNaMotoEsquerda{-0.067f, 0.959f, -0.954f};
    static constexpr Vec3 SolaNaMotoDireita{0.067f, 0.959f, -0.954f};

    bool Ativo = true;
    float FracaoDeEntrada = 0.75f; ///< Of the balance angle, from which a trick may start.
    float FracaoDeSaida = 0.55f;   ///< Of the balance angle, down to which it holds.
    float MargemAntesDaQueda = 18; ///< Degrees kept under the crash angle.
    float TempoNoGrauParaComecar = 0.25f;
    float VelocidadeMinima = 12; ///< km/h to start; 0.6 of it to go on.
    float Intervalo = 0.8f;      ///< Seconds after an exit by the wheelie before the next start.
    float SaidaDeEmergencia = 0.2f;
    bool Logar = true;
    float PesoNaCurva = 0.12f;    ///< Metres of sideways shift at full steering.
    float InclinacaoNaCurva = 12; ///< Degrees of roll at full steering.
    float TempoDaCurva = 0.25f;
    float Balanco = 1;
    Asset<Shader> ShaderDaPoeira;
    std::vector<ManobraDeMoto> Manobras;
    int32_t VersaoDosPadroes = 0;

    /// The one of this run: the authored asset, else the built-in tricks.
    static Asset<CatalogoDeManobras> Carregar();
    static void NoBoot();
    static std::vector<ManobraDeMoto> Padrao();

    /// Null when the index is outside the list.
    const ManobraDeMoto* Manobra(int indice) const;

    /// The limb's own sole point on the seat, else that side's default. `lado` 0 is left.
    static Vec3 SolaDe(const MembroDaManobra* membro, int lado);
    /// The bike's own sole point wins when it has one.
    static Vec3 SolaDe(const MembroDaManobra* membro, int lado, const Transform* baseDaMoto);
    static void CorpoNoBancoDe(const ManobraDeMoto* manobra, const Transform* baseDaMoto, float& pernaEsticada,
                               float& bracoEsticado, float& dobraNoQuadril);
    static float InclinacaoDosPesDe(const ManobraDeMoto* manobra, const Transform* baseDaMoto);

    bool NuncaSalvo = false;
};

} // namespace KelsaBikeIntegration
