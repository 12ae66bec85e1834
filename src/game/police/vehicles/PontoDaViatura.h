#pragma once

#include "engine/Prelude.h"

namespace KelsaTrabalhos {
class MarcadoresDoTrabalho;
}

namespace ZavivuvAzuv {

class TelaDaViatura;

/// The station's point where the player on foot opens the police-vehicle page; it also puts the stored car livery on
/// again each time the city is entered.
class PontoDaViatura : public Behaviour {
public:
    static constexpr const char* NomeNaCena = "Ponto da Viatura";
    static constexpr const char* k_Delegacia = "DelegaciaPoint";
    static constexpr float k_Raio = 3.5f;
    static constexpr float k_RaioDoMarcador = 60;

    static void CriarSozinho();
    static void Montar();
    static Ref<PontoDaViatura> Instancia();
    static void NoBoot();

    Ref<TelaDaViatura> Tela() const { return m_Tela; }

    void onCreate();
    void onDestroy();
    void onUpdate();

private:
    void Olhar();

    Ref<Transform> m_Ponto;
    Ref<TelaDaViatura> m_Tela;
    Ref<KelsaTrabalhos::MarcadoresDoTrabalho> m_Marcadores;
    float m_ProximaOlhada = 0;
};

} // namespace ZavivuvAzuv
