#pragma once

#include "engine/Prelude.h"

namespace Brivo_Pro {
class BikerAnimationController;
}

namespace KelsaBikeIntegration {

class LqmBikeDriveSource;
struct ConfigDoMolejo;

/// A rider's own values of everything the body spring scales, taken once per rider so that values the spring wrote
/// are never mistaken for the bike's own.
class OriginalDoMolejo : public Behaviour {
public:
    using Campo = float Brivo_Pro::BikerAnimationController::*;
    static constexpr int Campos = 50;
    /// The rider's fields that are kept, in their order.
    static const std::array<Campo, Campos>& CamposDoBoneco();

    std::array<float, Campos> Valores{};
    Ref<Brivo_Pro::BikerAnimationController> Boneco;
    bool Capturado = false;

    /// The kept value of that field; 0 for a field that is not kept.
    float Original(Campo campo) const;
    void MudarOriginal(Campo campo, float valor);

    /// The rider's kept values, taken now when never taken; null for no rider.
    static Ref<OriginalDoMolejo> Garantir(Ref<Brivo_Pro::BikerAnimationController> boneco);
    /// Gives the rider its own values back and switches its spring off.
    void Restaurar();
};

/// Writes the body spring's settings into the rider of the ridden bike: on pairing and on every change, never every
/// frame; and gives the rider its own values back when he leaves the bike.
class AplicadorDoMolejo : public Behaviour {
public:
    static constexpr int kOrder = -20; // Before the bike and its rider.
    static constexpr float k_TetoDoContrapeso = 60;

    static Ref<AplicadorDoMolejo> Instancia();
    static void CriarSozinho();
    static void Zerar();

    /// It exists and a rider is paired.
    static bool TemMoto();
    /// The paired bike's name, or "".
    static std::string NomeDaPareada();
    static Ref<Brivo_Pro::BikerAnimationController> BonecoPareado();
    /// Applies the current settings at once.
    static void AplicarAgora();
    /// A kick of the paired rider's body peaking at that local offset (x side, y up, z forward, metres).
    static void Sacudir(Vec3 picoLocal);

    /// Writes a record into a rider from its kept values.
    static void Aplicar(Brivo_Pro::BikerAnimationController* boneco, const OriginalDoMolejo* original,
                        const ConfigDoMolejo* c);
    /// The scales that the stunt poses read.
    static void AplicarEstaticos(const ConfigDoMolejo& c);
    static std::string NomeCurto(const Ref<LqmBikeDriveSource>& moto);

    void onEnable();
    void onStart();
    void onUpdate();
    void onDisable();
    void onPause(bool paused);
    void onQuit();
    void onDestroy();

private:
    void Parear(Ref<LqmBikeDriveSource> nova);
    void AtualizarLigado();

    Ref<LqmBikeDriveSource> m_Montada;
    Ref<Brivo_Pro::BikerAnimationController> m_Boneco;
    Ref<OriginalDoMolejo> m_Original;
    std::string m_Nome;
};

} // namespace KelsaBikeIntegration
