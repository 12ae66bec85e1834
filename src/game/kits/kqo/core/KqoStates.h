#pragma once

namespace KqoTPS {

/// The package's small questions about a character, answered by its health and its ragdoll controller and asked by
/// its effects (the AI's alert marker).
class IIsDead {
public:
    virtual bool IsDead() const = 0;

protected:
    ~IIsDead() = default;
};

class IIsOnRagdoll {
public:
    virtual bool IsOnRagdoll() const = 0;

protected:
    ~IIsOnRagdoll() = default;
};

} // namespace KqoTPS
