/*
 * Checks pictures and sounds, remembers which were made ready, and passes them to the callbacks
 * given to SetPreparers. Everything is kept in one shared Prepared record, which every method
 * except IsPictureName reads or changes. Without callbacks the name sets still fill, so IsPrepared
 * and the counts work in a run that draws and plays nothing.
 */
#include "art/ArtCatalogue.h"

#include <set>
#include <string>

#include "art/ItemArt.h"
#include "art/ShapeArt.h"
#include "platform/Log.h"

namespace game {
namespace {

struct Prepared {
    std::set<std::string, std::less<>> pictures;
    std::set<std::string, std::less<>> clips;
    ArtCatalogue::PicturePreparer picture;
    ArtCatalogue::ClipPreparer clip;
    ArtCatalogue::ClipHolder holds;
};

// Built on first use and never deleted, so it is still there while other statics are being
// destroyed.
Prepared& prepared() {
    static auto* p = new Prepared();
    return *p;
}

bool HasPrefix(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

bool ArtCatalogue::IsPictureName(std::string_view name) {
    if (HasPrefix(name, ItemArt::kSpritePrefix))
        return ItemArt::HasPicture(name.substr(ItemArt::kSpritePrefix.size()));
    if (HasPrefix(name, ShapeArt::kSpritePrefix))
        return ShapeArt::Has(name.substr(ShapeArt::kSpritePrefix.size()));
    // An icon needs only some text after the prefix: "icon:" fails, and "icon:x" passes without a
    // look at the files.
    const std::string_view icon = "icon:";
    return HasPrefix(name, icon) && name.size() > icon.size();
}

bool ArtCatalogue::PreparePicture(std::string_view name) {
    Prepared& p = prepared();
    if (p.pictures.count(name)) return true;
    if (!IsPictureName(name)) {
        platform::Log::Warning("ArtCatalogue: no picture for \"" + std::string(name) + "\"");
        return false;
    }
    // Remembered before the callback runs, so a callback that asks for the same name gets true at
    // once instead of calling itself again.
    p.pictures.emplace(name);
    if (p.picture) p.picture(name);
    return true;
}

bool ArtCatalogue::PrepareClip(const engine::AudioClipPtr& clip) {
    if (!clip || clip->name.empty() || clip->length <= 0) {
        platform::Log::Warning("ArtCatalogue: a sound without a name or a length");
        return false;
    }
    Prepared& p = prepared();
    const bool first = p.clips.insert(clip->name).second;
    // A known clip is made again only when the holder says its samples are gone.
    if (p.clip && (first || (p.holds && !p.holds(*clip)))) p.clip(*clip);
    return true;
}

void ArtCatalogue::SetPreparers(PicturePreparer picture, ClipPreparer clip) {
    // The clip holder is not reset here.
    ForgetPrepared();
    prepared().picture = std::move(picture);
    prepared().clip = std::move(clip);
}

bool ArtCatalogue::IsPrepared(std::string_view pictureName) {
    return prepared().pictures.count(pictureName) != 0;
}

bool ArtCatalogue::IsPrepared(const engine::AudioClipPtr& clip) {
    const Prepared& p = prepared();
    return clip && p.clips.count(clip->name) != 0 && (!p.holds || p.holds(*clip));
}

void ArtCatalogue::ForgetPrepared() {
    prepared().pictures.clear();
    prepared().clips.clear();
}

void ArtCatalogue::SetClipHolder(ClipHolder holds) { prepared().holds = std::move(holds); }

std::size_t ArtCatalogue::preparedPictures() { return prepared().pictures.size(); }
std::size_t ArtCatalogue::preparedClips() { return prepared().clips.size(); }

}  // namespace game
