#pragma once
#include <functional>
#include <vector>

namespace engine {

class Node;
class Scene;

// The one order in which nodes are drawn and hit-tested: the active scene first, the persistent
// scene on top; a node before its children, the children stably sorted by (sortingOrder, sibling
// index). Only nodes active in the hierarchy take part; a switched-off node hides its subtree.
class DrawOrder {
public:
    // The scenes in drawing order: the active scene, then the persistent one (either may be absent).
    static std::vector<Scene*> Scenes();
    static void Visit(const std::vector<Scene*>& scenes, const std::function<void(Node*)>& visit);
    static void Visit(Node* root, const std::function<void(Node*)>& visit);
    // Every drawn node of the loaded scenes, back to front.
    static std::vector<Node*> Collect();
    static std::vector<Node*> Collect(const std::vector<Scene*>& scenes);
};

}  // namespace engine
