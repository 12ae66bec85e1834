#pragma once

#include "engine/Prelude.h"
#include "game/jobs/parcels/GalpaoDeEncomendas.h"
#include "game/jobs/services/FichaDeTrabalho.h"

namespace engine {
class Material;
class Mesh;
} // namespace engine

namespace KelsaEncomendas {

enum class EstadoDaEncomenda {
    Offline,
    Searching,
    OfferAvailable,
    GoingToWarehouse,
    AtWarehouse,
    GoingToStop,
    AtStop,
    AtRearDoors,
    HoldingParcel,
    ReturningVan,
    Completed,
};

/// The rules of those states.
class EncomendaEstado {
public:
    static std::string Instrucao(EstadoDaEncomenda estado);
};

class VanDeEncomendas;

/// One route of parcels.
struct RotaDeEncomendas {
    Ref<GalpaoDeEncomendas> Galpao;
    int Minutos = 0;

    int Total() const;
    int Feitas() const;
    float TotalKm() const;
    std::string Pagamento() const;
    std::string Progresso() const;
    std::string ClienteAtual() const;
    std::string EnderecoAtual() const;
};

/// The parcels job.
class EncomendasManager : public Behaviour {
public:
    /// The van's collider bounds, in its root's frame.
    struct FormaDaVan {
        Vec3 Centro;
        Vec3 Meias{1.1f, 1.15f, 2.7f}; ///< Width, height, length.
        float AlturaDaRaiz = 1;        ///< Above the lowest point of the bounds.
    };

    static constexpr std::array<float, 8> s_Aneis{7, 10, 13, 16, 19, 23, 27, 31};
    static constexpr std::array<float, 2> s_AlturasDoCaminho{0.9f, 1.6f};
    static constexpr float k_VagaLongeDoPonto = 35;
    static constexpr float k_SaidaMinima = 6;
    static constexpr float k_SaidaMedida = 40;
    static constexpr float k_AlturaDoCeu = 60;
    static constexpr float k_FolgaDoJogador = 1.5f;

    Vec3 m_TamanhoDoPacote{0.4f, 0.26f, 0.32f};
    /// The job point; the van's own place stands for it while there is none.
    Ref<Transform> m_Ponto;

    static Ref<EncomendasManager> Instancia();
    /// While the job is still to come its app says so, rather than warn that the scene lacks it.
    static bool AindaPorVir();
    EstadoDaEncomenda Estado() const;

    Event<EstadoDaEncomenda> AoMudarEstado;
    Event<int> AoConcluir; ///< With the centavos.

    static KelsaTrabalhos::FichaDeTrabalho& Ficha();
    /// The offer or the running job; null when there is neither.
    const RotaDeEncomendas* Rota() const;
    bool Online() const;
    void FicarOnline();
    void FicarOffline();
    void Aceitar();
    void Recusar();
    void Cancelar();

    /// The parcel he carries, copied from one inactive template kept for the dispatcher's life.
    Ref<SceneObject> MoldeDoPacote(const Ref<VanDeEncomendas>& van);
    static Asset<Mesh> MalhaDoPacote(Vec3 tamanho);
    /// The van's cardboard when it has one, else plain brown.
    static Asset<Material> MaterialDoPacote(const Ref<VanDeEncomendas>& van);

    /// Puts the van on free, level ground near the job point, facing the longest free way out. False when no spot
    /// passed; a van that he drives stays where it is.
    bool ColocarAVan(Ref<SceneObject> van);
    static FormaDaVan MedirAVan(const Ref<Transform>& raiz);
    /// The ground within 2.5 m of `altura` under the spot, and whether something lies over it.
    static bool AcharChao(Vec3 lugar, float altura, const Ref<Transform>& raiz, Vec3& chao, Vec3& normal,
                          bool& coberto);
    static bool Alcancavel(Vec3 chaoDoPonto, Vec3 chaoDoLugar, const Ref<Transform>& raiz);
    static bool Cabe(Vec3 chao, Quat rotacao, const FormaDaVan& forma, const Ref<Transform>& raiz,
                     const Ref<Transform>& jogador, float& base, std::string& motivo);
    static float Saida(Vec3 chao, float base, Quat rotacao, const FormaDaVan& forma, const Ref<Transform>& raiz);
    static bool Avaliar(Vec3 lugar, float rumo, bool temRumo, const FormaDaVan& forma, const Ref<Transform>& raiz,
                        const Ref<Transform>& jogador, Vec3 chaoDoPonto, Vec3& posicao, Quat& rotacao, float& livre,
                        std::string& motivo);

private:
    Ref<SceneObject> m_MoldeDoPacote;
};

} // namespace KelsaEncomendas
