/*
 * Holds the town's fixed road map: each road's name, kind, cross-section and corner points in
 * plan, as x and z in metres. drawRoads builds the list through small helpers that look up the
 * profile for a kind, round the corners and adjust single streets. Junctions aren't listed;
 * layOutRoads finds them from where the lines cross or end, so a road's end has to lie on the road
 * it joins. Av. Beira-Mar, for one, ends at the very point where Rodovia Litorânea and Av. Brasil
 * begin.
 */
#include "content/town/plan/Roads.h"

namespace content::town {
namespace {

// Values follow the order of RoadProfile's fields: lanes each way, first lane offset, half-width,
// pavement width and speed. A highway's lanes are centred 1.7 and 1.7 + 3.4 = 5.1 m out, with the
// kerb at 10.7 m.
RoadProfile profileOf(RoadKind kind) {
    switch (kind) {
    case RoadKind::Highway: return {2, 1.7f, 10.7f, 4.5f, 80};
    case RoadKind::Avenue: return {2, 1.7f, 8.2f, 3.4f, 60};
    case RoadKind::Street: return {1, 1.8f, 4.2f, 3, 40};
    case RoadKind::Alley: return {1, 1.6f, 3.4f, 1.3f, 30};
    case RoadKind::Country: return {1, 1.8f, 4, 0, 55};
    // Leaves the switch for the return below it, which also ends the function for a value outside
    // the enum.
    case RoadKind::Dirt: break;
    }
    return {1, 1.4f, 3.2f, 0, 30};
}

// The radius is an upper aim, as Polyline::rounded takes less where legs are short. Each road gets
// its own copy of the profile, so changing one street leaves others of its kind alone.
Road road(std::string_view name, RoadKind kind, std::initializer_list<Vec2> corners, float bendRadius = 45) {
    return {name, kind, profileOf(kind), Polyline::rounded({corners.begin(), corners.size()}, bendRadius)};
}

// Sets the half-width outright and leaves lanes and pavement as they are. Apply it before
// roomForTheTowTruck, which adds to the half-width; the other way round, that addition would be
// lost.
Road widened(Road street, float halfWidth) {
    street.profile.halfWidth = halfWidth;
    return street;
}

/// At a road-block place on a street the tow truck passes 5.5 m from the kerb lane, so the street is `extra` metres
/// wider on its far side: the kerb lane and its kerb stay, and the centre line, drawn that much further out, leaves
/// the lanes wider.
Road roomForTheTowTruck(Road street, float extra) {
    // Both grow by the same amount, so the lane keeps its distance from the kerb. Rua do Estádio
    // goes from 4.7 to 5 m and its lane from 1.8 to 2.1 m, which leaves 2.9 m between them before
    // and after.
    street.profile.halfWidth += extra;
    street.profile.firstLaneOffset += extra;
    return street;
}

} // namespace

// The highways, Rua do Estádio, Rua Leste and Avenida Leste pass through the police's road-block places, and must
// stay straight around them.
std::vector<Road> drawRoads() {
    using enum RoadKind;
    // clang-format off
    return {
        road("Av. Beira-Mar", Highway, {{-20, -62}, {-228, -62}, {-228, 45}, {-184.42f, 105}, {-183.43f, 390}}, 46),
        road("Rodovia Litorânea", Highway, {{-183.43f, 390}, {-183.28f, 432}, {-140.06f, 490.15f},
                                            {-201.14f, 763.41f}, {-259.9f, 889.2f}, {-330, 918.66f}}, 66),
        road("Rodovia Estadual", Highway, {{-330, 918.66f}, {-640, 1048.97f}, {-640, 1200}, {291.1f, 1200},
                                           {291.1f, 1040}}, 72),
        road("Avenida Leste", Avenue, {{291.1f, 1040}, {291.1f, 390}}),
        road("Av. Brasil", Avenue, {{-183.43f, 390}, {430, 390}}),
        road("Av. Central", Avenue, {{-183.95f, 240}, {255, 240}}),
        road("Av. Rio Branco", Avenue, {{-20, -62}, {-20, 730}}),

        roomForTheTowTruck(widened(road("Rua do Estádio", Street, {{-228, 4.39f}, {255, 4.39f}}), 4.7f), 0.3f),
        roomForTheTowTruck(road("Rua Leste", Street, {{-20, -62}, {253.8f, -62}, {255.11f, 315}}, 30), 0.5f),
        road("Rua Dois de Julho", Street, {{-20, 90}, {254.8f, 90}}),
        road("Rua do Comércio", Street, {{-184.2f, 170}, {255.1f, 170}}),
        road("Rua da Paz", Street, {{-105, 315}, {430, 315}}),
        road("Rua das Flores", Street, {{-78, 474}, {430, 474}}),
        road("Rua Santa Luzia", Street, {{-155.7f, 560}, {430, 560}}),
        road("Rua dos Ipês", Street, {{-100, 650}, {75, 650}, {110, 640}, {170, 640}, {200, 650}, {430, 650}}),
        road("Rua Nova Esperança", Street, {{-193.7f, 730}, {291.1f, 730}}),
        road("Rua do Campo", Street, {{60, 830}, {291.1f, 830}}),
        road("Rua da Praia", Street, {{-105, 170}, {-105, 418}, {-78, 448}, {-78, 585}, {-100, 622},
                                      {-100, 730}}, 30),
        road("Rua da Matriz", Street, {{60, -62}, {60, 830}}),
        road("Rua Sete de Setembro", Street, {{140, 4.39f}, {140, 730}}),
        road("Rua das Mangueiras", Street, {{215, 390}, {215, 830}}),
        road("Rua do Porto Seco", Street, {{255, 240}, {430, 240}, {430, 650}}, 35),
        road("Rua das Oficinas", Street, {{345, 240}, {345, 390}}),

        road("Estrada do Mirante", Country, {{430, 315}, {545, 325}, {602, 420}, {574, 490}, {574, 606}, {685, 606},
                                             {700, 712}, {545, 712}, {538, 900}, {500, 975}, {500, 1040}}, 26),
        road("Estrada da Fazenda", Country, {{-130, 1200}, {-130, 1060}, {-20, 975}, {60, 920}, {60, 830}}, 60),

        road("Rua do Morro", Alley, {{291.1f, 1040}, {640, 1040}, {700, 1110}, {645, 1190}, {450, 1190},
                                     {392, 1125}, {390, 1040}}, 25),
        road("Ladeira do Cruzeiro", Alley, {{500, 1040}, {500, 1190}}),
        road("Travessa São Jorge", Alley, {{585, 1040}, {585, 1075}, {596, 1125}, {578, 1160}, {578, 1190}}, 25),
        road("Beco do Sol", Alley, {{391, 1088}, {425, 1088}, {460, 1076}, {500, 1076}}, 25),

        road("Estrada Velha", Dirt, {{430, 650}, {430, 720}, {417, 800}, {425, 880}, {390, 960}, {390, 1040}}),
        road("Caminho da Mata", Dirt, {{-330, 918.66f}, {-300, 995}, {-250, 1075}, {-190, 1110}, {-130, 1110}}),
    };
    // clang-format on
}

} // namespace content::town
