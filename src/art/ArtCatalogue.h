#pragma once
#include <cstddef>
#include <functional>
#include <string_view>

#include "engine/Audio.h"
#include "engine/ui/Image.h"

namespace game {

// Makes pictures and sounds ready before a scene switches in; scene loading spreads these calls over
// frames. A headless run checks each name against the catalogue rules and remembers it; the window
// build rasterises and synthesizes here.
class ArtCatalogue {
public:
    // False (logged) for a name that follows none of the rules of Art.h, or an item id without a picture.
    static bool PreparePicture(std::string_view name);
    // False (logged) for a clip without a name or a length.
    static bool PrepareClip(const engine::AudioClipPtr& clip);
    static bool IsPictureName(std::string_view name);
    // Made ready earlier in this run: it stays ready, so a later load of a scene need not wait on it. A
    // clip stays ready while the sound device holds its samples (see SetClipHolder).
    static bool IsPrepared(std::string_view pictureName);
    static bool IsPrepared(const engine::AudioClipPtr& clip);
    // Nothing counts as ready any more (a new window, or a test that plays a first launch).
    static void ForgetPrepared();
    static std::size_t preparedPictures();
    static std::size_t preparedClips();
    // The window build makes the real things here: pictures read, clips synthesized and converted.
    // New preparers start with nothing ready.
    using PicturePreparer = std::function<void(std::string_view)>;
    using ClipPreparer = std::function<void(const engine::AudioClip&)>;
    static void SetPreparers(PicturePreparer picture, ClipPreparer clip);
    // Whether the sound device still holds a clip made ready: the window's lets go of a scene's sounds
    // after it, so a scene loaded again makes them again while it loads. Without one, made is kept.
    using ClipHolder = std::function<bool(const engine::AudioClip&)>;
    static void SetClipHolder(ClipHolder holds);
};

}  // namespace game
