/*
 * Files each component under its class and works out which classes are of a queried type. A class
 * is introduced when its first instance is added. A query gets its index on first use, from either
 * typesOf() or learn(), and that index picks both its place in a class's offsets and its entry in
 * g_matching. What one instance reveals serves its whole class from then on.
 */
#include "engine/scene/detail/TypeRegistry.h"

#include <cstdlib>
#include <cxxabi.h>
#include <deque>

namespace engine {
namespace {

// What is known about a class stays true, so none of this is reset.
std::vector<ComponentType*> g_types;
// A deque, since each ComponentType keeps a pointer to its element and emplace_back must not move
// the earlier ones.
std::deque<ComponentType::Registry> g_registries;
int g_queryCount = 0;

/// What a query has learnt of the classes: which are of its type, and those it could not tell yet, since no
/// instance of them was alive to be asked.
struct Matching {
    size_t checked = 0;
    std::vector<ComponentType*> types;
    std::vector<ComponentType*> undecided;
};
std::vector<Matching> g_matching;

// Drops the scope but not the template arguments: the backward search starts at the first '<', so
// a::Box<b::C> gives Box<b::C>. If demangling fails, the mangled name is used.
std::string unqualifiedName(const std::type_info& info) {
    char* demangled = abi::__cxa_demangle(info.name(), nullptr, nullptr, nullptr);
    const std::string name = demangled ? demangled : info.name();
    std::free(demangled);
    const size_t scope = name.rfind("::", name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

void introduce(ComponentType& type) {
    type.registry = &g_registries.emplace_back();
    type.registry->name = unqualifiedName(*type.info);
    for (size_t hook = 0; hook < type.hooks.size(); ++hook)
        if (type.hooks[hook]) type.registry->hookBits |= hookBit(Hook(hook));
    g_types.push_back(&type);
}

} // namespace

void TypeRegistry::add(Component& component) {
    if (!component.m_type->registry) introduce(*component.m_type);
    auto& instances = component.m_type->registry->instances;
    component.m_life.instanceIndex = int(instances.size());
    instances.push_back(&component);
}

// Fills the gap with the last instance, so order is not kept: removing A from [A, B, C] leaves [C,
// B], and C's index becomes 0.
void TypeRegistry::remove(Component& component) {
    auto& instances = component.m_type->registry->instances;
    const int index = component.m_life.instanceIndex;
    instances[index] = instances.back();
    instances[index]->m_life.instanceIndex = index;
    instances.pop_back();
}

const std::vector<ComponentType*>& TypeRegistry::types() {
    return g_types;
}

const std::vector<ComponentType*>& TypeRegistry::typesOf(TypeQuery& query) {
    if (query.index < 0) query.index = g_queryCount++;
    // Grows to the count of all queries, since learn() may have numbered some that never came
    // here.
    if (int(g_matching.size()) <= query.index) g_matching.resize(g_queryCount);
    Matching& matching = g_matching[size_t(query.index)];
    // Decides a class by its first instance; one with none waits for its next.
    const auto decide = [&](ComponentType* type) {
        const std::vector<Component*>& instances = type->registry->instances;
        if (instances.empty()) return false;
        if (cast(*instances.front(), query)) matching.types.push_back(type);
        return true;
    };
    std::erase_if(matching.undecided, decide);
    for (; matching.checked < g_types.size(); ++matching.checked)
        if (!decide(g_types[matching.checked])) matching.undecided.push_back(g_types[matching.checked]);
    return matching.types;
}

void* TypeRegistry::learn(Component& component, TypeQuery& query) {
    if (query.index < 0) query.index = g_queryCount++;
    std::vector<int>& offsets = component.m_type->registry->offsets;
    if (int(offsets.size()) <= query.index) offsets.resize(g_queryCount, kUnknownOffset);

    int& offset = offsets[query.index];
    char* const start = reinterpret_cast<char*>(&component);
    // The offset is the same in every instance of one class, so a single cast settles it for all.
    if (offset == kUnknownOffset) {
        char* const found = static_cast<char*>(query.cast(&component));
        offset = found ? int(found - start) : kNotThatType;
    }
    return offset == kNotThatType ? nullptr : start + offset;
}

} // namespace engine
