#pragma once

#include "engine/Prelude.h"

#include <array>

namespace KelsaEletricista {

class EscadaDriveSource;

/// A power pole with its street address and the ladder that leans on it while it is mended.
class PosteDeEnergia : public Behaviour {
public:
    static constexpr std::array<const char*, 10> k_Ruas{
        "Rua da Torre",       "Av. Brasil",     "Rua do Morro",        "Rua Santa Luzia",    "Av. Central",
        "Travessa São Jorge", "Rua das Flores", "Ladeira do Cruzeiro", "Rua Nova Esperança", "Rua Dois de Julho"};

    std::string m_Endereco = "Rua da Torre, 12";
    Ref<SceneObject> m_Escada;
    Ref<EscadaDriveSource> m_Ancora;
    bool m_ForaDoSensorDoTrafego = true;
    float m_RaioDoCarro = 14;
    float m_RaioAPe = 2;
    bool m_ProcurouEscada = false;

    static const std::vector<Ref<PosteDeEnergia>>& Todos();
    static void Zerar();
    /// The number between the last brackets of a name, or -1.
    static int NumeroDoNome(std::string_view nome);

    std::string Endereco() const;
    float RaioDoCarro() const { return std::max(m_RaioDoCarro, 4.0f); }
    float RaioAPe() const { return std::max(m_RaioAPe, 1.0f); }
    Ref<EscadaDriveSource> Ancora() const { return m_Ancora; }
    Ref<SceneObject> Escada();
    Vec3 PontoDaEscada();
    Vec3 PosicaoNoChao() { return PontoDaEscada(); }
    float DistanciaAte(Vec3 ponto) const;
    void MostrarEscada(bool ligada);

    void onCreate();
    void onEnable();
    void onDisable();

private:
    void ForaDoSensorDoTrafego();
    void GarantirAAncora();
    void NumerarOEndereco();
};

} // namespace KelsaEletricista
