#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {

class EfeitosDaRaspada;
class LqmBikeDriveSource;
class ParaBarroDanificavel;
class RastrosDaRaspada;

/// Lets the low footpeg touch the road in deep leans, with sparks, a hiss and a mark, and dips the suspension for a
/// moment after a quick flick from one side to the other.
class EstriboNoAsfalto : public Behaviour {
public:
    static constexpr int kOrder = 14900; // After the controller and its rig, before the rider's pose.
    static constexpr float k_AcimaDoRaio = 0.3f;
    static constexpr float k_AlcanceDoRaio = 0.9f;

    float AbaixoDoTornozelo = 0.17f; ///< m under the rig's peg target.
    float PontaParaFora = 0.05f;
    float ViradaDe = 22;         ///< Degrees of lean that count as deep for a flick.
    float JanelaDaVirada = 1.2f; ///< s
    float CursoNaVirada = 0.08f; ///< m
    float DuracaoDaVirada = 1.1f;
    float FolgaParaRaspar = 0.015f;
    bool RasparNoLimite = true;
    float MargemDoLimite = 4;
    float VelocidadeMinima = 18; ///< km/h
    float LarguraDaMarca = 0.035f;
    float ForcaDaMarca = 0.75f;

    struct Lado {
        Ref<Transform> Tornozelo;
        Vec3 NoLean;
        bool Medido = false;
        float Folga = math::kInfinity;
        bool TemChao = false;
        Vec3 Chao, Normal = Vec3::up();
        std::unique_ptr<EfeitosDaRaspada> Efeitos;
        std::unique_ptr<RastrosDaRaspada> Rastros;
        bool Raspando = false;
    };
    struct Estado {
        Estado();
        ~Estado();
        Estado(Estado&&) noexcept;
        Estado& operator=(Estado&&) noexcept;
        std::array<Lado, 2> Lados;
        bool Procurou = false;
        Ref<ParaBarroDanificavel> ParaBarro;
        float Afundar = 0;
        int LadoForte = 0;
        float QuandoLadoForte = -100;
        float ForcaDoLadoForte = 0;
        float ViradaDesde = -100;
        float PesoDaVirada = 0;
        int Quadro = -1;
    };

    static Ref<EstriboNoAsfalto> Instancia();
    static void NoBoot();
    static void CriarSozinho();
    /// Whether that side's peg scrapes in this frame, and where it touches.
    static bool Raspando(Ref<LqmBikeDriveSource> moto, bool esquerdo, Vec3& ponto, Vec3& normal);
    const Estado* EstadoDe(Ref<LqmBikeDriveSource> moto) const;

    void onLateUpdate();
    void onDestroy();

private:
    void Atualizar(Ref<LqmBikeDriveSource> moto);
    void Procurar(Estado& e, Ref<LqmBikeDriveSource> moto);
    void CriarEfeitos(Estado& e, Lado& lado, int indice, Ref<LqmBikeDriveSource> moto);
    static void Liberar(Ref<LqmBikeDriveSource> moto, Estado& e);

    std::vector<Ref<LqmBikeDriveSource>> m_Motos;
    Transient<std::vector<std::pair<Ref<LqmBikeDriveSource>, Estado>>> m_Estados;
};

} // namespace KelsaBikeIntegration
