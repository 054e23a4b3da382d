#pragma once
#include <string>

namespace engine {

class Node;

// JSON views of the scene tree for the runner and bug reports: names, active flags, positions,
// texts, pictures and fill amounts, buttons' interactable flags.
std::string DumpNodeJson(const Node* node, bool recursive);
// The active scene and the persistent scene.
std::string DumpScenesJson();
// "Restourent1/Canvas/HUD/coinsText": the first name is a scene's root (active or persistent).
Node* FindNodeByPath(const std::string& path);

}  // namespace engine
