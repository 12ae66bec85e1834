#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {

class Dinamometro;
struct DadosDoDinamometro;

/// What the player sees of the dyno: the glass screen at the machine and the buttons over the game.
class TelaDoDinamometro : public Behaviour {
public:
    static Ref<TelaDoDinamometro> Criar(Ref<Transform> maquina, Ref<Dinamometro> dino);

    void Mostrar(std::string_view moto, const DadosDoDinamometro& dados);
    void Dormir();
    bool Dormindo() const;

    void Convidar();
    void Recado(std::string_view texto);
    void PedirOInicio();
    void Ajustando();
    void Armada();
    void Comecar();
    void AoVivo(float rpm, float kmh, float cv, float nm);
    void NoLimitador();
    void Descendo();
    void Resultado(const DadosDoDinamometro* dados);
    void Cancelada();
    void Marcha(int marcha);
    void ApagarOAviso();

    /// The on-screen throttle, 0..1; 0 while hidden.
    float Acelerador() const;
    /// Whether the throttle button went down in this or the previous frame; answers true once.
    bool ApertouAgora();
};

} // namespace KelsaBikeIntegration
