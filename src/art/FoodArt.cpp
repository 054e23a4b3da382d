#include "art/FoodArt.h"

#include <array>
#include <cstdio>
#include <string>
#include <utility>

namespace game {
namespace {

// A pretzel's knot as one stroke of `colour` and `width`; the dough and the baked pretzel lay a
// wider dark one under a narrower light one.
std::string Knot(std::string_view colour, std::string_view width) {
    return "<g fill=\"none\" stroke-linecap=\"round\" stroke=\"" + std::string(colour) +
           "\" stroke-width=\"" + std::string(width) +
           "\">\n<path d=\"M22 46 C12 74 40 88 50 86 C60 88 88 74 78 46\"/><path d=\"M22 46 C26 22 50 20 56 "
           "44 "
           "L62 70\"/>\n<path d=\"M78 46 C74 22 50 20 44 44 L38 70\"/></g>\n";
}

// Each drawing on a 100 x 100 board, y down; the document scales it to the size asked for. A cooked
// food differs from its raw self in colour and in outline, so a player tells them apart at a glance.
using Drawings = std::array<std::pair<std::string_view, std::string>, 12>;

// Made at first use: other files' statics may ask for a drawing before this file's are made.
const Drawings& AllDrawings() {
    static const Drawings drawings{{
        // Two pale pink links tied in the middle.
        {"rawSausage", R"svg(
<path d="M14 60 Q28 38 47 45" fill="none" stroke="#d7767e" stroke-width="25" stroke-linecap="round"/>
<path d="M54 47 Q72 53 86 38" fill="none" stroke="#d7767e" stroke-width="25" stroke-linecap="round"/>
<path d="M14 60 Q28 38 47 45" fill="none" stroke="#f6b2b4" stroke-width="19" stroke-linecap="round"/>
<path d="M54 47 Q72 53 86 38" fill="none" stroke="#f6b2b4" stroke-width="19" stroke-linecap="round"/>
<path d="M19 52 Q28 41 40 42" fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="4" stroke-linecap="round"/>
<path d="M60 44 Q71 48 80 38" fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="4" stroke-linecap="round"/>
<ellipse cx="50.5" cy="46" rx="4.5" ry="6" fill="#c85f68"/>)svg"},
        // One plump sausage, browned, with grill stripes and a shine.
        {"grilledSausage", R"svg(
<path d="M13 66 Q50 14 87 66" fill="none" stroke="#4f230e" stroke-width="31" stroke-linecap="round"/>
<path d="M13 66 Q50 14 87 66" fill="none" stroke="#a4501f" stroke-width="25" stroke-linecap="round"/>
<path d="M23 56 L33 64 M36 44 L44 54 M50 38 L56 49 M63 41 L67 53 M75 50 L77 62" stroke="#3a1808" stroke-width="4.5" stroke-linecap="round"/>
<path d="M24 50 Q50 21 76 49" fill="none" stroke="#f0b070" stroke-opacity="0.7" stroke-width="3.5" stroke-linecap="round"/>)svg"},
        // Two dark, crinkled strips lying flat, the fat browned.
        {"crispBacon", R"svg(
<path d="M10 36 Q18 24 26 36 T42 36 T58 36 T74 36 T90 36" fill="none" stroke="#4a160b" stroke-width="16" stroke-linecap="round"/>
<path d="M10 36 Q18 24 26 36 T42 36 T58 36 T74 36 T90 36" fill="none" stroke="#8e3218" stroke-width="11" stroke-linecap="round"/>
<path d="M10 36 Q18 24 26 36 T42 36 T58 36 T74 36 T90 36" fill="none" stroke="#d99a55" stroke-width="3" stroke-linecap="round"/>
<path d="M10 66 Q18 54 26 66 T42 66 T58 66 T74 66 T90 66" fill="none" stroke="#4a160b" stroke-width="16" stroke-linecap="round"/>
<path d="M10 66 Q18 54 26 66 T42 66 T58 66 T74 66 T90 66" fill="none" stroke="#8e3218" stroke-width="11" stroke-linecap="round"/>
<path d="M10 66 Q18 54 26 66 T42 66 T58 66 T74 66 T90 66" fill="none" stroke="#d99a55" stroke-width="3" stroke-linecap="round"/>)svg"},
        // A seared steak: dark brown, crossed grill marks, the fat rim browned, a sprig on top.
        {"searedSteak", R"svg(
<path d="M14 52 C10 30 32 15 56 17 C80 19 93 36 88 57 C84 78 62 88 40 84 C23 81 16 68 14 52 Z" fill="#3e1c0c"/>
<path d="M18 52 C15 33 34 21 56 22 C76 24 88 38 84 56 C80 74 61 82 41 79 C26 76 20 65 18 52 Z" fill="#8a4421"/>
<path d="M24 36 C34 24 54 21 68 25" fill="none" stroke="#d79b5c" stroke-width="4" stroke-linecap="round"/>
<path d="M28 66 L56 30 M40 74 L70 36 M54 78 L80 46" stroke="#2e1206" stroke-width="5" stroke-linecap="round"/>
<path d="M26 44 L66 74 M38 32 L78 60" stroke="#2e1206" stroke-width="3" stroke-linecap="round" stroke-opacity="0.75"/>
<path d="M62 14 L86 30" stroke="#3f7a2e" stroke-width="3" stroke-linecap="round"/>
<ellipse cx="68" cy="15" rx="5" ry="2.6" fill="#5da03c"/><ellipse cx="75" cy="19" rx="5" ry="2.6" fill="#5da03c"/>
<ellipse cx="82" cy="24" rx="5" ry="2.6" fill="#5da03c"/><ellipse cx="70" cy="25" rx="5" ry="2.6" fill="#4b8c31"/>)svg"},
        // A raw drumstick: smooth pale pink meat, the bone to the upper right.
        {"rawDrumstick", R"svg(
<path d="M60 40 L80 20" stroke="#e9e0d2" stroke-width="11" stroke-linecap="round"/>
<ellipse cx="80" cy="16" rx="7" ry="7" fill="#e9e0d2"/><ellipse cx="86" cy="22" rx="7" ry="7" fill="#e9e0d2"/>
<path d="M62 36 C72 46 66 70 48 80 C30 90 12 84 12 66 C12 50 30 36 44 34 C52 32 58 33 62 36 Z" fill="#e49a98"/>
<path d="M60 39 C68 48 62 68 46 76 C31 84 16 79 16 65 C16 52 31 40 44 38 C51 37 56 37 60 39 Z" fill="#f8c6c0"/>
<circle cx="30" cy="58" r="1.8" fill="#e8a3a0"/><circle cx="40" cy="66" r="1.8" fill="#e8a3a0"/>
<circle cx="46" cy="52" r="1.8" fill="#e8a3a0"/><circle cx="28" cy="70" r="1.8" fill="#e8a3a0"/>
<path d="M26 52 C32 45 40 42 47 42" fill="none" stroke="#ffffff" stroke-opacity="0.7" stroke-width="3.5" stroke-linecap="round"/>)svg"},
        // A fried drumstick: a bumpy golden crust, the bone to the upper left in a paper frill.
        {"friedDrumstick", R"svg(
<path d="M40 40 L20 20" stroke="#f3ede2" stroke-width="11" stroke-linecap="round"/>
<ellipse cx="20" cy="16" rx="7" ry="7" fill="#f3ede2"/><ellipse cx="14" cy="22" rx="7" ry="7" fill="#f3ede2"/>
<path d="M26 32 L31 27 L34 34 L40 29 L41 37 L47 34 L45 42 L37 46 L30 42 Z" fill="#ffffff" stroke="#cfc7ba" stroke-width="1.5"/>
<g fill="#8a4414"><circle cx="40" cy="42" r="9"/><circle cx="52" cy="40" r="9"/><circle cx="64" cy="44" r="9"/>
<circle cx="74" cy="54" r="9"/><circle cx="80" cy="66" r="9"/><circle cx="74" cy="80" r="9"/><circle cx="60" cy="86" r="9"/>
<circle cx="46" cy="82" r="9"/><circle cx="38" cy="70" r="9"/><circle cx="34" cy="56" r="9"/></g>
<path d="M38 40 C60 30 90 52 80 74 C72 92 46 90 38 74 C32 62 32 48 38 40 Z" fill="#8a4414"/>
<g fill="#d9862c"><circle cx="42" cy="44" r="7"/><circle cx="53" cy="42" r="7"/><circle cx="64" cy="46" r="7"/>
<circle cx="73" cy="56" r="7"/><circle cx="77" cy="67" r="7"/><circle cx="71" cy="78" r="7"/><circle cx="59" cy="83" r="7"/>
<circle cx="47" cy="79" r="7"/><circle cx="40" cy="69" r="7"/><circle cx="37" cy="56" r="7"/></g>
<path d="M42 44 C60 36 82 54 74 72 C68 84 50 84 43 72 C38 62 38 50 42 44 Z" fill="#e5a03f"/>
<g fill="#f7cf72"><circle cx="52" cy="52" r="2.4"/><circle cx="62" cy="60" r="2.4"/><circle cx="54" cy="70" r="2.4"/>
<circle cx="66" cy="72" r="2"/><circle cx="46" cy="62" r="2"/></g>
<g fill="#a45818"><circle cx="58" cy="50" r="1.8"/><circle cx="68" cy="64" r="1.8"/><circle cx="48" cy="72" r="1.8"/></g>)svg"},
        // A raw turkey: a pale plucked bird, legs up, no plate.
        {"rawTurkey", R"svg(
<path d="M34 44 L22 18 M66 44 L78 18" stroke="#efe6d8" stroke-width="8" stroke-linecap="round"/>
<circle cx="20" cy="14" r="6" fill="#efe6d8"/><circle cx="80" cy="14" r="6" fill="#efe6d8"/>
<ellipse cx="30" cy="40" rx="11" ry="15" transform="rotate(-25 30 40)" fill="#eab7a6"/>
<ellipse cx="70" cy="40" rx="11" ry="15" transform="rotate(25 70 40)" fill="#eab7a6"/>
<ellipse cx="50" cy="62" rx="38" ry="27" fill="#dfa593"/>
<ellipse cx="50" cy="60" rx="35" ry="24" fill="#f6d3c4"/>
<g fill="#e7b1a0"><circle cx="32" cy="58" r="1.8"/><circle cx="42" cy="68" r="1.8"/><circle cx="56" cy="72" r="1.8"/>
<circle cx="68" cy="62" r="1.8"/><circle cx="50" cy="54" r="1.8"/><circle cx="62" cy="50" r="1.8"/></g>
<path d="M26 52 C34 42 50 39 62 42" fill="none" stroke="#ffffff" stroke-opacity="0.7" stroke-width="4" stroke-linecap="round"/>)svg"},
        // A roast turkey on its platter: glossy brown, paper frills on the legs, greens beside it.
        {"roastTurkey", R"svg(
<ellipse cx="50" cy="78" rx="48" ry="17" fill="#b9c6d2"/><ellipse cx="50" cy="76" rx="45" ry="14" fill="#f4f7fa"/>
<ellipse cx="14" cy="72" rx="10" ry="6" fill="#4f9a35"/><ellipse cx="86" cy="72" rx="10" ry="6" fill="#4f9a35"/>
<circle cx="20" cy="78" r="5" fill="#e2402c"/><circle cx="80" cy="78" r="5" fill="#e2402c"/>
<path d="M34 48 L24 24 M66 48 L76 24" stroke="#f3ede2" stroke-width="7" stroke-linecap="round"/>
<path d="M18 22 L22 15 L25 22 L29 16 L31 24 Z M82 22 L78 15 L75 22 L71 16 L69 24 Z" fill="#ffffff" stroke="#c7c0b3" stroke-width="1.2"/>
<ellipse cx="31" cy="46" rx="11" ry="14" transform="rotate(-25 31 46)" fill="#8a3f12"/>
<ellipse cx="69" cy="46" rx="11" ry="14" transform="rotate(25 69 46)" fill="#8a3f12"/>
<ellipse cx="50" cy="62" rx="34" ry="19" fill="#6e300c"/>
<ellipse cx="50" cy="60" rx="31" ry="16" fill="#b9621f"/>
<path d="M30 56 C38 48 54 46 66 50" fill="none" stroke="#f2b867" stroke-opacity="0.85" stroke-width="4" stroke-linecap="round"/>)svg"},
        // Raw potato sticks, pale and straight, in a loose pile.
        {"rawFries", R"svg(
<g stroke="#cdb577" stroke-width="1.6">
<rect x="12" y="58" width="62" height="10" rx="2" transform="rotate(-14 43 63)" fill="#f7ebc2"/>
<rect x="24" y="48" width="62" height="10" rx="2" transform="rotate(10 55 53)" fill="#fbf2d2"/>
<rect x="16" y="38" width="58" height="10" rx="2" transform="rotate(-28 45 43)" fill="#f3e4b4"/>
<rect x="30" y="62" width="58" height="10" rx="2" transform="rotate(22 59 67)" fill="#f9efca"/>
<rect x="20" y="70" width="56" height="10" rx="2" transform="rotate(4 48 75)" fill="#f5e8bc"/>
<rect x="34" y="30" width="52" height="10" rx="2" transform="rotate(34 60 35)" fill="#fbf2d2"/>
</g>)svg"},
        // A toasted sandwich pressed flat: golden bread with dark press lines, cheese running out.
        {"toastedSandwich", R"svg(
<rect x="8" y="34" width="84" height="42" rx="9" fill="#7a4a1c"/>
<path d="M16 74 Q20 86 24 74 M40 75 Q44 90 48 75 M66 75 Q70 84 74 75" fill="#ffc928"/>
<rect x="12" y="62" width="76" height="9" rx="3" fill="#ffc928"/>
<rect x="10" y="32" width="80" height="34" rx="9" fill="#d9953f"/>
<path d="M22 34 L14 62 M38 33 L30 64 M54 33 L46 64 M70 33 L62 64 M86 35 L78 64" stroke="#6b3c12" stroke-width="4.5" stroke-linecap="round"/>
<path d="M18 40 L82 40" stroke="#f3c37a" stroke-opacity="0.7" stroke-width="3" stroke-linecap="round"/>)svg"},
        // Raw pretzel dough: a thin pale rope knotted, dusted with flour.
        {"pretzelDough",
         "\n" + Knot("#d5bd90", "11") + Knot("#f5e6c6", "7.5") +
             R"svg(<g fill="#ffffff"><circle cx="30" cy="30" r="1.6"/><circle cx="70" cy="30" r="1.6"/><circle cx="50" cy="84" r="1.6"/>
<circle cx="24" cy="66" r="1.6"/><circle cx="76" cy="66" r="1.6"/></g>)svg"},
        // The same knot baked: puffed up, deep brown and glossy, with coarse salt.
        {"bakedPretzel",
         "\n" + Knot("#4a230c", "19") + Knot("#91481a", "14") +
             R"svg(<g fill="none" stroke-linecap="round" stroke="#d68a48" stroke-opacity="0.8" stroke-width="3.5">
<path d="M20 56 C20 74 38 82 48 82"/><path d="M26 40 C30 28 44 26 50 36"/><path d="M74 40 C70 28 58 28 54 34"/></g>
<g fill="#ffffff"><rect x="28" y="28" width="4" height="3.5"/><rect x="66" y="26" width="4" height="3.5"/>
<rect x="46" y="82" width="4" height="3.5"/><rect x="20" y="62" width="3.5" height="4"/><rect x="78" y="60" width="3.5" height="4"/>
<rect x="58" y="84" width="3.5" height="3.5"/><rect x="38" y="30" width="3.5" height="3.5"/></g>)svg"},
    }};
    return drawings;
}

std::string_view Body(std::string_view name) {
    for (auto& [n, body] : AllDrawings())
        if (n == name) return body;
    return {};
}

}  // namespace

std::optional<std::string> FoodArt::Svg(std::string_view name, engine::Vec2 size) {
    const std::string_view body = Body(name);
    if (body.empty()) return std::nullopt;
    char head[160];
    std::snprintf(
        head, sizeof head,
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.2f\" height=\"%.2f\" viewBox=\"0 0 100 100\">",
        size.x > 1 ? size.x : 1.0f, size.y > 1 ? size.y : 1.0f);
    return std::string(head) + std::string(body) + "</svg>";
}

bool FoodArt::Has(std::string_view name) { return !Body(name).empty(); }

std::vector<std::string_view> FoodArt::Names() {
    std::vector<std::string_view> out;
    for (auto& [n, body] : AllDrawings()) out.push_back(n);
    return out;
}

}  // namespace game
