#pragma once

#include "engine/Prelude.h"
#include "framework/onfoot/DamageTarget.h"

#include <optional>

namespace engine {
class Collider;
}

namespace KelsaLenhador {

class LenhadorManager;

/// A tree of the lumberjack's forest: the standing tree "Arvore", its stump "Toco" and the log "Lenha" beside it. Only
/// a stump collider is left, active whether the tree stands or lies, so the axe always has the trunk's base to hit.
class ArvoreLenhaAlvo : public Behaviour, public onfoot::DamageTarget {
public:
    Ref<SceneObject> m_Arvore;
    Ref<SceneObject> m_Toco;
    Ref<SceneObject> m_Lenha;
    Ref<SceneObject> m_ColisorDoToco;
    Vec3 m_CentroDoTronco;
    float m_RaioDoTronco = 0.35f;
    bool m_AvisouImpacto = false;

    Ref<LenhadorManager> Gerente;
    int Golpes = 0;
    float UltimoGolpe = -10;

    bool Derrubada() const { return !m_Arvore || !m_Arvore->activeSelf(); }
    bool LenhaNoChao() const { return m_Lenha && m_Lenha->activeSelf(); }
    Ref<SceneObject> Lenha() const { return m_Lenha; }
    Vec3 Posicao() const { return m_CentroDoTronco; }
    bool Completa() const { return m_Arvore && m_Toco && m_Lenha; }

    /// Depth first below the root, inactive ones too, in any case; whole names only.
    Ref<SceneObject> Filho(std::string_view nome) const;
    void Levantar();
    void Derrubar();
    void MostrarLenha(bool mostrar);
    /// Across the ground to the trunk's surface, never below 0.
    float DistanciaAteOTronco(Vec3 ponto) const;

    void takeDamage(const onfoot::Damage& damage) override;
    bool Viva() const { return !Derrubada(); }
    bool Curar(float) { return false; }

    /// The world box around every mesh below the object, inactive ones too.
    static std::optional<Bounds> Caixa(const SceneObject& objeto);

    void onCreate();

private:
    void GarantirColisores();
    bool CopiarColisor(const Collider& fonte);
    Ref<SceneObject> Capsula(const std::string& nome, Vec3 base, float altura, float raio);
    Routine Cair(Ref<SceneObject> queda, Vec3 base, Vec3 para);

    RoutineHandle m_Queda;
};

} // namespace KelsaLenhador
