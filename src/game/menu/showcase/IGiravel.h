#pragma once

namespace KelsaMenu {

/// Anything that a drag can turn.
class IGiravel {
public:
    virtual void ComecarArraste() = 0;
    /// `pixels` is this frame's sideways step in 1080ths of the screen's height; `dt` is unscaled.
    virtual void Arrastar(float pixels, float dt) = 0;
    virtual void TerminarArraste() = 0;

protected:
    ~IGiravel() = default;
};

} // namespace KelsaMenu
