/*
 * Turns a clip name, a skin name and a clip time into a list of picture pieces that together show
 * one standing person. The clip name is reduced to a motion, that motion's function fills a pose
 * with angles and offsets for the given time, and the skin supplies colours, headwear and a calm
 * face. Parts then places the pieces, bending them by the pose. The look has to be made before the
 * pose, because an idle or walking pose takes its face from the look. No state is kept between
 * calls, so equal inputs give equal pieces.
 */
#include "art/FigureArt.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/Artwork.h"

namespace game {
namespace {

constexpr double kPi = 3.14159265358979323846;

bool Contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values other than EOF, and plain char may be signed,
    // hence the cast before the call.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Positive degrees turn counter-clockwise with y up. For example (0, -1) turned by 90 gives (1,
// 0), so a hanging limb swings toward +x, while an upright body turned by a positive lean tips
// toward -x, the way the figure faces.
engine::Vec2 Rotate(engine::Vec2 v, float degrees) {
    const float r = degrees * static_cast<float>(kPi) / 180;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A sine between -1 and 1 that is 0 at t = 0 and repeats after `period` seconds. The phase is
// worked out in double, so a clip that has run for a long time still moves smoothly.
float Wave(double t, double period) { return static_cast<float>(std::sin(2 * kPi * t / period)); }

// A clip played once moves for kOnceLength seconds, then holds still.
bool Settled(bool loop, double elapsed) { return !loop && elapsed >= FigureArt::kOnceLength; }

void Walk(FigurePose& p, double t) {
    const float s = Wave(t, 0.6);
    p.legSwing = 28 * s;
    p.armFront = -24 * s;
    p.armBack = 24 * s;
    // The absolute value folds the 1.2 s wave into one bump per 0.6 s, the length of a leg cycle,
    // and keeps the lift from going below the ground.
    p.lift = 0.025f * std::fabs(Wave(t, 1.2));
    p.lean = 4;
}

void Idle(FigurePose& p, double t) {
    p.squash = 1 + 0.015f * Wave(t, 2.4);
    p.armFront = 3 * Wave(t, 2.4);
    p.armBack = -3 * Wave(t, 2.4);
}

void Sad(FigurePose& p, double t) {
    p.squash = 0.95f + 0.01f * Wave(t, 3.2);
    p.lean = 8;
    p.headTilt = 10;
    p.headDrop = 0.03f;
    p.armFront = -4;
    p.armBack = -4;
}

// The shake has half the period of the arms, so the body jerks twice for one arm cycle. The arms
// move in opposition around 35 degrees: when one is at 45 the other is at 25.
void Angry(FigurePose& p, double t) {
    p.shift = 0.04f * Wave(t, 0.14);
    p.armFront = 35 + 10 * Wave(t, 0.28);
    p.armBack = 35 - 10 * Wave(t, 0.28);
    p.headTilt = 4 * Wave(t, 0.14);
}

// Time is cut into hops of 0.6 s. kOnceLength is two whole hops, so a clip played once is back on
// the ground when Idle takes over; changing either number alone could cut a jump off in mid-air.
void Happy(FigurePose& p, double t, bool loop) {
    const double hop = 0.6;
    if (Settled(loop, t)) return Idle(p, t);
    const float phase = static_cast<float>(std::fmod(t, hop) / hop);
    p.lift = 0.16f * std::sin(static_cast<float>(kPi) * phase);
    // Pressed down during the first and last tenth of a hop, around take-off and landing, and
    // slightly stretched in between.
    p.squash = phase < 0.1f || phase > 0.9f ? 0.94f : 1.03f;
    p.armFront = 150;
    p.armBack = 150;
}

// The arm swings between 140 and 180 degrees. A wave lasts 0.4 s, so a clip played once makes
// three of them before it settles into Idle.
void Attention(FigurePose& p, double t, bool loop) {
    if (Settled(loop, t)) return Idle(p, t);
    p.armFront = 160 + 20 * Wave(t, 0.4);
    p.headTilt = -6;
}

void Cutting(FigurePose& p, double t) {
    p.armFront = 70 + 25 * Wave(t, 0.3);
    p.armBack = 55;
    p.lean = 6;
    p.lift = 0.006f * std::fabs(Wave(t, 0.3));
}

// `second` swaps which arm is held higher: at t = 0 the front and back arms are at 75 and 50
// degrees, or at 50 and 75 when it is set.
void Frying(FigurePose& p, double t, bool second) {
    p.armFront = (second ? 50 : 75) + 12 * Wave(t, 0.8);
    p.armBack = (second ? 75 : 50) - 12 * Wave(t, 0.8);
    p.shift = 0.01f * Wave(t, 0.8);
    p.lean = 5;
}

// A mood or a job has a fixed face; Idle and Walk reach the default and show the look's own. The
// result is a view, so the text behind calmFace has to outlive the pose.
std::string_view FaceOf(FigureMotion m, const FigureLook& look) {
    switch (m) {
        case FigureMotion::Sad:
            return "worried-face";
        case FigureMotion::Angry:
            return "angry-face";
        case FigureMotion::Happy:
            return "beaming-face-with-smiling-eyes";
        case FigureMotion::Attention:
            return "grinning-face";
        case FigureMotion::Cutting:
            return "face-savoring-food";
        case FigureMotion::Frying:
            return "smiling-face-with-smiling-eyes";
        default:
            return look.calmFace;
    }
}

// FNV-1a over the bytes of the name. Unsigned overflow wraps by the language's rules, and the
// result depends on nothing but the text, so a skin name keeps its look from run to run, which
// std::hash does not promise.
unsigned Hash(std::string_view s) {
    unsigned h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// Reads the digits at the end of a name: "customer12" gives 12, and a name that ends in no digit
// gives the fallback.
int TrailingNumber(std::string_view s, int fallback) {
    std::size_t i = s.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1]))) --i;
    // More than six digits also count as no number, which keeps std::stoi within int so that it
    // cannot throw.
    if (i == s.size() || s.size() - i > 6) return fallback;
    return std::stoi(std::string(s.substr(i)));
}

