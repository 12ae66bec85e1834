#pragma once

#include "game/boot/ambience/Aeronave.h"

namespace engine {
class Material;
class Renderer;
class SoundSource;
} // namespace engine

namespace KelsaSom {

/// One aircraft's passes: hidden and waiting, along a straight route past the player, then climbing out of sight.
class Voo {
public:
    /// Fits the object with its lights (none without a material) and its sound, and hides it.
    Voo(Aeronave dados, Ref<Transform> objeto, const Asset<Material>& materialDasLuzes);

    const Aeronave Dados;
    const Ref<Transform> Objeto;
    const Quat RotacaoAutorada;

    bool Voando = false;
    bool Suspenso = false;
    float ProximaPassagem = 0;

    void Comecar();
    void Voar();
    void Suspender(bool suspenso);
    /// True when the engine's loop had stopped and was started again.
    bool RetomarSom();

private:
    struct HeliceAchada {
        Ref<Transform> objeto;
        Vec3 eixo;
        Quat pose;
        float giro = 0;
        float angulo = 0;
    };

    void MontarLuzes(const Asset<Material>& material);
    void ResolverHelices();
    void MontarSom();
    Vec3 FrenteDoModelo() const;
    void TracarRota();
    void AtualizarVolume();
    void Sair();
    void Esconder();
    void Mostrar(bool visivel);

    std::vector<Ref<Renderer>> Malhas;
    std::vector<HeliceAchada> Helices;
    Vec3 FrenteAutorada = Vec3::forward();

    Ref<SoundSource> Fonte;
    bool TemSom = false;
    float VolumeBase = 1;
    float VolumeAtual = 0;
    float VolumeEscrito = -1;

    Vec3 Inicio, Fim, Rumo;
    float Total = 0;
    float Percorrido = 0;
    float Velocidade = 0;
    bool Saindo = false;
    float SaiAte = 0;
};

} // namespace KelsaSom
