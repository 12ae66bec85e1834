#pragma once

#include "content/outfit/helmets/HelmetShape.h"
#include "engine/scene/ByteFile.h"
#include "game/character/outfit/ForroDoCapacete.h"

namespace content::outfit {

/// The bytes of a liner file.
std::vector<uint8_t> writeLiner(const KelsaPersonagem::ForroDoCapacete::Dados& liner);
/// One liner piece from a mesh in the reference character's root space: slot 0 fabric, slot 1 rubber.
KelsaPersonagem::ForroDoCapacete::Peca linerPiece(const MeshBuilder& mesh, std::string name, std::string target);
/// Fabric over the inside of the shell and rubber along its rim; a flip-up chin bar gets its own piece on its hinge.
/// The bytes of its file, on any thread.
std::vector<uint8_t> linerBytes(const ShellGrid& shell, bool chinBar);

} // namespace content::outfit
