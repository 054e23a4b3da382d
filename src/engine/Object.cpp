#include "engine/Object.h"

#include <vector>

namespace engine {
namespace {
// One bit per id ever given out: every frame walk asks about each component several times, and a
// bit test costs a fraction of a hash lookup. Ids are never reused, so a bit only ever goes 0-1-0.
struct Registry {
    ObjectId lastId = 0;
    std::vector<std::uint64_t> alive;
};
// Never freed: objects kept in static storage may be destroyed after any other static at exit.
Registry& registry() {
    static Registry* r = new Registry();
    return *r;
}
constexpr std::uint64_t Bit(ObjectId id) { return std::uint64_t{1} << (id & 63); }
}  // namespace

Object::Object() : id_(++registry().lastId) {
    auto& alive = registry().alive;
    const std::size_t word = id_ >> 6;
    if (word >= alive.size()) alive.resize(word + 1);
    alive[word] |= Bit(id_);
}

Object::~Object() { registry().alive[id_ >> 6] &= ~Bit(id_); }

bool Object::IsAlive(ObjectId id) {
    const auto& alive = registry().alive;
    const ObjectId word = id >> 6;  // compared before narrowing: size_t is 32 bits on wasm32
    return id != 0 && word < alive.size() && (alive[std::size_t(word)] & Bit(id)) != 0;
}

}  // namespace engine
