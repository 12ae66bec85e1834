#pragma once

#include "engine/Prelude.h"

namespace engine {
class Light;
class Material;
class Mesh;
class MeshRenderer;
class SoundSource;
class Texture;
} // namespace engine

namespace ZavivuvAzuv {

/// The police helicopter of a long pursuit: a copy of the scene's own helicopter that flies in from 550 m, circles
/// where the player was last seen, tracks him with a searchlight at night and reports every sighting to the radio.
/// It never touches anything: it only sees, reports and lights.
class HelicopteroDaPolicia : public Behaviour {
public:
    enum class Estado { Chegando = 0, Procurando = 1, Rastreando = 2, IndoEmbora = 3 };

    static constexpr const char* k_NomeNaCena = "Helicoptero";
    /// The body in police colours that replaces the civil one's, when there is one.
    static constexpr const char* k_Fuselagem = "ZavivuvAzuv/HelicopteroDaPolicia/Fuselagem";
    static constexpr int k_Segmentos = 48;
    static constexpr int k_Aneis = 10;
    /// The share of the mask's half-size that its lit disc fills.
    static constexpr float k_DiscoNoCookie = 0.3f;
    static constexpr int k_VerticesPorCone = (k_Aneis + 1) * (k_Segmentos + 1);
    static constexpr int k_VerticesDoFeixe = 2 * k_VerticesPorCone;

    float AlturaDeVoo = 42;
    float VelocidadeMaxima = 55;
    float VelocidadeNaOrbita = 22;
    float Aceleracao = 9;
    float RaioDaOrbita = 30;
    float AlcanceDeVisao = 200;
    float SegundosParaPerder = 10;
    Color CorDaLuz{1, 0.95f, 0.8f, 1};
    float RaioNoChao = 2.2f;
    /// Night factors between which the light fades in.
    Vec2 AcendeEntre{0.03f, 0.35f};
    Ref<Transform> Alvo;

    /// Sends a copy of the scene's helicopter after the target; null when the scene has none.
    static Ref<HelicopteroDaPolicia> Criar(Ref<Transform> alvo);
    /// Forks its own stream of headings from the shared one, as the game is assembled.
    static void InstalarSorteio();
    /// Leaves the pursuit: light off, climbing away, gone 60 m short of its far point.
    void IrEmbora();

    Estado EstadoAtual() const { return m_Estado; }
    bool VendoOAlvo() const { return m_VendoOAlvo; }
    Vec3 PontoDoHolofote() const { return m_PontoDoHolofote; }
    Vec3 Foco() const { return m_Foco; }
    Ref<Light> Spot() const { return m_Spot; }
    Ref<MeshRenderer> Feixe() const { return m_RendererDoFeixe; }
    Ref<MeshRenderer> Brilho() const { return m_RendererDoBrilho; }
    Ref<SoundSource> Som() const { return m_Som; }
    int Helices() const { return int(m_Helices.size()); }

    /// The first object of the active scene with that name among its roots, else among their direct children,
    /// inactive ones included.
    static Ref<SceneObject> AcharDesligado(std::string_view nome);
    /// The ground under a point: a ray down from 200 m above it, else 60 m below the point.
    static float AlturaDoChao(Vec3 ponto);
    /// The searchlight's mask: a disc with a soft edge, shared by every helicopter.
    static Asset<Texture> Cookie();
    static Asset<Texture> FazerCookie();
    /// The shared index and UV tables of the two-cone beam.
    static const std::vector<uint32_t>& TriangulosDoFeixe();
    static const std::vector<Vec2>& UVDoFeixe();
    /// 0 by day, 1 at full strength.
    float FatorDaLuz(float noite) const;
    static void NoBoot();

    void onUpdate();
    void onDestroy();

private:
    void Preparar();
    void Ver();
    Vec3 AlvoDoVoo(float dt);
    void Voar(Vec3 alvo, float dt);
    void GirarHelices(float dt);
    void Holofote(float dt);
    void ApagarOHolofote();

    Estado m_Estado = Estado::Chegando;
    bool m_VendoOAlvo = false;
    Vec3 m_PontoDoHolofote;

    Quat m_RotacaoAutorada;
    Vec3 m_NarizAutorado = Vec3::forward();
    Vec3 m_Vel;
    float m_Angulo = 0;
    float m_AnguloDaVarredura = 0;
    float m_VistoPelaUltimaVez = -1000;
    float m_ProximaVisao = 0;
    float m_Yaw = 0;
    Vec3 m_Foco;
    Vec3 m_PontoDeFuga;
    Vec3 m_PontoMirado;
    bool m_Suavizacao = false;

    std::vector<Ref<Transform>> m_Helices;
    std::vector<Vec3> m_EixosDasHelices;
    std::vector<Quat> m_PosesDasHelices;
    std::vector<float> m_GirosDasHelices;
    float m_AnguloDasHelices = 0;

    Ref<Transform> m_Lampada;
    Ref<Light> m_Spot;
    Ref<SoundSource> m_Som;
    float m_VolumeDoSom = 1;
    Asset<Mesh> m_Feixe;
    Asset<Material> m_MaterialDoFeixe;
    Ref<MeshRenderer> m_RendererDoFeixe;
    Asset<Mesh> m_MalhaDoBrilho;
    Asset<Material> m_MaterialDoBrilho;
    Ref<MeshRenderer> m_RendererDoBrilho;
};

} // namespace ZavivuvAzuv
