#pragma once

#include "engine/Prelude.h"

namespace engine {
class LineRenderer;
}

namespace KelsaClima {

/// A distant contrail, drawn across a clear sky, held, and faded.
class RastroDeJatoMobile : public Behaviour {
public:
    static bool CeuDeRastro();

    static void Criar();
    static void Reiniciar();

    void onCreate();
    void onUpdate();

private:
    void Interromper();
    void ComecarTraco();
    void AtualizarTraco();
    void Apagar();
    void AgendarProximo();

    Ref<LineRenderer> m_Linha;
    Vec3 m_Inicio;
    Vec3 m_FimDaRota;
    Vec3 m_Curva;
    float m_InicioDoTraco = 0;
    float m_DuracaoDoTraco = 1;
    float m_ProximoPonto = 0;
    float m_ManterAte = 0; ///< 0 while no finished trail is shown.
    float m_ApagarAte = 0;
    float m_ProximoEvento = 0;
    bool m_Desenhando = false;
};

} // namespace KelsaClima
