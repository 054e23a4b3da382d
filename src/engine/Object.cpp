#include "engine/Object.h"

#include <unordered_set>

namespace engine {
namespace {
struct Registry {
    ObjectId lastId = 0;
    std::unordered_set<ObjectId> alive;
};
// Never freed: objects kept in static storage may be destroyed after any other static at exit.
Registry& registry() {
    static Registry* r = new Registry();
    return *r;
}
}  // namespace

Object::Object() : id_(++registry().lastId) { registry().alive.insert(id_); }

Object::~Object() { registry().alive.erase(id_); }

bool Object::IsAlive(ObjectId id) { return id != 0 && registry().alive.count(id) != 0; }

}  // namespace engine
