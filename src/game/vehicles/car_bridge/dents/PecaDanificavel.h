#pragma once

#include "engine/Prelude.h"

namespace engine {
class Renderer;
}

namespace KelsaCarIntegration {

/// A body panel with an intact look and a dented one. It starts intact.
class PecaDanificavel : public Behaviour {
public:
    using Desenhos = std::vector<Ref<Renderer>>;

    Event<Ref<PecaDanificavel>> AoMudar;

    void Preencher(Desenhos ok, Desenhos dam, std::vector<Ref<Collider>> colisores);
    bool Danificada() const { return m_Danificada; }
    const std::vector<Ref<Collider>>& Colisores() const { return m_Colisores; }
    const Desenhos& RenderersOk() const { return m_Ok; }
    const Desenhos& RenderersDam() const { return m_Dam; }
    /// Of the intact look.
    Bounds LimitesMundo() const;

    void Danificar() { Trocar(true); }
    void Reparar() { Trocar(false); }

    void onCreate() { Mostrar(false); }

private:
    void Mostrar(bool danificada);
    void Trocar(bool danificada);

    Desenhos m_Ok, m_Dam;
    std::vector<Ref<Collider>> m_Colisores;
    bool m_Danificada = false;
};

} // namespace KelsaCarIntegration
