#pragma once

#include "game/phone/shell/AppDoCelular.h"

namespace KelsaCelular {

/// Keeps the jobs' latest notices, newest first, until the city is left.
class AppMensagens : public AppDoCelular {
public:
    struct Linha {
        Ref<SceneObject> Raiz;
        Ref<Label> Autor;
        Ref<Label> Texto;
    };

    std::vector<Linha> m_Linhas;
    Ref<SceneObject> m_Vazio;
    std::string m_Autor = "Central de Trabalhos";

    bool TemAviso() override { return m_NaoLidas; }
    void AoHospedar() override;
    void AoAbrir() override;
    /// The history keeps every notice, even one whose news is no longer true.
    void Guardar(const std::string& frase, const std::string& assunto = {});

private:
    void Escrever();

    std::deque<std::string> m_Historico;
    bool m_NaoLidas = false;
};

} // namespace KelsaCelular
