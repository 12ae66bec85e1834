/*
 * Drops the stack trace from information and warning lines, and keeps the game-code trace for
 * errors and exceptions.
 */
#include "game/boot/memory/CustoDeLog.h"

#include "engine/Prelude.h"

namespace KelsaBoot {

void CustoDeLog::Configurar() {
    Log::setStackTrace(LogLevel::Info, StackTrace::None);
    Log::setStackTrace(LogLevel::Warning, StackTrace::None);
    Log::setStackTrace(LogLevel::Error, StackTrace::GameCode);
    Log::setStackTrace(LogLevel::Exception, StackTrace::GameCode);
}

} // namespace KelsaBoot
