#pragma once

#include "engine/Prelude.h"

namespace KelsaPersonagem {

/// One bike's changes to the first-person view.
struct AjusteDaCameraDaMoto {
    float campo = 0;  ///< Field of view in degrees; 0 is the default one.
    float frente = 0; ///< Metres.
    float lado = 0;
    float cima = 0;
    float arfagem = 0; ///< Degrees up.

    bool Padrao() const { return campo <= 0 && frente == 0 && lado == 0 && cima == 0 && arfagem == 0; }
    bool operator==(const AjusteDaCameraDaMoto&) const = default;
};

/// Keeps those changes for each bike model. A damaged stored value reads as the nearest valid one.
class CameraPorMoto {
public:
    static constexpr float CampoMinimo = 50, CampoMaximo = 110;
    static constexpr float FrenteMinima = -0.25f, FrenteMaxima = 0.4f;
    static constexpr float LadoMaximo = 0.3f;
    static constexpr float CimaMinimo = -0.25f, CimaMaximo = 0.4f;
    static constexpr float ArfagemMaxima = 25;

    static Static<Event<>> AoMudar;

    /// Both are empty when there is no bike.
    static std::string Chave(Ref<Transform> moto);
    static std::string MotoMontada();

    static AjusteDaCameraDaMoto De(const std::string& chave);
    /// In memory only, until `Gravar`.
    static void Mudar(const std::string& chave, AjusteDaCameraDaMoto ajuste);
    static void Gravar();
    /// Back to the default view, saved at once.
    static void Restaurar(const std::string& chave);
    static AjusteDaCameraDaMoto Limitar(AjusteDaCameraDaMoto ajuste);

    static void Zerar();
};

} // namespace KelsaPersonagem
