#pragma once

#include "engine/Prelude.h"

#include "engine/ui/Picture.h"

namespace KelsaCelular {

/// A map pin: a drop in the graphic's colour with a white rim, whose tip is the bottom centre of its rectangle.
class PinoDoMapa : public Graphic {
public:
    static constexpr float k_ProporcaoPadrao = 0.62f;

    /// Puts an icon, `proporcao` of the pin's width, in place of the white centre. Null takes it away.
    void Vestir(Asset<Sprite> desenho, Color cor = Color::white(), float proporcao = k_ProporcaoPadrao);
    void Reposicionar();

    void onLateUpdate();

protected:
    void buildMesh(UiMesh& malha) override;

private:
    Ref<Picture> m_Icone;
    bool m_SemMiolo = false;
    float m_Proporcao = k_ProporcaoPadrao;
    float m_LarguraVista = 0;
};

} // namespace KelsaCelular
