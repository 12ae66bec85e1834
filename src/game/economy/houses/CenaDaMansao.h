#pragma once

#include "engine/Prelude.h"
#include "game/phone/photo/CameraEmprestada.h"

namespace engine {
class Camera;
class Picture;
} // namespace engine

namespace onfoot {
class CharacterMotor;
}

namespace KelsaEconomia {

/// The flight around the mansion after it is bought. Other rewards borrow it.
class CenaDaMansao : public Behaviour {
public:
    // Neither does anything while one is running. Empty texts are the mansion's.
    static void Tocar(Callback<> aoTerminar);
    static void Tocar(Callback<> aoTerminar, Vec3 centro, std::string linha, std::string extra, float escala,
                      float alturaMinima);
    static bool Rodando();
    static void Zerar();

    Routine onStart();
    void onDestroy();

private:
    void MontarATela();
    Routine Rodar();
    void Preto(float nivel);
    void Faixas(float nivel);
    void LigarCamera();
    void DesligarCamera();
    void Voo(float progresso);
    void TravarInput(bool travar);

    Callback<> m_AoTerminar;
    Vec3 m_Centro;
    std::string m_Linha, m_Extra;
    float m_Escala = 1;
    float m_AlturaMinima = 0;
    Ref<Camera> m_Camera, m_Principal;
    /// The main camera stays on, as much of the game follows it, but has nothing to draw.
    KelsaCelular::CameraEmprestada m_Calada;
    Ref<onfoot::CharacterMotor> m_Jogador; ///< While his input is locked.
    Ref<Picture> m_Preto, m_FaixaDeCima, m_FaixaDeBaixo;
};

} // namespace KelsaEconomia
