/*
 * Walks drawn nodes back to front, depth first. Every Visit and Collect overload ends in
 * VisitSubtree, so they share one order; Collect merely gathers what Visit reports. A node that is
 * not drawn ends the walk of its branch.
 */
#include "engine/DrawOrder.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {

namespace {

bool Drawn(const Node* n) { return n && !n->isDestroyed() && n->activeInHierarchy(); }

void VisitSubtree(Node* n, const std::function<void(Node*)>& visit) {
    if (!Drawn(n)) return;
    visit(n);
    // Sorting a list of plain pointers leaves the node's own sibling order untouched. Sorting
    // orders 1, 0, 1 visit the second child, then the first, then the third. The visitor must not
    // free these children during the walk.
    std::vector<Node*> children;
    children.reserve(n->children().size());
    for (auto& c : n->children()) children.push_back(c.get());
    // Children are held in sibling order, so a stable sort by sortingOrder keeps it as the tie-break.
    std::stable_sort(children.begin(), children.end(),
                     [](const Node* a, const Node* b) { return a->sortingOrder < b->sortingOrder; });
    for (Node* c : children) VisitSubtree(c, visit);
}

}  // namespace

std::vector<Scene*> DrawOrder::Scenes() {
    std::vector<Scene*> scenes;
    Scene* active = SceneManager::GetActiveScene();
    Scene* persistent = SceneManager::PersistentScene();
    if (active) scenes.push_back(active);
    // A scene that is both active and persistent is listed once, or its nodes would be visited
    // twice.
    if (persistent && persistent != active) scenes.push_back(persistent);
    return scenes;
}

void DrawOrder::Visit(const std::vector<Scene*>& scenes, const std::function<void(Node*)>& visit) {
    for (Scene* s : scenes)
        if (s) VisitSubtree(s->root(), visit);
}

void DrawOrder::Visit(Node* root, const std::function<void(Node*)>& visit) { VisitSubtree(root, visit); }

std::vector<Node*> DrawOrder::Collect() { return Collect(Scenes()); }

std::vector<Node*> DrawOrder::Collect(const std::vector<Scene*>& scenes) {
    std::vector<Node*> out;
    Visit(scenes, [&out](Node* n) { out.push_back(n); });
    return out;
}

}  // namespace engine