// Picks from each table with a different stride, so that neighbouring numbers differ in more than
// the shirt. For n = 5 the indices are shirt 5, hair (2 + 5) % 5 = 2, trousers 1, face (1 + 5) % 4
// = 2 and hat 16 % 4 = 0. Changing a table's size or order changes the looks of existing
// customers.
FigureLook CustomerLook(int n) {
    static constexpr std::array<engine::Color, 8> kShirts{{{0.86f, 0.33f, 0.38f, 1},
                                                           {0.30f, 0.62f, 0.86f, 1},
                                                           {0.40f, 0.70f, 0.40f, 1},
                                                           {0.62f, 0.42f, 0.78f, 1},
                                                           {0.96f, 0.66f, 0.26f, 1},
                                                           {0.28f, 0.70f, 0.68f, 1},
                                                           {0.92f, 0.50f, 0.66f, 1},
                                                           {0.52f, 0.48f, 0.44f, 1}}};
    static constexpr std::array<engine::Color, 5> kHair{{{0.22f, 0.14f, 0.08f, 1},
                                                         {0.55f, 0.32f, 0.14f, 1},
                                                         {0.95f, 0.80f, 0.40f, 1},
                                                         {0.12f, 0.10f, 0.10f, 1},
                                                         {0.80f, 0.36f, 0.18f, 1}}};
    static constexpr std::array<engine::Color, 4> kTrousers{{{0.22f, 0.26f, 0.40f, 1},
                                                             {0.35f, 0.30f, 0.26f, 1},
                                                             {0.20f, 0.20f, 0.22f, 1},
                                                             {0.40f, 0.46f, 0.62f, 1}}};
    static constexpr std::array<std::string_view, 4> kFaces{
        {"slightly-smiling-face", "smiling-face-with-smiling-eyes", "relieved-face", "neutral-face"}};
    // Hair stands here twice, so half of the numbers get short hair.
    static constexpr std::array<FigureHat, 4> kHats{
        {FigureHat::Hair, FigureHat::LongHair, FigureHat::Cap, FigureHat::Hair}};
    const unsigned u = static_cast<unsigned>(n < 0 ? -n : n);
    FigureLook look;
    look.shirt = kShirts[u % kShirts.size()];
    look.hair = kHair[(u / 2 + u) % kHair.size()];
    look.trousers = kTrousers[(u / 3) % kTrousers.size()];
    look.calmFace = kFaces[(u / 4 + u) % kFaces.size()];
    look.hat = kHats[(u * 3 + 1) % kHats.size()];
    return look;
}

}  // namespace

