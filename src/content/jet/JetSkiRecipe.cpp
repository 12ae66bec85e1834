// Nothing in this file is translated: it names objects.

#include "content/jet/JetSkiRecipe.h"

#include "content/jet/JetSkiModel.h"
#include "content/trailers/JetTrailer.h"
#include "engine/audio/SoundClip.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/vehicles/jet/ProdutoDoJet.h"

namespace content {
namespace {

constexpr const char* kComJet = "Jet/Modelos/CarretinhaComJet";

Ref<SceneObject> carretinhaComJet() {
    const Ref<SceneObject> modelo = jetTrailerModel();
    const Ref<Transform> vaga = modelo->transform()->findDeep("Vaga_Jet");
    const Ref<Transform> cacamba = modelo->transform()->findDeep("Cacamba");
    if (!vaga || !cacamba) return modelo;
    // The hull rests on the bed in its bay, bow towards the drawbar and clear of the front rail.
    jetSkiModel(cacamba.get(), cacamba->inverseTransformPoint(vaga->position()) + Vec3{0, 0.04f, -0.2f});
    return modelo;
}

Asset<SoundClip> clipe(std::string_view caminho) {
    return Resources::load<SoundClip>(caminho);
}

Asset<KelsaJet::ReceitaDoJet> receita() {
    const Asset<KelsaJet::ReceitaDoJet> r = makeAsset<KelsaJet::ReceitaDoJet>();
    // With the jet off nothing of it is made, not even its sounds.
    const bool comJet = *KelsaBoot::ProximaAtualizacao::JetSki;
    r->ComJet = comJet;
    r->Modelo = Resources::loadTemplate(comJet ? kComJet : kJetTrailerTemplate);
    if (comJet) {
        r->MotorMarcha = clipe("Jet/Sons/motor_marcha");
        r->MotorBaixo = clipe("Jet/Sons/motor_baixo");
        r->MotorMedio = clipe("Jet/Sons/motor_medio");
        r->MotorAlto = clipe("Jet/Sons/motor_alto");
        r->MotorDesligar = clipe("Jet/Sons/motor_desligar");
        r->AguaCorrendo = clipe("Jet/Sons/agua_correndo");
        for (int i = 1; i <= 3; ++i) r->Respingos.push_back(clipe("Jet/Sons/respingo_" + std::to_string(i)));
        r->Mergulho = clipe("Jet/Sons/mergulho");
    }
    r->Rampa = clipe("Jet/Sons/rampa");
    r->Basculante = clipe("Jet/Sons/basculante");
    // A loop, for the jet's winch runs as long as it pulls.
    r->Guincho = clipe("Jet/Sons/guincho");
    return r;
}

} // namespace

void installJetSkiRecipe() {
    Resources::defineTemplate(kComJet, carretinhaComJet);
    Resources::define<KelsaJet::ReceitaDoJet>(std::string(KelsaJet::ProdutoDoJet::CaminhoDaReceita), receita);
}

} // namespace content
