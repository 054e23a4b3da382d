/*
 * Writes node trees as JSON by appending to one string, and finds nodes by slash-separated path.
 * The scene-level functions look at the active and the persistent scene, so one still loading does
 * not appear. Several keys are written only when they apply, so a reader must take a missing
 * "shown" as true and a missing "alpha" on an image as 1.
 */
#include "engine/SceneDump.h"

#include <charconv>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/FloatChars.h"
#include "platform/Json.h"

namespace engine {
namespace {

void AppendNumber(std::string& out, float v) {
    char buf[32];
    auto r = platform::FloatToChars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// Writes one object, calling itself for the children. An enabled image adds just its sprite name;
// a disabled one with sprite coin adds "sprite":"coin","shown":false.
void AppendNode(std::string& out, const Node* n, bool recursive) {
    out += "{\"name\":";
    platform::Json::AppendQuoted(out, n->name());
    out += ",\"active\":";
    out += n->activeSelf() ? "true" : "false";
    Vec3 p = n->position();
    out += ",\"x\":";
    AppendNumber(out, p.x);
    out += ",\"y\":";
    AppendNumber(out, p.y);
    if (auto* t = n->GetComponent<Text>()) {
        out += ",\"text\":";
        platform::Json::AppendQuoted(out, t->text);
    }
    if (auto* img = n->GetComponent<Image>()) {
        out += ",\"sprite\":";
        platform::Json::AppendQuoted(out, img->sprite.name);
        if (!img->enabled()) out += ",\"shown\":false";
        if (img->type == Image::Type::Filled) {
            out += ",\"fill\":";
            AppendNumber(out, img->fillAmount);
        }
        if (img->color.a != 1.0f) {
            out += ",\"alpha\":";
            AppendNumber(out, img->color.a);
        }
    }
    if (auto* b = n->GetComponent<Button>()) {
        out += ",\"interactable\":";
        out += b->interactable ? "true" : "false";
    }
    // Without recursion the key is left out even when children exist, so such a node reads like a
    // leaf.
    if (recursive && n->childCount() > 0) {
        out += ",\"children\":[";
        for (int i = 0; i < n->childCount(); ++i) {
            if (i) out += ',';
            AppendNode(out, n->GetChild(i), true);
        }
        out += ']';
    }
    out += '}';
}

}  // namespace

std::string DumpNodeJson(const Node* node, bool recursive) {
    std::string out;
    if (!node) return "null";
    AppendNode(out, node, recursive);
    return out;
}

std::string DumpScenesJson() {
    std::string out = "{\"active\":";
    Scene* a = SceneManager::GetActiveScene();
    out += a ? DumpNodeJson(a->root(), true) : "null";
    out += ",\"persistent\":";
    // This call creates the persistent scene if there is none yet.
    Scene* p = SceneManager::PersistentScene();
    out += p ? DumpNodeJson(p->root(), true) : "null";
    out += '}';
    return out;
}

Node* FindNodeByPath(const std::string& path) {
    // "A/B/C" splits into head A and rest B/C. With no slash, or just a trailing one, rest is
    // empty and the root itself is the result.
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    // When the active root matches but the rest is not found under it, the persistent scene is
    // still tried.
    for (Scene* s : {SceneManager::GetActiveScene(), SceneManager::PersistentScene()}) {
        if (!s || !s->root() || s->root()->name() != head) continue;
        if (rest.empty()) return s->root();
        if (Node* n = s->root()->Find(rest)) return n;
    }
    return nullptr;
}

}  // namespace engine
