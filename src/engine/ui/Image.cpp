#include "engine/ui/Image.h"

#include "engine/Node.h"

namespace engine {

void Image::SetNativeSize() {
    // Without a picture there is no native size; the node keeps the size it has.
    if (sprite.empty() || !node()) return;
    node()->size = sprite.nativeSize;
}

}  // namespace engine
