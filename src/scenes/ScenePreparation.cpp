/*
 * Turns a built scene into a list of loading steps. The node tree is walked first to gather sprite
 * names, names already prepared are dropped, and what is left is cut into steps handed to the
 * scene, with the sounds as a last step. The tree is read at the moment of the call, so nodes and
 * sprites added later are not covered unless their names are passed in.
 */
#include "scenes/ScenePreparation.h"

#include <algorithm>
#include <memory>

#include "art/ArtCatalogue.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"

namespace game {

namespace {

// The pictures the images of `n` and everything under it show.
void CollectPictures(const engine::Node* n, std::set<std::string>& out) {
    if (auto* image = n->GetComponent<engine::Image>(); image && !image->sprite.empty())
        out.insert(image->sprite.name);
    for (int i = 0; i < n->childCount(); ++i) CollectPictures(n->GetChild(i), out);
}

}  // namespace

void ScenePreparation::Queue(engine::Scene& scene, std::set<std::string> extraPictures,
                             const std::vector<engine::AudioClipPtr>& clips) {
    CollectPictures(scene.root(), extraPictures);
    // What an earlier load made ready stays ready: a scene loaded again switches in without waiting.
    std::erase_if(extraPictures, [](const std::string& name) { return ArtCatalogue::IsPrepared(name); });
    // The steps run after this function has returned, so they share ownership of the list instead
    // of referring to the local set.
    auto names = std::make_shared<std::vector<std::string>>(extraPictures.begin(), extraPictures.end());
    // With 50 names this makes three steps, starting at 0, 24 and 48; the last one prepares 2.
    for (std::size_t from = 0; from < names->size(); from += kChunk) {
        scene.AddPreparation([names, from] {
            for (std::size_t i = from; i < std::min(names->size(), from + kChunk); ++i)
                ArtCatalogue::PreparePicture((*names)[i]);
        });
    }
    auto shared = std::make_shared<std::vector<engine::AudioClipPtr>>();
    for (const auto& clip : clips)
        if (!ArtCatalogue::IsPrepared(clip)) shared->push_back(clip);
    if (shared->empty()) return;
    // One step takes all the remaining clips.
    scene.AddPreparation([shared] {
        for (const auto& clip : *shared) ArtCatalogue::PrepareClip(clip);
    });
}

}  // namespace game
