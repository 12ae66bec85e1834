/*
 * Gives each distinct name a number, so that ids compare as integers. The one table is made at its
 * first use, so constants set up before main() can already fill it, and a mutex guards it.
 */
#include "engine/render/PropertyId.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace engine {
namespace {

/// Never reset: ids live in constants for the whole run.
struct NameTable {
    std::mutex mutex;
    // A deque does not move its strings when it grows at the end; the map's keys and the
    // references from name() point into them. The empty name takes index 0, which a default id
    // holds.
    std::deque<std::string> names{""};
    std::unordered_map<std::string_view, int> indices{{"", 0}};
};

NameTable& nameTable() {
    static NameTable table;
    return table;
}

} // namespace

PropertyId::PropertyId(std::string_view name) {
    NameTable& table = nameTable();
    std::lock_guard lock(table.mutex);
    if (auto known = table.indices.find(name); known != table.indices.end()) {
        m_index = known->second;
        return;
    }
    m_index = static_cast<int>(table.names.size());
    table.indices.emplace(table.names.emplace_back(name), m_index);
}

const std::string& PropertyId::name() const {
    NameTable& table = nameTable();
    std::lock_guard lock(table.mutex);
    return table.names[m_index];
}

} // namespace engine
