#pragma once

#include "engine/Prelude.h"

namespace engine {
class Animator;
}

namespace KelsaBikeIntegration {

/// Puts every bone under a root back where it was when the guard goes, whatever happened meanwhile.
class GuardaDoEsqueleto {
public:
    explicit GuardaDoEsqueleto(Transform& raiz);
    ~GuardaDoEsqueleto();
    GuardaDoEsqueleto(const GuardaDoEsqueleto&) = delete;
    GuardaDoEsqueleto& operator=(const GuardaDoEsqueleto&) = delete;

private:
    struct Salvo {
        Ref<Transform> osso;
        Vec3 posicao;
        Quat rotacao;
    };
    void Salvar(Transform& t);
    std::vector<Salvo> m_Salvos;
};

/// Every muscle at rest and the body upright, keeping where the body is.
void PoseNeutra(const Animator& animador);
/// The left hand spread open, for a palm on the road.
void MaoEsquerdaAberta(const Animator& animador);

} // namespace KelsaBikeIntegration
