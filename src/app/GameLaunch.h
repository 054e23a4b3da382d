#pragma once
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace app {

// What the window game opens after start-up, said in words so that a recording can repeat it:
//   start           the app's own start: the loading scene, consent once, the world map
//   map             the world map (what the start-up opens)
//   play            restaurant 1 at its newest open level; whenever the game goes back to the map,
//                   the newest open level starts again (a recording that plays on and on)
//   play R L        restaurant R, level L
//   scene NAME      any registered scene (the picture gallery: scene Showcase)
class GameLaunch {
public:
    // After Bootstrap::Start. False with a message for words it does not know or a level it cannot
    // start; with too few supplies the game stays on the map, which opens its out-of-supplies panel.
    static bool Start(const std::vector<std::string>& words, std::string& error);
    // True for the words of the app's own start, which Bootstrap opens with the loading scene.
    static bool StartsAtLoadingScene(const std::vector<std::string>& words);
    // Once after every frame: back on the map after "play", the next level starts.
    static void AfterFrame();
    // The newest level of restaurant 1 that the save has open (1 when none is).
    static int NewestOpenLevel(int restaurant);
    static void Reset();
};

// Starts restaurant `restaurant`, level `level` and steps frames until its scene has loaded, for the
// runners that play without the map. False with a message when it cannot start or does not load
// within 30 game seconds.
bool PlayAndLoad(int restaurant, int level, std::string& error);

}  // namespace app
