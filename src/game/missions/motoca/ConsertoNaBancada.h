#pragma once

#include "engine/Prelude.h"

#include <string>
#include <string_view>
#include <vector>

namespace KelsaMissaoMotoca {

class BotaoDeConserto;
class MotoDoMotoca;

/// The wrecked bike's repair on the chop-shop bench: the steps (its missing parts and two hand repairs), the
/// rust-tinted copies on a blue tarp, the flight of a copy onto the bike, the hand-repair hold with the torch, and
/// the welding machine's hum. The mission decides which step comes next and what follows it.
class ConsertoNaBancada : public Behaviour {
public:
    struct Passo {
        std::string Id;
        std::string Nome;
        /// Puts a missing part back, rather than a hand repair.
        bool EhPeca = false;
    };

    static Ref<ConsertoNaBancada> Criar(Ref<MotoDoMotoca> moto, Vec3 bancada, float rumo);

    const std::vector<Passo>& Passos() const;
    int Total() const;
    bool Segurando() const;
    float Progresso() const;
    Ref<BotaoDeConserto> Botao() const;
    /// "PASSO i/n · NOME", empty outside the list.
    std::string Texto(int i) const;

    void MontarPilha(int aPartirDe);
    Routine Voar(std::string id, float duracao);
    Vec3 PontoDoPasso(int i) const;
    Vec3 PontoDeSolda(int i, Vec3 deOnde) const;
    /// The hand-repair driver for step i, every frame; true on the frame the step is done.
    bool AMao(int i, Ref<SceneObject> jogador, bool podeTrabalhar);
    void EsconderAMao();
    void MacaricoNaMao(bool sim);
    void Soldar(bool sim, Vec3 alvo, float progresso);
    void Maquina(bool ligada, Vec3 onde);

    static float Plano(Vec3 v);
    static Vec3 Divide(Vec3 a, Vec3 b);

    void onDestroy();
};

} // namespace KelsaMissaoMotoca