// The first matching word wins, so the order of the tests matters for names that hold several:
// "walk_angry" is a walk. Case is ignored.
FigureMotion FigureArt::MotionOf(std::string_view clip) {
    const std::string c = Lower(clip);
    if (Contains(c, "walk")) return FigureMotion::Walk;
    if (Contains(c, "angry") || Contains(c, "angery")) return FigureMotion::Angry;
    if (Contains(c, "sad")) return FigureMotion::Sad;
    if (Contains(c, "happy") || Contains(c, "jump")) return FigureMotion::Happy;
    if (Contains(c, "attention") || Contains(c, "wave")) return FigureMotion::Attention;
    if (Contains(c, "cut") || Contains(c, "knif")) return FigureMotion::Cutting;
    if (Contains(c, "fry")) return FigureMotion::Frying;
    return FigureMotion::Idle;  // "idel", "idle", "stand" and anything unknown
}

// The motion's function runs first, then the face is chosen, and the carrying hands come last
// because they replace arm angles that the motion has set.
FigurePose FigureArt::Pose(std::string_view clip, bool loop, double elapsed, const FigureLook& look) {
    FigurePose p;
    p.motion = MotionOf(clip);
    // A negative time is held at the start of the clip.
    const double t = elapsed < 0 ? 0 : elapsed;
    switch (p.motion) {
        case FigureMotion::Walk:
            Walk(p, t);
            break;
        case FigureMotion::Idle:
            Idle(p, t);
            break;
        case FigureMotion::Sad:
            Sad(p, t);
            break;
        case FigureMotion::Angry:
            Angry(p, t);
            break;
        case FigureMotion::Happy:
            Happy(p, t, loop);
            break;
        case FigureMotion::Attention:
            Attention(p, t, loop);
            break;
        case FigureMotion::Cutting:
            Cutting(p, t);
            break;
        case FigureMotion::Frying:
            Frying(p, t, Contains(clip, "fry2"));
            break;
    }
    p.face = FaceOf(p.motion, look);
    // The waiter's clips say which hands hold something: "..._RR" the right, "..._LL" the left,
    // "two_hand" both. Its right hand is the front one as it walks to the left.
    const std::string c = Lower(clip);
    const bool two = Contains(c, "two_hand");
    p.carryFront = two || Contains(c, "_rr");
    p.carryBack = two || Contains(c, "_ll");
    // An arm that carries something stops swinging and stays just above horizontal. With "walk_RR"
    // the front arm is fixed at 95 degrees while the back arm keeps the swing from Walk.
    if (p.carryFront) p.armFront = 95;
    if (p.carryBack) p.armBack = 95;
    return p;
}

FigureLook FigureArt::Look(std::string_view skin, std::string_view picture) {
    FigureLook look = LookOfSkin(skin);
    // The person the scene chose for the figure gives the hair.
    const std::string p = Lower(picture);
    if (Contains(p, "older")) look.hair = {0.86f, 0.86f, 0.88f, 1};
    // "woman" contains "man", so this test has to come first. A picture with none of these words,
    // such as "icon:cook", leaves the hat that the skin chose.
    if (Contains(p, "woman") || Contains(p, "girl"))
        look.hat = FigureHat::LongHair;
    else if (Contains(p, "man") || Contains(p, "boy"))
        look.hat = FigureHat::Hair;
    return look;
}

