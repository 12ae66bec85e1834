#pragma once

#include "engine/Prelude.h"

namespace KelsaGuincho {

/// Finds the scene's flatbed truck in every city scene, and hosts the impound screen. Kept across scenes.
class SistemaDoGuincho : public Behaviour {
public:
    static constexpr std::string_view NomeDoFlatbed = "flatbed";

    static Ref<SistemaDoGuincho> Instancia();
    static void NoBoot();
    static void Zerar();

    /// Resets the failures and searches that many unscaled seconds from now.
    void Agendar(float segundos);
    Ref<SceneObject> AcharFlatbed(Scene cena) const;
    /// The object itself when so named, else its children down to the third level below a root.
    static Ref<SceneObject> Procurar(const Ref<SceneObject>& objeto, int profundidade);
    int Tentativas() const { return m_Tentativas; }
    float ProcurarEm() const { return m_ProcurarEm; }

    void onCreate();
    void onDestroy();
    void onUpdate();

private:
    void AoCarregar(Scene cena, LoadMode modo);

    float m_ProcurarEm = -1;
    int m_Tentativas = 0;
};

} // namespace KelsaGuincho
