#pragma once

#include "engine/Prelude.h"

namespace onfoot {
class CharacterMotor;
class ModelManager;
} // namespace onfoot

namespace KelsaPersonagem {

/// On the player: swaps his model for a job's uniform and back, waiting until he stands idle on the ground.
class UniformeDeTrabalho : public Behaviour {
public:
    struct Uniforme {
        std::string Emprego;
        std::string Modelo;
    };

    static constexpr const char* ModelosDeUniforme[] = {"LenhadorFinal", "eletricista", "FazendeiroEntregador",
                                                        "Entregador"};

    /// Jobs missing here get their default uniform.
    std::vector<Uniforme> Uniformes;

    static bool EhUniforme(std::string_view modelo);
    static Ref<UniformeDeTrabalho> DoJogador();
    static bool JogadorDeUniforme();

    /// He wears one, or is about to.
    bool DeUniforme() const;
    bool TemUniforme(std::string_view emprego) { return bool(ModeloDe(emprego, false)); }
    bool Vestido(std::string_view emprego);
    /// Both are ignored during a job.
    void VestirPorVontade(std::string_view emprego);
    void Tirar();

    Ref<SceneObject> ModeloDe(std::string_view emprego, bool avisar);
    Ref<SceneObject> ModeloDoEscolhido() const;
    Ref<SceneObject> ModeloPorNome(std::string_view nome) const;
    /// The model that he will end up in.
    Ref<SceneObject> Alvo() const { return m_Pendente ? m_Pendente : ModeloAtivo(); }
    bool PodeTrocarAgora() const;
    void Trocar(Ref<SceneObject> modelo);

    void onEnable();
    void onUpdate();

private:
    Ref<SceneObject> ModeloAtivo() const;

    Ref<onfoot::ModelManager> m_Gerente;
    Ref<onfoot::CharacterMotor> m_Locomocao;
    Ref<SceneObject> m_Pendente;
    float m_AvisadoEm = -10;
    std::set<std::string> m_AvisouQueFalta;
};

} // namespace KelsaPersonagem