// Staff skins are matched by their whole name, customers and passers-by by prefix and number, and
// the remaining names by hash. Case is ignored.
FigureLook FigureArt::LookOfSkin(std::string_view skin) {
    const std::string s = Lower(skin);
    FigureLook look;
    if (s == "waiter") {
        look.shirt = {0.96f, 0.96f, 0.96f, 1};
        look.trousers = {0.16f, 0.16f, 0.20f, 1};
        look.hair = {0.20f, 0.12f, 0.08f, 1};
        look.bowtie = true;
        look.calmFace = "smiling-face-with-smiling-eyes";
        return look;
    }
    if (s == "chef" || s == "helper") {
        look.shirt = {0.98f, 0.98f, 1.0f, 1};
        look.trousers =
            s == "chef" ? engine::Color{0.22f, 0.22f, 0.26f, 1} : engine::Color{0.36f, 0.30f, 0.50f, 1};
        look.hat = s == "chef" ? FigureHat::ChefHat : FigureHat::Cap;
        look.hair = s == "chef" ? engine::Color{1, 1, 1, 1} : engine::Color{0.90f, 0.40f, 0.30f, 1};
        look.apron = true;
        look.calmFace = s == "chef" ? "grinning-face" : "slightly-smiling-face";
        return look;
    }
    if (s.rfind("customer", 0) == 0) return CustomerLook(TrailingNumber(s, 0));
    // The shift keeps a passer-by from looking like the customer of the same number: "passerby3"
    // is dressed as "customer8".
    if (s.rfind("passerby", 0) == 0) return CustomerLook(TrailingNumber(s, 0) + 5);
    // The remainder is taken while the hash is still unsigned, so the number passed on lies
    // between 0 and 63.
    return CustomerLook(static_cast<int>(Hash(s) % 64));
}

