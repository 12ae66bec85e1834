#pragma once

#include "engine/Prelude.h"

namespace Brivo_Pro {
class BrivoBikeController;
}

namespace KelsaBikeIntegration {

/// Gives every bike that comes into play its foot-down drift.
class InstaladorDoDriftComPe : public Behaviour {
public:
    static void NoBoot();
    static void CriarSozinho();

    void onUpdate();
    void onDestroy();

private:
    std::vector<Ref<Brivo_Pro::BrivoBikeController>> m_Feitos;
};

} // namespace KelsaBikeIntegration
