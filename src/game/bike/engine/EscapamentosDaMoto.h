#pragma once

#include "game/bike/engine/exhaust/PerfilDeRoncoDaMoto.h"
#include "game/workshop/parts/IOuvinteDaVadarez.h"

namespace engine {
class Renderer;
}

namespace clip_engine {
class ExhaustCrackle;
}

namespace KelsaBikeIntegration {

class EscapamentoQuente;

/// One exhaust that a bike can carry.
struct OpcaoDeEscapamento {
    std::string Id; ///< That of the workshop's option.
    Ref<engine::Renderer> Renderer;
    int MaterialDoCalor = 0; ///< Below 0, the bike's own slot, and its own renderer unless one is given.
    /// The mouth, in the space of the tip's parent. An all-zero rotation keeps the bike's own.
    Vec3 PosicaoDaPonteira;
    Quat RotacaoDaPonteira = Quat::identity();
    bool CanoDireto = false;
    float volumeDaIgnicao = 1;
    Asset<PerfilDeRoncoDaMoto> Ronco;
};

/// Keeps a bike's exhaust tip, glow and clip engine in step with the exhaust that is mounted. With recorded profiles
/// the clip engine gets other recordings; without, a straight pipe is made by retuning it.
class EscapamentosDaMoto : public Behaviour, public KelsaVadarez::IOuvinteDaVadarez {
public:
    // The parameters that the straight pipe's group must have. At 1, the first two boost nothing.
    static constexpr const char* k_ExpostoGrave = "CanoDiretoGrave";
    static constexpr const char* k_ExpostoCorpo = "CanoDiretoCorpo";
    static constexpr const char* k_ExpostoVolume = "CanoDiretoVolume";

    std::string idDaPeca = "escapamento";
    std::vector<OpcaoDeEscapamento> opcoes; ///< The first is the factory's.
    // Found at creation when left empty.
    Ref<Transform> ponteira;
    Ref<EscapamentoQuente> calor;
    Ref<clip_engine::FnxEngineSound> fnx;

    Asset<PerfilDeRoncoDaMoto> roncoOriginal;
    Asset<PerfilDeRoncoDaMoto> roncoDoCanoDireto;

    Asset<SoundGroup> mixerDoCanoDireto;
    float distanciaMinimaDoCanoDireto = 3;
    float agressividadeDoCanoDireto = 0.6f;
    Curve curvaDaAgressividade = CurvaPadrao();
    float distanciaDoEstaloDoCanoDireto = 5;
    float tetoDoPico = 0.5f; ///< dBFS.
    bool usarCompensacaoDePicoLegada = true;
    float velocidadeDaVolta = 8; ///< dB a second.

    static Curve CurvaPadrao();

    /// Null when none is.
    const OpcaoDeEscapamento* Montada() const;
    bool SomDoCanoDireto() const { return m_SomDireto; }
    const Asset<PerfilDeRoncoDaMoto>& PerfilAtual() const { return m_PerfilAplicado; }

    /// The index in `opcoes` of a workshop option, or -1.
    int Achar(const KelsaVadarez::OpcaoDaPeca* opcao, const KelsaVadarez::PecaDaMoto* peca);
    void Aplicar(int indice);
    void AoMudarOpcao(Ref<KelsaVadarez::PecasDaMoto> pecas, const KelsaVadarez::PecaDaMoto* peca,
                      const KelsaVadarez::OpcaoDaPeca* opcao) override;

    void onCreate() { LerOriginais(); }
    void onStart();
    void onLateUpdate();
    void onDisable() { Soltar(); }

private:
    struct Estalo {
        Ref<clip_engine::ExhaustCrackle> componente;
        float distancia = 0;
        Asset<SoundGroup> mixer; ///< The one it had before the straight pipe.
    };
    /// The bike as it was set up.
    struct Originais {
        Vec3 posicao;
        Quat rotacao = Quat::identity();
        Ref<Renderer> escapamentoDoCalor;
        int slotDoCalor = 0;
        bool agressividade = false;
        float mestreDaAgressividade = 0;
        Curve curvaDaAgressividade;
        float distancia = 0;
        float reducaoDoLimitador = 1;
        bool corte = false;
        std::array<Curve, clip_engine::kSteadyStepCount> curvasDeTom;
        Curve curvaDoCorte;
        bool otimizacao = false;
        Asset<SoundGroup> mixer;
    };
    struct Starter {
        Ref<SoundSource> fonte;
        float distancia = 0;
        float volume = 1;
        Asset<SoundGroup> mixer;
    };
    struct Receita {
        float grave = 1;
        float corpo = 1;
        float volume = 0;
    };
    struct Pico {
        Asset<SoundGroup> mixer;
        bool semExpostos = false;
        Receita cheia;
        std::optional<Receita> escrita; ///< Empty while the group shows its design values.
        float reducao = 0;              ///< dB.
        Ref<SoundListener> ouvinteDeReserva;
        float proximaBusca = 0;
    };

    // EscapamentosDaMoto.cpp
    void LerOriginais();
    void LerOriginaisDoFnx();
    void MoverPonteira(const OpcaoDeEscapamento& opcao);
    void TrocarCalor(const OpcaoDeEscapamento& opcao);
    void AplicarSom(const OpcaoDeEscapamento& opcao);
    void AfinarCanoDireto();
    void DevolverAgressividade(bool ligada);
    void Partida(bool canoDireto);
    void Estalos(bool canoDireto);
    void FontesDaPonteira();

    // exhaust/Recorded.cpp
    void AplicarRoncoGravado(Asset<PerfilDeRoncoDaMoto> perfil, bool canoDireto);
    bool Calibrar(const Asset<PerfilDeRoncoDaMoto>& perfil);
    void EntregarClipesDeIgnicao();
    void ManterRoncoGravado();
    void SincronizarFaixasContinuas();
    void SuavizarEntradaDoCorte();

    // exhaust/Peak.cpp
    void CompensarPico();
    Ref<SoundListener> Ouvinte();
    bool Dono(float alvo);
    bool LerReceita();
    void Dividir(float folga);
    void Escrever(float parteDoGrave, float atenuacao);
    void Limpar();
    void Soltar();

    bool m_Lido = false;
    Originais m_Originais;
    std::vector<Estalo> m_Estalos;
    std::optional<Starter> m_Partida;
    int m_Aplicada = -1;
    float m_FatorDaIgnicao = 1;
    bool m_SomDireto = false;
    bool m_Avisou = false;

    Asset<PerfilDeRoncoDaMoto> m_PerfilAplicado;
    Asset<PerfilDeRoncoDaMoto> m_PerfilRecusado; ///< The last one reported for its calibration.
    bool m_HelmetAplicado = false;
    Ref<SoundSource> m_PrimeiraVozSincronizada;
    Pico m_Pico;
};

} // namespace KelsaBikeIntegration