// Appends to `parts` without clearing it, in the order shadow, legs, arms, hands, torso, clothes,
// head and headwear. Measures are fractions of w and h, with the origin at the centre of the box.
void FigureArt::Parts(const FigureLook& look, const FigurePose& pose, engine::Vec2 box,
                      std::vector<engine::PicturePart>& parts) {
    using engine::Color;
    using engine::Vec2;
    // A figure keeps its build inside any box: as tall as the box, no wider than its build allows,
    // standing on the box's bottom edge.
    const float build = kDefaultSize.x / kDefaultSize.y;
    const float h = box.y;
    // A box of 300 by 280 gives a figure 150 wide, while one of 100 by 280 gives a figure 100 wide
    // at full height.
    const float w = std::min(box.x, h * build);
    const float feet = -h / 2, hip = -h * 0.17f, shoulder = h * 0.16f;
    const Vec2 move{pose.shift * w, pose.lift * h};

    // Squash about the feet, lean about the hips, then the whole figure's hop or shake.
    auto body = [&](Vec2 p, bool leans) {
        // The feet stay where they are and the rest moves toward them: with h = 280 and a squash
        // of 0.95, a point at y = 0 goes to -140 + 140 * 0.95 = -7.
        p.y = feet + (p.y - feet) * pose.squash;
        // This is the hip after the same squash. Turning about the unsquashed hip would pull the
        // leaning upper body away from the legs.
        const Vec2 pivot{0, hip * pose.squash + feet * (1 - pose.squash)};
        if (leans) p = pivot + Rotate(p - pivot, pose.lean);
        return p + move;
    };
    auto part = [&](std::string picture, Vec2 centre, Vec2 size, float angle, Color tint, bool leans) {
        // Has to be read here, before `picture` is moved from below. The centre of an icon still
        // sinks with the squash, but its height is kept so that the face is not flattened.
        const bool icon = picture.rfind("icon:", 0) == 0;  // faces keep their shape
        parts.push_back({std::move(picture),
                         body(centre, leans),
                         {size.x, size.y * (icon ? 1 : pose.squash)},
                         angle + (leans ? pose.lean : 0),
                         tint,
                         icon});
    };
    // A limb hangs from its joint; a positive angle swings it out to its own side.
    auto limb = [&](const char* picture, Vec2 joint, Vec2 size, float outward, bool front, Color tint,
                    bool leans) {
        // The front limbs are on the -x side, so their angle is mirrored: 30 outward becomes -30
        // and swings the limb toward -x.
        const float a = front ? -outward : outward;
        // The joint sits half a limb width below the limb's top end. An arm of 21 by 75.6 has its
        // centre 27.3 below the joint and its far end 65.1 below it.
        part(picture, joint + Rotate({0, -size.y / 2 + size.x / 2}, a), size, a, tint, leans);
        // The far end is returned without squash, lean or offset, because `part` applies those
        // when the hand is placed there. Applying them here too would count them twice.
        return joint + Rotate({0, -size.y + size.x / 2}, a);
    };

    // Added directly, not through `part`: the shadow follows a sideways shake but ignores the
    // lift, so it stays on the ground during a jump.
    parts.push_back({.picture = "shape:shadow",
                     .centre = {move.x, feet + h * 0.01f},
                     .size = {w * 0.9f, h * 0.09f},
                     .tint = {0, 0, 0, 0.9f},
                     .optional = true});

    const Vec2 legSize{w * 0.17f, h * 0.31f};
    // Both legs get the same swing, and the mirrored sign of the front one sends them opposite
    // ways. They do not lean, so the feet stay under the figure when the upper body tips.
    limb("shape:leg", {w * 0.1f, hip}, legSize, pose.legSwing, false, look.trousers, false);
    limb("shape:leg", {-w * 0.1f, hip}, legSize, pose.legSwing, true, look.trousers, false);

    const Vec2 armSize{w * 0.14f, h * 0.27f};
    const Vec2 backHand =
        limb("shape:limb", {w * 0.25f, shoulder}, armSize, pose.armBack, false, look.shirt, true);
    const Vec2 frontHand =
        limb("shape:limb", {-w * 0.25f, shoulder}, armSize, pose.armFront, true, look.shirt, true);
    part("shape:circle", backHand, {w * 0.15f, w * 0.15f}, 0, look.hands, true);
    part("shape:circle", frontHand, {w * 0.15f, w * 0.15f}, 0, look.hands, true);

    part("shape:torso", {0, h * 0.01f}, {w * 0.58f, h * 0.36f}, 0, look.shirt, true);
    if (look.apron) part("shape:apron", {0, -h * 0.05f}, {w * 0.44f, h * 0.24f}, 0, Color::White(), true);
    if (look.bowtie)
        part("shape:bowtie", {0, h * 0.17f}, {w * 0.26f, h * 0.06f}, 0, {0.75f, 0.1f, 0.15f, 1}, true);

    const float head = w * 0.64f;
    const Vec2 headAt{0, h * 0.33f - pose.headDrop * h};
    const float tilt = pose.headTilt;
    // Long hair comes in two pieces: this wide one goes in before the face so that it lies behind
    // it, and the fringe follows after the face in the switch below.
    if (look.hat == FigureHat::LongHair)
        part("shape:hairLong", headAt + Vec2{0, head * 0.02f}, {head * 1.12f, head * 1.05f}, tilt, look.hair,
             true);
    part("icon:" + std::string(pose.face), headAt, {head, head}, tilt, Color::White(), true);
    switch (look.hat) {
        case FigureHat::Hair:
            // The offset from the head's centre is turned by the tilt as well as the piece itself;
            // otherwise the hair would slide off a tilted head. The other headwear follows the
            // same rule.
            part("shape:hair", headAt + Rotate({0, head * 0.36f}, tilt), {head * 0.98f, head * 0.36f}, tilt,
                 look.hair, true);
            break;
        case FigureHat::LongHair:
            part("shape:hair", headAt + Rotate({0, head * 0.38f}, tilt), {head * 1.0f, head * 0.32f}, tilt,
                 look.hair, true);
            break;
        case FigureHat::Cap:
            // A cap takes its colour from look.hair, and it sits slightly toward -x, the side the
            // figure faces.
            part("shape:cap", headAt + Rotate({-head * 0.06f, head * 0.42f}, tilt),
                 {head * 1.08f, head * 0.42f}, tilt, look.hair, true);
            break;
        case FigureHat::ChefHat:
            part("shape:chefHat", headAt + Rotate({0, head * 0.62f}, tilt), {head * 0.9f, head * 0.72f}, tilt,
                 Color::White(), true);
            break;
        case FigureHat::None:
            break;
    }
}

}  // namespace game
