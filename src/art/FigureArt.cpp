#include "art/FigureArt.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace game {
namespace {

constexpr double kPi = 3.14159265358979323846;

bool Contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

float Wave(double t, double period) { return static_cast<float>(std::sin(2 * kPi * t / period)); }

// A clip played once moves for kOnceLength seconds, then holds still.
bool Settled(bool loop, double elapsed) { return !loop && elapsed >= FigureArt::kOnceLength; }

void Walk(FigurePose& p, double t) {
    const float s = Wave(t, 0.6);
    p.legSwing = 28 * s;
    p.armFront = -24 * s;
    p.armBack = 24 * s;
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

void Angry(FigurePose& p, double t) {
    p.shift = 0.04f * Wave(t, 0.14);
    p.armFront = 35 + 10 * Wave(t, 0.28);
    p.armBack = 35 - 10 * Wave(t, 0.28);
    p.headTilt = 4 * Wave(t, 0.14);
}

void Happy(FigurePose& p, double t, bool loop) {
    const double hop = 0.6;
    if (Settled(loop, t)) return Idle(p, t);
    const float phase = static_cast<float>(std::fmod(t, hop) / hop);
    p.lift = 0.16f * std::sin(static_cast<float>(kPi) * phase);
    p.squash = phase < 0.1f || phase > 0.9f ? 0.94f : 1.03f;
    p.armFront = 150;
    p.armBack = 150;
}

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

void Frying(FigurePose& p, double t, bool second) {
    p.armFront = (second ? 50 : 75) + 12 * Wave(t, 0.8);
    p.armBack = (second ? 75 : 50) - 12 * Wave(t, 0.8);
    p.shift = 0.01f * Wave(t, 0.8);
    p.lean = 5;
}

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

unsigned Hash(std::string_view s) {
    unsigned h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

int TrailingNumber(std::string_view s, int fallback) {
    std::size_t i = s.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1]))) --i;
    if (i == s.size() || s.size() - i > 6) return fallback;
    return std::stoi(std::string(s.substr(i)));
}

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

FigurePose FigureArt::Pose(std::string_view clip, bool loop, double elapsed, const FigureLook& look) {
    FigurePose p;
    p.motion = MotionOf(clip);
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
    if (p.carryFront) p.armFront = 95;
    if (p.carryBack) p.armBack = 95;
    return p;
}

std::string FigureArt::SkinOf(const std::vector<std::string_view>& namesUpward, std::string_view picture) {
    for (std::string_view name : namesUpward) {
        const std::string n = Lower(name);
        if (n == "waiter" || n == "chef" || n == "helper") return n;
        for (std::string_view role : {"custmer", "customer", "passerby"}) {
            if (n.rfind(role, 0) != 0) continue;
            const int number = TrailingNumber(n, -1);
            if (number < 0 && n.size() != role.size()) continue;  // "custmerManager" is not a customer
            return (role == "passerby" ? std::string("passerby") : std::string("customer")) +
                   std::to_string(std::max(0, number));
        }
    }
    const std::string p = Lower(picture);
    if (Contains(p, "cook") || Contains(p, "chef")) return "chef";
    return "customer" + std::to_string(Hash(p) % 16);
}

FigureLook FigureArt::Look(std::string_view skin, std::string_view picture) {
    FigureLook look = LookOfSkin(skin);
    // The person the scene chose for the figure gives the hair.
    const std::string p = Lower(picture);
    if (Contains(p, "older")) look.hair = {0.86f, 0.86f, 0.88f, 1};
    if (Contains(p, "woman") || Contains(p, "girl"))
        look.hat = FigureHat::LongHair;
    else if (Contains(p, "man") || Contains(p, "boy"))
        look.hat = FigureHat::Hair;
    return look;
}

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
    if (s.rfind("passerby", 0) == 0) return CustomerLook(TrailingNumber(s, 0) + 5);
    return CustomerLook(static_cast<int>(Hash(s) % 64));
}

}  // namespace game
