#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {
struct PicturePart;
}

namespace game {

// What a figure's clip looks like. The animation runtime only keeps clip names ("walk_011",
// "idel_02", "angry_04", "cutting with knif", "fry_fry_fry2"...), so the motion is read from the
// words in the name.
enum class FigureMotion { Idle, Walk, Sad, Angry, Happy, Attention, Cutting, Frying };

enum class FigureHat { None, Hair, LongHair, Cap, ChefHat };

// The parts of a figure that do not move: colours of clothes and hair, what it wears on its head.
struct FigureLook {
    engine::Color shirt{0.3f, 0.55f, 0.85f, 1};
    engine::Color trousers{0.25f, 0.25f, 0.35f, 1};
    engine::Color hair{0.35f, 0.22f, 0.12f, 1};
    engine::Color hands{1.0f, 0.80f, 0.35f, 1};  // the emoji faces are yellow; hands match them
    FigureHat hat = FigureHat::Hair;
    bool apron = false;
    bool bowtie = false;
    std::string_view calmFace = "slightly-smiling-face";  // idle and walking
};

// One moment of a clip, in fractions of the figure's box (width w, height h; x right, y up).
// The figure faces left (-x) unless its node is mirrored.
struct FigurePose {
    FigureMotion motion = FigureMotion::Idle;
    float lift = 0;      // the whole figure raised, in fractions of h (a jump, a walking bob)
    float shift = 0;     // the whole figure moved sideways, in fractions of w (an angry shake)
    float lean = 0;      // degrees, positive leans forward
    float squash = 1;    // vertical scale of the body (breathing, a sad droop)
    float legSwing = 0;  // degrees of the front leg; the back leg swings the other way
    float armFront = 0;  // degrees from hanging down, positive raises the arm forward
    float armBack = 0;
    float headTilt = 0;       // degrees
    float headDrop = 0;       // fractions of h the head sinks (a droop)
    bool carryFront = false;  // holding something up in that hand
    bool carryBack = false;
    std::string_view face = "slightly-smiling-face";  // the emoji face shown as the head
};

class FigureArt {
public:
    static FigureMotion MotionOf(std::string_view clip);
    // The pose `elapsed` seconds of clip time after the clip started (already multiplied by its speed).
    static FigurePose Pose(std::string_view clip, bool loop, double elapsed, const FigureLook& look);
    // The look of a skin: "waiter", "chef", "helper", "customer<n>", "passerby<n>"; any other name is
    // turned into a customer look by its letters, so every figure gets a steady look of its own. The
    // picture a scene gave the figure's node ("icon:woman", "icon:older-man", "icon:cook") may tell
    // the hair and the role.
    static FigureLook Look(std::string_view skin, std::string_view picture = {});
    // The pieces the figure is drawn from, in its box (origin at the centre, feet on the bottom edge).
    static void Parts(const FigureLook& look, const FigurePose& pose, engine::Vec2 box,
                      std::vector<engine::PicturePart>& parts);
    // Seconds a clip played once lasts before the figure settles (a jump, a wave).
    static constexpr double kOnceLength = 1.2;
    // Size of a figure whose node has no size of its own.
    static constexpr engine::Vec2 kDefaultSize{150, 280};

private:
    static FigureLook LookOfSkin(std::string_view skin);
};

}  // namespace game
