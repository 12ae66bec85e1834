/*
 * Declares the van component, whose public fields can be filled beforehand and whose gaps are
 * closed by searches among its children. The drive source, cargo and decals each have a flag that
 * limits their search to one run, while a missing door is searched for again at each request. The
 * private part holds the measured closed pose and the state of the door swing.
 */
#pragma once

#include "engine/Prelude.h"

namespace KelsaCarIntegration {
class VektDriveSource;
}

namespace KelsaEncomendas {

/// The parcel van: its rear doors, its cargo and its decals, and whether it is driven or stopped.
class VanDeEncomendas : public Behaviour {
public:
    static const std::array<const char*, 3> k_NomesDaEsquerda;
    static const std::array<const char*, 3> k_NomesDaDireita;
    static const std::array<const char*, 7> k_NomesDaCarga;
    static constexpr const char* k_MarcaDoAdesivo = "correio";

    std::string m_Nome = "Van";
    // An assigned leaf takes precedence; the names are tried only while this is null.
    Ref<Transform> m_PortaEsquerda;
    Ref<Transform> m_PortaDireita;
    // Applies m_EixoDaPorta to both leaves; otherwise each leaf gets the local axis nearest the
    // van's vertical.
    bool m_ForcarOEixo = false;
    Vec3 m_EixoDaPorta{0, 0, 1}; ///< In the leaf's own frame.
    // Measured from the closed rotation; the side of the leaf decides the sign.
    float m_AnguloAberto = 95;
    float m_TempoDaPorta = 0.55f;
    float m_RaioDasPortas = 3;
    std::vector<Ref<SceneObject>> m_Carga;
    std::vector<Ref<SceneObject>> m_Adesivo;
    float m_VelocidadeParada = 4; ///< km/h

    static const std::vector<Ref<VanDeEncomendas>>& Todas();

    std::string Nome() const;
    Ref<KelsaCarIntegration::VektDriveSource> Fonte();
    /// The object whose position is the van's.
    Ref<Transform> Raiz();
    Vec3 Posicao();
    float DistanciaAte(Vec3 ponto);
    bool SendoDirigida();
    bool Parada();
    // True from the start of the opening swing, not from its end.
    bool PortasAbertas() const { return m_Aberta; }
    float RaioDasPortas() const { return std::max(m_RaioDasPortas, 1.0f); }
    Vec3 PontoDasPortas();
    Ref<Transform> Esquerda();
    Ref<Transform> Direita();
    bool Carregada() const { return m_Carregada; }
    void SetCarregada(bool carregada);
    const std::vector<Ref<SceneObject>>& Carga();
    void MostrarAdesivo(bool mostrar);
    /// The seconds the movement takes; 0 when nothing changes.
    float Portas(bool abrir);
    void FecharNaHora();

    void onCreate();
    void onEnable();
    void onDisable();

private:
    Ref<Transform> Achar(std::span<const char* const> nomes) const;
    void AcharPorNome(std::vector<Ref<SceneObject>>& lista, std::string_view nome, bool contem) const;
    void Medir();
    Vec3 EixoDaDobradica(const Ref<Transform>& folha);
    float SinalDaFolha(const Ref<Transform>& folha);
    Routine Girar(bool abrir);

    Ref<KelsaCarIntegration::VektDriveSource> m_Fonte;
    bool m_ProcurouFonte = false;
    // Holds a real closed pose only after Medir has run, and only for a leaf that was found.
    Quat m_FechadaEsquerda;
    Quat m_FechadaDireita;
    RoutineHandle m_Animacao;
    bool m_Aberta = false;
    bool m_Mediu = false;
    bool m_Carregada = false;
    // Set on the first call to Carga, so the search and its warning happen at most once.
    bool m_ResolveuCarga = false;
    bool m_ResolveuAdesivo = false;
    Vec3 m_EixoEsquerda = Vec3::up();
    Vec3 m_EixoDireita = Vec3::up();
    float m_SinalEsquerda = 1;
    float m_SinalDireita = -1;
};

} // namespace KelsaEncomendas
