#pragma once

#include "engine/Prelude.h"

#include "game/character/outfit/Capacete.h"
#include "game/character/outfit/ModeloDeCapacete.h"

#include <array>

namespace engine {
class LodGroup;
class Material;
class Renderer;
class Texture;
} // namespace engine

namespace KelsaPersonagem {

/// A helmet built from one catalogue model: the shell moved to where the catalogue says, the visor, chin bar and
/// goggles hung on hinges about the helmet's x axis, paint and see-through materials of its own, and the liner. The
/// hinges move after every frame's updates. Serves the rider's, the partner's, the passengers' and the menu's helmets.
class PecasDoCapacete : public Behaviour {
public:
    using Parte = Capacete::Parte;

    struct Dobradica {
        Ref<Transform> T;
        PecaDoCapacete Peca;
        float Atual = 0;
        bool Alvo = false;
        /// The part as modelled, in hinge space.
        Bounds Caixa;
        bool TemCaixa = false;
    };

    /// Null without a model template. A null parent leaves the helmet at the scene's root.
    static Ref<PecasDoCapacete> Criar(const ModeloDeCapacete& modelo, Ref<Transform> pai);

    const ModeloDeCapacete& Modelo() const { return m_Modelo; }
    /// Never null: a helmet is always built from a model.
    const ModeloDeCapacete* ModeloDoCatalogo() const { return &m_Modelo; }
    /// Hinges move on real time, so that they move while the game is paused: the menu's preview.
    bool TempoReal = false;
    /// A showcase's helmet, looked at for itself: always the full one, however small it stands on screen.
    bool SempreCompleto = false;
    /// Half the shell's width, as measured at build time.
    float MeiaLargura() const { return m_MeiaLargura; }
    /// From the liner file.
    Vec3 EscalaDaCorrecao() const { return m_EscalaDaCorrecao; }
    Vec3 DeslocamentoDaCorrecao() const { return m_DeslocamentoDaCorrecao; }
    Mat4 Correcao() const;

    const Asset<Material>& MaterialDaPintura() const { return m_Pintura; }
    const Asset<Texture>& TexturaOriginal() const { return m_TexturaOriginal; }
    const std::vector<Ref<Renderer>>& Renderers() const { return m_Renderers; }
    /// The renderers of the one-draw stand-in for the whole helmet; empty when the model has none.
    const std::vector<Ref<Renderer>>& RenderersDoLeve() const { return m_Leves; }
    /// From what share of the screen's height down the stand-in takes the full helmet's place, at a quality level:
    /// at the lowest only a close look shows the full one, at the others only a helmet far off is light.
    static float AlturaDoLeve(int nivelDeQualidade);

    /// None puts the model's own texture back.
    void Pintar(const Asset<Texture>& textura);
    /// Hidden objects too.
    void PorNaCamada(int camada);
    /// The hinge of the part of that name, for the liner.
    Ref<Transform> DobradicaPeloNome(std::string_view nome) const;

    bool Tem(Parte parte) const;
    bool ViseiraVaiComQueixeira() const;
    bool Aberta(Parte parte) const;
    bool AlvoDe(Parte parte) const;
    float AtualDe(Parte parte) const;
    float DuracaoDe(Parte parte) const;
    /// The hinge pivot in the helmet's space.
    Vec3 DobradicaNoCapacete(Parte parte) const;
    bool CaixaFechada(Parte parte, Bounds& caixa) const;
    float AnguloEm(Parte parte, float posicao) const;
    void AnguloEEscala(Parte parte, float posicao, float& angulo, float& escala) const;
    /// From the part's hinge space to the helmet's, at that position.
    Mat4 MatrizDaDobradicaEm(Parte parte, float posicao) const;
    bool Mexendo() const;
    void Definir(Parte parte, bool aberta, bool naHora);
    void Alternar(Parte parte);
    /// Visor, chin bar and goggles.
    void FecharTudo(bool naHora);

    void onLateUpdate();
    void onDestroy();

private:
    void Montar(const ModeloDeCapacete& modelo);
    /// The shell's box in "Espaco do FBX", parts left out.
    bool CaixaDaCasca(const Ref<Transform>& copia, const std::vector<std::string>& partes, Bounds& caixa) const;
    void PrepararMateriais();
    void MontarLeve(const Ref<Transform>& leve);
    /// The full helmet while a part is open or moving, which the stand-in cannot show; else by size and quality.
    void EscolherNivel();
    void Posar();
    const Dobradica* DaParte(Parte parte) const;

    ModeloDeCapacete m_Modelo;
    float m_MeiaLargura = 0.12f;
    std::array<std::optional<Dobradica>, 3> m_Dobradicas;
    Ref<Transform> m_Raiz;
    std::vector<Asset<Material>> m_Criados;
    Asset<Material> m_Pintura;
    Asset<Texture> m_TexturaOriginal;
    std::vector<Ref<Renderer>> m_Renderers;
    std::vector<Ref<Renderer>> m_Leves;
    std::vector<Ref<Renderer>> m_Forro;
    Asset<Material> m_PinturaLeve;
    Ref<LodGroup> m_Niveis;
    int m_NivelDeQualidade = -1;
    bool m_SoCompleto = false;
    Vec3 m_EscalaDaCorrecao = Vec3::one();
    Vec3 m_DeslocamentoDaCorrecao;
};

} // namespace KelsaPersonagem
