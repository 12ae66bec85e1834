/*
 * Saves a bone tree's local poses and puts them back on scope exit, and edits humanoid muscles by
 * reading the whole pose, changing it and writing it back.
 */
#include "game/bike/stunts/PosesDoEsqueleto.h"

#include "engine/animation/Animator.h"
#include "engine/animation/HumanPose.h"

namespace KelsaBikeIntegration {

GuardaDoEsqueleto::GuardaDoEsqueleto(Transform& raiz) {
    Salvar(raiz);
}

// Goes depth first and includes the root itself, so moving the root is undone too.
void GuardaDoEsqueleto::Salvar(Transform& t) {
    m_Salvos.push_back({Ref(&t), t.localPosition(), t.localRotation()});
    for (Transform* filho : t.children()) Salvar(*filho);
}

GuardaDoEsqueleto::~GuardaDoEsqueleto() {
    for (const Salvo& salvo : m_Salvos)
        if (salvo.osso) salvo.osso->setLocalPose(salvo.posicao, salvo.rotacao);
}

void PoseNeutra(const Animator& animador) {
    HumanPose pose;
    animador.poser().read(pose);
    pose.muscles.fill(0);
    pose.bodyRotation = Quat::identity();
    animador.poser().write(pose);
}

// Changes only the left side's stretch and spread muscles; the others are written back as they
// were read.
void MaoEsquerdaAberta(const Animator& animador) {
    HumanPose pose;
    animador.poser().read(pose);
    for (int m = 0; m < kMuscleCount; ++m) {
        const std::string_view nome = muscleName(m);
        if (!nome.starts_with("Left ")) continue;
        if (nome.find("Stretched") != std::string_view::npos)
            pose.muscles[size_t(m)] = 0.8f;
        else if (nome.find("Spread") != std::string_view::npos)
            pose.muscles[size_t(m)] = nome.find("Thumb") != std::string_view::npos ? 0.3f : 0;
    }
    animador.poser().write(pose);
}

} // namespace KelsaBikeIntegration
