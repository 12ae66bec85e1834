#pragma once

#include "engine/Prelude.h"

namespace engine {
class Animator;
}

namespace KelsaVeiculos {

/// The components that a sleep switched off, so that waking never enables what was off already.
class PecasDesligadas {
public:
    /// Null is ignored.
    void Desligar(Ref<Component> peca);
    /// It keeps its state meanwhile.
    void Congelar(Ref<Animator> animador);
    /// In reverse order.
    void Religar();

private:
    std::vector<Ref<Component>> m_Pecas;
    std::vector<Ref<Animator>> m_GuardavaEstado;
};

/// Something that can sleep while nobody is near. It keeps its place and its look. Times are unscaled.
class Dorminhoco {
public:
    virtual ~Dorminhoco() = default;

    Ref<SceneObject> Raiz() const { return m_Raiz; }
    bool Dormindo() const { return m_Dormindo; }
    /// Whether its kind takes part.
    virtual bool ChaveLigada() const = 0;
    Vec3 Posicao() const { return m_Raiz->transform()->position(); }
    /// False once what it needs is destroyed.
    virtual bool Valido() const = 0;

    /// At every scan, with the squared distance to the nearer of the player and the camera.
    void Avaliar(float distancia2, float agora);
    /// Every frame; with the switch off it wakes regardless.
    void AcordarSePreciso(bool ligado);
    /// Wakes it if it sleeps, and restarts its timer either way.
    void Despertar();

protected:
    /// The distances are in metres; the gap between them keeps it from dozing in and out.
    Dorminhoco(Ref<SceneObject> raiz, float dorme, float acorda);

    /// Nothing is using or moving it.
    virtual bool Quieto() const = 0;
    /// Asked once it is far and has been quiet long enough.
    virtual bool PodeDormir(float agora) const { return true; }
    virtual bool PrecisaAcordar() const = 0;
    virtual void Dormir() = 0;
    virtual void Acordar() = 0;
    /// At every scan that leaves it asleep.
    virtual void DormindoA4Hz() {}

    bool MudouDeLugar() const;

private:
    Ref<SceneObject> m_Raiz;
    float m_Dorme2;
    float m_Acorda2;
    bool m_Dormindo = false;
    std::optional<float> m_QuietoDesde;
    Vec3 m_OndeDormiu;
};

} // namespace KelsaVeiculos
