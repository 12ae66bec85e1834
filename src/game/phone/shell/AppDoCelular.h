#pragma once

#include "engine/Prelude.h"
#include "engine/core/Text.h"

namespace engine {
class Button;
class Label;
class Picture;
class Sprite;
} // namespace engine

namespace KelsaCelular {

class Celular;

/// An app: a component on its own screen, which is active only while the app is open.
class AppDoCelular : public Behaviour {
public:
    static constexpr Color k_Vermelho{0.78f, 0.22f, 0.2f, 1};

    std::string m_Titulo = "App";

    const std::string& Titulo() const { return m_Titulo.empty() ? name() : m_Titulo; }
    void Hospedar(Ref<Celular> celular);

    /// Shows the icon's badge.
    virtual bool TemAviso() { return false; }
    /// False hides the icon.
    virtual bool Disponivel() { return true; }
    virtual void AoHospedar() {}
    virtual void AoAbrir() {}
    virtual void AoFechar() {}
    /// Four times a second while it is open.
    virtual void Atualizar() {}

    /// For the installer of an app built in code: the phone, if it is there and still lacks a T.
    template <class T> static Ref<Celular> CelularSem() {
        const Ref<Transform> area = AreaLivre();
        return area && !area->getInChildren<T>(Inactive::Include) ? CelularDaCena() : nullptr;
    }
    /// Its inactive screen, which fills the phone's app area. It still has to be registered.
    template <class T>
    static Ref<T> NovoApp(const Celular& celular, std::string nome, std::string titulo, Color fundo) {
        const Ref<T> app = NovaTela(celular, std::move(nome), fundo)->template add<T>();
        app->m_Titulo = std::move(titulo);
        return app;
    }
    /// Gives a registered app's icon a whole picture in place of the tinted glyph.
    static void VestirOIcone(Ref<Transform> area, const std::string& titulo, Asset<Sprite> arte);

protected:
    /// The look of a job app whose job is missing from the scene. Warns once.
    void AvisarQueFalta(std::string_view menu, Ref<Label> situacao, Ref<Picture> bolinha, Ref<Button> botao,
                        Ref<Picture> fundo, Ref<Label> rotuloDoBotao);
    /// Bounces a piece of the screen, if the app is showing.
    void Pulsar(const SceneEntity* alvo, float quanto, float duracao);
    // Both do nothing until the app is hosted.
    void AvisarNoCelular(const std::string& frase) const;
    void FecharOCelular() const;

    Ref<Celular> m_Celular;

private:
    static Ref<Celular> CelularDaCena();
    static Ref<Transform> AreaLivre();
    static Ref<SceneObject> NovaTela(const Celular& celular, std::string nome, Color fundo);

    bool m_Reclamou = false;
};

} // namespace KelsaCelular
